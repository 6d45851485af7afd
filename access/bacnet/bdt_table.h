#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/grid_cells.h"
#include "platform/result.h"
#include "platform/xml_document.h"

// The broadcast distribution table of a BACnet/IP converter acting as BBMD
// (model 7) and its file BACnet_BDT.xml: up to ten peers, each an enable flag,
// an IP address, a subnet mask, a UDP port and a description.
namespace bdt {
inline constexpr int Col_Enable = 1;
inline constexpr int Col_IP_Address = 2;
inline constexpr int Col_SubNet_Mask = 3;
inline constexpr int Col_Port = 4;
inline constexpr int Col_Mnemonic = 5;
inline constexpr int Col_Count = 6;
inline constexpr int Data_Rows = 10;
}  // namespace bdt

// Every row numbered, Enable "Y", the other cells empty.
void Reset_BDT_Rows(platform::GridCells& grid);

// Fills the reset grid from a loaded BACnet_BDT.xml: the k-th row element
// fills row k + 1, a missing attribute gives an empty cell; rows beyond the
// tenth are left out, and their number is returned.
int Load_BDT_Rows(const platform::XmlDocument& doc, platform::GridCells& grid);

// Checks the enabled rows that hold an IP address; the first failure is the
// whole message of the error box.
platform::Status Check_BDT_Rows(const platform::GridCells& grid);

// What the check and the tables image share, so that the image refuses
// exactly the rows the check refuses and stores what it accepted. A row is
// enabled when its Enable, upper-cased, is "Y"; the check looks at an enabled
// row with an IP address that is not blank, and holds its IP address and
// subnet mask to BDT_Address_Of and its Port to 0 to 65535.
bool BDT_Row_Enabled(std::string_view enable);
bool BDT_Row_Is_Checked(std::string_view enable, std::string_view ip_address);
// The number a dotted IPv4 address or mask a.b.c.d stands for, a x 2^24 +
// b x 2^16 + c x 2^8 + d, as Decode_IP_Address reads it; nothing when it does
// not decode (an empty text included).
std::optional<uint32_t> BDT_Address_Of(std::string_view text);

// The whole file: root, version comment, then one row element for every grid
// row with an IP address, in grid order. An empty row between entries does not
// end the table, so no entry that the check accepted is lost.
void Write_BDT_File(const platform::GridCells& grid, platform::XmlDocument& doc);
