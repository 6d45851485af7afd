#pragma once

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

// The rows that the check looks at, shared with the tables image so that both
// hold the same rows to a Port: Enable, upper-cased, "Y" and an IP address
// that is not blank.
bool BDT_Row_Is_Checked(std::string_view enable, std::string_view ip_address);

// The whole file: root, version comment, then one row element for every grid
// row with an IP address, in grid order. An empty row between entries does not
// end the table, so no entry that the check accepted is lost.
void Write_BDT_File(const platform::GridCells& grid, platform::XmlDocument& doc);
