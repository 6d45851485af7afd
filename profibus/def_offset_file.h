#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/result.h"
#include "platform/xml_document.h"

// DefOffset.xml, the byte-offset map of models 4, 5 and 10: for each slave of
// the saved slave list, by position only, the offset of each of its input and
// output bytes in the other side's array ("None" or a decimal number) and a
// free description. The slaves themselves come from Net_Profi.xml.

struct TSlave_DN {
    uint8_t ID = 0;
    uint16_t ByteIN = 0;
    uint16_t ByteOUT = 0;
    std::vector<std::string> SL_ByteIN;    // one offset text per input byte
    std::vector<std::string> SL_ByteIN_M;  // one description per input byte
    std::vector<std::string> SL_ByteOUT;
    std::vector<std::string> SL_ByteOUT_M;
    std::string Model_N;  // the GSD model name that the slave grid shows
};

// A PROFIBUS slave has at most this many input and as many output bytes; a
// count read beyond it (or below 0) is taken at the bound.
constexpr int32_t Max_Slave_Bytes = 244;

// The slaves of a loaded Net_Profi.xml, every byte at "None" with an empty
// description. A value that is missing or no number counts as 0.
std::vector<TSlave_DN> Load_Slave_DN(const platform::XmlDocument& net_profi);

// Overlays the offsets and descriptions of a loaded DefOffset.xml, slave by
// position, byte by position; slaves and rows beyond the list are ignored.
void Load_Offset_Slave_DN(const platform::XmlDocument& def_offset, std::vector<TSlave_DN>& slaves);

void Save_Offset_Slave_DN(const std::vector<TSlave_DN>& slaves, platform::XmlDocument& doc);

// The size of the other side's array for the input and the output bytes, from
// a loaded pargen.xml (null: the project has none).
struct Offset_Limits {
    int32_t Max_Byte_IN = 500;
    int32_t Max_Byte_OUT = 500;
};
Offset_Limits Read_Offset_Limits(const platform::XmlDocument* pargen, int model_type);

// The files on disk: a missing Net_Profi.xml gives no slaves, a missing
// DefOffset.xml leaves every byte at "None".
platform::Result<std::vector<TSlave_DN>> Load_Offset_Map(const std::string& net_profi_file,
                                                         const std::string& def_offset_file);
platform::Status Save_Offset_Map(const std::string& def_offset_file, const std::vector<TSlave_DN>& slaves);
