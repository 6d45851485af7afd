#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/grid_cells.h"
#include "profibus/gsd_file.h"
#include "profibus/slave_model.h"

// What the slave dialog does to its GSD model, without any widget: the module
// selection and its limits, the stored selection rebuilt at load, hand-typed
// modules and user parameter bytes, the byte grids and the OK checks. The
// windows only show the results and the messages (text numbers).

// ---- Byte texts -------------------------------------------------------------

// A byte cell: hexadecimal digits only, blanks around them allowed, value 0..255
// ("7", "07", "1f", "FF"; not "100", "0x1F", "-1", "G" or an empty cell).
std::optional<uint8_t> Parse_Hex_Byte_Cell(std::string_view text);
// Two upper-case hexadecimal digits.
std::string Hex2(uint8_t value);
// "0x01, 0xFF" for the bytes given; empty for none.
std::string Hex_Byte_List(const uint8_t* bytes, int count);

// The byte grids: a header row "00".."0F" over columns 1..16 (column 0 empty),
// one row per 16 bytes (at least one), column 0 the row's first offset in hex.
inline constexpr int Byte_Grid_Columns = 17;
void Set_Byte_Grid_Header(platform::GridCells& grid);
// Sizes the grid for count bytes and labels the rows; the byte cells kept.
void Size_Byte_Grid(platform::GridCells& grid, int count);
// The same with every byte cell emptied.
void Layout_Byte_Grid(platform::GridCells& grid, int count);
// Layout_Byte_Grid, then byte j in column (j mod 16) + 1 of row (j div 16) + 1.
void Fill_Byte_Grid(platform::GridCells& grid, const uint8_t* bytes, int count);
// The cell that shows byte b; nullopt when the grid has no such cell.
struct Grid_Cell {
    int col = 0;
    int row = 0;
};
std::optional<Grid_Cell> Byte_Cell(const platform::GridCells& grid, int byte_index);

// ---- Hand-typed modules and user parameter bytes ---------------------------

// One PROFIBUS DP identifier, compact or special format, of exactly n bytes.
bool Check_Conf_Module(const uint8_t* bytes, int count);

// The reading of the manual module grid (rows 1 and 2, 16 byte cells each):
// the bytes up to the first empty cell, or the text number of the error.
struct Manual_Module_Reading {
    std::vector<uint8_t> bytes;  // at most Conf_Mod_Bytes when accepted
    int error_text = 0;          // 365 unreadable, 366 no single identifier, 0 accepted
};
Manual_Module_Reading Read_Manual_Module(const platform::GridCells& grid);

// The count box of the manual user parameter dialog: the count it stands for
// (0..Max_Usr_PRM_Manually) and, when the text had to be replaced, its new text.
struct User_Prm_Count {
    int count = 0;
    std::optional<std::string> replaced_text;
};
User_Prm_Count Read_User_Prm_Count(std::string_view text);

// The first count byte cells of the user parameter grid, or text 358.
struct User_Prm_Reading {
    std::vector<uint8_t> bytes;
    int error_text = 0;
};
User_Prm_Reading Read_User_Prm_Bytes(const platform::GridCells& grid, int count);

// A module typed by hand: its name and configuration, no parameter bytes.
TModule Make_Manual_Module(std::string name, const uint8_t* config, int count);
// Gives a hand-typed module a new name and configuration; it keeps its slot.
void Change_Manual_Module(TModule& module, std::string name, const uint8_t* config, int count);

// ---- Module selection -------------------------------------------------------

// Builds the selection stored with a slave again from its GSD model: modules
// the file no longer has are dropped; stored parameter bytes are taken only
// when their length still fits the module.
void Rebuild_Selection(TGSD_File& gsd, const std::vector<TModulo>& stored_modules,
                       const std::vector<TModulo_Prm_Data>& stored_prm, const std::vector<uint8_t>& stored_prm_modify);

// Hand-typed user parameters copied into the model, the count kept to 0..237.
void Set_Manual_User_Prm(TGSD_File& gsd, bool use, int32_t count, const Prm_Bytes& bytes);

// Inserts available module index as the last slot when the limits allow it.
// Returns the text numbers of the messages to show, in order (empty: inserted).
std::vector<int> Insert_Module(TGSD_File& gsd, int index);
// Replaces the selection by the available modules in file order, up to the
// first one that a limit refuses; the messages of that refusal.
std::vector<int> Insert_All_Modules(TGSD_File& gsd);
// Removes slot index (0-based); false when there is no such slot.
bool Remove_Module(TGSD_File& gsd, int index);
void Remove_All_Modules(TGSD_File& gsd);

// Moves the module shown on grid row `row` (1-based); the new current row, or
// nullopt when the move does not apply.
std::optional<int> Move_Module_Up(TGSD_File& gsd, int row);
std::optional<int> Move_Module_Down(TGSD_File& gsd, int row);
std::optional<int> Move_Module_To(TGSD_File& gsd, int row, int new_row);

// ---- Texts of the grids and the summary -------------------------------------

// The "Module Prm" column: "Yes(3)" or "No".
std::string Module_Prm_Text(const TModule& module);
// The modified parameter bytes of every selected module in slot order.
std::string Selected_Prm_Data_Text(const TGSD_File& gsd);
// "0x" and four upper-case hexadecimal digits.
std::string Ident_Number_Text(uint16_t ident);
// The file-name part of a path written with "/" or "\".
std::string File_Name_Part(const std::string& path);

// ---- OK checks ---------------------------------------------------------------

// The station address typed: a decimal integer 0..126.
bool Controlla_ID(std::string_view text);

struct Slave_OK_Input {
    std::string id_text;
    bool modbus_timeout_enabled = false;
    std::string modbus_timeout_text;
    bool send_broadcast = false;
};
struct Slave_OK_Message {
    int text = 0;
    bool warning = false;
};
struct Slave_OK_Result {
    std::vector<Slave_OK_Message> messages;
    bool accepted = false;
};
Slave_OK_Result Check_Slave_OK(const TGSD_File& gsd, const Slave_OK_Input& input);
