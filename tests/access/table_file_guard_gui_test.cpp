/*
 * Drives the table windows through their OK and Cancel buttons and checks what is left afterwards:
 * the file on disk for windows that own one, the slave's lists for windows primed with its rules.
 * kWindows and kPrimed hold one entry per window, and the tests loop over them while the fixture
 * supplies the workspace, a slave list and a desktop that records messages. Each pass clears the
 * recorded messages before it opens a window, because the checks compare whole message lists. The
 * overflow tests set a table filled exactly to its capacity against one with rows to spare.
 */
#include <gtest/gtest.h>

#include <QPushButton>
#include <functional>
#include <memory>

#include "access/bacnet/ui/TFBACnetAccess.h"
#include "access/bacnet/ui/TFBACnetSetAccess.h"
#include "access/bacnet/ui/TFBACnet_BDT.h"
#include "access/canopen/ui/TFSet_PDO_Access.h"
#include "access/canopen/ui/TFSet_SDO_Client_Access.h"
#include "access/canopen/ui/TFSet_SDO_Server_Access.h"
#include "access/iec61850/ui/TFIEC61850_Variables.h"
#include "access/lorawan/ui/TFLoRa_Set_Access.h"
#include "access/mqtt/ui/TFMQTT_Set_Topic.h"
#include "access/tls/ui/TFTLS_Server_Known_Cert.h"
#include "app/model_type.h"
#include "app/workspace.h"
#include "platform/file_io.h"
#include "profibus/profibus_devices.h"
#include "profibus/ui/slave_access_handoff.h"
#include "support/fake_desktop.h"
#include "support/modal_driver.h"
#include "support/numbered_texts.h"
#include "support/temp_dir.h"

// The table windows that own their project file: whatever they could not
// read, or could not show, OK must not write over.

namespace {

struct Owned_File_Window {
    const char* name;
    int model;
    // Names the Workspace member that holds this window's file path, so that show() can set it and
    // file_now() can read it for whichever case is running.
    std::string Workspace::*file;
    std::function<std::unique_ptr<TFDialog>()> make;
    // The file with `rows` rows in its first table, none in the second.
    std::function<std::string(int rows)> file_with_rows;
    int capacity;  // rows that the first table shows
};

// The rows carry no attributes, since only their number matters here. An n of zero gives an empty
// string.
std::string empty_rows(int n) {
    std::string rows;
    for (int i = 0; i < n; ++i) rows += "<row/>";
    return rows;
}

// Returns a factory instead of a window because kWindows is filled during static initialization,
// when no QApplication exists yet and a widget could not be created. The window comes into being
// when show() calls the factory.
template <class Window>
std::function<std::unique_ptr<TFDialog>()> make() {
    return [] { return std::make_unique<Window>(); };
}

// The lambda copies the three pointers and not their texts, so the arguments must outlive it, as
// the literals in kWindows do. For n = 2 the first section holds two rows and the second is an
// empty element.
std::function<std::string(int)> two_sections(const char* root, const char* first, const char* second) {
    return [=](int n) {
        return std::string("<") + root + "><" + first + ">" + empty_rows(n) + "</" + first + "><" + second + "/></" +
               root + ">";
    };
}

// For files whose rows sit directly under the root.
std::function<std::string(int)> one_list(const char* root) {
    return [=](int n) { return std::string("<") + root + ">" + empty_rows(n) + "</" + root + ">"; };
}

// The LoRaWAN case runs with a variable port field, which leaves room for 223 rules instead of 256.
const Owned_File_Window kWindows[] = {
    {"PDO", 8, &Workspace::PDO_Access_File, make<TFSet_PDO_Access>(),
     two_sections("PROFIBUS_Master_to_PDO_CANopen", "Receive_PDO", "Transmit_PDO"), 30},
    {"SDO client", 8, &Workspace::SDO_Client_Access_File, make<TFSet_SDO_Client_Access>(),
     two_sections("PROFIBUS_Master_to_SDO_Client_CANopen", "SDO_Read", "SDO_Write"), 256},
    {"SDO server", 13, &Workspace::SDO_Server_Access_File, make<TFSet_SDO_Server_Access>(),
     two_sections("PROFIBUS_Master_to_SDO_Server_CANopen", "SDO_Write", "SDO_Read"), 500},
    {"broadcast table", 7, &Workspace::BACnet_BDT_File, make<TFBACnet_BDT>(), one_list("BACnet_BDT"), 10},
    {"BACnet client", 9, &Workspace::BACnet_Access_File, make<TFBACnetAccess>(),
     two_sections("BACnet_Master_Access", "BACnet_Read", "BACnet_Write"), 512},
    {"TLS certificates", 14, &Workspace::TLS_Known_Cert_File, make<TFTLS_Server_Known_Cert>(),
     one_list("TLS_Server_Known_Cert"), 10},
    {"LoRaWAN", 17, &Workspace::LoRaWAN_SetAccess_File, make<TFLoRa_Set_Access>(),
     two_sections("LoRaWAN_Set_Access", "LoRaWAN_Uplink", "LoRaWAN_Downlink"), 223},
};

// The workspace, the slave list and the model type are global, so TearDown has to undo each of
// them or the next test would run with leftovers.
class Table_File_Guard : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = workspace();
        // The LoRaWAN capacity of 223 in kWindows depends on the variable port set here, so the
        // two have to change together.
        workspace().Pargen_File = dir.write("pargen.xml",
                                            "<pargen><BACnet_Master_Type>0</BACnet_Master_Type>"
                                            "<LoRa_Payload_Size>51</LoRa_Payload_Size><LoRa_FPort>Variable</LoRa_FPort>"
                                            "</pargen>");
        devices.resize(1);
        devices[0].ID = 5;
        Set_Profibus_Devices(&devices);
    }
    void TearDown() override {
        // The global pointer must let go of devices, which dies with the fixture.
        Set_Profibus_Devices(nullptr);
        workspace() = saved_;
        Set_Model_Type_For_Test(TESSIRO_MODEL_TYPE);
    }

    // The window of the case, its file holding `content`, shown.
    std::unique_ptr<TFDialog> show(const Owned_File_Window& w, const std::string& content) {
        // Model and path have to be in place before the window is made and shown, because the
        // tests expect the messages from loading as soon as show() returns.
        Set_Model_Type_For_Test(w.model);
        workspace().*w.file = dir.write("table.xml", content);
        auto window = w.make();
        window->show();
        return window;
    }
    // A missing button is a fatal failure, but it leaves only this function, so the calling test
    // still goes on to its next check.
    static void click(TFDialog& window, const char* name) {
        auto* button = window.findChild<QPushButton*>(name);
        ASSERT_NE(button, nullptr) << name;
        button->click();
    }
    // Reads from disk again on every call. A file that is gone gives a text that no test writes,
    // so its loss fails the comparison too.
    std::string file_now(const Owned_File_Window& w) const {
        auto text = platform::read_file(workspace().*w.file);
        return text ? *text : "(no file)";
    }

    Numbered_Texts texts;
    Temp_Dir dir;
    Fake_Desktop desktop;
    std::vector<Device> devices;

