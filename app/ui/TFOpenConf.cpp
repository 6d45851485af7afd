/*
 * Fills a list with the configuration folders each time the dialog is shown and keeps the selected
 * name ready for the caller. Selecting a row, by the user or by FormShow, runs one handler that
 * stores Name_Conf and enables OK. A double click goes through the OK button, so it obeys the same
 * check.
 */
#include "app/ui/TFOpenConf.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/project_folders.h"
#include "app/ui/lang_text.h"
#include "app/ui/window_style.h"
#include "app/workspace.h"

TFOpenConf* FOpenConf = nullptr;

TFOpenConf::TFOpenConf(QWidget* parent) : TFDialog(parent) {
    setObjectName("FOpenConf");
    Apply_Window_Style(this);
    resize(339, 424);

    const Titled_Dialog parts = Build_Titled_Dialog(this, Add_SW_Code_Label());
    description_ = parts.description;
    Btn_OK = parts.ok;
    Btn_Cancel = parts.cancel;
    list_label_ = new QLabel(this);
    list_label_->setTextFormat(Qt::PlainText);
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName("ListBox1");
    parts.body->addWidget(list_label_);
    parts.body->addWidget(ListBox1, 1);

    connect(ListBox1, &QListWidget::currentRowChanged, this, [this](int row) {
        // Row -1 means no selection, as when the list is emptied; item(-1) would be null, so
        // Name_Conf is left alone.
        if (row >= 0) Name_Conf = ListBox1->item(row)->text().toStdString();
        Btn_OK->setEnabled(row >= 0);
    });
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { Btn_OK->click(); });
    // With nothing selected there is nothing to open: OK is then disabled, so an
    // earlier or empty name is never made active.
    connect(Btn_OK, &QPushButton::clicked, this, [this] {
        if (ListBox1->currentRow() >= 0) Set_Modal_Result(Result_OK);
    });
    connect(Btn_Cancel, &QPushButton::clicked, this, [this] { Set_Modal_Result(Result_Cancel); });
    Set_Lang();
}

void TFOpenConf::Set_Lang() {
    setWindowTitle(Lang(30));
    description_->setText(Lang(31));
    list_label_->setText(Lang(32));
    Btn_OK->setText(Lang(33));
    Btn_Cancel->setText(Lang(34));
}

void TFOpenConf::FormShow() {
    const Workspace& ws = workspace();
    const std::vector<std::string> names = List_Project_Folders(ws.Projects_Dir);
    ListBox1->clear();
    for (const std::string& name : names) ListBox1->addItem(QString::fromStdString(name));
    // Set by hand because an empty list selects no row afterwards to update the button.
    Btn_OK->setEnabled(false);
    if (names.empty()) return;
    const int found = Find_Name_Ignoring_Case(names, Current_Project_Folder(ws));
    // Selecting the row triggers the handler that sets Name_Conf and enables OK; without a match
    // the first folder is taken.
    ListBox1->setCurrentRow(found >= 0 ? found : 0);
}
