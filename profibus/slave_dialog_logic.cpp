/*
 * Applies the slave dialog's edits to a TGSD_File and turns grid texts into bytes and back.
 * Selected_Modules is the shared state: slot i belongs to grid row i + 1, and inserts compare the
 * bytes already used plus the new module's with the file's limits. Byte grids are written and read
 * by one rule, 16 bytes per row after a header row and a label column. Refusals come back as text
 * numbers. Rebuild_Selection appends, so it needs an empty selection to restore the stored one.
 */
#include "profibus/slave_dialog_logic.h"

#include <algorithm>
#include <cstdio>

#include "app/int_text.h"
#include "app/text_table.h"
#include "app/trim.h"

namespace {

constexpr int Bytes_Per_Row = 16;

std::string Hex_At_Least_Two(int value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02X", static_cast<unsigned>(value));
    return buffer;
}

// The limits of one insert, in the order the user is told about them. The
// parameter byte check runs even after an earlier refusal, so one insert can
// give two messages.
std::vector<int> Insert_Refusals(const TGSD_File& gsd, const TModule& module) {
    std::vector<int> messages;
    const int in = module.Byte_In();
    const int out = module.Byte_Out();
    // A negative limit means none is set. The sums include the new module, so 30 bytes used plus 4
    // against a limit of 32 gives 328, while exactly 32 passes. Only the first of the three length
    // limits exceeded is reported.
    if (gsd.Max_Input_Len >= 0 && in + gsd.Byte_In_Used() > gsd.Max_Input_Len) {
        messages.push_back(328);
    } else if (gsd.Max_Output_Len >= 0 && out + gsd.Byte_Out_Used() > gsd.Max_Output_Len) {
        messages.push_back(329);
    } else if (gsd.Max_Data_Len >= 0 && in + gsd.Byte_In_Used() + gsd.Byte_Out_Used() + out > gsd.Max_Data_Len) {
        messages.push_back(330);
    }
    const int prm = module.Ext_Module_Prm_Data_Len;
    if (prm > 0 && prm + gsd.GetNumBytesModulePrmUsed() > gsd.User_Prm_Data_Limit()) messages.push_back(1146);
    return messages;
}

int Module_Count(const TGSD_File& gsd) { return static_cast<int>(gsd.Selected_Modules.size()); }

}  // namespace

// ---- Byte texts -------------------------------------------------------------

std::optional<uint8_t> Parse_Hex_Byte_Cell(std::string_view text) {
    text = Trim(text);
    if (text.empty()) return std::nullopt;
    int value = 0;
    for (char c : text) {
        const int digit = Hex_Digit(c);
        if (digit < 0) return std::nullopt;
        value = value * 16 + digit;
        // Checked after each digit, so a long text cannot overflow value: "100" goes 1, 16, 256
        // and is refused, while "007" stays 7.
        if (value > 255) return std::nullopt;
    }
    return static_cast<uint8_t>(value);
}

std::string Hex2(uint8_t value) { return Hex_At_Least_Two(value); }

std::string Hex_Byte_List(const uint8_t* bytes, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) {
        if (i > 0) out += ", ";
        out += "0x" + Hex2(bytes[i]);
    }
    return out;
}

void Set_Byte_Grid_Header(platform::GridCells& grid) {
    if (grid.col_count() < Byte_Grid_Columns) grid.set_col_count(Byte_Grid_Columns);
    if (grid.row_count() < 1) grid.set_row_count(1);
    grid.set_header(0, "");
    for (int c = 0; c < Bytes_Per_Row; ++c) grid.set_header(c + 1, Hex2(static_cast<uint8_t>(c)));
}

void Size_Byte_Grid(platform::GridCells& grid, int count) {
    count = std::max(count, 0);
    // Rounds up to full rows: 17 bytes give 2 data rows, 16 give 1, and 0 still gives 1. The
    // header row is added in set_size.
    const int data_rows = std::max(1, (count + Bytes_Per_Row - 1) / Bytes_Per_Row);
    platform::GridCells::Batch batch(grid);
    grid.set_size(Byte_Grid_Columns, data_rows + 1);
    Set_Byte_Grid_Header(grid);
    for (int row = 1; row <= data_rows; ++row) grid.set_cell(0, row, Hex_At_Least_Two((row - 1) * Bytes_Per_Row));
}

