/*
 * Drives the TFBootCAN window through its two steps: choosing port and bit rate, then Next, then
 * Update. Small shell scripts take the place of the updater programs, so a test can compare the
 * arguments they receive or decide how they end. Port lists come from the test, and no CAN
 * hardware is involved.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

#include "update/ui/TFBootCAN.h"
#include "update_gui_fixture.h"

namespace {

class TFBootCAN_Test : public Update_Window_Test {
protected:
    // Builds a new window each time, so no choice carries over from an earlier call. The port
    // function has to be in place before show(), as the tests expect the list to be filled once
    // Open returns.
    void Open(int model, std::vector<std::string> found) {
        Set_Model_Type_For_Test(model);
        ports = std::move(found);
        window = std::make_unique<TFBootCAN>();
        window->EnumPorts = [this] { return ports; };
        window->show();
    }
    std::vector<std::string> ports;
    std::unique_ptr<TFBootCAN> window;
};

TEST_F(TFBootCAN_Test, ListsThePortsAndTheBitRates) {
    Open(10, {"/dev/ttyUSB0", "/dev/ttyUSB3"});
    ASSERT_EQ(window->CB_Com->count(), 2);
    EXPECT_EQ(window->CB_Com->currentText(), "/dev/ttyUSB0");
    ASSERT_EQ(window->CB_CAN_Search->count(), 12);
    // The twelve entries are numbered 0 to 11; the last one takes its words from the text table.
    EXPECT_EQ(window->CB_CAN_Search->itemText(11).toStdString(), Lang_String(960));
    // Only the button makes the window ask for ports again, so the new list is set before the
    // click.
    ports = {"/dev/ttyACM0"};
    window->Btn_COM_List->click();
    EXPECT_EQ(window->CB_Com->currentText(), "/dev/ttyACM0");
}

// Without a port, Next reports an error and stays on the first step: Next remains visible and
// Update hidden.
TEST_F(TFBootCAN_Test, NoCANUpdateWithoutAPort) {
    Stand_In("CAN_59111_Update.exe");
    Open(10, {});
    window->Btn_Next->click();
    EXPECT_EQ(desktop.errors(), std::vector<std::string>{Lang_String(969)});
    EXPECT_TRUE(window->Btn_Next->isVisible());
    EXPECT_FALSE(window->Btn_Update->isVisible());
}

// The second argument is the position in the bit rate list, not the rate: 0 for the untouched list
// and 11 for its last entry.
TEST_F(TFBootCAN_Test, UpdaterGetsPortBaudIndexOptionsAndPaths) {
    Stand_In("CAN_59111_Update.exe");
    Stand_In("CAN_59113_Update.exe");
    Open(10, {"/dev/ttyUSB0"});
    window->Btn_Next->click();
    ASSERT_TRUE(window->Btn_Update->isVisible());
    window->Btn_Update->click();
    EXPECT_EQ(Runs("CAN_59111_Update.exe"),
              "[/dev/ttyUSB0][0][FW][FR][PW][PR][" + master("Sim59111.sim") + "][" + bin() + "/]\n");

    Open(12, {"/dev/ttyUSB1"});
    window->CB_CAN_Search->setCurrentIndex(11);
    window->Btn_Next->click();
    // Turns only the FW word into NO; the read-back word FR is independent of it and stays.
    window->CB.firmware->setChecked(false);
    window->Btn_Update->click();
    EXPECT_EQ(Runs("CAN_59113_Update.exe"),
              "[/dev/ttyUSB1][11][NO][FR][PW][PR][" + master("Sim59113.sim") + "][" + bin() + "/]\n");
}

// An updater that is missing, fails or is killed has not updated the
// converter: the user is told, naming the program; a clean end says nothing.
TEST_F(TFBootCAN_Test, AnUpdaterThatDidNotSucceedIsReported) {
    const std::string program = dir.file("CAN_59111_Update.exe");
    struct Case {
        const char* body;  // nullptr: no updater at all
        const char* error_part;
    };
    // In the last body $$ is the shell's own process number, so the script kills itself and ends
    // by a signal instead of an exit code.
    const Case cases[] = {
        {nullptr, "could not be started"},
        {"exit 0\n", nullptr},
        {"exit 3\n", "ended with exit code 3"},
        {"kill -9 $$\n", "was stopped by signal 9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body ? c.body : "missing");
        // Clears the previous case's script, which the case without an updater depends on.
        // Removing a file that is not there is no error, so the first pass is fine.
        std::filesystem::remove(program);
        if (c.body) {
            // A newly written file has no execute right, hence the chmod that follows; without it
            // the script could not be started.
            dir.write("CAN_59111_Update.exe", std::string("#!/bin/sh\n") + c.body);
            ::chmod(program.c_str(), 0755);
        }
        // The messages of earlier cases would otherwise be counted in this one.
        desktop.shown.clear();
        Open(10, {"/dev/ttyUSB0"});
        window->Btn_Next->click();
        window->Btn_Update->click();
        if (!c.error_part) {
            EXPECT_TRUE(desktop.errors().empty());
            continue;
        }
        ASSERT_EQ(desktop.errors().size(), 1u);
        EXPECT_NE(desktop.errors()[0].find(c.error_part), std::string::npos) << desktop.errors()[0];
        EXPECT_NE(desktop.errors()[0].find(program), std::string::npos) << desktop.errors()[0];
    }
}

// Model 13 can go through both steps, but the 59111 updater, which belongs to model 10, must not
// run for it.
TEST_F(TFBootCAN_Test, OtherModelsStartNothing) {
    Stand_In("CAN_59111_Update.exe");
    Open(13, {"/dev/ttyUSB0"});
    window->Btn_Next->click();
    window->Btn_Update->click();
    EXPECT_EQ(Runs("CAN_59111_Update.exe"), "");
}

}  // namespace