private:
    Workspace saved_;
};

TEST_F(Table_File_Guard, AFileThatCouldNotBeReadIsNeverWrittenOver) {
    // The last closing tag lacks its end bracket, so the text is not well-formed XML, whichever
    // root a window expects.
    const std::string damaged = "<root><row IP_Address=\"1.2.3.4\"></root";
    for (const Owned_File_Window& w : kWindows) {
        SCOPED_TRACE(w.name);
        desktop.shown.clear();
        auto window = show(w, damaged);
        // Copied before OK is pressed, so that the later size check can show exactly one error
        // more. The last of these is the message that OK has to repeat.
        const std::vector<std::string> at_load = desktop.errors();
        ASSERT_FALSE(at_load.empty());
        const std::string load_error = at_load.back();

        click(*window, "Btn_OK");
        // A result of 0 means that OK was refused and the window has no outcome yet.
        EXPECT_EQ(window->ModalResult(), 0);
        EXPECT_EQ(desktop.errors().size(), at_load.size() + 1);
        EXPECT_EQ(desktop.errors().back(), load_error);
        EXPECT_EQ(file_now(w), damaged);

        // Cancel must still work after a refused OK, and it must not touch the file either.
        click(*window, "Btn_Cancel");
        EXPECT_EQ(window->ModalResult(), TFDialog::Result_Cancel);
        EXPECT_EQ(file_now(w), damaged);
    }
}

