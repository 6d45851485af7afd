/*
 * Pins down what Model_Catalogue returns for a numeric model type. Three table-driven tests follow
 * one pattern: look the type up, then compare the returned Model_Info with literals for its
 * identity texts, its dialog and driver choices, or its button layout. Each table holds the types
 * 0 to 17, the special value 1006, and values such as 19 or a negative number that are expected to
 * fall back to the look of model 0. No state passes between the tests, but adding or changing a
 * model means touching all three tables, because each one checks different fields.
 */
#include "app/model_catalogue.h"

#include <gtest/gtest.h>

namespace {

// Expected texts for one type. Spacing inside the literals is part of the expectation: titles have
// two spaces after the second dash and after the slash that separates the two protocols, while
// descriptions have two after that slash for types 10, 11, 12, 14 and 15 and one for the others.
// Tidying the spaces here or in the catalogue makes the test fail.
struct Identity_Case {
    int type;
    const char* title;
    const char* sw_code;
    const char* description;
    const char* hw_code;
    const char* doc_code;
    const char* version;
    // A base name without extension. For type 17 it is Tessiro_PROFIm2Eth, and the options dialog
    // tests read that model's settings from the same name with .xml added.
    const char* settings_base;
};

// Looks up each type and compares seven texts with its row. The checks are EXPECT, not ASSERT, so
// one run reports every wrong field of every model.
TEST(ModelCatalogue, EveryModelHasItsExactIdentity) {
    const char* eth = "Tessiro_PROFIm2Eth";
    const char* modbus = "Tessiro_PROFIm2Modbus-s";
    // Only types 0 and 1 expect the modbus base name. The last two rows, 19 and -3, repeat the
    // texts of type 0 but expect eth, so the fallback is not a plain copy of model 0: returning
    // that entry unchanged would fail on settings_base. Row 1006 repeats type 6, with "Lite" added
    // to the title and the software code only; hardware code, document code and version stay those
    // of type 6.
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
        // Adds the model value to each failure message in this pass; without it a mismatch in the
        // loop would not tell which row it came from.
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
    // The Lite model's sw_code ends in " - Lite", but its link code must be the bare one it shares
    // with type 6, so the two fields cannot be merged.
    EXPECT_EQ(Model_Catalogue(1006).link_sw_code, "CX59107");
}

using B = Main_Button;
using C = Comm_Dialog;
using D = Compile_Driver;
using U = Update_Dialog;

// The per-model choices, one row per model value as the catalogue lists them.
struct Choice_Case {
    int type;
    C comm;
    D compile;
    U update;
    // True for type 12 alone, the one model whose layout row below also has an Update_Device_USB
    // button.
    bool second_update_usb;
    // Must agree with the layout table: types with false here (10 to 15, 17 and 1006) have no
    // Ping_Device button there.
    bool ping_shown;
    // True for type 4 alone.
    bool options_is_message;
};

// Checks the enum and flag choices with the same lookup and trace as the identity test.
TEST(ModelCatalogue, PerModelChoicesOfTheMainWindow) {
    // The ordinary choice is Fpargen, Create_Bank and FBootTCP; rows that differ are the ones to
    // watch when editing. Types 15 and 17 take FParGen2, 11 and 12 take Create_Bank_CAN, and 7,
    // 10, 12 and 13 have another update dialog. The values 18, 19, -1 and 1005 expect the same
    // choices as type 0. Row 1005 also shows that 1006 is matched exactly: its neighbour still has
    // ping shown.
    const Choice_Case cases[] = {
        {0, C::Fpargen, D::Create_Bank, U::FBootTCP, false, true, false},
        {1, C::Fpargen, D::Create_Bank, U::FBootTCP, false, true, false},
        {2, C::Fpargen, D::Create_Bank, U::FBootTCP, false, true, false},
        {3, C::Fpargen, D::Create_Bank, U::FBootTCP, false, true, false},
        {4, C::Fpargen, D::Create_Bank, U::FBootTCP, false, true, true},
        {5, C::Fpargen, D::Create_Bank, U::FBootTCP, false, true, false},
        {6, C::Fpargen, D::Create_Bank, U::FBootTCP, false, true, false},
        {7, C::Fpargen, D::Create_Bank, U::FBootTCP_With_BACnetType, false, true, false},
        {8, C::Fpargen, D::Create_Bank, U::FBootTCP, false, true, false},
        {9, C::Fpargen, D::Create_Bank, U::FBootTCP, false, true, false},
        {10, C::Fpargen, D::Create_Bank, U::FBootCAN, false, false, false},
        {11, C::Fpargen, D::Create_Bank_CAN, U::FBootTCP, false, false, false},
        {12, C::Fpargen, D::Create_Bank_CAN, U::FBootCAN, true, false, false},
        {13, C::Fpargen, D::Create_Bank, U::FBoot_USB, false, false, false},
        {14, C::Fpargen, D::Create_Bank, U::FBootTCP, false, false, false},
        {15, C::FParGen2, D::Create_Bank, U::FBootTCP, false, false, false},
        {16, C::Fpargen, D::Create_Bank, U::FBootTCP, false, true, false},
        {17, C::FParGen2, D::Create_Bank, U::FBootTCP, false, false, false},
        {1006, C::Fpargen, D::Create_Bank, U::FBootTCP, false, false, false},
        {18, C::Fpargen, D::Create_Bank, U::FBootTCP, false, true, false},
        {19, C::Fpargen, D::Create_Bank, U::FBootTCP, false, true, false},
        {-1, C::Fpargen, D::Create_Bank, U::FBootTCP, false, true, false},
        {1005, C::Fpargen, D::Create_Bank, U::FBootTCP, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        const Model_Info& m = Model_Catalogue(c.type);
        EXPECT_EQ(m.comm_dialog, c.comm);
        EXPECT_EQ(m.compile_driver, c.compile);
        EXPECT_EQ(m.update_dialog, c.update);
        EXPECT_EQ(m.second_update_usb, c.second_update_usb);
        EXPECT_EQ(m.ping_shown, c.ping_shown);
        EXPECT_EQ(m.options_is_message, c.options_is_message);
    }
}

// Expected geometry of the step area for one type. The three numbers follow from how many rows of
// buttons there are, so adding a step changes them as well as the list.
struct Layout_Case {
    int type;
    std::vector<Button_Place> buttons;  // every visible step button, in order
    // Equals the number of distinct button tops, not the number of buttons. Type 12 has six
    // buttons on four rows and expects 4.
    int labels;
    // Does not grow evenly: 216, 255, 304, 348 and 392 for three to seven rows, so it cannot be
    // computed from the row count with one fixed step.
    int link_top;
    // Grows by 44 for each row: 358 for three rows, 402 for four, up to 534 for seven.
    int client_height;
};

// Compares buttons position by position, so their order in the catalogue matters as well as their
// coordinates.
TEST(ModelCatalogue, StepLayoutPerModel) {
    // Buttons shared by most rows, in two columns at 80 and 258, with rows 44 apart. Ping sits
    // beside Set_Communication, so a model without it loses a button but no row, and the network
    // button stays at 200.
    const Button_Place new_conf{B::New_Configuration, 80, 112}, open_conf{B::Open_Configuration, 258, 112},
        set_comm{B::Set_Communication, 80, 156}, ping{B::Ping_Device, 258, 156}, network{B::PROFIBUS_Network, 80, 200};
    // Update_Device closes the left column: at 244 when it is the fourth row, at 288 when one
    // extra step comes before it.
    const Button_Place update_4{B::Update_Device, 80, 244}, update_5{B::Update_Device, 80, 288};
    // Type 7 breaks the even spacing, with tops 244, 286, 332 and 376, so its values must be
    // copied, not calculated. The Lite type 1006 has neither New_Configuration nor the network
    // button: Open_Configuration moves to the left column, and Update_Device takes the row at 200.
    const Layout_Case cases[] = {
        {0, {new_conf, open_conf, set_comm, ping, network, update_4}, 4, 255, 402},
        {1, {new_conf, open_conf, set_comm, ping, network, update_4}, 4, 255, 402},
        {2, {new_conf, open_conf, set_comm, ping, network, update_4}, 4, 255, 402},
        {3, {new_conf, open_conf, set_comm, ping, network, update_4}, 4, 255, 402},
        {4, {new_conf, open_conf, set_comm, ping, network, {B::Define_Offset, 80, 244}, update_5}, 5, 304, 446},
        {5, {new_conf, open_conf, set_comm, ping, network, {B::Define_Offset, 80, 244}, update_5}, 5, 304, 446},
        {6, {new_conf, open_conf, set_comm, ping, network, {B::PROFINET_XML, 80, 244}, update_5}, 5, 304, 446},
        {7,
         {new_conf,
          open_conf,
          set_comm,
          ping,
          network,
          {B::BACnet_Access, 80, 244},
          {B::Set_BDT_Access, 80, 286},
          {B::BACnet_Object_Map, 80, 332},
          {B::Update_Device, 80, 376}},
         7,
         392,
         534},
        {8, {new_conf, open_conf, set_comm, ping, network, update_4}, 4, 255, 402},
        {9, {new_conf, open_conf, set_comm, ping, network, {B::Set_BACnet_Access, 80, 244}, update_5}, 5, 304, 446},
        {10, {new_conf, open_conf, set_comm, network, {B::Define_Offset, 80, 244}, update_5}, 5, 304, 446},
        {11, {new_conf, open_conf, set_comm, network, update_4}, 4, 255, 402},
        {12, {new_conf, open_conf, set_comm, network, update_4, {B::Update_Device_USB, 258, 244}}, 4, 255, 402},
        {13, {new_conf, open_conf, set_comm, network, update_4}, 4, 255, 402},
        {14,
         {new_conf,
          open_conf,
          set_comm,
          network,
          {B::IEC61850_Access, 80, 244},
          {B::TLS_Known_Certificates, 80, 288},
          {B::Update_Device, 80, 332}},
         6,
         348,
         490},
        {15, {new_conf, open_conf, set_comm, network, {B::MQTT_Set_Topic, 80, 244}, update_5}, 5, 304, 446},
        {16, {new_conf, open_conf, set_comm, ping, network, {B::PROFINET_XML, 80, 244}, update_5}, 5, 304, 446},
        {17, {new_conf, open_conf, set_comm, network, {B::Set_LoRaWAN_Access, 80, 244}, update_5}, 5, 304, 446},
        {1006, {{B::Open_Configuration, 80, 112}, set_comm, {B::Update_Device, 80, 200}}, 3, 216, 358},
        {18, {new_conf, open_conf, set_comm, ping, network, update_4}, 4, 255, 402},
        {19, {new_conf, open_conf, set_comm, ping, network, update_4}, 4, 255, 402},
        {-1, {new_conf, open_conf, set_comm, ping, network, update_4}, 4, 255, 402},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        const Model_Info& m = Model_Catalogue(c.type);
        // Has to be ASSERT: the loop below indexes m.buttons by the expected count, and a shorter
        // list would be read past its end. A mismatch ends the whole test, so later rows go
        // unchecked until it is resolved.
        ASSERT_EQ(m.buttons.size(), c.buttons.size());
        for (size_t i = 0; i < c.buttons.size(); ++i) {
            // The streamed index tells which button of the row differs, as the trace names only
            // the model.
            EXPECT_EQ(m.buttons[i].button, c.buttons[i].button) << i;
            EXPECT_EQ(m.buttons[i].left, c.buttons[i].left) << i;
            EXPECT_EQ(m.buttons[i].top, c.buttons[i].top) << i;
        }
        EXPECT_EQ(m.step_labels_shown, c.labels);
        EXPECT_EQ(m.link_label_top, c.link_top);
        EXPECT_EQ(m.client_height, c.client_height);
    }
}

}  // namespace
