#include <gtest/gtest.h>

#include <algorithm>

#include "app/model_catalogue.h"

namespace {

struct Identity_Case {
    int type;
    const char* title;
    const char* sw_code;
    const char* description;
    const char* hw_code;
    const char* doc_code;
    const char* version;
    const char* settings_base;
};

TEST(ModelCatalogue, EveryModelHasItsExactIdentity) {
    const char* eth = "Tessiro_PROFIm2Eth";
    const char* modbus = "Tessiro_PROFIm2Modbus-s";
    const Identity_Case cases[] = {
        {0, "Velmaro - Configurator CX59101 -  PROFIBUS Master /  Modbus Slave", "CX59101",
         "PROFIBUS Master / Modbus Slave - Converter", "DX59101", "RQ59101", "1.502", modbus},
        {1, "Velmaro - Configurator CX59102 -  PROFIBUS Master /  Modbus TCP Slave", "CX59102",
         "PROFIBUS Master / Modbus TCP Slave - Converter", "DX59102", "RQ59102", "1.210", modbus},
        {2, "Velmaro - Configurator CX59103 -  PROFIBUS Master /  Ethernet", "CX59103",
         "PROFIBUS Master / Ethernet - Converter", "DX59103", "RQ59103", "1.517", eth},
        {3, "Velmaro - Configurator CX59104 -  PROFIBUS Slave /  Ethernet", "CX59104",
         "PROFIBUS Slave / Ethernet - Converter", "DX59104", "RQ59104", "1.217", eth},
        {4, "Velmaro - Configurator CX59105 -  EtherNet/IP /  PROFIBUS Master", "CX59105",
         "EtherNet/IP / PROFIBUS Master - Converter", "DX59105", "RQ59105", "1.013", eth},
        {5, "Velmaro - Configurator CX59106 -  DeviceNet Slave /  PROFIBUS Master", "CX59106",
         "DeviceNet Slave / PROFIBUS Master - Converter", "DX59106", "RQ59106", "1.101", eth},
        {6, "Velmaro - Configurator CX59107 -  PROFINET /  PROFIBUS Master", "CX59107",
         "PROFINET / PROFIBUS Master - Converter", "DX59107", "RQ59107", "1.114", eth},
        {7, "Velmaro - Configurator CX59108 -  BACnet /  PROFIBUS Master", "CX59108",
         "BACnet / PROFIBUS Master - Converter", "DX59108", "RQ59108", "1.201", eth},
        {8, "Velmaro - Configurator CX59109 -  CANopen /  PROFIBUS Master", "CX59109",
         "CANopen / PROFIBUS Master - Converter", "DX59109", "RQ59109", "1.007", eth},
        {9, "Velmaro - Configurator CX59110 -  BACnet Master /  PROFIBUS Master", "CX59110",
         "BACnet Master / PROFIBUS Master - Converter", "DX59110", "RQ59110", "1.000", eth},
        {10, "Velmaro - Configurator CX59111 -  PROFIBUS Master /  DeviceNet Slave", "CX59111",
         "PROFIBUS Master /  DeviceNet Slave - Converter", "DX59111", "RQ59111", "1.000", eth},
        {11, "Velmaro - Configurator CX59112 -  PROFIBUS Master /  CAN", "CX59112",
         "PROFIBUS Master /  CAN - Converter", "DX59112", "RQ59112", "2.002", eth},
        {12, "Velmaro - Configurator CX59113 -  PROFIBUS Master /  CAN", "CX59113",
         "PROFIBUS Master /  CAN - Converter", "DX59113", "RQ59113", "1.001", eth},
        {13, "Velmaro - Configurator CX59114 -  CANopen /  PROFIBUS Master", "CX59114",
         "CANopen / PROFIBUS Master - Converter", "DX59114", "RQ59114", "1.000", eth},
        {14, "Velmaro - Configurator CX59115 -  IEC61850 Server /  PROFIBUS Master", "CX59115",
         "IEC61850 Server /  PROFIBUS Master - Converter", "DX59115", "RQ59115", "1.103", eth},
        {15, "Velmaro - Configurator CX59116 -  PROFIBUS Master /  MQTT", "CX59116",
         "PROFIBUS Master /  MQTT - Converter", "DX59116", "RQ59116", "1.001", eth},
        {16, "Velmaro - Configurator CX59117 -  PROFINET /  PROFIBUS Master", "CX59117",
         "PROFINET / PROFIBUS Master - Converter", "DX59117", "RQ59117", "1.000", eth},
        {17, "Velmaro - Configurator CX59118 -  PROFIBUS Master /  LoRaWAN", "CX59118",
         "PROFIBUS Master / LoRaWAN - Converter", "DX59118", "RQ59118", "1.000", eth},
        {1006, "Velmaro - Configurator CX59107 -  PROFINET /  PROFIBUS Master - Lite", "CX59107 - Lite",
         "PROFINET / PROFIBUS Master - Converter", "DX59107", "RQ59107", "1.114", eth},
        {19, "Velmaro - Configurator CX59101 -  PROFIBUS Master /  Modbus Slave", "CX59101",
         "PROFIBUS Master / Modbus Slave - Converter", "DX59101", "RQ59101", "1.502", eth},
        {-3, "Velmaro - Configurator CX59101 -  PROFIBUS Master /  Modbus Slave", "CX59101",
         "PROFIBUS Master / Modbus Slave - Converter", "DX59101", "RQ59101", "1.502", eth},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        const Model_Info& m = Model_Catalogue(c.type);
        EXPECT_EQ(m.title, c.title);
        EXPECT_EQ(m.sw_code, c.sw_code);
        EXPECT_EQ(m.description, c.description);
        EXPECT_EQ(m.hw_code, c.hw_code);
        EXPECT_EQ(m.doc_code, c.doc_code);
        EXPECT_EQ(m.version, c.version);
        EXPECT_EQ(m.settings_base, c.settings_base);
    }
    EXPECT_EQ(Model_Catalogue(1006).link_sw_code, "CX59107");
}

TEST(ModelCatalogue, PerModelChoicesOfTheMainWindow) {
    for (int type : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 1006, 19}) {
        SCOPED_TRACE(type);
        const Model_Info& m = Model_Catalogue(type);
        EXPECT_EQ(m.comm_dialog, (type == 15 || type == 17) ? Comm_Dialog::FParGen2 : Comm_Dialog::Fpargen);
        EXPECT_EQ(m.compile_driver,
                  (type == 11 || type == 12) ? Compile_Driver::Create_Bank_CAN : Compile_Driver::Create_Bank);
        EXPECT_EQ(m.ping_shown, type <= 9 || type == 19);
        EXPECT_EQ(m.options_is_message, type == 4);
        EXPECT_EQ(m.second_update_usb, type == 12);
    }
    EXPECT_EQ(Model_Catalogue(7).update_dialog, Update_Dialog::FBootTCP_With_BACnetType);
    EXPECT_EQ(Model_Catalogue(10).update_dialog, Update_Dialog::FBootCAN);
    EXPECT_EQ(Model_Catalogue(12).update_dialog, Update_Dialog::FBootCAN);
    EXPECT_EQ(Model_Catalogue(13).update_dialog, Update_Dialog::FBoot_USB);
    EXPECT_EQ(Model_Catalogue(17).update_dialog, Update_Dialog::FBootTCP);
}

