#pragma once

#include "compiler/image_addresses.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "access/canopen/canopen_tables.h"
#include "compiler/tables/table_source_files.h"
#include "platform/result.h"

// The CANopen tables image of models 8 and 13 (bank2.bin): six fixed-size
// tables of 32-byte entries, built from the saved SDO server, SDO client and
// PDO access files and tied to the slaves of the saved Net_Profi.xml.

// The six tables in image order; the driver's general record takes the counts
// (offsets 420 to 443) and the flash addresses (472 to 495) in this order.
inline constexpr int CANopen_Table_Count = 6;
inline constexpr std::array<int, CANopen_Table_Count> CANopen_Table_Entries = {512, 512, 256, 256, 128, 128};
inline constexpr int CANopen_Entry_Bytes = 32;
inline constexpr int CANopen_Tables_Image_Bytes = 1792 * CANopen_Entry_Bytes;  // 57344

// Everything the image is built from, as read from the project. The file
// names are used only in errors.
struct CANopen_Image_Input {
    std::vector<PROFI_Dev> slaves;  // Net_Profi.xml order
    CANopen_Tables sdo_server;      // SDO_Read, SDO_Write rows of SDO_Server_Access.xml
    CANopen_Tables sdo_client;      // SDO_Read, SDO_Write rows of SDO_Client_Access.xml
    CANopen_Tables pdo;             // Receive_PDO, Transmit_PDO rows of PDO_Access.xml
    std::string sdo_server_file = "SDO_Server_Access.xml";
    std::string sdo_client_file = "SDO_Client_Access.xml";
    std::string pdo_file = "PDO_Access.xml";
};

struct CANopen_Tables_Image {
    std::vector<uint8_t> bytes;                          // always CANopen_Tables_Image_Bytes long
    std::array<uint32_t, CANopen_Table_Count> counts{};  // used entries per table, image order
};

// Reads the saved project: the slaves of Net_Profi.xml (Load_Table_Slaves)
// and the three access files. A missing file gives an empty list or empty
// tables; a file that cannot be read, or a section holding more rows than its
// window can hold, is an error naming the file.
platform::Result<CANopen_Image_Input> Load_CANopen_Image_Input(const std::string& net_profi_file,
                                                               const std::string& sdo_server_file,
                                                               const std::string& sdo_client_file,
                                                               const std::string& pdo_file);

// Builds the image. Rows whose PROFIBUS_ID names no slave are skipped; a value
// that is read and is no number or does not fit its field, or more rows than a
// table has entries, is an error naming the file, section, row and attribute.
platform::Result<CANopen_Tables_Image> Build_CANopen_Tables_Image(const CANopen_Image_Input& input);