void Layout_Byte_Grid(platform::GridCells& grid, int count) {
    platform::GridCells::Batch batch(grid);
    Size_Byte_Grid(grid, count);
    for (int row = 1; row < grid.row_count(); ++row) grid.clear_row(row, 1);
}

// Batches nest here, as Layout_Byte_Grid and Size_Byte_Grid open their own on the same grid. Byte
// 20 lands in column 5 of row 2.
void Fill_Byte_Grid(platform::GridCells& grid, const uint8_t* bytes, int count) {
    platform::GridCells::Batch batch(grid);
    Layout_Byte_Grid(grid, count);
    for (int j = 0; j < count; ++j) grid.set_cell(j % Bytes_Per_Row + 1, j / Bytes_Per_Row + 1, Hex2(bytes[j]));
}

std::optional<Grid_Cell> Byte_Cell(const platform::GridCells& grid, int byte_index) {
    // Needed before the division: -1 would give column 0 of row 1, the label column, which the
    // checks below do not catch.
    if (byte_index < 0) return std::nullopt;
    Grid_Cell cell{byte_index % Bytes_Per_Row + 1, byte_index / Bytes_Per_Row + 1};
    if (!grid.is_data_row(cell.row) || cell.col >= grid.col_count()) return std::nullopt;
    return cell;
}

// ---- Hand-typed modules and user parameter bytes ---------------------------

bool Check_Conf_Module(const uint8_t* bytes, int count) {
    if (count < 1) return false;
    const uint8_t first = bytes[0];
    if ((first & 0x30) != 0) return count == 1;  // compact format: the identifier is one byte
    // Indexed by the top two bits: 0 has no length byte, 1 (input) and 2 (output) have one, 3 has
    // one for each direction. The low four bits count the maker's bytes that follow.
    static constexpr int Length_Bytes[4] = {0, 1, 1, 2};
    const int length_bytes = Length_Bytes[first >> 6];
    const int maker_bytes = first & 0x0F;
    // 0xC2 asks for 1 + 2 + 2 = 5 bytes and 0x41 for 1 + 1 + 1 = 3; fewer or more are refused.
    return count == 1 + length_bytes + maker_bytes;
}

Manual_Module_Reading Read_Manual_Module(const platform::GridCells& grid) {
    Manual_Module_Reading reading;
    bool found_empty = false;
    for (int row = 1; row <= 2 && !found_empty; ++row) {
        for (int col = 1; col <= Bytes_Per_Row; ++col) {
            const std::string& text = grid.cell(col, row);
            // Tested before parsing, since Parse_Hex_Byte_Cell refuses a blank too and would turn
            // the normal end of input into error 365. Cells after the first blank are not looked
            // at.
            if (Is_Blank(text)) {
                found_empty = true;
                break;
            }
            std::optional<uint8_t> byte = Parse_Hex_Byte_Cell(text);
            if (!byte) {
                reading.bytes.clear();
                reading.error_text = 365;
                return reading;
            }
            reading.bytes.push_back(*byte);
        }
    }
    // Two cases end here: the first cell is blank, or all 32 cells are filled and no blank marks
    // the end.
    if (!found_empty || reading.bytes.empty()) {
        reading.bytes.clear();
        reading.error_text = 365;
        return reading;
    }
    // An accepted identifier has at most 18 bytes, so it always fits the record.
    if (!Check_Conf_Module(reading.bytes.data(), static_cast<int>(reading.bytes.size())) ||
        reading.bytes.size() > static_cast<size_t>(Conf_Mod_Bytes)) {
        reading.bytes.clear();
        reading.error_text = 366;
    }
    return reading;
}

User_Prm_Count Read_User_Prm_Count(std::string_view text) {
    User_Prm_Count result;
    std::optional<int64_t> value = Parse_Decimal(text);
    // Unreadable or negative text stands for 0 and replaced_text stays unset; only a count that is
    // too large is cut and given a new text.
    if (!value || *value < 0) return result;
    if (*value > Max_Usr_PRM_Manually) {
        result.count = Max_Usr_PRM_Manually;
        result.replaced_text = std::to_string(Max_Usr_PRM_Manually);
        return result;
    }
    result.count = static_cast<int>(*value);
    return result;
}

