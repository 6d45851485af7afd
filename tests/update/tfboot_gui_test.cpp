#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "update/guard_codes.h"
#include "update/ui/TFBoot.h"
#include "update_gui_fixture.h"

namespace {

using update::Echo_Outcome;

class TFBoot_Test : public Update_Window_Test {
protected:
    // Keeps the window from an earlier call and only changes the model, ports and form. It has to
    // be hidden first, because show() on a visible window does nothing and the form would not be
    // set up again.
    void Open(int model, int form_type, std::vector<std::string> found = {"/dev/ttyACM0"}) {
        Set_Model_Type_For_Test(model);
        ports = std::move(found);
        if (!window) {
            window = std::make_unique<TFBoot>();
            // Reads the ports member at each call, so a later Open with other ports needs no new
            // function.
            window->EnumPorts = [this] { return ports; };
        }
        window->hide();
        window->Form_Type = form_type;
        window->show();
    }
    std::vector<std::string> ports;
    // Declared after ports and therefore destroyed before it, so the list outlives the window that
    // reads it.
    std::unique_ptr<TFBoot> window;
};

TEST_F(TFBoot_Test, PanelsAndTextsFollowTheFormTypeAtEveryShow) {
    Open(13, 2);
    EXPECT_TRUE(window->P_Serial->isVisible());
    EXPECT_TRUE(window->P_Options->isVisible());
    EXPECT_FALSE(window->P_IP_Address->isVisible());
    EXPECT_FALSE(window->P_Eth_Search->isVisible());
    EXPECT_EQ(window->size(), QSize(449, 232));
    EXPECT_EQ(window->windowTitle().toStdString(), Lang_String(1204));
    EXPECT_EQ(window->CB_COM_Port->currentText(), "/dev/ttyACM0");

    // Changes the text while the window exists; the title can follow only if it is fetched at each
    // show and not just once on construction.
    Lang_Strings()[1204] = "USB, in another language";
    Open(13, 2);
    EXPECT_EQ(window->windowTitle(), "USB, in another language");

    workspace().Device_IP = "10.1.2.3";
    Open(13, 1);
    EXPECT_TRUE(window->P_IP_Address->isVisible());
    EXPECT_FALSE(window->P_Serial->isVisible());
    EXPECT_EQ(window->size(), QSize(449, 230));
    EXPECT_EQ(window->L_SW_Desc->text().toStdString(), Lang_String(1203));
    EXPECT_EQ(window->E_IP.joined(), "10.1.2.3");
}

TEST_F(TFBoot_Test, USBUpdaterGetsPortOptionWordsAndPaths) {
    Stand_In("USB_59114_Update.exe");
    Open(13, 2, {"/dev/ttyACM4"});
    // Choice 2 leaves out the firmware, turning the first two option words into NO while PW and PR
    // stay. Choice 1 without read-back, further down, leaves only FW.
    window->CB_Update_Options->setCurrentIndex(2);
    window->Btn_Update->click();
    EXPECT_EQ(Runs("USB_59114_Update.exe"),
              "[/dev/ttyACM4][NO][NO][PW][PR][" + master("sim59114.sim") + "][" + bin() + "/]\n");

    // Reopening starts again from "Firmware + Configuration" with "Read Back" set.
    window->CB_Update_Options->setCurrentIndex(1);
    window->CB_Update_Option_Read_Back->setChecked(false);
    window->Btn_Update->click();
    Open(13, 2);
    EXPECT_EQ(window->CB_Update_Options->currentIndex(), 0);
    EXPECT_TRUE(window->CB_Update_Option_Read_Back->isChecked());
    const std::string runs = Runs("USB_59114_Update.exe");
    // Searched for instead of compared, since the record also holds the first run.
    EXPECT_NE(runs.find("[/dev/ttyACM4][FW][NO][NO][NO]["), std::string::npos);
}

// An empty port list gives an empty first argument, "[]", and the start goes ahead. Model 12 runs
// the 59113 updater; model 10 must not start the 59114 one, which model 13 uses.
TEST_F(TFBoot_Test, WithoutAPortTheUSBUpdaterStillStarts) {
    Stand_In("USB_59113_Update.exe");
    Stand_In("USB_59114_Update.exe");
    Open(12, 2, {});
    window->Btn_Update->click();
    EXPECT_EQ(Runs("USB_59113_Update.exe"), "[][FW][FR][PW][PR][" + master("sim59113.sim") + "][" + bin() + "/]\n");
    Open(10, 2);
    window->Btn_Update->click();
    EXPECT_EQ(Runs("USB_59114_Update.exe"), "");
}

TEST_F(TFBoot_Test, EthernetFormNeedsAnsweredEchoes) {
    Stand_In("Ethernet_Update.exe");
    workspace().Device_IP = "10.1.2.3";
    Open(10, 1);
    // One lost echo does not stop the update, as the two replies after it are enough.
    pings.outcomes = {Echo_Outcome::No_Reply, Echo_Outcome::Reply, Echo_Outcome::Reply};
    window->Btn_Update->click();
    // A lone line break stands for one run without arguments. The same value after the failed
    // pings below proves that no second run took place.
    EXPECT_EQ(Runs("Ethernet_Update.exe"), "\n");
    const std::string job = dir.read("Ethernet_Update.xml");
    EXPECT_NE(job.find("<Title>Velmaro - CX59119 Ethernet Update</Title>"), std::string::npos);
    EXPECT_NE(job.find("<Protection>" + update::Guard_Code(update::Guard::Boot_Dialog) + "</Protection>"),
              std::string::npos);
    EXPECT_EQ(pings.hosts.front(), "10.1.2.3");

    // An echo that cannot be sent is an error with its own text, unlike a converter that stays
    // silent.
    pings.outcomes = {Echo_Outcome::Error};
    window->Btn_Update->click();
    EXPECT_EQ(desktop.errors(), std::vector<std::string>{Lang_String(1237)});
    EXPECT_EQ(Runs("Ethernet_Update.exe"), "\n");

    // No answer at all (the rounds run their full five seconds): a warning, not an error.
    pings.outcomes = {Echo_Outcome::No_Reply};
    window->Btn_Update->click();
    EXPECT_EQ(desktop.texts_of("warning"), std::vector<std::string>{Lang_String(1236)});
    EXPECT_EQ(desktop.errors().size(), 1u);
    EXPECT_EQ(Runs("Ethernet_Update.exe"), "\n");
}

// The last box refuses the dot here, whereas the address boxes of TFBootTCP accept it in that
// place.
TEST_F(TFBoot_Test, DotIsNeverTypedIntoTheAddress) {
    Open(12, 1);
    window->E_IP.box[3]->setText("9");
    Type_Key(window->E_IP.box[3], ".");
    EXPECT_EQ(window->E_IP.box[3]->text(), "9");
}

}  // namespace
