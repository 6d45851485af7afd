/*
 * Builds the map that leads from a network offset back to the slave and the slave byte lying
 * there. The slave nodes of DefOffset.xml are matched with state.offset_slaves by position, not by
 * address, so both must be in the same order; surplus entries on either side are ignored. Without
 * the file the map stays all 0xFF.
 */
#include "compiler/offset_map.h"

#include "app/int_text.h"
#include "app/model_type.h"
#include "compiler/setting_reader.h"
#include "platform/file_io.h"

namespace {

// DeviceNet areas hold fewer offsets than the EtherNet/IP one.
int Offset_Limit(int model) { return Is_DeviceNet_Model(model) ? 455 : 500; }

void Map_Rows(const platform::XmlNode& area, int32_t byte_count, uint8_t address, int limit, size_t area_start,
              std::vector<uint8_t>& map) {
    const std::vector<platform::XmlNode> rows = area.elements();
    for (size_t j = 0; j < rows.size() && static_cast<int64_t>(j) < byte_count; ++j) {
        const std::optional<std::string> text = rows[j].attribute("Offset");
        const int32_t offset = text ? Str_To_Int_Def(*text, -1) : -1;
        // A row without an offset carries -1 and is skipped here. The limit also keeps each pair
        // inside its 1024-byte area: offset 499 writes bytes 998 and 999. If two rows name the
        // same offset, the later one wins.
        if (offset < 0 || offset >= limit) continue;
        map[area_start + 2 * static_cast<size_t>(offset)] = address;
        map[area_start + 2 * static_cast<size_t>(offset) + 1] = static_cast<uint8_t>(j);
    }
}

}  // namespace

std::vector<uint8_t> Create_Offset_Map(const Compile_State& state) {
    std::vector<uint8_t> map(Offset_Map_Size, 0xFF);
    const std::string path = state.file("DefOffset.xml");
    if (!platform::file_exists(path)) return map;
    const int limit = Offset_Limit(state.model);
    platform::XmlDocument document;
    Load_Project_File(document, path);
    const std::vector<platform::XmlNode> nodes = document.root().elements();
    for (size_t i = 0; i < nodes.size() && i < state.offset_slaves.size(); ++i) {
        const Offset_Slave& slave = state.offset_slaves[i];
        const Setting_Reader node(nodes[i], path + ", slave " + std::to_string(slave.address));
        node.require_element("ByteIN");
        node.require_element("ByteOUT");
        Map_Rows(nodes[i].child("ByteIN"), slave.num_inp, slave.address, limit, 0, map);
        Map_Rows(nodes[i].child("ByteOUT"), slave.num_out, slave.address, limit, Offset_Map_Output_Area, map);
    }
    return map;
}
