#pragma once

#include <QMainWindow>
#include <functional>
#include <map>
#include <string>

#include "app/model_catalogue.h"
#include "platform/result.h"

class QCloseEvent;
class QLabel;
class QPushButton;
class QTimer;
class QToolButton;
class TFDialog;

// The main window: the built model's steps and buttons, the active
// configuration, the entry to every other window. Its creation sets up the
// workspace and the texts that every later window reads; closing it stores the
// settings and ends the program.
class TFTessiroFirmWare : public QMainWindow {
    Q_OBJECT
public:
    // app_dir: the folder beside which the workspace lives (the executable's folder).
    explicit TFTessiroFirmWare(const std::string& app_dir, QWidget* parent = nullptr);

    void set_files();
    // Writes the settings file; an error is shown and names the file.
    void Save_Setting();
    void Set_Lang();
    // Re-applies the texts of this window and of the windows that follow a language change.
    void Change_Language();

    // The step button of a command (every model has all of them; the model's are visible).
    QPushButton* Step_Button(Main_Button button) const;
    // The label "Step n", n from 1 to 7.
    QLabel* Step_Label(int step) const;

    // Commands.
    void NewClick();
    void openClick();
    void btn_str_lng1aClick(Main_Button button);
    // Update Device, and model 12's Update Device USB.
    void CreateBinaClick(bool from_update_usb);
    void BACnet_Objects_Map();
    void Btn_OpzClick();
    void Timer_UpdateTimer();
    // pargen.xml's BACnet_Type, 0 when the file or the element is missing or no number.
    platform::Result<int> Get_Type_BACnet();

    // The BACnet object map export that BACnet Object Map runs; tests put their own in.
    std::function<platform::Status(const std::string&)> Objects_Map_Exporter;

    QLabel* L_SW_Code = nullptr;
    QLabel* L_SW_Desc = nullptr;
    QLabel* L_Name_Conf = nullptr;
    QLabel* L_Name_Conf_L2 = nullptr;
    QLabel* LL_Update = nullptr;  // the new-version link, hidden until a check finds one
    QLabel* Label1 = nullptr;     // the maker's web address, opens the product page
    QToolButton* Btn_Info = nullptr;
    QToolButton* Btn_Opz = nullptr;
    QToolButton* btn_Exit = nullptr;
    QTimer* Timer_Update = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Create_Components();
    void Lay_Out_Steps(const Model_Info& model);
    void Prepare_Update_Link();
    void Refresh_Configuration_Lines();
    void Run_Command(Main_Button button);

    std::map<Main_Button, QPushButton*> buttons_;
    QLabel* begin_label_ = nullptr;
    QLabel* step_labels_[7] = {};
};

extern TFTessiroFirmWare* FTessiroFirmWare;