TEST_F(Table_File_Guard, RowsTheTableCannotShowAreCountedAndNeverCut) {
    for (const Owned_File_Window& w : kWindows) {
        SCOPED_TRACE(w.name);
        // Zero is the exact fit, 1 the first row too many, and 7 shows that the real surplus is
        // reported. For the PDO window, with a capacity of 30, the files hold 30, 31 and 37 rows.
        for (int extra : {0, 1, 7}) {
            SCOPED_TRACE(extra);
            desktop.shown.clear();
            const std::string content = w.file_with_rows(w.capacity + extra);
            auto window = show(w, content);
            click(*window, "Btn_OK");
            if (extra == 0) {
                // A full table loads without a word, and OK saves it.
                EXPECT_TRUE(desktop.errors().empty());
                EXPECT_TRUE(desktop.texts_of("notice").empty());
                EXPECT_EQ(window->ModalResult(), TFDialog::Result_OK);
                continue;
            }
            const std::string count = std::to_string(extra);
            // The surplus follows the text number directly, so 7 rows too many read #16067 in the
            // notice and #16077 in the error.
            EXPECT_EQ(desktop.texts_of("notice"), std::vector<std::string>{"#1606" + count});
            EXPECT_EQ(desktop.errors(), std::vector<std::string>{"#1607" + count});
            EXPECT_EQ(window->ModalResult(), 0);
            EXPECT_EQ(file_now(w), content);
        }
    }
}

// The rule tables that the slave list window primes with one slave's rules.
struct Primed_Window {
    const char* name;
    int model;
    int capacity;
    // Dereferences the slave's list, so give_rules must have run first.
    std::function<size_t(Device&)> rules;  // how many the slave holds
    // Where a slave has two lists, the second is set to an empty one, so that only the first can
    // overflow.
    std::function<void(Device&, int count)> give_rules;
    std::function<bool(Device&)> edit;  // creates the window, primes it and shows it
};

// The edit function receives only the device, so the window has to be reachable through its global
// pointer during the call. The lambda keeps a reference to that pointer, and clears it before the
// window on its stack is destroyed.
template <class Window, class Rule>
std::function<bool(Device&)> edit_with(Window*& global, bool (*edit)(Device&)) {
    return [&global, edit](Device& device) {
        Window window;
        global = &window;
        const bool ok = edit(device);
        global = nullptr;
        return ok;
    };
}

const Primed_Window kPrimed[] = {
    {"IEC 61850", 14, 128, [](Device& d) { return d.IEC61850_Server_List->size(); },
     [](Device& d, int n) { d.IEC61850_Server_List = std::vector<TIEC61850_Server>(static_cast<size_t>(n)); },
     edit_with<TFIEC61850_Variables, TIEC61850_Server>(FIEC61850_Variables, Edit_IEC61850_Access)},
    {"MQTT", 15, 1024, [](Device& d) { return d.MQTT_Publish_List->size(); },
     [](Device& d, int n) {
         d.MQTT_Publish_List = std::vector<TMQTT_Publish>(static_cast<size_t>(n));
         d.MQTT_Subscribe_List = std::vector<TMQTT_Subscribe>{};
     },
     edit_with<TFMQTT_Set_Topic, TMQTT_Publish>(FMQTT_Set_Topic, Edit_MQTT_Access)},
    {"BACnet objects", 7, 2000, [](Device& d) { return d.BACnet_Object_Read_List->size(); },
     [](Device& d, int n) {
         d.BACnet_Object_Read_List = std::vector<TBACnet_Rule>(static_cast<size_t>(n));
         d.BACnet_Object_Write_List = std::vector<TBACnet_Rule>{};
     },
     edit_with<TFBACnetSetAccess, TBACnet_Rule>(FBACnetSetAccess, Edit_BACnet_Access)},
};

TEST_F(Table_File_Guard, RulesThatAPrimedTableCannotShowAreCountedAndNeverCut) {
    Modal_Driver modals;
    for (const Primed_Window& w : kPrimed) {
        SCOPED_TRACE(w.name);
        Set_Model_Type_For_Test(w.model);
        for (int extra : {0, 2}) {
            SCOPED_TRACE(extra);
            desktop.shown.clear();
            Device device;
            device.ID = 5;
            // Rules without texts: the check passes them, so only the count stands between OK and a cut list.
            w.give_rules(device, w.capacity + extra);
            // Has to be queued before w.edit is called, because OK is pressed while that call is
            // still inside the modal window.
            modals.actions.push_back([](QDialog& d) { d.findChild<QPushButton*>("Btn_OK")->click(); });
            const bool accepted = w.edit(device);
            if (extra == 0) {
                EXPECT_TRUE(accepted);
                EXPECT_TRUE(desktop.errors().empty());
                EXPECT_TRUE(desktop.texts_of("notice").empty());
                continue;
            }
            EXPECT_FALSE(accepted);
            EXPECT_EQ(desktop.texts_of("notice"), std::vector<std::string>{"#16062"});
            EXPECT_EQ(desktop.errors(), std::vector<std::string>{"#16072"});
            // The slave must keep its surplus rules as well: for IEC 61850 that is 130 rules,
            // though the table has room for 128.
            EXPECT_EQ(w.rules(device), static_cast<size_t>(w.capacity + extra));
        }
    }
}

}  // namespace
