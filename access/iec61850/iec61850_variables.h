#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/grid_cells.h"
#include "platform/result.h"
#include "platform/xml_document.h"
#include "profibus/slave_model.h"

// The table of model 14's IEC 61850 server variables (grid ACG): its columns,
// the rows that the slave list window primes and reads back, the read-only
// view of IEC61850_Variables.xml and the check of one slave's rows.

namespace iec61850 {

constexpr int Data_Rows = 128;
constexpr int Row_Count = Data_Rows + 1;  // with the header row

enum Column : int {
    Col_N = 0,
    Col_Enable,
    Col_Name,
    Col_Type,
    Col_Length,
    Col_ReadOnly,
    Col_ID_PROFIBUS,  // the owning slave, shown in the view only
    Col_Position,
    Col_StartBit,
    Col_Conversion,
    Col_MoltFactor,
    Col_Swap,
    Col_SwapWord,
    Col_Mnemonic,
    Col_Count
};

inline constexpr const char* Type_Int = "Int";
inline constexpr const char* Type_Float = "Float";
inline constexpr const char* Type_Digital = "Digital (Bit)";

// Header texts of columns 0 to 13, and the hints of columns 1 to 13.
extern const std::array<int, Col_Count> Header_Texts;
extern const std::array<int, Col_Count - 1> Hint_Texts;

}  // namespace iec61850

// What the check and the image read from a variable's cells, each one way for both:
// the Type item a text names (trimmed, in any letter case; empty for none),
// whether a Read Only text sets the flag ("Y" trimmed, in any letter case), and the
// multiplication factor ("None" in any letter case with blanks around is 1;
// nothing for a text that is no number with the user's separator).
std::string_view IEC61850_Type_Item(std::string_view type_text);
bool IEC61850_Read_Only(std::string_view read_only_text);
// Whether an Enable, Swap or SwapWord text sets its flag: exactly "Y", as the
// image has always read them; the table's check boxes, the check and the
// slave list's count read them the same way.
bool IEC61850_Flag_Set(std::string_view flag_text);
std::optional<float> IEC61850_Factor(std::string_view factor_text, char separator);

// Size, editors and drop-down items of the table (texts come from Set_Lang).
void Setup_IEC61850_Columns(platform::GridCells& grid);
// Every data row: column 0 its number, column 1 "Y", the others empty.
void Reset_IEC61850_Rows(platform::GridCells& grid);
// The view shows the slave column and lets nothing be edited; editing hides it.
void Set_IEC61850_View_Mode(platform::GridCells& grid, bool only_view);

// Priming for one slave: rule k into row k + 1 (the slave column stays empty).
// Rows must have been reset; rules beyond the table are not shown, and their
// number is returned.
int Put_IEC61850_Rules(platform::GridCells& grid, const std::vector<TIEC61850_Server>& rules);
// The rules back from rows 1, 2, ... up to the first row whose Name is blank.
// The check ends at a blank Name too, so no row is kept that went unchecked.
std::vector<TIEC61850_Server> IEC61850_Rules_From_Rows(const platform::GridCells& grid);

// The view: the saved file's rows into the reset table by position, every
// attribute as stored (the slave's address in column 6); a missing Enable
// stays "Y", a missing ReadOnly, Swap or SwapWord shows "N". Gives how many
// rows the table could not show.
platform::Result<int> Load_IEC61850_View(platform::GridCells& grid, const platform::XmlDocument& doc,
                                         std::string_view file_name);

// The check of an edited slave's rows; the first failure as its error message.
// separator: the user's decimal separator, for the multiplication factor.
platform::Status Check_IEC61850_Variables(const platform::GridCells& grid, int nbyte_in, int nbyte_out, char separator);
