#pragma once

#include <string>

#include "platform/ui/tf_dialog.h"

class QLabel;
class QListWidget;
class QPushButton;

// Open Configuration: lists the configuration folders under PROJECTS and hands
// the chosen one back in Name_Conf; the main window makes it active.
class TFOpenConf : public TFDialog {
    Q_OBJECT
public:
    explicit TFOpenConf(QWidget* parent = nullptr);
    void Set_Lang() override;

    // The chosen folder name; kept from one showing to the next until a selection replaces it.
    std::string Name_Conf;

    QListWidget* ListBox1 = nullptr;
    QPushButton* Btn_OK = nullptr;
    QPushButton* Btn_Cancel = nullptr;

protected:
    void FormShow() override;

private:
    QLabel* description_ = nullptr;
    QLabel* list_label_ = nullptr;
};

extern TFOpenConf* FOpenConf;
