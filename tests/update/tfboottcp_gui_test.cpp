#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "update/guard_codes.h"
#include "update/ui/TFBootTCP.h"
#include "update_gui_fixture.h"

namespace {

using update::Echo_Outcome;

class TFBootTCP_Test : public Update_Window_Test {
protected:
    // A new window each time, with its options at their defaults. A test that needs a certain
    // address must set Device_IP before calling this, as it is read on show.
    void Open(int model) {
        Set_Model_Type_For_Test(model);
        window = std::make_unique<TFBootTCP>();
        window->show();
    }
    std::vector<std::string> Boxes() const {
        std::vector<std::string> texts;
        for (auto* b : window->E_IP.box) texts.push_back(b->text().toStdString());
        return texts;
    }
    // Brings the window to its Update step. The ping has to come first, because Next is refused
    // until an echo has been answered.
    void Ping_And_Next(Echo_Outcome outcome = Echo_Outcome::Reply) {
        pings.outcomes = {outcome};
        window->Btn_Ping->click();
        window->Btn_Next->click();
    }
    std::unique_ptr<TFBootTCP> window;
};

// Model 1006 shares the name of model 6. The models in the last row, among them 10, 12 and 13,
// have no name of their own here and get DX59101.
TEST_F(TFBootTCP_Test, TheAddressPromptNamesTheModelsConverter) {
    const std::pair<int, const char*> codes[] = {
        {1, "DX59102"},  {2, "DX59103"},    {3, "DX59104"},  {4, "DX59105"},  {5, "DX59106"},
        {6, "DX59107"},  {1006, "DX59107"}, {7, "DX59108"},  {8, "DX59109"},  {9, "DX59110"},
        {11, "DX59112"}, {14, "DX59115"},   {15, "DX59116"}, {16, "DX59117"}, {17, "DX59118"},
        {0, "DX59101"},  {10, "DX59101"},   {12, "DX59101"}, {13, "DX59101"}, {19, "DX59101"},
    };
    for (const auto& [model, code] : codes) {
        Open(model);
        EXPECT_EQ(window->L_IP_Address->text().toStdString(), Lang_String(148) + code) << "model " << model;
    }
}

TEST_F(TFBootTCP_Test, ShowTakesTheStoredAddressAndNamesTheConverter) {
    workspace().Device_IP = "192.168.2.205";
    Open(17);
    EXPECT_EQ(Boxes(), (std::vector<std::string>{"192", "168", "2", "205"}));
    EXPECT_EQ(window->L_IP_Address->text().toStdString(), Lang_String(148) + "DX59118");
    EXPECT_TRUE(window->Btn_Ping->isVisible());
    EXPECT_FALSE(window->Btn_Update->isVisible());

    // One address has three parts, the other a part above 255. Both are ignored as a whole, so the
    // boxes keep the earlier address instead of being filled in part.
    for (const char* stored : {"10.1.1", "10.1.1.300"}) {
        window->hide();
        workspace().Device_IP = stored;
        window->show();
        EXPECT_EQ(Boxes(), (std::vector<std::string>{"192", "168", "2", "205"})) << stored;
    }
}

TEST_F(TFBootTCP_Test, DotMovesToTheNextBoxButIsTypedInTheLast) {
    Open(1);
    // Keyboard focus is given only within an active window, and the check on focusWidget depends
    // on it.
    window->activateWindow();
    window->E_IP.box[0]->setText("19");
    window->E_IP.box[0]->setFocus();
    Type_Key(window->E_IP.box[0], ".");
    EXPECT_EQ(window->E_IP.box[0]->text(), "19");
    EXPECT_EQ(window->focusWidget(), window->E_IP.box[1]);
    window->E_IP.box[3]->setText("5");
    window->E_IP.box[3]->setFocus();
    // Puts the cursor behind the 5 without selecting it, so the dot is added and does not replace
    // the digit.
    window->E_IP.box[3]->end(false);
    Type_Key(window->E_IP.box[3], ".");
    EXPECT_EQ(window->E_IP.box[3]->text(), "5.");
}

// Goes through the three outcomes on one window. Each has its own text, red for no reply and green
// for a reply, and a refused Next leaves Update hidden.
TEST_F(TFBootTCP_Test, NextNeedsAnAnsweredEcho) {
    workspace().Device_IP = "192.168.2.205";
    Open(1);
    pings.outcomes = {Echo_Outcome::No_Reply};
    window->Btn_Ping->click();
    EXPECT_EQ(window->LPing->text().toStdString(), Lang_String(160));
    EXPECT_EQ(window->LPing->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    window->Btn_Next->click();
    EXPECT_EQ(desktop.errors(), std::vector<std::string>{Lang_String(162)});
    EXPECT_FALSE(window->Btn_Update->isVisible());

    pings.outcomes = {Echo_Outcome::Error};
    window->Btn_Ping->click();
    EXPECT_EQ(window->LPing->text().toStdString(), Lang_String(161));

    pings.outcomes = {Echo_Outcome::Reply};
    window->Btn_Ping->click();
    EXPECT_EQ(window->LPing->text().toStdString(), Lang_String(159));
    EXPECT_EQ(window->LPing->palette().color(QPalette::WindowText), QColor(0, 128, 0));
    EXPECT_EQ(pings.hosts.back(), "192.168.2.205");

    // Editing the address does not cancel the answered echo, so Next goes on without a new ping.
    // The parts are joined with their spaces, giving "192.168.2. 7 ".
    window->E_IP.box[3]->setText(" 7 ");  // edited after the echo: taken as typed
    window->Btn_Next->click();
    // Still the one error from the refused Next above; the accepted one adds none.
    EXPECT_EQ(desktop.errors().size(), 1u);
    EXPECT_TRUE(window->Btn_Update->isVisible());
    EXPECT_FALSE(window->Btn_Next->isVisible());
    EXPECT_EQ(workspace().Device_IP, "192.168.2. 7 ");
}

// The last argument differs by model: model 2 passes the full path of bank.bin, model 5 only the
// folder, without a closing slash. Each cleared read-back box turns just its own word into NO.
TEST_F(TFBootTCP_Test, TCPUpdaterGetsAddressOptionsAndPaths) {
    Stand_In("TCP_59103_Update.exe");
    Stand_In("TCP_59106_Update.exe");
    workspace().Device_IP = "192.168.2.205";
    Open(2);
    Ping_And_Next();
    window->CB.read_firmware->setChecked(false);
    window->CB.read_configuration->setChecked(false);
    window->Btn_Update->click();
    EXPECT_EQ(Runs("TCP_59103_Update.exe"),
              "[192.168.2.205][2007][FW][NO][PW][NO][" + master("sim59103.sim") + "][" + bin() + "/bank.bin]\n");

    Open(5);
    Ping_And_Next();
    window->Btn_Update->click();
    // The window stays usable after a run, and the record grows by an identical line.
    window->Btn_Update->click();  // runs again
    const std::string run = "[192.168.2.205][2007][FW][FR][PW][PR][" + master("sim59106.sim") + "][" + bin() + "]\n";
    EXPECT_EQ(Runs("TCP_59106_Update.exe"), run + run);
    // Models with their own updater must not leave a job file behind.
    EXPECT_FALSE(std::filesystem::exists(dir.file("Ethernet_Update.xml")));
}

TEST_F(TFBootTCP_Test, JobModelsWriteTheJobAndStartTheTransferProgram) {
    Stand_In("Ethernet_Update.exe");
    workspace().Device_IP = "10.0.0.8";
    Open(7);
    // Set after Open, which makes a new window, and read when Update is clicked. Type 1 puts the
    // MS/TP guard in the job; type 0, further down, the IP guard, which also shows that the job is
    // written anew at each click.
    window->BACnetType = 1;
    Ping_And_Next();
    window->Btn_Update->click();
    EXPECT_EQ(Runs("Ethernet_Update.exe"), "\n");  // no arguments
    const std::string job = dir.read("Ethernet_Update.xml");
    EXPECT_NE(job.find("<Protection>" + update::Guard_Code(update::Guard::BACnet_MSTP) + "</Protection>"),
              std::string::npos);
    EXPECT_NE(job.find("<IP_Address_Dev>10.0.0.8</IP_Address_Dev>"), std::string::npos);
    EXPECT_NE(job.find(bin() + "/bank2.bin"), std::string::npos);

    window->BACnetType = 0;
    window->Btn_Update->click();
    EXPECT_NE(dir.read("Ethernet_Update.xml").find(update::Guard_Code(update::Guard::BACnet_IP)), std::string::npos);
    EXPECT_TRUE(desktop.errors().empty());

    // The job alone updates nothing: a transfer program that is missing is reported.
    std::filesystem::remove(dir.file("Ethernet_Update.exe"));
    window->Btn_Update->click();
    ASSERT_EQ(desktop.errors().size(), 1u);
    EXPECT_NE(desktop.errors()[0].find("Ethernet_Update.exe\" could not be started"), std::string::npos);
}

TEST_F(TFBootTCP_Test, JobThatCannotBeSavedStartsNothing) {
    Stand_In("Ethernet_Update.exe");
    Open(15);
    Ping_And_Next();
    // Changed only now, after the ping and Next have passed. The job file goes into this folder,
    // which does not exist, so saving fails; the user sees one error and the transfer program is
    // not started with an old or absent job.
    workspace().App_Dir = dir.path() + "/missing";
    window->Btn_Update->click();
    EXPECT_EQ(desktop.errors().size(), 1u);
    EXPECT_EQ(Runs("Ethernet_Update.exe"), "");
}

}  // namespace
