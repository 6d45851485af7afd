/*
 * Supplies the offset choices, the array limits and the duplicate check for the offset map.
 * Check_Data scans the inputs and then the outputs, each with a fresh table, so an input and an
 * output may share an offset.
 */
#include "profibus/def_offset_map.h"

#include <algorithm>
#include <map>
#include <utility>

#include "app/int_text.h"
#include "app/model_type.h"
#include "app/text_table.h"
#include "platform/file_io.h"
#include "platform/xml_document.h"

namespace {

// A hand-edited pargen.xml could ask for any size; the list stays of a size a drop-down can hold.
constexpr int32_t Max_Offset_Items = 65536;

// The first byte that takes an offset already taken, as the message names it.
std::optional<std::string> First_Clash(const std::vector<TSlave_DN>& slaves, bool inputs, int model_type) {
    // One table spans all slaves, so clashes between different slaves are found as well as those
    // within one.
    std::map<int32_t, std::pair<int, int>> taken;  // offset -> (slave ID, byte index)
    for (const auto& slave : slaves) {
        const auto& offsets = inputs ? slave.SL_ByteIN : slave.SL_ByteOUT;
        const int count = std::min<int>(inputs ? slave.ByteIN : slave.ByteOUT, static_cast<int>(offsets.size()));
        for (int i = 0; i < count; ++i) {
            // Text that is no number, such as "None", becomes -1 and takes no offset.
            const int32_t offset = Str_To_Int_Def(offsets[i], -1);
            if (offset < 0) continue;
            // try_emplace keeps the first owner: if slave 3 byte 0 and slave 5 byte 2 both use 10,
            // the message names 3, 0, 5 and 2 in that order.
            auto [at, added] = taken.try_emplace(offset, slave.ID, i);
            if (added) continue;
            const int text =
                inputs ? (Is_DeviceNet_Model(model_type) ? 139 : 140) : (Is_DeviceNet_Model(model_type) ? 141 : 142);
            return Lang_String(text) + "\n\r(" + Lang_String(143) + std::to_string(at->second.first) +
                   Lang_String(144) + std::to_string(at->second.second) + Lang_String(145) +
                   std::to_string(slave.ID) + Lang_String(146) + std::to_string(i) + ")";
        }
    }
    return std::nullopt;
}

}  // namespace

std::vector<std::string> Offset_Items(int32_t max_byte) {
    std::vector<std::string> items{"None"};
    // A limit of 3 gives "None", "0", "1", "2"; zero or less leaves only "None".
    for (int32_t i = 0; i < std::clamp(max_byte, 0, Max_Offset_Items); ++i) items.push_back(std::to_string(i));
    return items;
}

Offset_Limits Load_Offset_Limits(const std::string& pargen_file, int model_type) {
    platform::XmlDocument pargen;
    // A file that fails to load is treated like a missing one, and the error is not passed on.
    const bool loaded = platform::file_exists(pargen_file) && pargen.load_file(pargen_file).ok();
    return Read_Offset_Limits(loaded ? &pargen : nullptr, model_type);
}

std::optional<std::string> Check_Data(const std::vector<TSlave_DN>& slaves, int model_type) {
    if (auto clash = First_Clash(slaves, true, model_type)) return clash;
    return First_Clash(slaves, false, model_type);
}
