/*
 * Builds device records byte by byte, low byte first, whatever the host's byte order. The wider
 * writers go through put_u8, whose bounds check throws past the end. An Init function clears a
 * record and sets defaults; Copy_Record comes last, since a later write would leave the stored sum
 * stale.
 */
#include "compiler/device_record.h"

#include <algorithm>

#include "compiler/image_bytes.h"

void Device_Record::put_u8(size_t offset, uint32_t value) { bytes_.at(offset) = static_cast<uint8_t>(value); }

void Device_Record::put_u16(size_t offset, uint32_t value) {
    put_u8(offset, value & 0xFF);
    put_u8(offset + 1, (value >> 8) & 0xFF);
}

void Device_Record::put_u32(size_t offset, uint32_t value) {
    // 125000 is 0x0001E848, so it is stored as 48 E8 01 00.
    for (size_t i = 0; i < 4; ++i) put_u8(offset + i, (value >> (8 * i)) & 0xFF);
}

void Device_Record::put_ip(size_t offset, const Ip4& address) {
    for (size_t i = 0; i < 4; ++i) put_u8(offset + i, address[i]);
}

void Device_Record::fill(size_t offset, size_t count, uint8_t value) {
    for (size_t i = 0; i < count; ++i) put_u8(offset + i, value);
}

void Device_Record::put_text(size_t offset, size_t field_size, std::string_view utf8) {
    const std::string text = Low_Byte_Text(utf8);
    // Zero needs its own case because field_size - 1 would wrap to a huge count; a 16-byte field
    // keeps 15 bytes.
    const size_t kept = field_size == 0 ? 0 : std::min(text.size(), field_size - 1);
    // No terminator is written, so the field must still be zeroed: a shorter text over a longer
    // one keeps the old tail.
    for (size_t i = 0; i < kept; ++i) put_u8(offset + i, static_cast<uint8_t>(text[i]));
}

uint32_t Device_Record::get_u32(size_t offset) const {
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i) value |= uint32_t{bytes_.at(offset + i)} << (8 * i);
    return value;
}

uint32_t Device_Record::checksum() const {
    uint32_t sum = 0;
    // Stops before the stored sum, so sealing twice gives the same result; 2044 bytes of 255 make
    // 521220, far below overflow.
    for (size_t i = 0; i < Checksum_Offset; ++i) sum += bytes_[i];
    return sum;
}

void Init_PROFINET_Record(Device_Record& record) {
    record.clear();
    record.put_u32(general_layout::Second_Side_Baud, 125000);
    record.put_u32(general_layout::Reserved_4, 125000);
    record.put_u32(general_layout::Serial_Baud, 9600);
}

void Init_BACnet_Record(Device_Record& record) {
    using namespace bacnet_layout;
    record.clear();
    record.put_u32(Fixed_125000, 125000);
    record.put_u32(MSTP_Baud, 9600);
    record.put_ip(IP_Address, {192, 168, 2, 205});
    record.put_ip(Subnet_Mask, {255, 255, 255, 0});
    record.put_ip(Gateway, {192, 168, 2, 1});
    record.put_u16(Fixed_10000, 10000);
    record.put_u16(Data_Port, 10001);
    record.put_u16(Second_Data_Port, 10001);
    record.put_u32(Fixed_9600, 9600);
    record.put_u32(PROFIBUS_Baud, 9600);
}

void Init_MK64_Record(Device_Record& record) {
    using namespace mk64_layout;
    record.clear();
    record.put_u32(Fixed_125000_A, 125000);
    record.put_u32(Fixed_125000_B, 125000);
    record.put_u32(Fixed_9600, 9600);
    record.put_ip(IP_Address, {192, 168, 2, 205});
    record.put_ip(Subnet_Mask, {255, 255, 255, 0});
    record.put_ip(Gateway, {255, 255, 255, 255});
}

void Copy_Record(Device_Record& record, std::vector<uint8_t>& image) {
    record.seal();
    // Appends, so the caller clears the image first when the record must start it.
    image.insert(image.end(), record.bytes().begin(), record.bytes().end());
}
