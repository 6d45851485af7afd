#pragma once

#include <string>

#include "description/eds_writer.h"
#include "platform/result.h"

// The rows of the saved PDO and SDO server tables that the EDS file is built
// from. A path that is empty or names no file gives no rows; a file that is not
// well-formed gives its error.
platform::Result<EDS_Project> Read_EDS_Project(const std::string& pdo_access_file,
                                               const std::string& sdo_server_access_file);

// Writes the converter's EDS file to FileName, replacing it, from the open
// project's PDO_Access_File and SDO_Server_Access_File and the time now.
platform::Status Create_EDS_File(const std::string& FileName);
