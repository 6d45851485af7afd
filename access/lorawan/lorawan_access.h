#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/grid_cells.h"
#include "platform/result.h"
#include "platform/xml_document.h"

// Model 17's LoRaWAN uplink and downlink tables (grids ACG_LoRa_Uplink and
// ACG_LoRa_Downlink), their bounds from pargen.xml, the project file
// LoRaWAN_SetAccess.xml and the check.

namespace lorawan {

enum Uplink_Column : int {
    Up_N = 0,
    Up_Enable,
    Up_StartByte,
    Up_NumByte,
    Up_OnChange,
    Up_OnCMD,
    Up_OnTimer,
    Up_Time,
    Up_FPort,
    Up_Mnemonic,
    Up_Col_Count
};

enum Downlink_Column : int {
    Down_N = 0,
    Down_Enable,
    Down_StartByte,
    Down_NumByte,
    Down_FPort,
    Down_Mnemonic,
    Down_Col_Count
};

// Row counts with the header row: 256 rules with a fixed FPort, 223 with a variable one.
constexpr int Rows_FPort_Fixed = 257;
constexpr int Rows_FPort_Variable = 224;

extern const std::array<int, Up_Col_Count> Uplink_Header_Texts;
extern const std::array<int, Up_Col_Count - 1> Uplink_Hint_Texts;
extern const std::array<int, Down_Col_Count> Downlink_Header_Texts;
extern const std::array<int, Down_Col_Count - 1> Downlink_Hint_Texts;

}  // namespace lorawan

// The reading of a number of the tables, shared by the check and the image:
// a decimal integer (leading blanks and a sign allowed, nothing after).
std::optional<int32_t> LoRa_Number(std::string_view text);
// The bounds that the check holds an enabled rule's numbers to, and the image
// alike: inside them every value fits its field of the image.
struct LoRa_Range {
    int64_t low;
    int64_t high;
};
inline constexpr LoRa_Range LoRa_Start_Byte_Range{0, 1536};
inline constexpr LoRa_Range LoRa_FPort_Range{1, 223};
inline constexpr LoRa_Range LoRa_Time_Range{30, 86400};  // seconds, for a rule sent on its timer
// Num. Byte: up to the payload size less 2, so that nothing passes without a
// payload size, and never past the 16 bits the image keeps it in.
LoRa_Range LoRa_Num_Byte_Range(int max_payload_size);
// The number a text stands for (LoRa_Number) when it lies inside the range.
std::optional<int32_t> LoRa_Number_In(std::string_view text, LoRa_Range range);
// How a check-box cell or its attribute reads, for the check and the image
// alike: "Y" once trimmed, in any letter case. Enable picks the rules that are
// checked and compiled (a missing one counts as "Y", as the window loads it);
// On Change, On CMD and On Timer set a rule's send flags (missing: "N"), and
// On Timer has the rule's Time checked.
bool LoRa_Flag_Set(std::string_view text);
inline constexpr const char* LoRa_Missing_Enable = "Y";
inline constexpr const char* LoRa_Missing_Flag = "N";
// Whether a LoRa_FPort text of pargen.xml asks for a variable FPort: trimmed
// and upper-cased "VARIABLE", for the window's layout and the image alike.
bool LoRa_FPort_Variable(std::string_view fport_text);

// What the communication settings allow: the payload size (0 when not set)
// and whether every rule names its own FPort.
struct LoRa_Bounds {
    int MaxPayloadSize = 0;
    bool FPortFixed = true;
};

// From the root of pargen.xml.
LoRa_Bounds Read_LoRa_Bounds(const platform::XmlNode& pargen_root);
// From the file: the defaults when it does not exist, the parser's error when
// it is not well-formed.
platform::Result<LoRa_Bounds> Load_LoRa_Bounds(const std::string& pargen_path);

void Setup_LoRa_Columns(platform::GridCells& uplink, platform::GridCells& downlink);
// The FPort columns are shown, and the tables shortened, for a variable FPort.
void Apply_LoRa_FPort_Layout(platform::GridCells& uplink, platform::GridCells& downlink, bool fport_fixed);
// Every data row r: column 0 r - 1, column 1 "Y", every other column empty.
void Reset_LoRa_Rows(platform::GridCells& grid);

// The saved rows into the reset tables, by position; rows past a table's end
// are not shown, and their number is returned. A missing attribute: Enable
// "Y", the uplink's On Change, On CMD and On Timer "N", anything else empty.
int Load_LoRa_Access(const platform::XmlDocument& doc, platform::GridCells& uplink, platform::GridCells& downlink);
// Each table's rows from row 1 up to the first blank Start Byte, as the cells hold them.
void Write_LoRa_Access(const platform::GridCells& uplink, const platform::GridCells& downlink,
                       platform::XmlDocument& doc);

// The uplink table, then the downlink one; the first failure as its message.
platform::Status Check_LoRa_Access(const platform::GridCells& uplink, const platform::GridCells& downlink,
                                   int max_payload_size);