User_Prm_Reading Read_User_Prm_Bytes(const platform::GridCells& grid, int count) {
    User_Prm_Reading reading;
    for (int j = 0; j < count; ++j) {
        // A blank cell is an error here, unlike in Read_Manual_Module, because count already fixes
        // how many bytes are expected. A count of 0 gives no bytes and no error.
        std::optional<uint8_t> byte = Parse_Hex_Byte_Cell(grid.cell(j % Bytes_Per_Row + 1, j / Bytes_Per_Row + 1));
        if (!byte) {
            reading.bytes.clear();
            reading.error_text = 358;
            return reading;
        }
        reading.bytes.push_back(*byte);
    }
    return reading;
}

TModule Make_Manual_Module(std::string name, const uint8_t* config, int count) {
    TModule module;
    // Marks the module as hand-typed. Change_Manual_Module does not touch the reference, so a
    // later edit keeps the mark.
    module.Module_Reference = Manual_Module_Reference;
    Change_Manual_Module(module, std::move(name), config, count);
    return module;
}

void Change_Manual_Module(TModule& module, std::string name, const uint8_t* config, int count) {
    count = std::clamp(count, 0, Conf_Mod_Bytes);
    module.Mod_Name = std::move(name);
    module.Len_Config = count;
    // Bytes past count keep what an earlier, longer configuration left, so Len_Config tells how
    // much of Config is valid.
    std::copy(config, config + count, module.Config.begin());
    module.Ext_Module_Prm_Data_Len = 0;
    module.List_TExt_User_Prm_Data_Ref.clear();
}

// ---- Module selection -------------------------------------------------------

void Rebuild_Selection(TGSD_File& gsd, const std::vector<TModulo>& stored_modules,
                       const std::vector<TModulo_Prm_Data>& stored_prm, const std::vector<uint8_t>& stored_prm_modify) {
    // i counts stored modules, not slots, and keeps each module paired with its own stored_prm
    // entry: if stored module 1 is dropped, module 2 lands in slot 1 but still reads
    // stored_prm[2]. The insert limits are not checked here.
    for (size_t i = 0; i < stored_modules.size(); ++i) {
        const TModulo& stored = stored_modules[i];
        if (Is_Manual_Module(stored.Riferimanto)) {
            TModule module = Make_Manual_Module(stored.Desc_Mod, stored.Data_Conf_Mod.data(), stored.Len_Conf_Mod);
            module.Module_Reference = stored.Riferimanto;
            gsd.Selected_Modules.push_back(std::move(module));
            continue;
        }
        std::optional<TModule> copy = gsd.Copy_Module(gsd.Get_Index_from_RefNum(stored.Riferimanto));
        if (!copy) continue;  // the file no longer has this module
        // A parameter list shorter than the selection counts as a mismatch for the rest.
        if (i < stored_prm.size() && stored_prm[i].Len_User_Prm_Data == copy->Ext_Module_Prm_Data_Len) {
            const int len = std::clamp(copy->Ext_Module_Prm_Data_Len, 0, User_Prm_Bytes);
            std::copy_n(stored_prm[i].User_Prm_Data.begin(), len, copy->Ext_User_Prm_Data_Modify.begin());
        }
        gsd.Selected_Modules.push_back(std::move(*copy));
    }
    const size_t count = std::min(stored_prm_modify.size(), gsd.Arr_Ext_Prm_Data_Modify.size());
    std::copy_n(stored_prm_modify.begin(), count, gsd.Arr_Ext_Prm_Data_Modify.begin());
}

void Set_Manual_User_Prm(TGSD_File& gsd, bool use, int32_t count, const Prm_Bytes& bytes) {
    gsd.Use_Usr_PRM_Manually = use;
    gsd.Len_Usr_PRM_Manually = std::clamp(count, 0, Max_Usr_PRM_Manually);
    gsd.Data_Usr_PRM_Manually = bytes;
}

std::vector<int> Insert_Module(TGSD_File& gsd, int index) {
    if (index < 0 || index >= static_cast<int>(gsd.Modules_List.size())) return {};
    if (Module_Count(gsd) >= gsd.Max_Module) return {327};
    std::vector<int> messages = Insert_Refusals(gsd, gsd.Modules_List[index]);
    if (messages.empty()) gsd.Selected_Modules.push_back(*gsd.Copy_Module(index));
    return messages;
}

