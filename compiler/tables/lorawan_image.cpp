/*
 * Builds a fixed-size LoRaWAN image: a padded header, an uplink and a downlink rule table of equal
 * length, and a zeroed trailer. The header is filled from pargen.xml and the rules from the access
 * file, where an enabled rule with a refused number stops the load with an error. The header has
 * to be read first, because its port mode and payload limit decide how the rules are checked. Both
 * tables are filled up to their full length, so the offsets stay constant whatever the number of
 * rules.
 */
#include "compiler/tables/lorawan_image.h"

#include <span>

#include "access/lorawan/lorawan_access.h"
#include "app/int_text.h"
#include "app/trim.h"
#include "comm_settings/lorawan_regions.h"
#include "comm_settings/pargen_names.h"
#include "compiler/image_bytes.h"
#include "compiler/setting_reader.h"
#include "compiler/tables/table_source_files.h"

namespace tables {

namespace {

constexpr uint32_t Uplink_Offset = 1024;
// The uplink table has 4096 - 1024 = 3072 bytes, which is 256 entries of 12 bytes. The offsets
// have to agree with LoRaWAN_Table_Entries and with the entry size in Put_Entries.
constexpr uint32_t Downlink_Offset = 4096;
// The sum of the fields that Write_LoRaWAN_Tables puts out before the padding: 28 bytes besides
// the five key and address arrays, which take the other 60.
constexpr size_t Header_Size = 88;
constexpr size_t Trailer_Size = 1024;
constexpr uint8_t Default_FPort = 2;
constexpr uint32_t Default_Timer = 30;

// The names in the list have to be upper case, since the text is upper-cased before the
// comparison. No match gives 0, the same as an entry whose code is 0.
uint8_t Code_Of(std::string_view text, std::initializer_list<std::pair<const char*, uint8_t>> codes) {
    const std::string key = Upper(Trim(text));
    for (const auto& [name, code] : codes)
        if (key == name) return code;
    return 0;
}

// The key as typed: the first digit pair is the first byte; a short text is
// padded with "0" on the left, a pair that is no hexadecimal number gives 0.
platform::Status Hex_Key(const platform::XmlNode& root, const char* element, std::span<uint8_t> field) {
    const Setting_Reader pargen(root, "pargen.xml");
    std::string digits = pargen.text_or(element, "");
    const size_t wanted = 2 * field.size();
    // This check also keeps the unsigned subtraction below from wrapping.
    if (digits.size() > wanted)
        return platform::Status::failure("pargen.xml: " + std::string(element) + " has more than " +
                                         std::to_string(wanted) + " hexadecimal digits.");
    // For a two-byte field "1A2" becomes "01A2" and gives 0x01, 0xA2.
    digits.insert(0, wanted - digits.size(), '0');
    for (size_t i = 0; i < field.size(); ++i) {
        const int high = Hex_Digit(digits[2 * i]);
        const int low = Hex_Digit(digits[2 * i + 1]);
        field[i] = (high < 0 || low < 0) ? 0 : static_cast<uint8_t>(high * 16 + low);
    }
    return {};
}

// An item without a hyphen, or one whose number comes back negative, counts as data rate 0.
uint8_t Data_Rate_Code(const platform::XmlNode& root) {
    const Setting_Reader pargen(root, "pargen.xml");
    const std::string item = pargen.text_or(pargen::LoRa_DataRate, "");
    if (item.find('-') == std::string::npos) return 0;
    const int number = LoRa_Data_Rate_Number(item);
    return number < 0 ? 0 : static_cast<uint8_t>(number);
}

// A number that the window's check does not look at, read as it reads the
// others; the fallback when it is missing or no number.
int64_t Decimal_Attribute(const platform::XmlNode& row, std::string_view name, int64_t fallback) {
    const std::optional<std::string> text = row.attribute(name);
    if (!text) return fallback;
    return LoRa_Number(*text).value_or(fallback);
}

// One enabled rule's number, held to the bound that the window's check holds
// it to, so that the image never cuts it to its field. A missing attribute
// is refused as the window refuses the empty cell it loads.
platform::Status Bounded_Attribute(const platform::XmlNode& row, std::string_view name, LoRa_Range range,
                                   std::string_view file, size_t row_number, int64_t& value) {
    const std::optional<std::string> text = row.attribute(name);
    if (!text) return Missing_Attribute(file, row_number, name);
    const std::optional<int32_t> v = LoRa_Number(*text);
    if (!v) return Not_An_Integer(file, row_number, name);
    if (*v < range.low || *v > range.high)
        return Row_Failure(file, row_number,
                           "the attribute " + std::string(name) + " is outside " + std::to_string(range.low) + " to " +
                               std::to_string(range.high) + ".");
    // Set only on success; a refused number leaves the caller's value as it was.
    value = *v;
    return {};
}

platform::Status Read_Table(const platform::XmlNode& table, bool uplink, const LoRaWAN_Header& header,
                            std::string_view file, std::vector<LoRaWAN_Entry>& entries) {
    const bool variable_fport = header.FPort_Mode == 1;
    const std::vector<platform::XmlNode> rows = table.elements();
    for (size_t i = 0; i < rows.size(); ++i) {
        const platform::XmlNode& row = rows[i];
        const size_t row_number = i + 1;
        if (!LoRa_Flag_Set(row.attribute_or("Enable", LoRa_Missing_Enable))) continue;
        // Disabled rows were skipped above, so only enabled ones count toward the limit.
        if (entries.size() == LoRaWAN_Table_Entries)
            return Row_Failure(file, row_number,
                               "more than " + std::to_string(LoRaWAN_Table_Entries) + " enabled rules.");
        LoRaWAN_Entry e;
        int64_t v = 0;
        // A blank Start Byte ends the window's table, which the window neither checks nor keeps.
        if (!Is_Blank(row.attribute_or("StartByte", ""))) {
            if (auto s = Bounded_Attribute(row, "StartByte", LoRa_Start_Byte_Range, file, row_number, v); !s) return s;
            e.Start_Byte = static_cast<uint16_t>(v);
        }
        // The allowed NumByte depends on the payload limit in the header, so the header must hold
        // it before this runs.
        const LoRa_Range num_byte = LoRa_Num_Byte_Range(header.Max_Payload_Size);
        if (auto s = Bounded_Attribute(row, "NumByte", num_byte, file, row_number, v); !s) return s;
        e.Byte_Count = static_cast<uint16_t>(v);
        // With a fixed port the FPort attribute is not even read, and the rule keeps this value.
        e.FPort = Default_FPort;
        if (variable_fport) {
            if (auto s = Bounded_Attribute(row, "FPort", LoRa_FPort_Range, file, row_number, v); !s) return s;
            e.FPort = static_cast<uint8_t>(v);
        }
        // The flags add up: OnChange with OnTimer gives 1 + 4 = 5. A downlink entry keeps the
        // Flags and Timer it was created with.
        if (uplink) {
            auto flag = [&](const char* name) { return LoRa_Flag_Set(row.attribute_or(name, LoRa_Missing_Flag)); };
            if (flag("OnChange")) e.Flags |= 1;
            if (flag("OnCMD")) e.Flags |= 2;
            // A rule sent on its timer has its Time checked by the window.
            if (flag("OnTimer")) {
                e.Flags |= 4;
                if (auto s = Bounded_Attribute(row, "Time", LoRa_Time_Range, file, row_number, v); !s) return s;
                e.Timer = static_cast<uint32_t>(v);
            } else {
                // Without OnTimer the time is not held to the range, and a missing or unreadable
                // one becomes 30.
                e.Timer = static_cast<uint32_t>(Decimal_Attribute(row, "Time", Default_Timer));
            }
        }
        entries.push_back(e);
    }
    return {};
}

void Put_Entries(const std::vector<LoRaWAN_Entry>& entries, Image_Bytes& out) {
    // Each entry takes 2 + 2 + 1 + 1 + 2 + 4 = 12 bytes.
    for (const LoRaWAN_Entry& e : entries) {
        out.u16(e.Start_Byte);
        out.u16(e.Byte_Count);
        out.u8(e.Flags);
        out.u8(e.FPort);
        out.u16(0);
        out.u32(e.Timer);
    }
    // Fills the table to its full length, so that what follows lands at its fixed offset. The list
    // must not be longer than the table, or the unsigned difference wraps; Write_LoRaWAN_Tables
    // checks that beforehand.
    out.zeros(12 * (LoRaWAN_Table_Entries - entries.size()));
}

}  // namespace

platform::Status Read_LoRaWAN_ParGen(const platform::XmlNode& root, LoRaWAN_Header& h) {
    // Starting from a fresh header keeps the keys of the method not chosen from surviving an
    // earlier read.
    h = LoRaWAN_Header{};
    const Setting_Reader pargen(root, "pargen.xml");
    h.RF_Band = Code_Of(
        pargen.text_or(pargen::LoRa_RF_Band, ""),
        {{"AS923", 0}, {"AU915", 1}, {"EU868", 5}, {"KR920", 6}, {"IN865", 7}, {"US915", 8}, {"US915-HYBRID", 9}});
    h.Network_Type = Code_Of(pargen.text_or(pargen::LoRa_Network_Type, ""), {{"PUBLIC", 1}});
    h.Activation_Method = LoRa_OTAA(pargen.text_or(pargen::LoRa_Activation_Method, "")) ? 1 : 0;
    h.Data_Rate = Data_Rate_Code(root);
    // Only the keys of the chosen activation method are taken; the others stay zero.
    if (h.Activation_Method == 0) {
        if (auto s = Hex_Key(root, pargen::LoRa_Device_Address, h.Device_Address); !s) return s;
        if (auto s = Hex_Key(root, pargen::LoRa_Network_Session_Key, h.Network_Session_Key); !s) return s;
        if (auto s = Hex_Key(root, pargen::LoRa_Application_Session_Key, h.Application_Session_Key); !s) return s;
    } else {
        if (auto s = Hex_Key(root, pargen::LoRa_Application_Key, h.Application_Key); !s) return s;
    }
    if (auto s = Hex_Key(root, pargen::LoRa_JoinEUI, h.JoinEUI); !s) return s;
    h.Adaptive_Data_Rate = static_cast<uint8_t>(pargen.number_or(pargen::LoRa_Adaptive_DataRate, 0));
    // Compared exactly as written, unlike the other item texts.
    h.Transmission_Type = pargen.text_or(pargen::LoRa_Transmission_Type, "") == "Confirmed" ? 1 : 0;
    h.Payload_Size = static_cast<uint8_t>(pargen.number_or(pargen::LoRa_Payload_Size, 1));
    h.FPort_Mode = LoRa_FPort_Variable(pargen.text_or(pargen::LoRa_FPort, "")) ? 1 : 0;
    h.Max_Payload_Size = Read_LoRa_Bounds(root).MaxPayloadSize;
    h.Transmit_Interval = static_cast<uint32_t>(pargen.number_or(pargen::LoRa_Transmit_Interval, 1));
    h.Frequency_Sub_Band = static_cast<uint8_t>(pargen.number_or(pargen::LoRa_Frequency_SubBand, 1));
    h.Link_Check = static_cast<uint8_t>(pargen.number_or(pargen::LoRa_LNCHECK, 5));
    return {};
}

platform::Status Read_LoRaWAN_Access(const platform::XmlDocument& doc, std::string_view file_name, LoRaWAN_Tables& t) {
    const platform::XmlNode root = doc.root();
    // Read_Table appends, so a second read without this would add to the rules of the first.
    t.Uplink.clear();
    t.Downlink.clear();
    // The table name is joined to the file name so that an error can tell the two tables apart;
    // both number their rows from 1.
    if (auto s = Read_Table(root.child("LoRaWAN_Uplink"), true, t.Header, std::string(file_name) + ", LoRaWAN_Uplink",
                            t.Uplink);
        !s)
        return s;
    return Read_Table(root.child("LoRaWAN_Downlink"), false, t.Header, std::string(file_name) + ", LoRaWAN_Downlink",
                      t.Downlink);
}

platform::Result<LoRaWAN_Tables> Load_LoRaWAN_Project(const LoRaWAN_Header& header, const std::string& access_path) {
    LoRaWAN_Tables tables;
    tables.Header = header;
    platform::XmlDocument access;
    auto access_found = Load_If_Exists(access, access_path);
    if (!access_found) return access_found.error();
    // Without the access file both tables stay empty, and the image still has its full size.
    if (*access_found) {
        if (auto s = Read_LoRaWAN_Access(access, "LoRaWAN_SetAccess.xml", tables); !s) return s.error();
    }
    return tables;
}

platform::Result<std::vector<uint8_t>> Write_LoRaWAN_Tables(const LoRaWAN_Tables& t, uint32_t base, size_t capacity) {
    // The size does not depend on the number of rules, so it can be checked before anything is
    // written.
    if (LoRaWAN_Image_Size > capacity) return Image_Too_Large("LoRaWAN tables image", LoRaWAN_Image_Size, capacity);
    // Guards the padding in Put_Entries against lists filled by other means than Read_Table, which
    // itself stops at the limit.
    for (const auto* table : {&t.Uplink, &t.Downlink})
        if (table->size() > LoRaWAN_Table_Entries)
            return platform::Error{
                "The LoRaWAN tables image holds at most " + std::to_string(LoRaWAN_Table_Entries) + " rules per table.",
                {},
                0};
    const LoRaWAN_Header& h = t.Header;
    Image_Bytes out;
    out.u8(h.RF_Band);
    out.u8(h.Network_Type);
    out.u8(h.Activation_Method);
    out.u8(h.Data_Rate);
    for (uint8_t b : h.Device_Address) out.u8(b);
    for (uint8_t b : h.JoinEUI) out.u8(b);
    for (uint8_t b : h.Network_Session_Key) out.u8(b);
    for (uint8_t b : h.Application_Session_Key) out.u8(b);
    for (uint8_t b : h.Application_Key) out.u8(b);
    out.u8(h.Adaptive_Data_Rate);
    out.u8(h.Transmission_Type);
    out.u8(h.Payload_Size);
    out.u8(h.FPort_Mode);
    out.u32(h.Transmit_Interval);
    // Absolute addresses: with base 0x1000 the uplink table is at 0x1400 and the downlink table at
    // 0x2000.
    out.u32(base + Uplink_Offset);
    out.u32(base + Downlink_Offset);
    out.u16(static_cast<uint32_t>(t.Uplink.size()));
    out.u16(static_cast<uint32_t>(t.Downlink.size()));
    out.u8(h.Frequency_Sub_Band);
    out.u8(h.Link_Check);
    out.u16(0);
    // 1024 - 88 = 936 zero bytes bring the output to the uplink offset.
    out.zeros(Uplink_Offset - Header_Size);
    Put_Entries(t.Uplink, out);
    Put_Entries(t.Downlink, out);
    out.zeros(Trailer_Size);
    return out.take();
}

}  // namespace tables
