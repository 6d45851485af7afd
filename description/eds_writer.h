#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/local_clock.h"
#include "platform/result.h"

// The CANopen electronic data sheet (EDS 4.0) of models 8 and 13: the
// converter's identity, the standard communication objects, one receive or
// transmit PDO per row of the PDO table, the process-data objects they map,
// and one manufacturer object per index of the SDO server table.
//
// The writer takes the rows as the project files hold them (attribute texts);
// reading PDO_Access.xml and SDO_Server_Access.xml into these rows is the
// caller's. A file that does not exist gives no rows.

// The COB-ID and Dimension attributes of one Receive_PDO or Transmit_PDO row;
// nullopt where the row has no such attribute.
struct EDS_PDO_Row {
    std::optional<std::string> COB_ID;
    std::optional<std::string> Dimension;
};

// The Index, SubIndex and NByte attributes of one SDO_Read or SDO_Write row.
struct EDS_SDO_Row {
    std::optional<std::string> Index;
    std::optional<std::string> SubIndex;
    std::optional<std::string> NByte;
};

struct EDS_Project {
    std::vector<EDS_PDO_Row> Receive_PDO;
    std::vector<EDS_PDO_Row> Transmit_PDO;
    std::vector<EDS_SDO_Row> SDO_Read;
    std::vector<EDS_SDO_Row> SDO_Write;
};

// The most PDOs per direction: the PDO table and the process-data names hold 30.
inline constexpr size_t Max_EDS_PDOs = 30;

struct PDO_Entry {
    int32_t Pdo_Cob_Id = 0;
    int32_t Pdo_Dimension = 0;
};

struct SDO_Sub_Type {
    uint8_t Sub = 0;
    uint8_t Quantity = 0;
    bool Readonly = false;
    std::string Mnemonic;
};

struct SDO_Index {
    uint16_t Index = 0;
    std::vector<SDO_Sub_Type> Sub_Indexs;
};

// The PDO rows as numbers, in the conversion of the tables themselves: a
// COB-ID that is no number is 0, a Dimension that is no number 8. A missing
// attribute, a number that does not fit 32 bits, more than 30 rows or a
// Dimension outside 0 to 8 (a CAN frame carries 8 bytes) is an error.
platform::Result<std::vector<PDO_Entry>> Read_PDO_Rows(const std::vector<EDS_PDO_Row>& rows, const char* section);

// The SDO rows grouped by index in order of first appearance, read rows before
// write rows, each group's sub-entries in ascending sub-index. A sub-index that
// stands in more than one row is one entry, read-only only when every row of it
// is in the read table. A value that is missing or no number, an index outside
// the manufacturer area 0x2000 to 0x5FFF, a sub-index or byte count above 255,
// or one sub-index with two byte counts is an error naming the row.
platform::Result<std::vector<SDO_Index>> Read_SDO_Rows(const std::vector<EDS_SDO_Row>& read_rows,
                                                       const std::vector<EDS_SDO_Row>& write_rows);

// "mm-dd-yyyy" and "hh:mmAM" / "hh:mmPM" (12-hour, the hours after midnight as 00).
std::string EDS_Date(const platform::Local_Date_Time& t);
std::string EDS_Time(const platform::Local_Date_Time& t);

// The whole file in Windows-1252 with CR LF line ends, stamped with `now`.
platform::Result<std::string> Build_EDS_File(const EDS_Project& project, const platform::Local_Date_Time& now);

// Builds the file with the local time now and writes it to FileName, replacing it without asking.
platform::Status Write_EDS_File(const std::string& FileName, const EDS_Project& project);