std::vector<int> Insert_All_Modules(TGSD_File& gsd) {
    // Emptied first so that the used bytes count from zero. A later refusal ends the run but keeps
    // what was inserted: with Max_Module 3 and 5 available modules that fit, three go in and 327
    // comes back. Modules after a refused one are not tried.
    Remove_All_Modules(gsd);
    for (int i = 0; i < static_cast<int>(gsd.Modules_List.size()); ++i) {
        if (Module_Count(gsd) >= gsd.Max_Module) return {327};
        std::vector<int> messages = Insert_Refusals(gsd, gsd.Modules_List[i]);
        if (!messages.empty()) return messages;
        gsd.Selected_Modules.push_back(*gsd.Copy_Module(i));
    }
    return {};
}

bool Remove_Module(TGSD_File& gsd, int index) {
    if (index < 0 || index >= Module_Count(gsd)) return false;
    gsd.Selected_Modules.erase(gsd.Selected_Modules.begin() + index);
    return true;
}

void Remove_All_Modules(TGSD_File& gsd) { gsd.Selected_Modules.clear(); }

std::optional<int> Move_Module_Up(TGSD_File& gsd, int row) {
    if (row < 2 || row > Module_Count(gsd)) return std::nullopt;
    // Grid rows count from 1 and slots from 0: row 3 moves slot 2 to slot 1, and row 2 becomes
    // current.
    gsd.Move_Module(row - 1, row - 2);
    return row - 1;
}

std::optional<int> Move_Module_Down(TGSD_File& gsd, int row) {
    if (row < 1 || row >= Module_Count(gsd)) return std::nullopt;
    gsd.Move_Module(row - 1, row);
    return row + 1;
}

std::optional<int> Move_Module_To(TGSD_File& gsd, int row, int new_row) {
    if (row < 1 || row > Module_Count(gsd) || new_row < 1 || new_row > Module_Count(gsd) || new_row == row)
        return std::nullopt;
    gsd.Move_Module(row - 1, new_row - 1);
    return new_row;
}

// ---- Texts of the grids and the summary -------------------------------------

std::string Module_Prm_Text(const TModule& module) {
    if (module.Ext_Module_Prm_Data_Len > 0)
        return Lang_String(335) + "(" + std::to_string(module.Ext_Module_Prm_Data_Len) + ")";
    return Lang_String(334);
}

std::string Selected_Prm_Data_Text(const TGSD_File& gsd) {
    std::string out;
    for (const TModule& module : gsd.Selected_Modules) {
        const int len = std::clamp(module.Ext_Module_Prm_Data_Len, 0, GSD_Prm_Bytes);
        // Skipped before the separator is added, so a module without bytes leaves no double comma.
        // Borders between modules do not show in the result.
        if (len == 0) continue;
        if (!out.empty()) out += ", ";
        out += Hex_Byte_List(module.Ext_User_Prm_Data_Modify.data(), len);
    }
    return out;
}

std::string Ident_Number_Text(uint16_t ident) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "0x%04X", static_cast<unsigned>(ident));
    return buffer;
}

std::string File_Name_Part(const std::string& path) {
    // The last separator of either kind counts; a path ending in one gives an empty name.
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// ---- OK checks ---------------------------------------------------------------

bool Controlla_ID(std::string_view text) {
    std::optional<int64_t> id = Parse_Decimal(text);
    return id && *id >= 0 && *id <= 126;
}

// The checks run in a fixed order, and accepted turns true only when none has returned early. The
// warning flag does not decide the outcome: 331 is noted and the checks go on, while 332 and 876
// carry the same flag and refuse. A result can therefore be accepted and still hold a message.
Slave_OK_Result Check_Slave_OK(const TGSD_File& gsd, const Slave_OK_Input& input) {
    Slave_OK_Result result;
    if (!Controlla_ID(input.id_text)) {
        result.messages.push_back({333, false});
        return result;
    }
    if (gsd.Selected_Modules.empty()) result.messages.push_back({331, true});
    if (input.modbus_timeout_enabled) {
        const std::optional<int64_t> timeout = Parse_Decimal(input.modbus_timeout_text);
        if (!timeout || *timeout < Min_Modbus_Timeout || *timeout > Max_Modbus_Timeout) {
            result.messages.push_back({332, true});
            return result;
        }
    }
    if (input.send_broadcast && gsd.Byte_In_Used() != 0) {
        result.messages.push_back({876, true});
        return result;
    }
    result.accepted = true;
    return result;
}
