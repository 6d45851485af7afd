#include "app/ui/main_window.h"

#include <QCloseEvent>
#include <QCoreApplication>

#include "app/model_catalogue.h"
#include "app/workspace.h"
#include "platform/desktop.h"

TFTessiroFirmWare* FTessiroFirmWare = nullptr;

TFTessiroFirmWare::TFTessiroFirmWare(QWidget* parent) : QMainWindow(parent) {
    setObjectName("FTessiroFirmWare");
    Workspace& ws = workspace();
    const Model_Info& model = Current_Model();
    ws.App_Title = model.title;
    ws.SW_Code = model.sw_code;
    ws.SW_Desc = model.description;
    setWindowTitle(QString::fromStdString(ws.App_Title));
    setFixedSize(Main_Client_Width, model.client_height);

    Init_Workspace_Folders(ws, QCoreApplication::applicationDirPath().toStdString());
    Read_Settings(ws);
    Activate_Last_Project(ws);
}

void TFTessiroFirmWare::set_files() { ::set_files(workspace()); }

void TFTessiroFirmWare::Save_Setting() {
    platform::Status saved = ::Save_Setting(workspace());
    if (!saved) platform::desktop().show_error(saved.message());
}

void TFTessiroFirmWare::closeEvent(QCloseEvent* event) {
    Save_Setting();
    event->accept();
}
