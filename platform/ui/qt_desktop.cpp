/*
 * Shows messages, questions and file choosers as modal Qt dialogs over the active window, and
 * hands URLs to the desktop. The message functions share run_box, and the file choosers share
 * start_path and dialog_options. Each dialog call blocks until the user answers, so it needs a
 * running QApplication and belongs on the GUI thread.
 */
#include "platform/ui/qt_desktop.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QUrl>

namespace platform {
namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

int run_box(QMessageBox::Icon icon, const std::string& text, QMessageBox::StandardButtons buttons,
            QMessageBox::StandardButton default_button) {
    QMessageBox box(icon, QApplication::applicationDisplayName(), q(text), buttons, QApplication::activeWindow());
    // Without this, Qt may take a text with tags in it for rich text and hide parts of it.
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(default_button);
    return box.exec();
}

QFileDialog::Options dialog_options() {
    // The platform's native dialog cannot be driven offscreen; ours behaves the same everywhere.
    return QFileDialog::DontUseNativeDialog;
}

// Joins folder and file name: "data" and "a.xml" give "data/a.xml". If one is empty the other
// stands alone, so no stray slash appears.
QString start_path(const FileDialogRequest& r) {
    if (r.file_name.empty()) return q(r.initial_dir);
    if (r.initial_dir.empty()) return q(r.file_name);
    return q(r.initial_dir) + "/" + q(r.file_name);
}

}  // namespace

void QtDesktop::show_error(const std::string& text) {
    run_box(QMessageBox::Critical, text, QMessageBox::Ok, QMessageBox::Ok);
}

void QtDesktop::show_warning(const std::string& text) {
    run_box(QMessageBox::Warning, text, QMessageBox::Ok, QMessageBox::Ok);
}

void QtDesktop::show_notice(const std::string& text) {
    run_box(QMessageBox::Information, text, QMessageBox::Ok, QMessageBox::Ok);
}

bool QtDesktop::ask_yes_no(const std::string& text) {
    // Closing the box with Escape counts as No.
    return run_box(QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) ==
           QMessageBox::Yes;
}

Answer QtDesktop::ask_yes_no_cancel(const std::string& text) {
    switch (run_box(QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                    QMessageBox::Yes)) {
        case QMessageBox::Yes: return Answer::Yes;
        case QMessageBox::No: return Answer::No;
        // Escape and closing the window also end here.
        default: return Answer::Cancel;
    }
}

std::optional<std::string> QtDesktop::choose_file_to_open(const FileDialogRequest& r) {
    QString name = QFileDialog::getOpenFileName(QApplication::activeWindow(), q(r.title), start_path(r), q(r.filter),
                                                nullptr, dialog_options());
    // Qt returns an empty name when the user cancels.
    if (name.isEmpty()) return std::nullopt;
    return name.toStdString();
}

std::optional<std::string> QtDesktop::choose_file_to_save(const FileDialogRequest& r) {
    QFileDialog dialog(QApplication::activeWindow(), q(r.title), start_path(r), q(r.filter));
    // The dialog does not ask before an existing file is chosen, so that question is left to the
    // caller.
    dialog.setOptions(dialog_options() | QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Qt adds this suffix to a typed name that has none.
    if (!r.default_suffix.empty()) dialog.setDefaultSuffix(q(r.default_suffix));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().front().toStdString();
}

void QtDesktop::open_url(const std::string& url) { QDesktopServices::openUrl(QUrl(q(url))); }

}  // namespace platform
