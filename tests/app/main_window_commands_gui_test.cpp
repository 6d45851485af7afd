/*
 * Clicks the main window's step buttons and checks what they lead to. Start brings up the windows
 * for one model, and the fakes record which modal windows opened and which messages appeared, so
 * nothing waits for a user. The object map tests go further and feed file names and answers to the
 * fake desktop, with the exporter replaced by a function that only notes the name.
 */
#include <filesystem>

#include "access/bacnet/objects_map_export.h"
#include "access/bacnet/ui/TFBACnetSetAccess.h"
#include "access/iec61850/ui/TFIEC61850_Variables.h"
#include "access/mqtt/ui/TFMQTT_Set_Topic.h"
#include "support/app_windows_fixture.h"

namespace {

// The model comes first because it decides which buttons a window offers and, for the same button,
// which window opens: btn_Prm_Gen leads to FParGen2 on model 17 but to Fpargen on model 0.
struct Step_Case {
    int model;
    const char* button;
    const char* window;
};

class Step_Commands : public App_Windows_Test, public ::testing::WithParamInterface<Step_Case> {};

TEST_P(Step_Commands, OpenTheirWindow) {
    Start(GetParam().model);
    button(GetParam().button)->click();
    // Compares the full list, so a second window opened by the same click fails too.
    EXPECT_EQ(modals.shown, std::vector<std::string>{GetParam().window});
    // Without a pargen.xml the BACnet client window asks for the BACnet type to be set first.
    if (std::string(GetParam().window) == "FBACnetAccess")
        EXPECT_EQ(desktop.errors(), std::vector<std::string>{Lang_String(935)});
    else
        EXPECT_TRUE(desktop.errors().empty());
}

// Test names must be unique within a suite. The model alone would not do, as 17 and 0 occur
// several times, so the button is added.
INSTANTIATE_TEST_SUITE_P(
    Models, Step_Commands,
    ::testing::Values(Step_Case{17, "btn_Prm_Gen", "FParGen2"}, Step_Case{15, "btn_Prm_Gen", "FParGen2"},
                      Step_Case{0, "btn_Prm_Gen", "Fpargen"}, Step_Case{0, "Btn_Ping", "FPingExecute"},
                      Step_Case{17, "btn_Network", "FPROFI_Network"},
                      Step_Case{17, "Btn_LoRaWAN_Access", "FLoRa_Set_Access"},
                      Step_Case{4, "btn_Def_Offset", "FDefOffset"},
                      Step_Case{6, "Btn_PROFINET_XML", "FProfinetFileName"},
                      Step_Case{9, "Btn_Set_BACnet_Access", "FBACnetAccess"},
                      Step_Case{7, "Btn_BACnet_BDT_Access", "FBACnet_BDT"},
                      Step_Case{14, "Btn_TLS_List_Certificates", "FTLS_Server_Known_Cert"},
                      Step_Case{17, "Btn_Info", "FAbout"}),
    [](const auto& info) { return "Model" + std::to_string(info.param.model) + "_" + info.param.button; });

TEST_F(App_Windows_Test, RuleTablesOpenReadOnlyFromTheMainWindow) {
    Start(7);
    button("Btn_BACnet_Access")->click();
    EXPECT_TRUE(FBACnetSetAccess->Only_View);
    // Called by hand so that another model can be started within one test. The record of shown
    // windows survives it, as the last check relies on all three.
    TearDown();
    Start(14);
    button("Btn_IEC61850_Access")->click();
    EXPECT_TRUE(FIEC61850_Variables->Only_View);
    TearDown();
    Start(15);
    button("Btn_MQTT_Set_Topic")->click();
    EXPECT_TRUE(FMQTT_Set_Topic->Only_View);
    EXPECT_EQ(modals.shown, (std::vector<std::string>{"FBACnetSetAccess", "FIEC61850_Variables", "FMQTT_Set_Topic"}));
}

TEST(BACnet_Map_File_Name, AppendsCsvUnlessTheNameEndsInItInAnyCase) {
    EXPECT_EQ(BACnet_Map_File_Name("/p/objects"), "/p/objects.csv");
    EXPECT_EQ(BACnet_Map_File_Name("/p/objects.CsV"), "/p/objects.CsV");
    // Only the end of the name counts, so ".csv" in the middle does not stop the extension from
    // being added. A bare "csv" has no dot and gets one too.
    EXPECT_EQ(BACnet_Map_File_Name("/p/objects.csv.bak"), "/p/objects.csv.bak.csv");
    EXPECT_EQ(BACnet_Map_File_Name("csv"), "csv.csv");
}

class Object_Map_Export : public App_Windows_Test {
protected:
    void SetUp() override {
        Start(7);
        Number_Texts();
        // Takes the place of the real export and always reports success. It holds a pointer to the
        // fixture, so the window must not call it after the test ends.
        main_window().Objects_Map_Exporter = [this](const std::string& name) {
            exported.push_back(name);
            return platform::Status();
        };
    }
    std::vector<std::string> exported;
};

TEST_F(Object_Map_Export, ExportsUnderTheChosenNameAskingBeforeAnOverwrite) {
    const std::string existing = dir.write("objects.csv", "old");
    desktop.file_names = {dir.file("fresh"), existing, existing, existing};
    desktop.answers = {platform::Answer::No, platform::Answer::Cancel, platform::Answer::Yes};
    // The first name is new and is exported without a question. The other three clicks meet the
    // existing file and use up No, Cancel and Yes in turn, and only Yes exports. That makes two
    // exports and three questions.
    for (int i = 0; i < 4; ++i) button("Btn_BACnet_Object_Map")->click();

    EXPECT_EQ(exported, (std::vector<std::string>{dir.file("fresh.csv"), existing}));
    EXPECT_EQ(desktop.texts_of("yes_no_cancel"), (std::vector<std::string>{"#940", "#940", "#940"}));
}

TEST_F(Object_Map_Export, CancelledSaveDialogDoesNothing) {
    // No file name was queued, which the fake save dialog treats as a cancel.
    button("Btn_BACnet_Object_Map")->click();
    EXPECT_TRUE(exported.empty());
    EXPECT_EQ(desktop.texts_of("save").size(), 1u);
}

TEST_F(Object_Map_Export, AFailedExportIsShown) {
    // Replaces the exporter from SetUp, so the failure text can be followed to the error message.
    main_window().Objects_Map_Exporter = [](const std::string&) { return platform::Status::failure("disk full"); };
    desktop.file_names = {dir.file("objects")};
    button("Btn_BACnet_Object_Map")->click();
    EXPECT_EQ(desktop.errors(), std::vector<std::string>{"disk full"});
}

}  // namespace
