#pragma once

#include "platform/ui/tf_dialog.h"

class QLabel;
class QLineEdit;
class QPushButton;

// New Configuration: takes a name and makes the configuration's folder under
// PROJECTS, with its bin folder, and makes it active. A refused name keeps the
// dialog open for another one and changes nothing.
class TFsaveproj : public TFDialog {
    Q_OBJECT
public:
    explicit TFsaveproj(QWidget* parent = nullptr);
    void Set_Lang() override;

    QLineEdit* E_New_Proj = nullptr;
    QPushButton* Btn_OK = nullptr;
    QPushButton* Btn_Cancel = nullptr;

protected:
    void FormShow() override;

private:
    void OK_Click();

    QLabel* description_ = nullptr;
    QLabel* name_label_ = nullptr;
};

extern TFsaveproj* Fsaveproj;
