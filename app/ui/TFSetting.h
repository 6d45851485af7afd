#pragma once

#include <string>
#include <vector>

#include "app/language_list.h"
#include "platform/ui/tf_dialog.h"

class QAbstractButton;
class QCheckBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class QToolButton;

// The program's options: the language and the two internet options, with the version check.
// A chosen language is in force at once (Cancel keeps it); the internet options are stored on OK.
class TFSetting : public TFDialog {
    Q_OBJECT
public:
    explicit TFSetting(QWidget* parent = nullptr);
    void Set_Lang() override;

    // True only when the maker publishes a newer version than the built-in one.
    virtual bool Check_Version();

    // Page buttons: Btn_Language, Btn_Conn_Opz or Btn_Home.
    void Btn_LanguageClick(QAbstractButton* sender);
    // Paging: Btn_Prev or Btn_Next.
    void Btn_NextClick(QAbstractButton* sender);
    // Chooses the language of slot 1 to 6 of the page on show, after asking.
    void I_L1Click(int slot);
    void Btn_Check_UpdateClick();
    void LbButton2Click();

    void Update_CheckBox();
    void Create_Lang_List();
    void Update_Lang_Page(int Num_Page);

    int Show_Page = 1;
    std::vector<std::string> SL_Languages;

    QLabel* L_SW_Code = nullptr;
    QLabel* L_SW_Desc = nullptr;
    QToolButton* Btn_Home = nullptr;
    QPushButton* Btn_OK = nullptr;
    QPushButton* Btn_Cancel = nullptr;
    QStackedWidget* Pages = nullptr;
    QWidget* P_Main = nullptr;
    QWidget* P_Lang = nullptr;
    QWidget* P_Con_Opz = nullptr;
    QPushButton* Btn_Language = nullptr;
    QPushButton* Btn_Conn_Opz = nullptr;
    QToolButton* Btn_Prev = nullptr;
    QToolButton* Btn_Next = nullptr;
    QLabel* Label1 = nullptr;          // the selected language
    QLabel* Label7 = nullptr;          // the page counter
    QLabel* I_L[Language_Slots] = {};  // flag pictures I_L1 to I_L6
    QLabel* L_L[Language_Slots] = {};  // language names L_L1 to L_L6
    QCheckBox* CB_En_Con = nullptr;
    QCheckBox* CB_Update = nullptr;
    QPushButton* Btn_Check_Update = nullptr;
    QLabel* LL_Check_Update = nullptr;

protected:
    void FormShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Create_Title_And_Buttons();
    void Create_Main_Page();
    void Create_Language_Page();
    void Create_Connection_Page();
    void Show_Main_Page();
    void Load_Internet_Options();
};

extern TFSetting* FSetting;
