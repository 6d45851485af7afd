#pragma once

#include <vector>

#include "platform/ui/tf_dialog.h"
#include "platform/xml_document.h"
#include "update/ui/update_widgets.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QTableWidget;

// The USB update of models 12 and 13. The same window also serves the serial
// port and Ethernet (Form_Type 0 and 1); the main window always asks for USB.
// Panels are stacked from the top by form type; the texts are taken at every show.
class TFBoot : public TFDialog {
    Q_OBJECT
public:
    explicit TFBoot(QWidget* parent = nullptr);

    // 0 serial, 1 Ethernet, 2 USB.
    int Form_Type = 0;

    void Set_Lang() override;
    // The port scan (the system's serial ports unless a test sets its own).
    Port_Scan EnumPorts = System_Port_Scan();

    QFrame* P_Title;
    QLabel* L_SW_Code;
    QLabel* L_SW_Desc;
    QFrame* P_IP_Address;
    QLabel* L_IP_Address;
    IP_Boxes E_IP;
    QFrame* P_Serial;
    QLabel* L_COM_Port;
    QComboBox* CB_COM_Port;
    QPushButton* Btn_COM_List;
    QFrame* P_Options;
    QLabel* L_Update_Option;
    QComboBox* CB_Update_Options;
    QCheckBox* CB_Update_Option_Read_Back;
    QFrame* P_Eth_Search;  // kept for the device search, which is never shown
    QLabel* L_List_Device;
    QTableWidget* ACG_List_Devices;
    QPushButton* Btn_Search;
    QCheckBox* CB_Find_All_Velmaro;
    QFrame* P_Button;
    QPushButton* Btn_Cancel;
    QPushButton* Btn_Update;

protected:
    void FormShow() override;

private:
    void update_ComPort();
    // The option words for the chosen option and the read-back box.
    std::vector<std::string> Update_Options() const;
    bool Send_Ping();
    void Btn_UpdateClick();
    void Stack_Panels(std::initializer_list<QFrame*> panels);

    int ping_res = 0;  // the last echo: 0 none, 1 answered, 2 not answered
    int Update_Option = 0;
    bool UpOpt_ReadBack = true;
    platform::XmlDocument XML1;
};

extern TFBoot* FBoot;
