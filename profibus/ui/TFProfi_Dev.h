#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/tf_dialog.h"
#include "profibus/gsd_file.h"
#include "profibus/slave_model.h"

class QAction;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QToolButton;
namespace platform {
class Grid;
}

// One PROFIBUS slave: modules, parameters, user parameters, address and options.
//
// The slave list window primes the public fields and controls, shows the
// dialog, and after modal result 1 reads the controls and GSDFile back. Each
// show decodes the slave's GSD file into a fresh GSDFile, which then holds the
// module selection, the parameter values and the hand-typed user parameters.
//
// Grids: column 0 is the grid's fixed column. It holds the slot (ASG_Sel,
// ACG_Sel_Prm), the parameter's byte (ACG_Prm_Module, ACG_User_Prm) or the
// row's first byte offset (the byte grids ASG_Conf, ACG_RAW, ACG_User_RAW,
// bytes in columns 1 to 16); ASG_Ava and the value lists leave it empty.
class TFProfi_Dev : public TFDialog {
    Q_OBJECT
public:
    explicit TFProfi_Dev(QWidget* parent = nullptr);

    void Set_Lang() override;

    // ---- Primed by the caller before ShowModal ----
    uint8_t New_Dev = 1;  // 1 adding a slave, 0 editing a stored one
    std::string File_GSD;
    std::vector<TModulo> List_Mod_Sel;
    std::vector<TModulo_Prm_Data> Lista_Prm_Data_Mod;
    std::vector<uint8_t> Array_Prm_Data;  // handed in on edit; the constant bytes come from the GSD file
    std::vector<uint8_t> Array_Prm_Data_Modify;
    bool App_Use_Usr_PRM_Manually = false;
    int32_t App_Len_Usr_PRM_Manually = 0;
    std::array<uint8_t, User_Prm_Bytes> App_Data_Usr_PRM_Manually{};

    // ---- The result, read after modal result 1 ----
    // The model of the last show (an empty one when its GSD file could not be read).
    TGSD_File GSDFile;
    bool GSD_Loaded() const { return gsd_loaded_; }

    // ---- Controls ----
    QLineEdit* E_ID = nullptr;
    QLineEdit* E_ID_Modbus = nullptr;
    QPushButton* Btn_OK = nullptr;
    QPushButton* Btn_Cancel = nullptr;
    QTabWidget* AdvPageControl1 = nullptr;
    QWidget *AdvTabSheet1 = nullptr, *AdvTabSheet2 = nullptr, *AdvTabSheet3 = nullptr, *AdvTabSheet4 = nullptr,
            *AdvTabSheet5 = nullptr;

    // Module Selection
    platform::Grid *ASG_Ava = nullptr, *ASG_Sel = nullptr, *ASG_Conf = nullptr;
    QLabel *L_Model_Name1 = nullptr, *L_Vendor_Name1 = nullptr, *L_Ident_Number1 = nullptr, *L_GSD_File_Name1 = nullptr,
           *L_Prm_Data_Len1 = nullptr, *L_Prm_Data1 = nullptr;
    QLabel *L_Max_Input = nullptr, *L_Max_Output = nullptr, *L_Max_Data = nullptr, *L_Max_Module = nullptr,
           *L_Input = nullptr, *L_Output = nullptr;
    QToolButton *SpeedButton1 = nullptr, *SpeedButton2 = nullptr, *SpeedButton3 = nullptr, *SpeedButton4 = nullptr,
                *SpeedButton5 = nullptr, *SB_Move_Over = nullptr, *SB_Move_Below = nullptr, *SB_Move_Position = nullptr;
    QMenu* Popup_Module = nullptr;
    QAction *MovesModuleOver1 = nullptr, *MovesModuleBelow1 = nullptr, *MovesModuleinPosition1 = nullptr;
    QCheckBox* CB_Read_Mod_Conf = nullptr;
    QCheckBox* CB_SendBroadcast = nullptr;

    // Module Parameters
    platform::Grid *ACG_Sel_Prm = nullptr, *ACG_Prm_Module = nullptr, *ACG_RAW = nullptr, *ACG_Prm_Values = nullptr;
    QLabel *L_PRM_Min_Value = nullptr, *L_PRM_Max_Value = nullptr, *L_PRM_Def_Value = nullptr;
    QLineEdit* E_New_Prm_Value = nullptr;
    QPushButton *LbButton2 = nullptr, *LbButton3 = nullptr;

    // User Parameters
    platform::Grid *ACG_User_Prm = nullptr, *ACG_User_RAW = nullptr, *ACG_User_Prm_Values = nullptr;
    QLabel *L_User_Prm_Min_Val = nullptr, *L_User_Prm_Max_Val = nullptr, *L_User_Prm_Def_Val = nullptr;
    QLineEdit* E_New_User_Prm_Val = nullptr;
    QPushButton *LbButton4 = nullptr, *LbButton5 = nullptr, *LbButton6 = nullptr;
    QCheckBox* CB_Use_PRM_Man = nullptr;
    QLabel *L_Len_PRM_Man1 = nullptr, *L_PRM_Man1 = nullptr;

    // Capabilities: one shape per feature, green when supported, red when not.
    QFrame* Shape(const char* name) const;

    // Options
    QCheckBox *CB_En_Sync = nullptr, *CB_En_Freeze = nullptr, *CB_En_PROFI_TO = nullptr, *CB_En_Modbus_TO = nullptr;
    QLineEdit* E_TO_Modbus = nullptr;
    QLabel* Label54 = nullptr;

    // ---- Handlers ----
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton5Click();
    void ASG_SelDblClickCell(int row);
    void ASG_AvaClick();
    void MovesModuleOver1Click();
    void MovesModuleBelow1Click();
    void MovesModuleinPosition1Click();
    void CB_Read_Mod_ConfClick();
    void AdvPageControl1Change();
    void ACG_Sel_PrmClick();
    void ACG_Prm_ModuleClick();
    void ACG_User_PrmClick();
    void ACG_Prm_ValuesClick(int row);
    void ACG_User_Prm_ValuesClick(int row);
    void LbButton2Click(bool default_value);
    void LbButton4Click(bool default_value);
    void LbButton6Click();
    void CB_Use_PRM_ManClick();
    void bitbtn1Click();
    bool Controlla_ID() const;

    // ---- Refresh routines ----
    void Show_Main_Object_GSD();
    void Show_GSD_Modules();
    void Show_Selected_Modules();
    void Show_Prm_Module();
    void Show_Prm_RAW();
    void Show_Prm_Value();
    void Show_Prm_Min_Max_Default();
    void Show_User_Prm();
    void Show_User_Prm_RAW();
    void Show_User_Prm_Value();
    void Show_User_Prm_Min_Max_Def();
    void Show_Capabilities();
    void Full_Refresh();

protected:
    void FormShow() override;

private:
    void Build_Module_Page();
    void Build_Parameter_Page(bool user);
    void Build_Capabilities_Page();
    void Build_Options_Page();
    void Layout_Options();
    // The caption of the time-out option, which names the model's other side.
    static int Modbus_Timeout_Caption();
    void Show_Manual_User_Prm_Labels();
    void Refresh_Selection();
    int Current_Module() const;  // index into Selected_Modules of ACG_Sel_Prm's row, -1 none
    void Show_Messages(const std::vector<int>& texts);

    bool gsd_loaded_ = false;
    std::string gsd_error_;
    std::vector<QLabel*> fixed_labels_;  // named labels whose text comes from the text table
};

extern TFProfi_Dev* FProfi_Dev;
