#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

#include "update/ui/TFBootCAN.h"
#include "update_gui_fixture.h"

namespace {

class TFBootCAN_Test : public Update_Window_Test {
protected:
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
    EXPECT_EQ(window->CB_CAN_Search->itemText(11).toStdString(), Lang_String(960));
    ports = {"/dev/ttyACM0"};
    window->Btn_COM_List->click();
    EXPECT_EQ(window->CB_Com->currentText(), "/dev/ttyACM0");
}

TEST_F(TFBootCAN_Test, NoCANUpdateWithoutAPort) {
    Stand_In("CAN_59111_Update.exe");
    Open(10, {});
    window->Btn_Next->click();
    EXPECT_EQ(desktop.errors(), std::vector<std::string>{Lang_String(969)});
    EXPECT_TRUE(window->Btn_Next->isVisible());
    EXPECT_FALSE(window->Btn_Update->isVisible());
}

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
    window->CB.firmware->setChecked(false);
    window->Btn_Update->click();
    EXPECT_EQ(Runs("CAN_59113_Update.exe"),
              "[/dev/ttyUSB1][11][NO][FR][PW][PR][" + master("Sim59113.sim") + "][" + bin() + "/]\n");
}

TEST_F(TFBootCAN_Test, OtherModelsStartNothing) {
    Stand_In("CAN_59111_Update.exe");
    Open(13, {"/dev/ttyUSB0"});
    window->Btn_Next->click();
    window->Btn_Update->click();
    EXPECT_EQ(Runs("CAN_59111_Update.exe"), "");
}

}  // namespace
