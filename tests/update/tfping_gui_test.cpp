/*
 * Drives the ping windows and the serial wizard through their own widgets, with echoes, dialogs
 * and error messages replaced by recorders. The fixture owns the result window and points FPing at
 * it, since the execute window shows that one modally. Each modal dialog leaves one text line,
 * which Shown builds in the same format for comparison.
 */
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "support/modal_driver.h"
#include "update/ui/TFBootSer.h"
#include "update/ui/TFPing.h"
#include "update/ui/TFPingExecute.h"
#include "update_gui_fixture.h"

namespace {

using update::Echo_Outcome;

class TFPing_Test : public Update_Window_Test {
protected:
    void SetUp() override {
        Update_Window_Test::SetUp();
        ping_window = std::make_unique<TFPing>();
        FPing = ping_window.get();
        window = std::make_unique<TFPingExecute>();
        modals.describe = [](QDialog& d) {
            // Other dialogs add nothing to their entry, so the execute window is recorded by its
            // bare name.
            if (&d != FPing) return std::string();
            const char* picture = FPing->I_P_F->isVisibleTo(FPing)    ? "found"
                                  : FPing->I_P_NF->isVisibleTo(FPing) ? "not found"
                                  : FPing->I_P_E->isVisibleTo(FPing)  ? "error"
                                                                      : "none";
            return std::string(" ") + picture + " | " + FPing->windowTitle().toStdString() + " | " +
                   FPing->Label1->text().toStdString();
        };
    }
    void TearDown() override {
        // FPing does not own the window; it is cleared before ping_window destroys it with the
        // fixture.
        FPing = nullptr;
        Update_Window_Test::TearDown();
    }
    std::string Shown(const char* picture, int title, int message) const {
        return std::string("FPing ") + picture + " | " + Lang_String(title) + " | " + Lang_String(message);
    }

    std::unique_ptr<TFPing> ping_window;
    std::unique_ptr<TFPingExecute> window;
    Modal_Driver modals;
};

TEST_F(TFPing_Test, ProposesTheAddressOfThePargenFile) {
    window->show();
    EXPECT_EQ(window->Edit1->text(), "255.255.255.255");
    window->hide();
    // Two of the four octets are given and the others fall back to 255. The window is hidden and
    // shown again because the address is proposed on showing.
    dir.write("PROJECTS/Plant/pargen.xml", "<ParGen><Eth_IP1>192</Eth_IP1><Eth_IP2>168</Eth_IP2></ParGen>");
    window->show();
    EXPECT_EQ(window->Edit1->text(), "192.168.255.255");
    EXPECT_EQ(window->windowTitle().toStdString(), Lang_String(97));
}

TEST_F(TFPing_Test, ShowsTheOutcomeOfEachEcho) {
    window->show();
    window->Edit1->setText("10.0.0.5");
    // The fake pinger keeps repeating the last outcome of its script, so the script is replaced
    // before each click.
    pings.outcomes = {Echo_Outcome::Reply};
    window->Btn_Ping->click();
    pings.outcomes = {Echo_Outcome::No_Reply};
    window->Btn_Ping->click();
    window->Edit1->setText("abc");
    pings.outcomes = {Echo_Outcome::Error};
    window->Btn_Ping->click();
    EXPECT_EQ(modals.shown, (std::vector<std::string>{"FPingExecute", Shown("found", 102, 103),
                                                      Shown("not found", 104, 105), Shown("error", 106, 107)}));
    EXPECT_EQ(pings.hosts, (std::vector<std::string>{"10.0.0.5", "10.0.0.5", "abc"}));
}

TEST_F(TFPing_Test, DamagedPargenIsReportedAndTheWindowCloses) {
    // The text breaks off inside an element, so reading fails and the modal call has to come back
    // as cancelled.
    dir.write("PROJECTS/Plant/pargen.xml", "<ParGen><Eth_IP1>1");
    modals.describe = nullptr;
    EXPECT_EQ(window->ShowModal(), TFDialog::Result_Cancel);
    ASSERT_EQ(desktop.errors().size(), 1u);
    EXPECT_NE(desktop.errors()[0].find("pargen.xml"), std::string::npos);
}

TEST_F(TFPing_Test, SerialWizardNeedsAnOpenedPort) {
    Stand_In("Ser_59103_Update.exe");
    TFBootSer serial;
    // The listed port is an ordinary empty file: it exists, but cannot be opened as a serial port.
    serial.EnumPorts = [this] { return std::vector<std::string>{dir.file("not-a-port")}; };
    dir.write("not-a-port", "");
    serial.show();
    serial.Btn_Next->click();
    serial.Btn_Connect->click();
    EXPECT_EQ(desktop.errors(), (std::vector<std::string>{"Select one port.", "Error!! Com Port cannot be open."}));
    EXPECT_FALSE(serial.Btn_Update->isVisible());
}

}  // namespace
