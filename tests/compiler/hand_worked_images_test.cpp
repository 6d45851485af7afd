/*
 * Checks the device compiler against records built by hand, one case per model number. A case
 * pairs the settings written to pargen.xml with the bytes expected back: a starter function fills
 * the fields that related models share, chained setters add or overwrite the case's own, and
 * sealed() comes last because it computes the checksum. Most cases expect the 2048-byte record and
 * the station table joined in bank.bin, 4608 bytes in all, while the MK64 models expect the table
 * in bank1.bin. The test at the end runs the compiler's create steps, then its save steps, and
 * reports the first byte that differs.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "compiler/device_compiler.h"
#include "support/compile_case.h"
#include "support/temp_dir.h"

// bank.bin (and bank1.bin where the record stands alone) of a small project
// of every model, worked out field by field from the record layouts: the
// offsets, widths and defaults are written here, not taken from the compiler.
namespace {

using Values = std::map<std::string, std::string>;

// A 2048-byte device record, little-endian, every byte not set zero.
struct Record {
    // The round brackets matter: braces would be read as a list of the two elements 2048 and 0,
    // not as a count and a fill value.
    std::vector<uint8_t> b = std::vector<uint8_t>(2048, 0);

    // The other setters all write through this one, so its bounds check covers them: at() throws
    // for an offset above 2047 instead of writing past the record. Only the low eight bits of v
    // are kept, which lets u16 pass its value unmasked. Returning the record is what makes the
    // chains possible, and a later call overwrites an earlier one at the same offset.
    Record& u8(size_t at, uint32_t v) {
        b.at(at) = uint8_t(v);
        return *this;
    }
    // The low byte goes first: u16(52, 10000), with 10000 being 0x2710, puts 0x10 at byte 52 and
    // 0x27 at byte 53. u32 does the same with its two halves, low half first.
    Record& u16(size_t at, uint32_t v) { return u8(at, v).u8(at + 1, v >> 8); }
    Record& u32(size_t at, uint32_t v) { return u16(at, v & 0xFFFF).u16(at + 2, v >> 16); }
    // An IPv4 address: its four parts in written order.
    Record& ip(size_t at, uint8_t a, uint8_t b2, uint8_t c, uint8_t d) {
        return u8(at, a).u8(at + 1, b2).u8(at + 2, c).u8(at + 3, d);
    }
    // Covers the bytes from at to at + count - 1, so fill(84, 256, 255) ends at byte 339 and
    // leaves a field at 340 untouched.
    Record& fill(size_t at, size_t count, uint8_t v) {
        for (size_t i = 0; i < count; ++i) u8(at + i, v);
        return *this;
    }
    // Writes no closing zero. The text ends in one only because the record starts out zeroed:
    // "plc-io" at 976 fills bytes 976 to 981, and byte 982 must be left alone.
    Record& text(size_t at, const std::string& t) {
        for (size_t i = 0; i < t.size(); ++i) u8(at + i, uint8_t(t[i]));
        return *this;
    }
    // The bytes with the checksum: the sum of bytes 0 to 2043 in the last four.
    std::string sealed() const {
        // Works on a copy, so the record itself stays without a checksum and can still be changed
        // and sealed again.
        std::vector<uint8_t> out = b;
        uint32_t sum = 0;
        for (size_t i = 0; i < 2044; ++i) sum += out[i];
        // The sum is stored low byte first: 70000, or 0x11170, becomes 0x70, 0x11, 0x01, 0x00. It
        // cannot overflow, since 2044 bytes of 255 add up to only 521220, so the last byte of a
        // record is always zero.
        for (int k = 0; k < 4; ++k) out[2044 + k] = uint8_t(sum >> (8 * k));
        return std::string(out.begin(), out.end());
    }
};

// The station table of a project without slaves: 128 entries of 20 bytes,
// all zero but the status byte 1 of the master's own entry.
std::string Station_Table(int master) {
    // The size is 128 times 20. Master 2 sets byte 40, and master 127 sets byte 2540, still inside
    // the table. A master above 127 has no entry, so the table then stays all zero.
    std::string table(2560, '\0');
    if (master <= 127) table[size_t(master) * 20] = 1;
    return table;
}

// The fields every model using the general record fills the same way.
Record General(uint32_t master, uint8_t model_code, uint32_t profibus_baud) {
    // Expects the Profibus speed as a rate, not as the number used in the settings: the first case
    // sets Profi_Baud to 5 and passes 187500 here. Addresses, ports and serial or CAN rates differ
    // between models, so they stay zero until the case sets them.
    Record r;
    r.u16(52, 10000).u8(58, master).u8(59, model_code).u32(60, profibus_baud).u32(64, 2);
    r.fill(84, 256, 255);  // no slave answers under a Modbus address
    const uint32_t table_addresses[] = {0x56000, 0x5A000, 0x5E000, 0x60000, 0x62000, 0x63000};
    // The six words land at 472, 476, 480, 484, 488 and 492, in the order of the array.
    for (int i = 0; i < 6; ++i) r.u32(472 + 4 * i, table_addresses[i]);
    return r;
}

// The CAN models' own layout: CAN baud rate twice, their fixed ports and model code 8.
Record Can(uint32_t master, uint32_t can_baud, uint32_t profibus_baud) {
    // Starts from an empty record rather than from General, so the 255 block at 84 and the six
    // words at 472 stay zero here. The four 255 bytes at 48 are what other cases expect when no
    // gateway is in use.
    Record r;
    r.u32(0, can_baud).u32(4, can_baud).ip(48, 255, 255, 255, 255).u16(52, 10000).u16(54, 2007).u16(56, 2007);
    r.u8(58, master).u8(59, 8).u32(60, profibus_baud).u32(64, 2);
    return r;
}

// Keeps the master, model code and Profibus rate at the same offsets as General and fills the same
// 255 block, but leaves the words at 472 zero. The code 192 and both ports of 10001 are fixed
// here, so the cases add only addresses, flags and the station name.
Record Profinet(uint32_t master, uint32_t profibus_baud) {
    Record r;
    r.u32(4, 125000).u32(8, 1200).u16(52, 10000).u16(54, 10001).u16(56, 10001);
    r.u8(58, master).u8(59, 192).u32(60, profibus_baud).u32(64, 2).fill(84, 256, 255);
    return r;
}

// The MK64 record's defaults with the fields its three models share.
Record MK64(uint32_t master, uint32_t profibus_baud) {
    // This layout puts the master at byte 129 instead of 58 and the Profibus rate at 412 instead
    // of 60, so the General offsets must not be reused in the cases built on it.
    Record r;
    r.u32(0, 125000).u32(4, 125000).u32(12, 9600);
    r.u16(52, 10000).u8(129, master).u32(412, profibus_baud).u8(427, 2).u32(1596, 0x80000);
    return r;
}

// One project and the bytes it must produce. The text and the model number appear in the failure
// trace, and bank1.bin is compared only when bank1 has content.
struct Case {
    const char* what;
    int model;
    Values pargen;
    std::string bank;   // bank.bin
    std::string bank1;  // bank1.bin, where the network image stands alone
};

// Each case lists its settings first and the expected record after them. A setting left out is as
// deliberate as one given, because the expected bytes then show the default, and a setting that a
// model ignores shows up as a field that stays zero or keeps its default.
std::vector<Case> Cases() {
    // Address and mask only. Cases that take these values without adding gateway settings expect
    // four 255 bytes at 48.
    const Values ip_10_1_2_3{{"Eth_IP1", "10"},  {"Eth_IP2", "1"},   {"Eth_IP3", "2"}, {"Eth_IP4", "3"},
                             {"Eth_SM1", "255"}, {"Eth_SM2", "255"}, {"Eth_SM3", "0"}, {"Eth_SM4", "0"}};
    // The base is taken by value, so the shared maps stay unchanged from case to case. A name
    // present in both maps takes its text from the second.
    auto with = [](Values base, const Values& more) {
        for (const auto& [k, v] : more) base[k] = v;
        return base;
    };
    std::vector<Case> cases;

    // Modbus_Baud 4 stands for 19200 and Modbus_Parity 2 for the word 1, so neither number is
    // copied through. The flag word at 80 combines 0x80 for READ_INPUT_REG with 0x100 for
    // Profi_Sync, giving 0x180. The answer delay at 340 comes directly after the 255 block.
    cases.push_back({"Modbus slave", 0,
                     with(ip_10_1_2_3, {{"Profi_ID", "2"},
                                        {"Profi_Baud", "5"},
                                        {"Profi_Sync", "1"},
                                        {"Modbus_Baud", "4"},
                                        {"Modbus_Parity", "2"},
                                        {"Modbus_Answer_Delay", "7"},
                                        {"Modbus_Slave_READ_INPUT_REG", "1"}}),
                     General(2, 32, 187500)
                             .u32(8, 19200)
                             .u32(12, 1)  // Odd
                             .ip(40, 10, 1, 2, 3)
                             .ip(44, 255, 255, 0, 0)
                             .ip(48, 255, 255, 255, 255)
                             .u32(80, 0x80 | 0x100)
                             .u32(340, 7)
                             .sealed() +
                         Station_Table(2),
                     ""});
    // One port setting fills both 54 and 56. The flag word at 80 is 0x2A0: 0x20 for SWAPBYTES,
    // 0x80 for READ_INPUT_REG and 0x200 for Profi_Freeze.
    cases.push_back({"Modbus TCP slave", 1,
                     with(ip_10_1_2_3, {{"Profi_ID", "3"},
                                        {"Profi_Baud", "10"},
                                        {"Profi_Freeze", "1"},
                                        {"Eth_GAT1", "10"},
                                        {"Eth_GAT2", "1"},
                                        {"Eth_GAT3", "0"},
                                        {"Eth_GAT4", "1"},
                                        {"Eth_EN_GAT", "1"},
                                        {"Eth_PORT", "502"},
                                        {"Modbus_TCP_Slave_READ_INPUT_REG", "1"},
                                        {"Modbus_TCP_Slave_SWAPBYTES", "1"}}),
                     General(3, 64, 115200)
                             .u32(8, 1200)
                             .ip(40, 10, 1, 2, 3)
                             .ip(44, 255, 255, 0, 0)
                             .ip(48, 10, 1, 0, 1)
                             .u16(54, 502)
                             .u16(56, 502)
                             .u32(80, 0x20 | 0x80 | 0x200)
                             .sealed() +
                         Station_Table(3),
                     ""});
    // The gateway's four parts are given, but Eth_EN_GAT is 0, so 255 bytes are expected in their
    // place. The port is written in hexadecimal on purpose: 0x7D0 has to be read as 2000. The
    // destination has its own address at 72 and port at 76.
    cases.push_back({"Ethernet with a destination and the gateway off", 2,
                     with(ip_10_1_2_3, {{"Profi_ID", "1"},
                                        {"Profi_Baud", "7"},
                                        {"Eth_GAT1", "10"},
                                        {"Eth_GAT2", "1"},
                                        {"Eth_GAT3", "0"},
                                        {"Eth_GAT4", "1"},
                                        {"Eth_EN_GAT", "0"},
                                        {"Eth_PORT", "0x7D0"},
                                        {"Eth_IP1_Dest", "192"},
                                        {"Eth_IP2_Dest", "168"},
                                        {"Eth_IP3_Dest", "2"},
                                        {"Eth_IP4_Dest", "20"},
                                        {"Eth_PORT_Dest", "3000"}}),
                     General(1, 0, 1500000)
                             .u32(8, 1200)
                             .ip(40, 10, 1, 2, 3)
                             .ip(44, 255, 255, 0, 0)
                             .ip(48, 255, 255, 255, 255)
                             .u16(54, 2000)
                             .u16(56, 2000)
                             .ip(72, 192, 168, 2, 20)
                             .u16(76, 3000)
                             .sealed() +
                         Station_Table(1),
                     ""});
    // Profi_Sync is set, yet the flag word at 80 stays zero, unlike in the Modbus slave case. The
    // two 4s passed to General are different fields, the master and then the model code. Byte 78
    // is set in this case alone.
    cases.push_back({"PROFIBUS slave side, whose sync is not read", 3,
                     with(ip_10_1_2_3, {{"Profi_ID", "4"},
                                        {"Profi_Baud", "0"},
                                        {"Profi_Sync", "1"},
                                        {"Eth_GAT1", "10"},
                                        {"Eth_GAT2", "0"},
                                        {"Eth_GAT3", "0"},
                                        {"Eth_GAT4", "1"},
                                        {"Eth_EN_GAT", "1"},
                                        {"Eth_PORT", "1234"}}),
                     General(4, 4, 9600)
                             .u32(8, 1200)
                             .ip(40, 10, 1, 2, 3)
                             .ip(44, 255, 255, 0, 0)
                             .ip(48, 10, 0, 0, 1)
                             .u16(54, 1234)
                             .u16(56, 1234)
                             .u8(78, 1)
                             .sealed() +
                         Station_Table(4),
                     ""});
    // No port is set, so 44818, the registered EtherNet/IP port, is expected in both places.
    // Profi_Baud 11 gives 1500000, the same rate as 7 does in other cases. The IN count goes to
    // 360 and the OUT count to 364.
    cases.push_back({"EtherNet/IP with byte counts", 4,
                     with(ip_10_1_2_3, {{"Profi_ID", "5"},
                                        {"Profi_Baud", "11"},
                                        {"Eth_GAT1", "10"},
                                        {"Eth_GAT2", "1"},
                                        {"Eth_GAT3", "0"},
                                        {"Eth_GAT4", "1"},
                                        {"Eth_EN_GAT", "1"},
                                        {"Num_Byte_IN", "100"},
                                        {"Num_Byte_OUT", "50"}}),
                     General(5, 128, 1500000)
                             .u32(8, 1200)
                             .ip(40, 10, 1, 2, 3)
                             .ip(44, 255, 255, 0, 0)
                             .ip(48, 10, 1, 0, 1)
                             .u16(54, 44818)
                             .u16(56, 44818)
                             .u32(360, 100)
                             .u32(364, 50)
                             .sealed() +
                         Station_Table(5),
                     ""});
    // Here the OUT count goes to 360 and the IN count to 364, the reverse of the EtherNet/IP case,
    // and the different numbers 12 and 34 would expose a swap. DN_Baud 1 stands for 250000, stored
    // at offset 0.
    cases.push_back({"DeviceNet slave", 5,
                     with(ip_10_1_2_3, {{"Profi_ID", "6"},
                                        {"Profi_Baud", "6"},
                                        {"DN_ID_Device", "9"},
                                        {"DN_Baud", "1"},
                                        {"DN_Num_Byte_OUT", "12"},
                                        {"DN_Num_Byte_IN", "34"}}),
                     General(6, 24, 500000)
                             .u32(0, 250000)
                             .u32(8, 1200)
                             .u32(24, 9)
                             .ip(40, 10, 1, 2, 3)
                             .ip(44, 255, 255, 0, 0)
                             .ip(48, 255, 255, 255, 255)
                             .u32(360, 12)
                             .u32(364, 34)
                             .sealed() +
                         Station_Table(6),
                     ""});
    // The two operational settings share the word at 408, and with both on it is 3. CANopen_Delay
    // 2 is stored as 2000, a thousand times the setting. No SDO timeout is given, so the word at
    // 416 holds its default of 10000.
    cases.push_back({"CANopen", 8,
                     with(ip_10_1_2_3, {{"Profi_ID", "7"},
                                        {"Profi_Baud", "8"},
                                        {"CANopen_ID", "10"},
                                        {"CANopen_Baud", "8"},
                                        {"CANopen_Set_Operational", "1"},
                                        {"CANopen_Net_Operational", "1"},
                                        {"CANopen_Delay", "2"}}),
                     General(7, 16, 3000000)
                             .u32(0, 1000000)
                             .u32(8, 1200)
                             .ip(40, 10, 1, 2, 3)
                             .ip(44, 255, 255, 0, 0)
                             .ip(48, 255, 255, 255, 255)
                             .u32(404, 10)
                             .u32(408, 3)
                             .u32(412, 2000)
                             .u32(416, 10000)
                             .sealed() +
                         Station_Table(7),
                     ""});
    // Modbus_Parity 1 becomes the word 2, while the Modbus slave case turns 2 into 1, so the
    // setting and the stored value run in opposite order. With no Modbus_Baud the rate is 115200.
    cases.push_back({"BACnet master with Modbus serial values", 9,
                     with(ip_10_1_2_3, {{"Profi_ID", "8"}, {"Profi_Baud", "9"}, {"Modbus_Parity", "1"}}),
                     General(8, 32, 6000000)
                             .u32(8, 115200)
                             .u32(12, 2)  // Even
                             .ip(40, 10, 1, 2, 3)
                             .ip(44, 255, 255, 0, 0)
                             .ip(48, 255, 255, 255, 255)
                             .sealed() +
                         Station_Table(8),
                     ""});
    // No address, DN_Baud or DN_ID_Device is given, so this case pins their defaults: a fixed
    // address and mask, 500000 at offset 0 and device number 3 at 24.
    cases.push_back({"DeviceNet slave without Ethernet",
                     10,
                     {{"Profi_ID", "9"}, {"Profi_Baud", "1"}, {"DN_Num_Byte_OUT", "5"}, {"DN_Num_Byte_IN", "6"}},
                     General(9, 24, 19200)
                             .u32(0, 500000)
                             .u32(8, 1200)
                             .u32(24, 3)
                             .ip(40, 192, 168, 2, 205)
                             .ip(44, 255, 255, 255, 0)
                             .ip(48, 255, 255, 255, 255)
                             .u32(360, 5)
                             .u32(364, 6)
                             .sealed() +
                         Station_Table(9),
                     ""});
    // CAN_Baud 0 stands for 20000, whereas CANopen_Baud 0 stands for 10000 in a later case, so the
    // two settings do not share a list. The gateway bytes are already set by Can.
    cases.push_back({"CAN with its own baud rates", 11,
                     with(ip_10_1_2_3, {{"Profi_ID", "12"}, {"Profi_Baud", "10"}, {"CAN_Baud", "0"}}),
                     Can(12, 20000, 12000000).ip(40, 10, 1, 2, 3).ip(44, 255, 255, 0, 0).sealed() + Station_Table(12),
                     ""});
    // The settings carry the shared address, but the record must show the fixed one and its own
    // mask, which proves that this model ignores them.
    cases.push_back(
        {"CAN with a fixed address", 12,
         with(ip_10_1_2_3, {{"Profi_ID", "13"}, {"Profi_Baud", "4"}, {"CAN_Baud", "9"}}),
         Can(13, 250000, 93750).ip(40, 192, 168, 2, 205).ip(44, 255, 255, 255, 0).sealed() + Station_Table(13), ""});
    // The counterpart of the earlier CANopen case: the node number falls back to 5, the words at
    // 408 and 412 stay zero because nothing sets them, and the SDO timeout of 500 replaces the
    // default at 416.
    cases.push_back({"CANopen without Ethernet",
                     13,
                     {{"Profi_ID", "10"}, {"Profi_Baud", "2"}, {"CANopen_Baud", "0"}, {"CANopen_SDO_Timeout", "500"}},
                     General(10, 16, 31250)
                             .u32(0, 10000)
                             .u32(8, 1200)
                             .ip(40, 192, 168, 2, 205)
                             .ip(44, 255, 255, 255, 0)
                             .ip(48, 255, 255, 255, 255)
                             .u32(404, 5)
                             .u32(416, 500)
                             .sealed() +
                         Station_Table(10),
                     ""});
    // Modbus_Baud 8 falls back to 9600, and Modbus_Parity 5 leaves the word at 12 zero.
    // READ_INPUT_REG is on, yet the flag word at 80 stays zero for this model, although model 0
    // sets 0x80 for it.
    cases.push_back({"a value outside the list", 19,
                     with(ip_10_1_2_3, {{"Profi_ID", "11"},
                                        {"Profi_Baud", "3"},
                                        {"Modbus_Baud", "8"},
                                        {"Modbus_Parity", "5"},
                                        {"Modbus_Slave_READ_INPUT_REG", "1"}}),
                     General(11, 32, 45450)
                             .u32(8, 9600)
                             .ip(40, 10, 1, 2, 3)
                             .ip(44, 255, 255, 0, 0)
                             .ip(48, 255, 255, 255, 255)
                             .sealed() +
                         Station_Table(11),
                     ""});

    // The gateway is included here, so Eth_EN_GAT in each case decides whether its address or four
    // 255 bytes are expected at 48.
    const Values profinet_ip{{"Eth_IP1", "192"},  {"Eth_IP2", "168"},  {"Eth_IP3", "0"},   {"Eth_IP4", "50"},
                             {"Eth_SM1", "255"},  {"Eth_SM2", "255"},  {"Eth_SM3", "255"}, {"Eth_SM4", "0"},
                             {"Eth_GAT1", "192"}, {"Eth_GAT2", "168"}, {"Eth_GAT3", "0"},  {"Eth_GAT4", "1"}};
    // The diagnostic setting puts 1 in the word at 376, where the extended one in the next case
    // puts 2.
    cases.push_back({"PROFINET with its station name", 6,
                     with(profinet_ip, {{"Profi_ID", "2"},
                                        {"Profi_Baud", "7"},
                                        {"Profi_Sync", "1"},
                                        {"Eth_EN_GAT", "1"},
                                        {"PROFINET_ENABLE_DIAGNOSTIC", "1"},
                                        {"Profinet_Name_Of_Station", "plc-io"}}),
                     Profinet(2, 1500000)
                             .ip(40, 192, 168, 0, 50)
                             .ip(44, 255, 255, 255, 0)
                             .ip(48, 192, 168, 0, 1)
                             .u32(80, 0x100)
                             .u32(376, 1)
                             .text(976, "plc-io")
                             .sealed() +
                         Station_Table(2),
                     ""});
    // Without a Profinet_Name_Of_Station the default name is expected at the same offset, 976.
    cases.push_back({"PROFINET with the default station name", 16,
                     with(profinet_ip, {{"Profi_ID", "3"},
                                        {"Profi_Baud", "6"},
                                        {"Eth_EN_GAT", "0"},
                                        {"PROFINET_ENABLE_EXTENDED_DIAGNOSTIC", "1"}}),
                     Profinet(3, 500000)
                             .ip(40, 192, 168, 0, 50)
                             .ip(44, 255, 255, 255, 0)
                             .ip(48, 255, 255, 255, 255)
                             .u32(376, 2)
                             .text(976, "DeviceName1")
                             .sealed() +
                         Station_Table(3),
                     ""});
    // With neither diagnostic setting given, the word at 376 stays zero. Profi_Freeze alone gives
    // 0x200 at 80.
    cases.push_back(
        {"PROFINET Lite", 1006,
         with(profinet_ip, {{"Profi_ID", "4"}, {"Profi_Baud", "5"}, {"Profi_Freeze", "1"}, {"Eth_EN_GAT", "1"}}),
         Profinet(4, 187500)
                 .ip(40, 192, 168, 0, 50)
                 .ip(44, 255, 255, 255, 0)
                 .ip(48, 192, 168, 0, 1)
                 .u32(80, 0x200)
                 .text(976, "DeviceName1")
                 .sealed() +
             Station_Table(4),
         ""});

    // Model 7 shares no starter, because its Profibus fields sit elsewhere: the master at 620, the
    // rate at 624 and the flag word at 628. The 192 at 58 is written as 16 bits, so byte 59 is
    // zero, and the configured port goes to 104 while 54 and 56 keep 10001.
    Record bacnet;
    bacnet.u32(0, 125000).u32(12, 9600).ip(40, 10, 10, 10, 10).ip(44, 255, 0, 0, 0).ip(48, 10, 0, 0, 1);
    bacnet.u16(52, 10000).u16(54, 10001).u16(56, 10001).u16(58, 192).u32(60, 9600).u16(104, 47809);
    bacnet.u32(168, 1234).text(588, "hall").u32(604, 2).u32(608, 0x4F700);
    bacnet.u8(620, 3).u32(624, 187500).u32(628, 0x200);
    cases.push_back({"BACnet/IP",
                     7,
                     {{"Profi_ID", "3"},
                      {"Profi_Baud", "5"},
                      {"Profi_Freeze", "1"},
                      {"Eth_IP1", "10"},
                      {"Eth_IP2", "10"},
                      {"Eth_IP3", "10"},
                      {"Eth_IP4", "10"},
                      {"Eth_SM1", "255"},
                      {"Eth_SM2", "0"},
                      {"Eth_SM3", "0"},
                      {"Eth_SM4", "0"},
                      {"Eth_GAT1", "10"},
                      {"Eth_GAT2", "0"},
                      {"Eth_GAT3", "0"},
                      {"Eth_GAT4", "1"},
                      {"Eth_EN_GAT", "1"},
                      {"Eth_PORT", "47809"},
                      {"BACnet_Device_Identifier", "1234"},
                      {"BACnet_Device_Name", "hall"},
                      {"BACnet_EN_FDR", "1"}},
                     bacnet.sealed() + Station_Table(3),
                     ""});

    // The server name is cut to its first 15 characters, so "Substation-North-01" ends after
    // "Nort" and byte 1411 stays zero. The mask is a default, as no setting gives one. From here
    // on the station table is expected in bank1.bin, not behind the record.
    cases.push_back({"IEC 61850 server",
                     14,
                     {{"Profi_ID", "4"},
                      {"Profi_Baud", "6"},
                      {"IEC61850_Server_IP1", "10"},
                      {"IEC61850_Server_IP2", "0"},
                      {"IEC61850_Server_IP3", "0"},
                      {"IEC61850_Server_IP4", "14"},
                      {"IEC61850_Server_GAT1", "10"},
                      {"IEC61850_Server_GAT2", "0"},
                      {"IEC61850_Server_GAT3", "0"},
                      {"IEC61850_Server_GAT4", "1"},
                      {"IEC61850_Server_EN_GAT", "1"},
                      {"IEC61850_Server_DNS1", "1"},
                      {"IEC61850_Server_DNS2", "1"},
                      {"IEC61850_Server_DNS3", "1"},
                      {"IEC61850_Server_DNS4", "1"},
                      {"IEC61850_Server_EN_DNS", "1"},
                      {"NTP_Poll_Time", "60"},
                      {"NTP_Server_URL", "pool.ntp.org"},
                      {"IEC61850_Server_Name_Of_Server", "Substation-North-01"}},
                     MK64(4, 500000)
                         .ip(40, 10, 0, 0, 14)
                         .ip(44, 255, 255, 255, 0)
                         .ip(48, 10, 0, 0, 1)
                         .u32(60, 0x88000)
                         .u32(64, 60)
                         .text(1396, "Substation-Nort")
                         .ip(1420, 1, 1, 1, 1)
                         .u32(1512, 0x88400)
                         .sealed(),
                     Station_Table(4)});
    // Only the gateway switch is set among the network values, so address, mask, gateway and the
    // DNS server at 1420 are all defaults. Profi_Sync still gives 0x100, but at 1588 instead of
    // 80.
    cases.push_back({"MQTT",
                     15,
                     {{"Profi_ID", "5"}, {"Profi_Baud", "7"}, {"Profi_Sync", "1"}, {"Ethernet_EN_GAT", "1"}},
                     MK64(5, 1500000)
                         .ip(40, 192, 168, 0, 10)
                         .ip(44, 255, 255, 255, 0)
                         .ip(48, 192, 168, 0, 1)
                         .ip(1420, 8, 8, 8, 8)
                         .u32(1424, 0x88000)
                         .u32(1588, 0x100)
                         .sealed(),
                     Station_Table(5)});
    // The DNS server from the settings replaces the default at 1420, while the four bytes at 1340
    // come from no setting here. The gateway is not switched on, so 255 bytes are expected at 48.
    cases.push_back({"LoRaWAN",
                     17,
                     {{"Profi_ID", "6"},
                      {"Profi_Baud", "4"},
                      {"Ethernet_IP1", "192"},
                      {"Ethernet_IP2", "168"},
                      {"Ethernet_IP3", "5"},
                      {"Ethernet_IP4", "17"},
                      {"Eth_Conn_Enable_DNS", "1"},
                      {"Eth_Conn_Primary_DNS1", "9"},
                      {"Eth_Conn_Primary_DNS2", "9"},
                      {"Eth_Conn_Primary_DNS3", "9"},
                      {"Eth_Conn_Primary_DNS4", "9"},
                      {"Eth_Conn_Device_Name", "lora-gw"},
                      {"Eth_Conn_DHCP_Cable", "1"}},
                     MK64(6, 93750)
                         .ip(40, 192, 168, 5, 17)
                         .ip(44, 255, 255, 255, 0)
                         .ip(48, 255, 255, 255, 255)
                         .u32(420, 19200)
                         .u8(435, 1)
                         .u8(441, 8)
                         .u16(1256, 1)
                         .text(1300, "lora-gw")
                         .ip(1340, 8, 8, 4, 4)
                         .ip(1420, 9, 9, 9, 9)
                         .u32(1628, 0x88000)
                         .sealed(),
                     Station_Table(6)});
    return cases;
}

// Builds one element per setting. The map puts them in order of name, not in the order a case
// lists them. Names and texts go in without escaping, so a new case must not use an ampersand or
// an angle bracket in them.
std::string Pargen(const Values& values) {
    std::string body;
    for (const auto& [name, text] : values) body += "<" + name + ">" + text + "</" + name + ">";
    return "<Par_Gen>" + body + "</Par_Gen>";
}

// The first differing byte, for a readable failure.
std::string First_Difference(const std::string& written, const std::string& expected) {
    // Equal sizes are settled first so that the index below is valid in both strings. An empty
    // result means the images match, which is what the test compares against.
    if (written.size() != expected.size())
        return "size " + std::to_string(written.size()) + " instead of " + std::to_string(expected.size());
    // A wrong field usually changes the checksum as well, but the field lies lower in the record
    // and so is the one reported. The casts print a byte as 0 to 255 and never as a negative char.
    for (size_t i = 0; i < expected.size(); ++i)
        if (written[i] != expected[i])
            return "byte " + std::to_string(i) + " is " + std::to_string(uint8_t(written[i])) + " instead of " +
                   std::to_string(uint8_t(expected[i]));
    return "";
}

// Every case gets its own temporary folder and compiler, so no image from one model can satisfy
// the check of another.
TEST(Hand_Worked_Images, TheRecordAndStationTableOfEveryModel) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(std::string("model ") + std::to_string(c.model) + ": " + c.what);
        Temp_Dir project;
        std::filesystem::create_directories(project.file("bin"));
        project.write("pargen.xml", Pargen(c.pargen));
        Device_Compiler compiler(project.path(), c.model);
        // Only models 11 and 12 start with the CAN record.
        platform::Status status =
            (c.model == 11 || c.model == 12) ? compiler.Create_Bank_CAN() : compiler.Create_Bank();
        // These three steps run for every model, each one only if those before it succeeded, so
        // status still holds the message of the first failure. Both create steps come before both
        // save steps.
        if (status) status = compiler.Create_Bank_MK64();
        if (status) status = compiler.Save_Bank_Files();
        if (status) status = compiler.Save_Bank_Files_MK64();
        // A failed ASSERT leaves the whole test, so later cases do not run. A byte difference is
        // reported through EXPECT instead, and the loop carries on to the next model.
        ASSERT_TRUE(status) << status.message();
        const std::map<std::string, std::string> images = Read_Folder(project.file("bin"));
        // Stops with a clear message if the file is missing, where at() below would throw.
        ASSERT_TRUE(images.count("bank.bin"));
        EXPECT_EQ(First_Difference(images.at("bank.bin"), c.bank), "") << "bank.bin";
        if (!c.bank1.empty()) {
            ASSERT_TRUE(images.count("bank1.bin"));
            EXPECT_EQ(First_Difference(images.at("bank1.bin"), c.bank1), "") << "bank1.bin";
        }
    }
}

}  // namespace
