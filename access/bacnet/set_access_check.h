#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/grid_cells.h"
#include "platform/result.h"
#include "platform/xml_document.h"
#include "profibus/slave_model.h"

// The two object tables of the BACnet server (model 7): "BACnet in Read"
// objects take their value from a slave's input bytes, "BACnet in Write"
// objects put it into its output bytes. Both grids have these columns.
namespace bacnet_objects {
inline constexpr int Col_Data_Type = 1;
inline constexpr int Col_Eng_Unit = 2;
inline constexpr int Col_PROFIBUS_Device = 3;
inline constexpr int Col_Position = 4;
inline constexpr int Col_Start_Bit = 5;
inline constexpr int Col_Length = 6;
inline constexpr int Col_Swap = 7;
inline constexpr int Col_Mnemonic = 8;
inline constexpr int Col_Count = 9;
inline constexpr int Data_Rows = 2000;
}  // namespace bacnet_objects

// The data types offered in each table, in list order.
const std::vector<std::string>& BACnet_Read_Data_Types();
const std::vector<std::string>& BACnet_Write_Data_Types();

// The Length that choosing a data type in the write table puts into its row
// (compared upper-cased); nothing for a type that sets none.
std::optional<std::string> BACnet_Write_Length_For(std::string_view data_type);

// What the check holds a row's Start Bit and Length to, shared with the
// tables image so that both take a row alike. Data types are matched as the
// image places its objects (BACnet_Data_Type_Is: in any letter case), so the
// drop-down's texts and a file's own spelling of them are taken alike. A row
// whose Data Type is "Binary Input" (in the write table "Binary Out") takes a
// Start Bit, a decimal number 0 to BACnet_Max_Start_Bit; any other row a
// Length: empty for 0, else a decimal number inside BACnet_Length_Bounds_For.
inline constexpr int32_t BACnet_Max_Start_Bit = 7;
inline constexpr int32_t BACnet_Max_Length = 255;  // the device image keeps the Length in one byte
bool BACnet_Takes_Start_Bit(std::string_view data_type, bool write_table);
// The Length a text stands for (0 for an empty one), in range or not; nothing
// when it is no number.
std::optional<int32_t> BACnet_Length_Of(std::string_view text);
// The bounds of a row's Length: a read table's type of fixed size has its
// own, named by the message text; any other row 0 to BACnet_Max_Length
// (text 0: the table's own message).
struct BACnet_Length_Bounds {
    int32_t min;
    int32_t max;
    int text;
};
BACnet_Length_Bounds BACnet_Length_Bounds_For(std::string_view data_type, bool write_table);

// Whether an object lies inside its slave's data, for the check and the image
// alike. byte_count is the slave's input bytes for the read table, its output
// bytes for the write table. The Position must lie in 0 .. byte_count - 1, and
// the object's last byte (the Position for a row that takes a Start Bit, else
// Position + Length - 1) below byte_count.
enum class BACnet_Fit { Fits, Position_Outside, Too_Many_Bytes };
BACnet_Fit BACnet_Object_Fit(int64_t position, bool takes_start_bit, int64_t length, int64_t byte_count);

// Checks the read table against the slave's input bytes, then the write table
// against its output bytes; the first failure is the whole message of the
// error box ("Error row " + row + reason).
platform::Status Check_BACnet_Objects(const platform::GridCells& read, const platform::GridCells& write, int NByte_IN,
                                      int NByte_OUT);

// Priming for one slave: rule k into row k + 1 of a reset grid (the slave
// column stays empty); rules beyond the grid are not shown, and their number
// is returned. Back: rows 1, 2, ... up to the first whose Data Type is blank,
// where the check ends too.
int Put_BACnet_Rules(platform::GridCells& grid, const std::vector<TBACnet_Rule>& rules);
std::vector<TBACnet_Rule> BACnet_Rules_From_Rows(const platform::GridCells& grid);

// Fills both grids (already reset) with every slave's rows of
// BACnet_SetAccess.xml for viewing, the owning slave's address in column 3. A
// missing attribute gives an empty cell (Swap: "N"); a missing section leaves
// its grid empty; rows beyond the grid's last are left out, and their number
// is returned.
int Load_BACnet_Objects_View(const platform::XmlDocument& doc, platform::GridCells& read, platform::GridCells& write);
