#pragma once

#include "platform/xml_document.h"
#include "update/ui/update_wizard.h"

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// The Ethernet update: checks the converter's address, writes the update job, runs the updater.
// Page 1 proves the address with an echo; page 2 holds the options and runs the update.
class TFBootTCP : public TUpdate_Wizard {
    Q_OBJECT
public:
    explicit TFBootTCP(QWidget* parent = nullptr);

    // Model 7: the BACnet type of pargen.xml, which selects model 7's values in the update job.
    int BACnetType = 0;

    void Set_Lang() override;

    QLabel* L_IP_Address;
    IP_Boxes E_IP;
    QLabel* L_Ping;
    QPushButton* Btn_Ping;
    QLabel* LPing;

    // Splits a dotted address into its four parts; true when all four are 0 to 255.
    static bool Valid_IP(const std::string& IP, std::string& ip1, std::string& ip2, std::string& ip3, std::string& ip4);

protected:
    void FormShow() override;

private:
    void LbButton1Click();         // Ping
    void Next_Click() override;    // LbButton2Click
    void Update_Click() override;  // LbButton4Click
    void Show_Page(int page);

    int ping_ = 0;  // 0 none yet, 1 answered, 2 not answered
    bool Esegui_Ping = false;
    platform::XmlDocument XML1;
};

extern TFBootTCP* FBootTCP;
