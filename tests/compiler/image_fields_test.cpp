// The golden images checked field by field against values worked out by hand,
// so that a regenerated expected/ folder cannot silently take a wrong byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>

#include "compiler/device_record.h"
#include "support/compile_case.h"

namespace {

// Decodes little-endian fields of one expected file by byte offset. A file absent from the folder
// leaves bytes_ empty, so size() is 0 and the first read throws, as does every read past the end,
// because u8() goes through at().
class Image {
public:
    Image(const std::string& case_name, const std::string& file) {
        const auto files = Read_Folder(Compile_Cases_Dir() + "/" + case_name + "/expected");
        const auto found = files.find(file);
        if (found != files.end()) bytes_ = found->second;
    }
    size_t size() const { return bytes_.size(); }
    // The cast to uint8_t must come before the widening: where char is signed, 0xF7 would
    // otherwise turn into 0xFFFFFFF7 and spoil u16(), u32() and sum(), which are all built on
    // this.
    uint32_t u8(size_t at) const { return static_cast<uint8_t>(bytes_.at(at)); }
    // Low byte first, and the shift binds tighter than the OR: bytes 0x10 0x27 give 0x10 | 0x2700
    // = 10000.
    uint32_t u16(size_t at) const { return u8(at) | u8(at + 1) << 8; }
    uint32_t u32(size_t at) const { return u16(at) | u16(at + 2) << 16; }
    std::vector<uint32_t> bytes(size_t at, size_t count) const {
        std::vector<uint32_t> out;
        for (size_t i = 0; i < count; ++i) out.push_back(u8(at + i));
        return out;
    }
    // Half-open range, so sum(0, 2044) stops just before the checksum stored at 2044. Even 2044
    // bytes of 255 add up to only 521220, far from wrapping.
    uint32_t sum(size_t from, size_t to) const {
        uint32_t total = 0;
        for (size_t i = from; i < to; ++i) total += u8(i);
        return total;
    }

private:
    std::string bytes_;
};

using Bytes = std::vector<uint32_t>;

constexpr size_t Table = 2048;  // the station table behind the record in bank.bin
// Offset of a station's 20-byte entry in bank.bin: address 3 gives 2048 + 60 = 2108. The table's
// 2560 bytes hold 128 entries, so slave data starts at 4608. Images without the record in front
// must not use this.
size_t Entry(size_t address) { return Table + 20 * address; }

TEST(Device_Record, CopiedRightAfterItsResetCarriesTheChecksumOfItsDefaults) {
    Device_Record record;
    Init_PROFINET_Record(record);
    std::vector<uint8_t> image;
    Copy_Record(record, image);
    ASSERT_EQ(image.size(), 2048u);
    // The last four bytes hold the sum of the 2044 before them, low byte first: 7 + 3 * 256 = 775.
    EXPECT_EQ(Bytes(image.begin() + 2044, image.end()), (Bytes{7, 3, 0, 0}));
    // Copying again sums the same bytes: the stored checksum is never part of it.
    Copy_Record(record, image);
    // Compares the two halves of the same vector, taking the second copy to start at 2048, right
    // behind the first.
    EXPECT_TRUE(std::equal(image.begin(), image.begin() + 2048, image.begin() + 2048));

    // The largest possible sum: 2044 * 255 = 521220 = 0x0007F404, so the checksum needs a third
    // byte. The seal has to follow the fill, since it sums the bytes as they stand.
    record.fill(0, 2044, 255);
    record.seal();
    EXPECT_EQ(Bytes(record.bytes().begin() + 2044, record.bytes().end()), (Bytes{0x04, 0xF4, 0x07, 0x00}));
}

TEST(Device_Record, NamesKeepTheLowByteOfEachCharacterAndEndInAZero) {
    Device_Record record;
    // A non-zero background makes the bytes that put_text writes distinguishable from those it
    // leaves alone.
    record.fill(10, 8, 0xAA);
    record.put_text(10, 4, "\xC3\xA9z\xE2\x82\xAC!");  // é z € ! : é is 0xE9, € is U+20AC
    EXPECT_EQ(Bytes(record.bytes().begin() + 10, record.bytes().begin() + 14), (Bytes{0xE9, 'z', 0xAC, 0xAA}));
}

TEST(Golden_Fields, GeneralRecordAndTheWorkedSlaveExample) {
    const Image bank("model2_slave_with_gsd", "bank.bin");
    // Record, station table, then 15 bytes of data for the only slave, which the last check of
    // this test spells out.
    ASSERT_EQ(bank.size(), 2048u + 2560u + 15u);
    EXPECT_EQ(bank.u32(8), 1200u);  // serial baud fixed for model 2
    EXPECT_EQ(bank.bytes(40, 12), (Bytes{192, 168, 2, 50, 255, 255, 255, 0, 192, 168, 2, 1}));
    EXPECT_EQ(bank.u16(52), 10000u);
    EXPECT_EQ(bank.u16(54), 502u);
    EXPECT_EQ(bank.u16(56), 502u);
    EXPECT_EQ(bank.u8(58), 1u);
    EXPECT_EQ(bank.u8(59), 0u);  // model code of model 2
    EXPECT_EQ(bank.u32(60), 1500000u);
    EXPECT_EQ(bank.u32(64), 2u);
    // The last two bytes are a little-endian 503: 0xF7 + 1 * 256.
    EXPECT_EQ(bank.bytes(72, 6), (Bytes{10, 0, 0, 9, 0xF7, 0x01}));
    // Bytes 84 to 339 form a map of 256 entries indexed by Modbus address. 255 marks an address
    // without a station, checked here at both ends.
    EXPECT_EQ(bank.u8(84), 255u);
    EXPECT_EQ(bank.u8(339), 255u);
    EXPECT_EQ(bank.u32(472), 0x56000u);
    EXPECT_EQ(bank.u32(492), 0x63000u);
    EXPECT_EQ(bank.u32(2044), bank.sum(0, 2044));

    EXPECT_EQ(bank.u8(Entry(1)), 1u);  // the master
    EXPECT_EQ(bank.u8(Entry(3)), 4u);
    EXPECT_EQ(bank.u16(Entry(3) + 6), 1u);
    // Three pointers to length-prefixed blocks stored back to back. The first is a 9 and its 9
    // bytes, so the second starts at +10; that is a 1 and one byte, so the third starts at +12.
    // File offset 4608 corresponds to 0x69200.
    EXPECT_EQ(bank.u32(Entry(3) + 8), 0x69200u);
    EXPECT_EQ(bank.u32(Entry(3) + 12), 0x69200u + 10);
    EXPECT_EQ(bank.u32(Entry(3) + 16), 0x69200u + 12);
    // Sync enabled, but the GSD file declares no sync mode: 0x88 stays.
    EXPECT_EQ(bank.bytes(4608, 15), (Bytes{9, 0x88, 0x1E, 0x0A, 0x0B, 0x12, 0x34, 0x00, 0x05, 0x06, 1, 0x11, 2, 0, 0}));
}

TEST(Golden_Fields, ModbusMapAndStationEntriesOfModel0) {
    const Image bank("model0_modbus_map", "bank.bin");
    // Slave 5 takes 10 bytes (8 + 1 + 1 for its three blocks) and slave 6 takes 12 (9 + 1 + 2).
    ASSERT_EQ(bank.size(), 2048u + 2560u + 10u + 12u);
    EXPECT_EQ(bank.u32(8), 19200u);
    EXPECT_EQ(bank.u32(12), 2u);  // Even is stored as 2
    EXPECT_EQ(bank.bytes(48, 4), (Bytes{255, 255, 255, 255}));
    EXPECT_EQ(bank.u8(59), 32u);
    EXPECT_EQ(bank.u32(60), 115200u);
    EXPECT_EQ(bank.u32(80), 0x180u);  // sync and input registers
    EXPECT_EQ(bank.u8(84 + 17), 5u);  // under its Modbus address
    EXPECT_EQ(bank.u8(84 + 6), 6u);   // no ID_Modbus: under its own address
    // Slave 5 is filed under 17 only, so the slot of its own address stays empty.
    EXPECT_EQ(bank.u8(84 + 5), 255u);
    EXPECT_EQ(bank.u32(340), 300u);
    EXPECT_EQ(bank.u32(2044), bank.sum(0, 2044));

    EXPECT_EQ(bank.u8(Entry(2)), 1u);
    EXPECT_EQ(bank.bytes(Entry(5), 4), (Bytes{4, 0, 0xE8, 0x03}));  // reset time-out 1000 by default
    EXPECT_EQ(bank.bytes(Entry(6), 8), (Bytes{4, 3, 0, 0, 0, 0, 100, 0}));
    // Slave 6's data starts right after the 10 bytes of slave 5.
    EXPECT_EQ(bank.u32(Entry(6) + 8), 0x69200u + 10);
    // A GSD file without modules: the 7 header bytes (station status 0x88, watchdog
    // 30 and 10, minimum station delay 11, ident 0x1234, 0) and the saved user
    // parameters, an empty configuration; slave 5 has no output bytes, slave 6 one.
    EXPECT_EQ(bank.bytes(4608, 22), (Bytes{7, 0x88, 30, 10, 11, 0x12, 0x34, 0, 0, 0, 8, 0x88, 30, 10, 11, 0x12, 0x34,
                                           0, 7, 0, 1, 0}));
}

TEST(Golden_Fields, OffsetMapOfModel4) {
    const Image map("model4_offset_map", "bank2.bin");
    ASSERT_EQ(map.size(), 2048u);
    // Two halves of 1024 bytes, inputs then outputs, with a pair of slave and byte number per
    // offset. Input offset 3 lands at 2 * 3 = 6, output offset 5 at 1024 + 2 * 5 = 1034. Checking
    // every byte also proves that unused pairs stay 0xFF.
    for (size_t i = 0; i < 2048; ++i) {
        uint32_t expected = 0xFF;
        if (i == 6) expected = 7;  // slave 7, input byte 1 at offset 3
        if (i == 7) expected = 1;
        if (i == 1024) expected = 12;  // slave 12, output byte 2 at offset 0
        if (i == 1025) expected = 2;
        if (i == 1034) expected = 12;  // slave 12, output byte 0 at offset 5
        if (i == 1035) expected = 0;
        ASSERT_EQ(map.u8(i), expected) << "byte " << i;
    }
    const Image bank("model4_offset_map", "bank.bin");
    EXPECT_EQ(bank.u16(54), 44818u);
    EXPECT_EQ(bank.u8(59), 128u);
    EXPECT_EQ(bank.u32(360), 20u);
    EXPECT_EQ(bank.u32(364), 30u);
}

TEST(Golden_Fields, ProfinetRecordAndTheMK64Build) {
    const Image bank("model6_profinet_mk64", "bank.bin");
    EXPECT_EQ(bank.u32(0), 0u);
    EXPECT_EQ(bank.u32(4), 125000u);
    EXPECT_EQ(bank.u32(8), 1200u);
    EXPECT_EQ(bank.bytes(48, 4), (Bytes{192, 168, 2, 1}));
    EXPECT_EQ(bank.u16(54), 10001u);
    EXPECT_EQ(bank.bytes(58, 2), (Bytes{3, 192}));
    EXPECT_EQ(bank.u32(60), 115200u);
    EXPECT_EQ(bank.u32(80), 0x200u);
    EXPECT_EQ(bank.u32(376), 3u);
    EXPECT_EQ(bank.bytes(976, 6), (Bytes{'p', 'l', 'c', '-', 'a', 0}));
    EXPECT_EQ(bank.u32(472), 0u);  // no CANopen fields in this record
    EXPECT_EQ(bank.u32(2044), bank.sum(0, 2044));
    EXPECT_EQ(bank.u32(Entry(4) + 8), 0x69200u);

    // This record has its own layout, so offsets do not carry over from bank.bin: 125000 sits at 0
    // instead of 4, and the name at 1012 instead of 976.
    const Image record("model6_profinet_mk64", "bank1_MK64.bin");
    ASSERT_EQ(record.size(), 2048u);
    EXPECT_EQ(record.u32(0), 125000u);
    EXPECT_EQ(record.u32(12), 9600u);
    EXPECT_EQ(record.bytes(40, 12), (Bytes{192, 168, 2, 50, 255, 255, 255, 0, 192, 168, 2, 1}));
    EXPECT_EQ(record.u16(52), 10000u);
    EXPECT_EQ(record.u16(54), 10001u);
    EXPECT_EQ(record.u16(56), 10001u);
    EXPECT_EQ(record.u8(129), 3u);
    EXPECT_EQ(record.u32(384), 3u);
    EXPECT_EQ(record.u32(412), 115200u);
    EXPECT_EQ(record.u8(427), 2u);
    EXPECT_EQ(record.bytes(1012, 6), (Bytes{'p', 'l', 'c', '-', 'a', 0}));
    EXPECT_EQ(record.u32(1588), 0x200u);
    EXPECT_EQ(record.u32(1596), 0x80000u);
    EXPECT_EQ(record.u32(2044), record.sum(0, 2044));

    const Image image("model6_profinet_mk64", "bank2_MK64.bin");
    ASSERT_EQ(image.size(), 2560u + 11u);
    // The station table opens this image, so entries are at 20 * address without the 2048 that
    // Entry() adds.
    EXPECT_EQ(image.u8(20 * 3), 1u);
    // Slave data follows the table: 0x80000, the address in the record at 1596, plus 2560 (0xA00)
    // gives 0x80A00.
    EXPECT_EQ(image.u32(20 * 4 + 8), 0x80A00u);
}

TEST(Golden_Fields, BacnetRecordOfModel7) {
    const Image bank("model7_bacnet_ip", "bank.bin");
    // No slave data follows the table here.
    ASSERT_EQ(bank.size(), 2048u + 2560u);
    EXPECT_EQ(bank.u32(0), 125000u);
    EXPECT_EQ(bank.u32(12), 9600u);
    EXPECT_EQ(bank.bytes(40, 12), (Bytes{192, 168, 2, 50, 255, 255, 255, 0, 192, 168, 2, 1}));
    EXPECT_EQ(bank.u16(52), 10000u);
    // Read as 16 bits, so byte 59 must be zero; other layouts in these tests keep the model code
    // in that byte.
    EXPECT_EQ(bank.u16(58), 192u);
    EXPECT_EQ(bank.u32(60), 9600u);
    EXPECT_EQ(bank.u16(104), 47809u);
    EXPECT_EQ(bank.u32(168), 77u);
    // 30 characters in a 16-byte field: 15 and a zero.
    EXPECT_EQ(bank.bytes(588, 16),
              (Bytes{'a', '-', 'v', 'e', 'r', 'y', '-', 'l', 'o', 'n', 'g', '-', 'b', 'a', 'c', 0}));
    EXPECT_EQ(bank.u32(604), 1u);
    EXPECT_EQ(bank.u32(608), 0x4F700u);
    EXPECT_EQ(bank.u8(620), 1u);
    EXPECT_EQ(bank.u32(624), 500000u);
    EXPECT_EQ(bank.u32(628), 0x100u);
    EXPECT_EQ(bank.u32(2044), bank.sum(0, 2044));
}

TEST(Golden_Fields, MK64RecordsOfModels14And15) {
    const Image mqtt("model15_mk64_record", "bank.bin");
    ASSERT_EQ(mqtt.size(), 2048u);
    EXPECT_EQ(mqtt.bytes(40, 12), (Bytes{10, 1, 2, 3, 255, 255, 255, 0, 255, 255, 255, 255}));
    EXPECT_EQ(mqtt.u16(52), 10000u);
    EXPECT_EQ(mqtt.u8(129), 2u);
    EXPECT_EQ(mqtt.u32(412), 187500u);
    EXPECT_EQ(mqtt.u8(427), 2u);
    EXPECT_EQ(mqtt.bytes(1420, 4), (Bytes{8, 8, 8, 8}));  // DNS disabled
    EXPECT_EQ(mqtt.u32(1424), 0x88000u);
    EXPECT_EQ(mqtt.u32(1596), 0x80000u);
    EXPECT_EQ(mqtt.u32(2044), mqtt.sum(0, 2044));
    const Image mqtt_net("model15_mk64_record", "bank1.bin");
    ASSERT_EQ(mqtt_net.size(), 2560u + 12u);
    EXPECT_EQ(mqtt_net.u32(20 * 9 + 8), 0x80A00u);

    const Image iec("model14_ntp", "bank.bin");
    ASSERT_EQ(iec.size(), 2048u);
    EXPECT_EQ(iec.bytes(40, 12), (Bytes{192, 168, 2, 205, 255, 255, 255, 0, 192, 168, 2, 1}));
    EXPECT_EQ(iec.u32(60), 0x88000u);
    EXPECT_EQ(iec.u32(64), 1000u);
    EXPECT_EQ(iec.bytes(1396, 16),
              (Bytes{'S', 'e', 'r', 'v', 'e', 'r', 'N', 'a', 'm', 'e', 'O', 'f', 'T', 'w', 'e', 0}));
    EXPECT_EQ(iec.bytes(1420, 4), (Bytes{0, 0, 0, 0}));
    // 0x88400 is 0x88000 plus the 1024 bytes of the NTP name block, so the tables header comes
    // straight after the name that the field at 60 points to.
    EXPECT_EQ(iec.u32(1512), 0x88400u);
    EXPECT_EQ(iec.u32(1596), 0x80000u);
    const Image iec_net("model14_ntp", "bank1.bin");
    ASSERT_EQ(iec_net.size(), 2560u);
    EXPECT_EQ(iec_net.u8(20), 1u);
}

TEST(Golden_Fields, CanRecordAndFrameTable) {
    const Image bank("model11_can_frames", "bank.bin");
    ASSERT_EQ(bank.size(), 2048u + 2560u + 12u);
    EXPECT_EQ(bank.u32(0), 1000000u);
    EXPECT_EQ(bank.u32(4), 1000000u);
    EXPECT_EQ(bank.u32(36), 4u);  // the frames written; the two unusable ones are not counted
    EXPECT_EQ(bank.bytes(40, 12), (Bytes{192, 168, 2, 50, 255, 255, 255, 0, 255, 255, 255, 255}));
    EXPECT_EQ(bank.u16(54), 2007u);
    EXPECT_EQ(bank.bytes(58, 2), (Bytes{1, 8}));
    EXPECT_EQ(bank.u32(60), 12000000u);
    EXPECT_EQ(bank.u32(64), 2u);
    EXPECT_EQ(bank.u32(2044), bank.sum(0, 2044));
    // Neither the broadcast flag nor a reset time-out for the CAN models.
    EXPECT_EQ(bank.bytes(Entry(5), 4), (Bytes{4, 0, 0, 0}));

    const Image table("model11_can_frames", "bank_can.bin");
    // Room for 1024 frames of 32 bytes, at full size however few are used.
    ASSERT_EQ(table.size(), 32768u);
    EXPECT_EQ(table.bytes(0, 32), (Bytes{0x23, 0x01, 0,    0,    0,    0,    0,    0, 0xF4, 0x01, 0, 0, 5, 0, 2, 0, 2,
                                         0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0,    0,    0, 0, 0, 0, 0}));
    // The second frame has the same 0x123 as the first but with bit 31 set, so the two stay
    // distinct.
    EXPECT_EQ(table.bytes(32, 4), (Bytes{0x23, 0x01, 0x00, 0x80}));
    EXPECT_EQ(table.bytes(64, 17), (Bytes{0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 1, 1, 0, 0}));
    // The fourth frame holds 1000 (0x3E8) at offset 4, while the first holds 500 (0x1F4) at offset
    // 8.
    EXPECT_EQ(table.bytes(96, 8), (Bytes{0x01, 0x02, 0, 0, 0xE8, 0x03, 0, 0}));
    // Four frames of 32 bytes end at 128, matching the count of 4 in the record. A sum of zero
    // means every later byte is zero, as unsigned bytes cannot cancel out.
    EXPECT_EQ(table.sum(128, 32768), 0u);
}

TEST(Golden_Fields, WithoutPargenNoStationIsTheMaster) {
    for (const char* name : {"model0_without_pargen"}) {
        const Image bank(name, "bank.bin");
        ASSERT_EQ(bank.size(), 2048u + 2560u);
        // Covers the station table too, so no entry carries the 1 that marks a master. The stored
        // checksum is also zero, which agrees with a record of zeros.
        EXPECT_EQ(bank.sum(0, bank.size()), 0u);
    }
    const Image other("unknown_model_like_model0", "bank.bin");
    EXPECT_EQ(other.u8(59), 32u);
    EXPECT_EQ(other.u32(8), 115200u);
}

}  // namespace
