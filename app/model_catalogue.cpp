/*
 * Builds one descriptive row per model, covering its codes, titles, dialogs, buttons and window
 * measures, and keeps it for later calls. Model_Catalogue reduces the requested value to a key and
 * calls make_row the first time that key is asked for. make_row joins the identity table with the
 * button layout and the geometry, which must agree on the number of steps. Rows are never erased
 * and map nodes do not move, so the returned references stay valid.
 */
#include "app/model_catalogue.h"

#include <map>

#include "app/model_type.h"

namespace {

using B = Main_Button;

// make_row picks an entry by its position in kIdentities, so the entries must stay in type order
// from 0 without gaps.
struct Identity {
    int type;
    const char* side_a;
    const char* side_b;
    const char* number;  // the five digits shared by the software, hardware and document codes
    const char* version;
};

// Every model's codes are "CX", "DX" and "RQ" + its number.
constexpr Identity kIdentities[] = {
    {0, "PROFIBUS Master", "Modbus Slave", "59101", "1.502"},
    {1, "PROFIBUS Master", "Modbus TCP Slave", "59102", "1.210"},
    {2, "PROFIBUS Master", "Ethernet", "59103", "1.517"},
    {3, "PROFIBUS Slave", "Ethernet", "59104", "1.217"},
    {4, "EtherNet/IP", "PROFIBUS Master", "59105", "1.013"},
    {5, "DeviceNet Slave", "PROFIBUS Master", "59106", "1.101"},
    {6, "PROFINET", "PROFIBUS Master", "59107", "1.114"},
    {7, "BACnet", "PROFIBUS Master", "59108", "1.201"},
    {8, "CANopen", "PROFIBUS Master", "59109", "1.007"},
    {9, "BACnet Master", "PROFIBUS Master", "59110", "1.000"},
    {10, "PROFIBUS Master", "DeviceNet Slave", "59111", "1.000"},
    {11, "PROFIBUS Master", "CAN", "59112", "2.002"},
    {12, "PROFIBUS Master", "CAN", "59113", "1.001"},
    {13, "CANopen", "PROFIBUS Master", "59114", "1.000"},
    {14, "IEC61850 Server", "PROFIBUS Master", "59115", "1.103"},
    {15, "PROFIBUS Master", "MQTT", "59116", "1.001"},
    {16, "PROFINET", "PROFIBUS Master", "59117", "1.000"},
    {17, "PROFIBUS Master", "LoRaWAN", "59118", "1.000"},
};

// The models whose description has two blanks after "/".
bool wide_description(int type) { return type == 10 || type == 11 || type == 12 || type == 14 || type == 15; }

// Lays out the visible buttons row by row. The first three rows are common to all models but 1006;
// the switch adds what follows, with Update_Device on the last row. A new row here needs a
// matching label count in geometry.
std::vector<Button_Place> step_buttons(int type, bool ping_shown) {
    const int* top = Step_Row_Top;
    const int L = Step_Left_Column;
    const int R = Step_Right_Column;
    // This model has a fixed set of three buttons, so it returns before the shared rows and
    // ping_shown has no effect on it.
    if (type == 1006) {
        return {{B::Open_Configuration, L, top[0]}, {B::Set_Communication, L, top[1]}, {B::Update_Device, L, top[2]}};
    }
    std::vector<Button_Place> b = {{B::New_Configuration, L, top[0]},
                                   {B::Open_Configuration, R, top[0]},
                                   {B::Set_Communication, L, top[1]}};
    // Ping_Device shares the row of Set_Communication, so leaving it out moves no other button.
    if (ping_shown) b.push_back({B::Ping_Device, R, top[1]});
    b.push_back({B::PROFIBUS_Network, L, top[2]});
    auto add = [&](std::initializer_list<Button_Place> more) { b.insert(b.end(), more); };
    switch (type) {
        case 12: add({{B::Update_Device, L, top[3]}, {B::Update_Device_USB, R, top[3]}}); break;
        case 4: case 5: case 10: add({{B::Define_Offset, L, top[3]}, {B::Update_Device, L, top[4]}}); break;
        case 6: case 16: add({{B::PROFINET_XML, L, top[3]}, {B::Update_Device, L, top[4]}}); break;
        case 7:
            // Set BDT Access sits at 286, two pixels above its row.
            add({{B::BACnet_Access, L, top[3]}, {B::Set_BDT_Access, L, 286}, {B::BACnet_Object_Map, L, top[5]},
                 {B::Update_Device, L, top[6]}});
            break;
        case 9: add({{B::Set_BACnet_Access, L, top[3]}, {B::Update_Device, L, top[4]}}); break;
        case 14:
            add({{B::IEC61850_Access, L, top[3]}, {B::TLS_Known_Certificates, L, top[4]}, {B::Update_Device, L, top[5]}});
            break;
        case 15: add({{B::MQTT_Set_Topic, L, top[3]}, {B::Update_Device, L, top[4]}}); break;
        case 17: add({{B::Set_LoRaWAN_Access, L, top[3]}, {B::Update_Device, L, top[4]}}); break;
        default: add({{B::Update_Device, L, top[3]}}); break;
    }
    return b;
}

struct Geometry {
    int labels;
    int link_top;
    int client_height;
};

// The label count equals the rows that step_buttons fills: model 14 ends at top[5], hence 6.
// Outside the default case each further step adds 44 to both measures, the distance between row
// tops: 304 for five steps, 348 for six, 392 for seven.
Geometry geometry(int type) {
    switch (type) {
        case 4: case 5: case 6: case 9: case 10: case 15: case 16: case 17: return {5, 304, 446};
        case 7: return {7, 392, 534};
        case 14: return {6, 348, 490};
        case 1006: return {3, 216, 358};
        default: return {4, 255, 402};
    }
}

Model_Info make_row(int type) {
    const bool listed = Is_Listed_Model(type);
    // 1006 lies beyond the table and borrows the identity of model 6; an unlisted value borrows
    // that of model 0. Without this mapping the index would leave the array.
    const int identity_type = type == 1006 ? 6 : (listed ? type : 0);
    const Identity& id = kIdentities[identity_type];
    const std::string number = id.number;

    Model_Info m;
    m.type = listed ? type : -1;
    m.sw_code = "CX" + number;
    // Copied before " - Lite" is appended below, so the link keeps the plain code.
    m.link_sw_code = m.sw_code;
    m.hw_code = "DX" + number;
    m.doc_code = "RQ" + number;
    m.version = id.version;
    m.title = "Velmaro - Configurator " + m.sw_code + " -  " + id.side_a + " /  " + id.side_b;
    m.description = std::string(id.side_a) + (wide_description(identity_type) ? " /  " : " / ") + id.side_b +
                    " - Converter";
    // Runs after the title is built from sw_code, so the suffix appears once, at the title's end,
    // and not in its middle too.
    if (type == 1006) {
        m.sw_code += " - Lite";
        m.title += " - Lite";
    }
    // Tests the type itself, not identity_type, so an unlisted value takes the second name
    // although its identity is model 0's.
    m.settings_base = (type == 0 || type == 1) ? "Tessiro_PROFIm2Modbus-s" : "Tessiro_PROFIm2Eth";
    m.comm_dialog = (type == 15 || type == 17) ? Comm_Dialog::FParGen2 : Comm_Dialog::Fpargen;
    m.compile_driver = (type == 11 || type == 12) ? Compile_Driver::Create_Bank_CAN : Compile_Driver::Create_Bank;
    switch (type) {
        case 7: m.update_dialog = Update_Dialog::FBootTCP_With_BACnetType; break;
        case 10: case 12: m.update_dialog = Update_Dialog::FBootCAN; break;
        case 13: m.update_dialog = Update_Dialog::FBoot_USB; break;
        default: m.update_dialog = Update_Dialog::FBootTCP; break;
    }
    // Must match step_buttons, which places Update_Device_USB for model 12 alone.
    m.second_update_usb = type == 12;
    // 1006 is listed and above 9, so it gets false, in line with its button set.
    m.ping_shown = !listed || type <= 9 || type == 16;
    m.options_is_message = type == 4;
    m.buttons = step_buttons(listed ? type : 0, m.ping_shown);
    const Geometry g = geometry(listed ? type : 0);
    m.step_labels_shown = g.labels;
    m.link_label_top = g.link_top;
    m.client_height = g.client_height;
    return m;
}

}  // namespace

bool Is_Listed_Model(int model_type) { return (model_type >= 0 && model_type <= 17) || model_type == 1006; }

const Model_Info& Model_Catalogue(int model_type) {
    static std::map<int, Model_Info> rows;
    // All unlisted values share one row: 18 and -5 both lead to key -1.
    const int key = Is_Listed_Model(model_type) ? model_type : -1;
    auto it = rows.find(key);
    if (it == rows.end()) it = rows.emplace(key, make_row(key == -1 ? -1 : model_type)).first;
    return it->second;
}

// Asks for the model type on each call, so the result follows Model_Type.
const Model_Info& Current_Model() { return Model_Catalogue(Model_Type()); }

// 1006 stays 1006 here; it is not replaced by model 6 as it is for the identity.
int Settings_Groups_Model(int model_type) { return Is_Listed_Model(model_type) ? model_type : 0; }
