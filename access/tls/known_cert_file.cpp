/*
 * Moves the list of known certificates between a grid and an XML document, one row element per
 * grid row. Loading expects a grid that has been sized and reset, and reports how many entries did
 * not fit. Writing rebuilds the whole document from the grid and ends at the first row without a
 * certificate.
 */
#include "access/tls/known_cert_file.h"

#include <string>

#include "app/trim.h"

using platform::GridCells;
using platform::XmlNode;
using namespace known_cert;

namespace known_cert {

const std::array<int, Col_Count> Header_Texts = {1514, 1515, 1516, 1517};
const std::array<int, Col_Count - 1> Hint_Texts = {1518, 1519, 1520};

}  // namespace known_cert

void Setup_Known_Cert_Columns(GridCells& grid) {
    grid.set_size(Col_Count, Row_Count);
    grid.set_editor(Col_Enable, platform::GridEditor::CheckBox);
}

// The check box is set after the row is cleared, so the clearing cannot undo it; an empty row
// therefore starts as enabled.
void Reset_Known_Cert_Rows(GridCells& grid) {
    GridCells::Batch batch(grid);
    for (int r = 1; r < grid.row_count(); ++r) {
        grid.set_cell(Col_N, r, std::to_string(r));
        grid.clear_row(r, Col_Enable);
        grid.set_check_state(Col_Enable, r, true);
    }
}

// Compares the text as stored, without the trimming and case folding of MQTT_Flag_Set.
bool Known_Cert_Enabled(const platform::XmlNode& entry) {
    return entry.attribute("Enable") == platform::Check_Set_Text;
}

// Writes only the rows that have an entry; rows after the last one keep what they held, hence the
// reset beforehand.
int Load_Known_Cert(const platform::XmlDocument& doc, GridCells& grid) {
    GridCells::Batch batch(grid);
    const std::vector<XmlNode> entries = doc.root().elements();
    size_t k = 0;
    for (; k < entries.size() && grid.is_data_row(static_cast<int>(k) + 1); ++k) {
        const XmlNode& entry = entries[k];
        const int row = static_cast<int>(k) + 1;
        grid.set_check_state(Col_Enable, row, Known_Cert_Enabled(entry));
        grid.set_cell(Col_Certificate, row, entry.attribute_or("Certificate", ""));
        grid.set_cell(Col_Mnemonic, row, entry.attribute_or("Mnemonic", ""));
    }
    return static_cast<int>(entries.size() - k);
}

void Write_Known_Cert(const GridCells& grid, platform::XmlDocument& doc) {
    doc.clear();
    XmlNode root = doc.add_root("TLS_Server_Known_Cert");
    doc.add_comment("SW_VERSION = 1.103");
    for (int r = 1; r < grid.row_count(); ++r) {
        // With certificates in rows 1, 2 and 4, only rows 1 and 2 are written.
        if (Is_Blank(grid.cell(Col_Certificate, r))) break;
        XmlNode row = root.add_child("row");
        // A row whose cell has no check box is written as cleared.
        const bool enabled = grid.has_check_box(Col_Enable, r) && grid.check_state(Col_Enable, r);
        row.set_attribute("Enable", enabled ? platform::Check_Set_Text : platform::Check_Cleared_Text);
        row.set_attribute("Certificate", grid.cell(Col_Certificate, r));
        row.set_attribute("Mnemonic", grid.cell(Col_Mnemonic, r));
    }
}