using B = Main_Button;

struct Layout_Case {
    int type;
    std::vector<Button_Place> steps_after_row_3;  // for 1006: all buttons
    int labels;
    int link_top;
    int client_height;
};

TEST(ModelCatalogue, StepLayoutPerModel) {
    const Layout_Case cases[] = {
        {0, {{B::Update_Device, 80, 244}}, 4, 255, 402},
        {13, {{B::Update_Device, 80, 244}}, 4, 255, 402},
        {19, {{B::Update_Device, 80, 244}}, 4, 255, 402},
        {12, {{B::Update_Device, 80, 244}, {B::Update_Device_USB, 258, 244}}, 4, 255, 402},
        {4, {{B::Define_Offset, 80, 244}, {B::Update_Device, 80, 288}}, 5, 304, 446},
        {6, {{B::PROFINET_XML, 80, 244}, {B::Update_Device, 80, 288}}, 5, 304, 446},
        {7,
         {{B::BACnet_Access, 80, 244}, {B::Set_BDT_Access, 80, 286}, {B::BACnet_Object_Map, 80, 332},
          {B::Update_Device, 80, 376}},
         7, 392, 534},
        {9, {{B::Set_BACnet_Access, 80, 244}, {B::Update_Device, 80, 288}}, 5, 304, 446},
        {14,
         {{B::IEC61850_Access, 80, 244}, {B::TLS_Known_Certificates, 80, 288}, {B::Update_Device, 80, 332}},
         6, 348, 490},
        {15, {{B::MQTT_Set_Topic, 80, 244}, {B::Update_Device, 80, 288}}, 5, 304, 446},
        {17, {{B::Set_LoRaWAN_Access, 80, 244}, {B::Update_Device, 80, 288}}, 5, 304, 446},
        {1006,
         {{B::Open_Configuration, 80, 112}, {B::Set_Communication, 80, 156}, {B::Update_Device, 80, 200}},
         3, 216, 358},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        const Model_Info& m = Model_Catalogue(c.type);
        std::vector<Button_Place> expected;
        if (c.type != 1006) {
            expected = {{B::New_Configuration, 80, 112}, {B::Open_Configuration, 258, 112},
                        {B::Set_Communication, 80, 156}};
            if (m.ping_shown) expected.push_back({B::Ping_Device, 258, 156});
            expected.push_back({B::PROFIBUS_Network, 80, 200});
        }
        expected.insert(expected.end(), c.steps_after_row_3.begin(), c.steps_after_row_3.end());
        ASSERT_EQ(m.buttons.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(m.buttons[i].button, expected[i].button) << i;
            EXPECT_EQ(m.buttons[i].left, expected[i].left) << i;
            EXPECT_EQ(m.buttons[i].top, expected[i].top) << i;
        }
        EXPECT_EQ(m.step_labels_shown, c.labels);
        EXPECT_EQ(m.link_label_top, c.link_top);
        EXPECT_EQ(m.client_height, c.client_height);
    }
    // Model 13 takes the four-step layout but hides Ping Device.
    const auto& m13 = Model_Catalogue(13).buttons;
    EXPECT_TRUE(std::none_of(m13.begin(), m13.end(), [](auto& b) { return b.button == B::Ping_Device; }));
}

}  // namespace
