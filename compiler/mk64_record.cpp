#include "comm_settings/pargen_names.h"
#include "compiler/pargen_reader.h"
#include "compiler/setting_reader.h"
#include "platform/file_io.h"

namespace {

uint8_t Address_Byte(const Setting_Reader& reader, const std::string& name, uint8_t fallback) {
    return static_cast<uint8_t>(reader.number_or(name, fallback));
}

void Put_Address(Device_Record& record, size_t offset, const Setting_Reader& reader, const char* prefix,
                 const Ip4& fallback) {
    for (size_t i = 0; i < 4; ++i)
        record.put_u8(offset + i, Address_Byte(reader, prefix + std::to_string(i + 1), fallback[i]));
}

}  // namespace

void Read_ParGen_MK64(Compile_State& state) {
    using namespace mk64_layout;
    const std::string path = state.file("pargen.xml");
    if (!platform::file_exists(path)) return;
    platform::XmlDocument document;
    Load_Project_File(document, path);
    // This reader looks its root up by name; any other first node leaves every value missing.
    platform::XmlNode root = document.root();
    if (root.name() != "Par_Gen") root = {};
    const Setting_Reader reader(root, path);
    Device_Record& record = state.MK64_Record;

    record.put_u8(Master_Address, static_cast<uint8_t>(reader.number_or(pargen::Profi_ID, 20)));
    record.put_u32(Serial_Baud + 4 * PROFIBUS_Port, Profi_Baud_Rate(reader.number_or(pargen::Profi_Baud, 7)));
    // The main reader may have set these bits already: or them in, never add.
    uint32_t flags = record.get_u32(PROFIBUS_Flags);
    if (reader.flag(pargen::Profi_Sync)) flags |= Flag_Sync;
    if (reader.flag(pargen::Profi_Freeze)) flags |= Flag_Freeze;
    record.put_u32(PROFIBUS_Flags, flags);
    Put_Address(record, IP_Address, reader, pargen::Eth_IP, {192, 168, 0, 5});
    Put_Address(record, Subnet_Mask, reader, pargen::Eth_SM, {255, 255, 255, 0});
    Put_Address(record, Gateway, reader, pargen::Eth_GAT, {192, 168, 0, 1});
    if (!reader.flag(pargen::Eth_EN_GAT)) record.put_ip(Gateway, {255, 255, 255, 255});
    record.put_u16(Data_Port, 10001);
    record.put_u16(Second_Data_Port, 10001);
    record.put_text(Station_Name, Station_Name_Size, reader.text_or(pargen::Profinet_Name_Of_Station, "deviceName1"));
    record.put_u32(PROFINET_Flags, (reader.flag(pargen::PROFINET_ENABLE_DIAGNOSTIC) ? 1u : 0u) |
                                       (reader.flag(pargen::PROFINET_ENABLE_EXTENDED_DIAGNOSTIC) ? 2u : 0u));
}
