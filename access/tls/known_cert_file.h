#pragma once

#include <array>

#include "platform/grid_cells.h"
#include "platform/xml_document.h"

// Model 14's list of known TLS server certificates (table ASG) and the project
// file TLS_Known_Cert.xml that keeps it. Certificates are public material: the
// file is written like any other project file.

namespace known_cert {

constexpr int Data_Rows = 10;
constexpr int Row_Count = Data_Rows + 1;

enum Column : int { Col_N = 0, Col_Enable, Col_Certificate, Col_Mnemonic, Col_Count };

extern const std::array<int, Col_Count> Header_Texts;
extern const std::array<int, Col_Count - 1> Hint_Texts;

}  // namespace known_cert

void Setup_Known_Cert_Columns(platform::GridCells& grid);
// Every data row: its number, a set check box, empty texts.
void Reset_Known_Cert_Rows(platform::GridCells& grid);

// Whether an entry's Enable attribute trusts its certificate: exactly "Y". The
// table's check box and the image read it alike, so that no certificate shows
// trusted that the converter would not trust, nor the other way round.
bool Known_Cert_Enabled(const platform::XmlNode& entry);

// Entry k of the root fills row k + 1 of the reset table; entries past the
// tenth are not shown, and their number is returned.
int Load_Known_Cert(const platform::XmlDocument& doc, platform::GridCells& grid);
// Rows 1, 2, ... up to the first row whose Certificate is blank, as typed.
void Write_Known_Cert(const platform::GridCells& grid, platform::XmlDocument& doc);
