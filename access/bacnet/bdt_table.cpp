/*
 * Keeps the BACnet_BDT.xml table as text cells in a grid and moves it between the grid and the XML
 * file. Loading fills a grid that has been reset first, the check stops at its first bad row, and
 * saving writes the cell texts as they are. Data rows start at grid row 1, so the loops skip row
 * 0.
 */
#include "access/bacnet/bdt_table.h"

#include <cstdint>
#include <string>
#include <vector>

#include "access/bacnet/grid_xml.h"
#include "app/conversions.h"
#include "app/int_text.h"
#include "app/text_table.h"
#include "app/trim.h"

using namespace bdt;
using platform::GridCells;
using platform::Status;

namespace {

constexpr int Text_Error_Row = 1325;
constexpr int Text_Bad_IP_Address = 1326;
constexpr int Text_Bad_SubNet_Mask = 1327;
constexpr int Text_Bad_Port = 1328;

const Cell_Attribute BDT_Attributes[] = {
    {"Enable", Col_Enable}, {"IP_Address", Col_IP_Address}, {"SubNet_Mask", Col_SubNet_Mask},
    {"Port", Col_Port},     {"Mnemonic", Col_Mnemonic},
};

Status row_error(int row, int reason) {
    return Status::failure(Lang_String(Text_Error_Row) + std::to_string(row) + Lang_String(reason));
}

}  // namespace

void Reset_BDT_Rows(GridCells& grid) {
    GridCells::Batch batch(grid);
    Reset_Grid_Rows(grid);
    // Must come after the reset, which empties the Enable cells too.
    for (int r = 1; r < grid.row_count(); ++r) grid.set_cell(Col_Enable, r, "Y");
}

int Load_BDT_Rows(const platform::XmlDocument& doc, GridCells& grid) {
    return Read_Grid_Rows(doc.root(), grid, BDT_Attributes);
}

bool BDT_Row_Enabled(std::string_view enable) { return Upper_Case(enable) == "Y"; }

// Neither column has to be clean for a row to be skipped: "y" enables a row, but " Y" does not,
// since Enable is compared untrimmed.
bool BDT_Row_Is_Checked(std::string_view enable, std::string_view ip_address) {
    return !Is_Blank(ip_address) && BDT_Row_Enabled(enable);
}

std::optional<uint32_t> BDT_Address_Of(std::string_view text) {
    uint8_t a = 0, b = 0, c = 0, d = 0;
    // Decode_IP_Address returns true when the text does not decode.
    if (Decode_IP_Address(text, a, b, c, d)) return std::nullopt;
    return (uint32_t{a} << 24) | (uint32_t{b} << 16) | (uint32_t{c} << 8) | d;
}

Status Check_BDT_Rows(const GridCells& grid) {
    for (int r = 1; r < grid.row_count(); ++r) {
        if (!BDT_Row_Is_Checked(grid.cell(Col_Enable, r), grid.cell(Col_IP_Address, r))) continue;
        if (!BDT_Address_Of(grid.cell(Col_IP_Address, r))) return row_error(r, Text_Bad_IP_Address);
        if (!BDT_Address_Of(grid.cell(Col_SubNet_Mask, r))) return row_error(r, Text_Bad_SubNet_Mask);
        // A port that is no number becomes -1 and so fails the same range test; port 0 passes.
        const int32_t port = BACnet_Number(grid.cell(Col_Port, r)).value_or(-1);
        if (port < 0 || port > 65535) return row_error(r, Text_Bad_Port);
    }
    return {};
}

void Write_BDT_File(const GridCells& grid, platform::XmlDocument& doc) {
    doc.clear();
    platform::XmlNode root = doc.add_root("BACnet_BDT");
    doc.add_comment("SW_VERSION = 1.201");
    std::vector<int> rows;
    // Blank rows are skipped rather than ending the table, and disabled rows with an address are
    // saved as well.
    for (int r = 1; r < grid.row_count(); ++r)
        if (!Is_Blank(grid.cell(Col_IP_Address, r))) rows.push_back(r);
    Write_Grid_Rows(root, grid, rows, BDT_Attributes);
}
