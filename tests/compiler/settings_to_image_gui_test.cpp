// From the communication settings window to the device image: values typed
// into the window, saved by its OK, come out of Update Device's compile in the
// image bytes where the converter reads them.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>

#include "app/model_type.h"
#include "app/text_table.h"
#include "app/workspace.h"
#include "comm_settings/ui/TFParGen2.h"
#include "comm_settings/ui/TFpargen.h"
#include "compiler/can_image.h"
#include "compiler/device_compiler.h"
#include "compiler/device_record.h"
#include "compiler/pargen_reader.h"
#include "support/fake_desktop.h"
#include "support/temp_dir.h"

namespace {

class Settings_To_Image : public testing::Test {
protected:
    void SetUp() override {
        saved_model_ = Model_Type();
        saved_pargen_ = workspace().Pargen_File;
        Load_Default_Texts();
        workspace().Pargen_File = dir.file("pargen.xml");
    }
    void TearDown() override {
        Set_Model_Type_For_Test(saved_model_);
        workspace().Pargen_File = saved_pargen_;
    }

    template <class T>
    static T* child(QWidget& d, const char* name) {
        T* w = d.findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    static void set(QWidget& d, const char* name, const char* text) {
        if (QLineEdit* e = child<QLineEdit>(d, name)) e->setText(text);
    }
    static void choose(QWidget& d, const char* name, const char* item) {
        QComboBox* list = child<QComboBox>(d, name);
        ASSERT_NE(list, nullptr);
        const int index = list->findText(item);
        ASSERT_GE(index, 0) << name << " " << item;
        list->setCurrentIndex(index);
    }
    // OK saves the settings: no message, the window accepted.
    void ok(TFDialog& d) {
        if (auto* b = child<QAbstractButton>(d, "Btn_OK")) b->click();
        EXPECT_TRUE(desktop.errors().empty()) << desktop.errors().front();
        EXPECT_EQ(d.ModalResult(), TFDialog::Result_OK);
    }

    // Update Device's compile of the project in dir.
    const Compile_State& compile(int model) {
        compiler = std::make_unique<Device_Compiler>(dir.path(), model);
        const platform::Status status = compiler->Create_Bank();
        EXPECT_TRUE(status) << status.message();
        return compiler->state();
    }

    Temp_Dir dir;
    Fake_Desktop desktop;
    std::unique_ptr<Device_Compiler> compiler;

private:
    int saved_model_ = 17;
    std::string saved_pargen_;
};

using Bytes = std::vector<uint8_t>;

Bytes Slice(const std::vector<uint8_t>& bytes, size_t at, size_t count) {
    return Bytes(bytes.begin() + static_cast<long>(at), bytes.begin() + static_cast<long>(at + count));
}

TEST_F(Settings_To_Image, LoRaWANSettingsTypedInTheWindowReachTheTablesImage) {
    Set_Model_Type_For_Test(17);
    int payload = 0;  // what the window shows for the chosen data rate
    {
        TFParGen2 d;
        d.show();
        set(d, "E_PROFIBUS_Master_ID_Device", "33");
        choose(d, "CB_LoRa_RF_Band", "EU868");
        QComboBox* rates = child<QComboBox>(d, "CB_LoRa_DataRate");
        ASSERT_GT(rates->count(), 3);
        rates->setCurrentIndex(3);
        choose(d, "CB_LoRa_Network_Type", "Public");
        choose(d, "CB_LoRa_Transmission_Type", "Confirmed");
        choose(d, "CB_LoRa_FPort", "Variable");
        set(d, "E_LoRa_Device_Address", "26011BDA");
        set(d, "E_LoRa_JoinEUI", "0011223344556677");
        set(d, "E_LoRa_Network_Session_Key", "000102030405060708090A0B0C0D0E0F");
        set(d, "E_LoRa_Application_Session_Key", "F0F1F2F3F4F5F6F7F8F9FAFBFCFDFEFF");
        set(d, "E_LoRa_LNCHECK", "12");
        payload = child<QLineEdit>(d, "E_LoRa_Payload_Size")->text().toInt();
        ok(d);
    }

    const Compile_State& s = compile(17);
    EXPECT_EQ(s.MK64_Record.get_u8(mk64_layout::Master_Address), 33u);
    const std::vector<uint8_t>& bank2 = s.tables;
    ASSERT_EQ(bank2.size(), 8192u);
    EXPECT_EQ(bank2[0], 5u);  // EU868
    EXPECT_EQ(bank2[1], 1u);  // public
    EXPECT_EQ(bank2[2], 0u);  // ABP
    EXPECT_EQ(bank2[3], 3u);  // data rate 3
    EXPECT_EQ(Slice(bank2, 4, 4), (Bytes{0x26, 0x01, 0x1B, 0xDA}));
    EXPECT_EQ(Slice(bank2, 8, 8), (Bytes{0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77}));
    EXPECT_EQ(Slice(bank2, 16, 16),
              (Bytes{0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F}));
    EXPECT_EQ(Slice(bank2, 32, 16),
              (Bytes{0xF0, 0xF1, 0xF2, 0xF3, 0xF4, 0xF5, 0xF6, 0xF7, 0xF8, 0xF9, 0xFA, 0xFB, 0xFC, 0xFD, 0xFE, 0xFF}));
    EXPECT_EQ(bank2[65], 1u);  // confirmed
    EXPECT_GT(payload, 0);
    EXPECT_EQ(bank2[66], payload);
    EXPECT_EQ(bank2[67], 1u);  // variable FPort
    EXPECT_EQ(bank2[85], 12u);
}

// The bit/s that a baud-rate item names: "9600", "31.25K", "1.5M".
int64_t Named_Rate(const QString& item) {
    double scale = 1;
    QString number = item;
    if (number.endsWith('K')) scale = 1e3;
    if (number.endsWith('M')) scale = 1e6;
    if (scale != 1) number.chop(1);
    bool ok = false;
    const double value = number.toDouble(&ok);
    EXPECT_TRUE(ok) << item.toStdString();
    return std::llround(value * scale);
}

// Every baud rate a settings window offers is the rate its model's image
// carries for the stored index: the item chosen is the rate the converter runs.
TEST_F(Settings_To_Image, EveryBaudRateTheWindowOffersIsTheRateTheImageCarries) {
    using Rate_Of = uint32_t (*)(int32_t);
    struct List {
        const char* combo;
        std::vector<int> models;
        Rate_Of rate;
    };
    const List lists[] = {
        {"CB_Pro_Baud", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13, 14, 16, 1006}, Profi_Baud_Rate},
        {"CB_Pro_Baud", {11, 12}, CAN_Profi_Baud_Rate},
        {"CB_PROFIBUS_Master_Baudrate", {15, 17}, Profi_Baud_Rate},
        {"CB_Mod_Baud", {0}, Modbus_Baud_Rate},
        {"CB_Baud_CANopen", {8, 13}, CANopen_Baud_Rate},
        {"CB_Baud_CAN", {11, 12}, CAN_Baud_Rate},
    };
    for (const List& list : lists) {
        for (int model : list.models) {
            SCOPED_TRACE(std::string(list.combo) + ", model " + std::to_string(model));
            Set_Model_Type_For_Test(model);
            std::unique_ptr<TFDialog> d;
            if (model == 15 || model == 17)
                d = std::make_unique<TFParGen2>();
            else
                d = std::make_unique<TFpargen>();
            QComboBox* combo = child<QComboBox>(*d, list.combo);
            ASSERT_NE(combo, nullptr);
            ASSERT_GT(combo->count(), 0);
            for (int i = 0; i < combo->count(); ++i)
                EXPECT_EQ(Named_Rate(combo->itemText(i)), list.rate(i)) << combo->itemText(i).toStdString();
        }
    }
}

// A LoRaWAN device address that OK accepts reaches the image as the digits
// typed, a short one padded with zeros on the left; one that the compile
// would read otherwise (a blank, a letter past F) is refused on OK.
TEST_F(Settings_To_Image, ALoRaWANKeyOKAcceptsReachesTheImageAsTyped) {
    Set_Model_Type_For_Test(17);
    struct Key_Case {
        const char* typed;
        Bytes image;  // empty: refused on OK
    };
    const Key_Case cases[] = {
        {"26011bda", {0x26, 0x01, 0x1B, 0xDA}},
        {"1BDA", {0x00, 0x00, 0x1B, 0xDA}},
        {"", {0x00, 0x00, 0x00, 0x00}},
        {"2601 BDA", {}},
        {" 6011BDA", {}},
        {"1BD ", {}},
        {"0x1BDA", {}},
        {"26011BDG", {}},
    };
    const std::string pargen = dir.file("pargen.xml");
    for (const Key_Case& c : cases) {
        SCOPED_TRACE(c.typed);
        std::filesystem::remove(pargen);
        desktop.shown.clear();
        TFParGen2 d;
        d.show();
        choose(d, "CB_LoRa_RF_Band", "EU868");  // a band's data rate gives the payload its limit
        set(d, "E_LoRa_Device_Address", c.typed);
        if (c.image.empty()) {
            if (auto* b = child<QAbstractButton>(d, "Btn_OK")) b->click();
            ASSERT_EQ(desktop.errors().size(), 1u);
            EXPECT_NE(desktop.errors().front().find("Device Address"), std::string::npos) << desktop.errors().front();
            EXPECT_NE(d.ModalResult(), TFDialog::Result_OK);
            EXPECT_FALSE(std::filesystem::exists(pargen));
            continue;
        }
        ok(d);
        EXPECT_EQ(Slice(compile(17).tables, 4, 4), c.image);
    }
}

TEST_F(Settings_To_Image, IEC61850SettingsTypedInTheWindowReachTheRecordAndTheTablesImage) {
    Set_Model_Type_For_Test(14);
    {
        TFpargen d;
        d.show();
        set(d, "E_Pro_ID", "7");
        set(d, "E_IEC61850_Server_IP1", "10");
        set(d, "E_IEC61850_Server_IP4", "99");
        set(d, "E_IEC61850_Server_Port", "2404");
        set(d, "E_IEC61850_Server_Password", "pw");
        ok(d);
    }

    const Compile_State& s = compile(14);
    EXPECT_EQ(s.MK64_Record.get_u8(mk64_layout::Master_Address), 7u);
    // The server address, first part first: 10.168.2.99.
    EXPECT_EQ(s.MK64_Record.get_u32(mk64_layout::IP_Address), 10u | 168u << 8 | 2u << 16 | 99u << 24);
    const std::vector<uint8_t>& bank2 = s.tables;
    ASSERT_GT(bank2.size(), 1026u);
    EXPECT_EQ(bank2[1024] | bank2[1025] << 8, 2404);  // the server port, after the NTP name block
}

// Every number the settings windows put into an image is bounded by what its
// image field holds: the top of the field's range is saved and compiled
// unchanged, one above it is refused with a message naming the field and its
// range, and the project keeps no settings file.
struct Bounded_Field {
    const char* what;
    int model;
    const char* box;
    const char* check_box;  // checked before the value is typed; nullptr: left as it is
    const char* top;
    const char* above;
    const char* named;  // a word of the message that names the field
    std::function<int64_t(const Compile_State&)> image_value;
};

int64_t Little_Endian(const std::vector<uint8_t>& bytes, size_t at, size_t width) {
    int64_t v = 0;
    for (size_t i = width; i-- > 0;) v = v * 256 + bytes.at(at + i);
    return v;
}

TEST_F(Settings_To_Image, EveryBoundedValueReachesItsImageFieldWholeAndOneAboveIsRefused) {
    using namespace general_layout;
    auto general_u32 = [](size_t at) {
        return [at](const Compile_State& s) -> int64_t { return s.General_Record.get_u32(at); };
    };
    auto general_u16 = [](size_t at) {
        return [at](const Compile_State& s) -> int64_t { return Little_Endian(s.General_Record.bytes(), at, 2); };
    };
    auto tables = [](size_t at, size_t width) {
        return [at, width](const Compile_State& s) { return Little_Endian(s.tables, at, width); };
    };
    const Bounded_Field fields[] = {
        // The MQTT image: send time at 4 (32-bit), broker port at 12 and keep-alive at 35 (16-bit).
        {"MQTT broker port", 15, "E_MQTT_Server_Port", nullptr, "65535", "65536", "Port", tables(12, 2)},
        {"MQTT keep-alive", 15, "E_MQTT_Keep_Alive", nullptr, "65535", "65536", "Keep Alive", tables(35, 2)},
        {"MQTT send time", 15, "E_MQTT_ASync_Send_Time", nullptr, "2147483647", "2147483648", "Send Time",
         tables(4, 4)},
        {"MQTT Ethernet address part", 15, "E_Ethernet_IP1", nullptr, "255", "256", "IP Address",
         [](const Compile_State& s) -> int64_t { return s.MK64_Record.get_u8(mk64_layout::IP_Address); }},
        // The CANopen delay is stored in milliseconds, whether the network start waits for it or not.
        {"CANopen delay, network start off", 8, "E_NO_Delay_CANopen", nullptr, "4294967", "4294968", "Delay",
         [](const Compile_State& s) -> int64_t { return s.General_Record.get_u32(CANopen_Delay) / 1000; }},
        {"CANopen delay, network start on", 8, "E_NO_Delay_CANopen", "CB_Net_Ope_CANopen", "255", "256", "Delay",
         [](const Compile_State& s) -> int64_t { return s.General_Record.get_u32(CANopen_Delay) / 1000; }},
        {"Modbus answer delay", 0, "E_Answer_Delay", nullptr, "4294967295", "4294967296", "Answer Delay",
         general_u32(Answer_Delay)},
        {"companion port", 2, "E_Eth_Comp_Port", nullptr, "65535", "65536", "Port", general_u16(Destination_Port)},
        {"IEC 61850 server port", 14, "E_IEC61850_Server_Port", nullptr, "65535", "65536", "Port", tables(1024, 2)},
    };
    const std::string pargen = dir.file("pargen.xml");
    for (const Bounded_Field& f : fields) {
        SCOPED_TRACE(f.what);
        Set_Model_Type_For_Test(f.model);
        std::filesystem::remove(pargen);
        auto type = [&](QWidget& d, const char* text) {
            if (f.check_box)
                if (QCheckBox* c = child<QCheckBox>(d, f.check_box)) c->setChecked(true);
            set(d, f.box, text);
            if (auto* b = child<QAbstractButton>(d, "Btn_OK")) b->click();
        };
        auto window = [&]() -> std::unique_ptr<TFDialog> {
            if (f.model == 15 || f.model == 17) return std::make_unique<TFParGen2>();
            return std::make_unique<TFpargen>();
        };
        {
            std::unique_ptr<TFDialog> d = window();
            d->show();
            type(*d, f.above);
            EXPECT_EQ(desktop.errors().size(), 1u);
            const std::string message = desktop.errors().empty() ? "" : desktop.errors().front();
            EXPECT_NE(message.find(f.named), std::string::npos) << message;
            EXPECT_NE(message.find(f.top), std::string::npos) << message;
            EXPECT_NE(d->ModalResult(), TFDialog::Result_OK);
            EXPECT_FALSE(std::filesystem::exists(pargen));
        }
        desktop.shown.clear();
        {
            std::unique_ptr<TFDialog> d = window();
            d->show();
            type(*d, f.top);
            ok(*d);
        }
        const Compile_State& s = compile(f.model);
        EXPECT_EQ(f.image_value(s), std::stoll(f.top));
        desktop.shown.clear();
    }
}

}  // namespace
