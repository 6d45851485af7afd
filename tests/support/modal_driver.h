#pragma once

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QTimer>
#include <deque>
#include <functional>
#include <string>
#include <vector>

// Answers the modal windows that a command opens, so a widget test never blocks:
// each showing of a dialog is recorded by its object name (with whatever the
// record hook adds), then handed to the next scripted action, or, with none
// left, closed as Cancel. A dialog that an action leaves open is closed as Cancel.
class Modal_Driver : public QObject {
public:
    using Action = std::function<void(QDialog&)>;

    Modal_Driver() {
        qApp->installEventFilter(this);
        timer_.setInterval(1);
        QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
        timer_.start();
    }
    ~Modal_Driver() override { qApp->removeEventFilter(this); }

    std::vector<std::string> shown;
    std::deque<Action> actions;
    // Called as a dialog shows; its result is appended to the recorded name.
    std::function<std::string(QDialog&)> describe;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            auto* dialog = qobject_cast<QDialog*>(watched);
            if (dialog && dialog->isWindow()) {
                shown.push_back(dialog->objectName().toStdString() + (describe ? describe(*dialog) : ""));
                pending_ = dialog;
            }
        }
        return false;
    }

private:
    void poll() {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) return;
        if (dialog == pending_ && !actions.empty()) {
            pending_ = nullptr;
            Action action = std::move(actions.front());
            actions.pop_front();
            action(*dialog);
            return;
        }
        pending_ = nullptr;
        dialog->reject();
    }

    QTimer timer_;
    QDialog* pending_ = nullptr;
};
