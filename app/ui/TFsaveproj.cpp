/*
 * Asks for the name of a new configuration and hands it to Create_Project. The constructor builds
 * the widgets and connects them, then fills in their texts through Set_Lang, which can run again
 * when the language changes. OK_Click turns the outcome into either a modal result or an error
 * message.
 */
#include "app/ui/TFsaveproj.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/project_folders.h"
#include "app/text_table.h"
#include "app/ui/lang_text.h"
#include "app/ui/window_style.h"
#include "app/workspace.h"
#include "platform/desktop.h"
#include "platform/ui/guarded_call.h"

TFsaveproj* Fsaveproj = nullptr;

TFsaveproj::TFsaveproj(QWidget* parent) : TFDialog(parent) {
    setObjectName("Fsaveproj");
    Apply_Window_Style(this);
    setFixedSize(375, 160);

    const Titled_Dialog parts = Build_Titled_Dialog(this, Add_SW_Code_Label());
    description_ = parts.description;
    Btn_OK = parts.ok;
    Btn_Cancel = parts.cancel;
    name_label_ = new QLabel(this);
    name_label_->setTextFormat(Qt::PlainText);
    E_New_Proj = new QLineEdit(this);
    E_New_Proj->setObjectName("E_New_Proj");
    parts.body->addWidget(name_label_);
    parts.body->addWidget(E_New_Proj);
    parts.body->addStretch();

    connect(Btn_OK, &QPushButton::clicked, this, [this] { Guarded_Call([this] { OK_Click(); }); });
    connect(Btn_Cancel, &QPushButton::clicked, this, [this] { Set_Modal_Result(Result_Cancel); });
    // Must come after all labels and buttons exist, because Set_Lang uses each of them without a
    // null check.
    Set_Lang();
}

void TFsaveproj::Set_Lang() {
    setWindowTitle(Lang(22));
    description_->setText(Lang(23));
    name_label_->setText(Lang(24));
    Btn_OK->setText(Lang(25));
    Btn_Cancel->setText(Lang(26));
}

void TFsaveproj::FormShow() {
    E_New_Proj->clear();
    E_New_Proj->setFocus();
}

// Only Created sets a modal result. The two refusals show text 28 or 29 and set none, so the typed
// name stays in the field to be corrected.
void TFsaveproj::OK_Click() {
    switch (Create_Project(workspace(), E_New_Proj->text().toStdString())) {
        case New_Project_Outcome::Created: Set_Modal_Result(Result_OK); break;
        case New_Project_Outcome::Name_Not_Valid: platform::desktop().show_error(Lang_String(28)); break;
        case New_Project_Outcome::Already_Exists: platform::desktop().show_error(Lang_String(29)); break;
    }
}
