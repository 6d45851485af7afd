#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/result.h"
#include "platform/xml_document.h"

// bank2.bin of model 17: the LoRaWAN radio and join parameters and the enabled
// uplink and downlink rules, 8192 bytes, with the table addresses based on
// where the update loads the file (Tables_Load_Address). The file
// holds the session and application keys: write it owner-only.
namespace tables {

inline constexpr size_t LoRaWAN_Image_Size = 8192;
inline constexpr size_t LoRaWAN_Table_Entries = 256;

// What Init_LoRaWAN_Tables leaves (a project without pargen.xml keeps it).
struct LoRaWAN_Header {
    uint8_t RF_Band = 0;
    uint8_t Network_Type = 0;
    uint8_t Activation_Method = 0;  // 0 ABP, 1 OTAA
    uint8_t Data_Rate = 6;
    std::array<uint8_t, 4> Device_Address{};
    std::array<uint8_t, 8> JoinEUI{};
    std::array<uint8_t, 16> Network_Session_Key{};
    std::array<uint8_t, 16> Application_Session_Key{};
    std::array<uint8_t, 16> Application_Key{};
    uint8_t Adaptive_Data_Rate = 0;
    uint8_t Transmission_Type = 0;
    uint8_t Payload_Size = 1;
    uint8_t FPort_Mode = 0;  // 1: every rule names its own FPort
    uint32_t Transmit_Interval = 1;
    uint8_t Frequency_Sub_Band = 0;
    uint8_t Link_Check = 5;
    // No byte of the image: LoRa_Payload_Size as the access window reads it
    // (0 when not set), which bounds every rule's NumByte as it does there.
    int32_t Max_Payload_Size = 0;
};

struct LoRaWAN_Entry {
    uint16_t Start_Byte = 0;
    uint16_t Byte_Count = 0;
    uint8_t Flags = 0;  // uplink: bit 0 on change, bit 1 on command, bit 2 on timer
    uint8_t FPort = 0;
    uint32_t Timer = 0;  // uplink: seconds
};

struct LoRaWAN_Tables {
    LoRaWAN_Header Header;
    std::vector<LoRaWAN_Entry> Uplink;    // at most 256
    std::vector<LoRaWAN_Entry> Downlink;  // at most 256
};

// The LoRa_ elements of pargen.xml into the header, each with its own
// default. An identifier or key with more hexadecimal digits than its field
// holds is an error naming the element (never its value).
platform::Status Read_LoRaWAN_ParGen(const platform::XmlNode& pargen_root, LoRaWAN_Header& header);

// The enabled rows of LoRaWAN_SetAccess.xml (LoRa_Flag_Set: Enable "Y" once
// trimmed, in any case, or missing), with the send flags read alike. Each rule's numbers are held to the bounds of the
// access window's check (StartByte, NumByte, the FPort when it is variable, the Time when the rule is sent on its
// timer); a value outside them, a text that is no number, or a missing value that the window would refuse is an error
// naming the row and the attribute. A missing or blank StartByte is 0, a Time the check does not look at keeps the old
// reading (30 when it is missing or no number). More than 256 enabled rows in a table is an error naming the row.
platform::Status Read_LoRaWAN_Access(const platform::XmlDocument& doc, std::string_view file_name,
                                     LoRaWAN_Tables& tables);

// The header as read from pargen.xml (Read_LoRaWAN_ParGen), then the rules of
// LoRaWAN_SetAccess.xml (the header's FPort mode decides their FPorts); a
// missing file gives no rules.
platform::Result<LoRaWAN_Tables> Load_LoRaWAN_Project(const LoRaWAN_Header& header, const std::string& access_path);

// The 8192-byte image for flash address base.
platform::Result<std::vector<uint8_t>> Write_LoRaWAN_Tables(const LoRaWAN_Tables& tables, uint32_t base,
                                                            size_t capacity);

}  // namespace tables
