#pragma once

#include <string>

#include "description/eds_writer.h"
#include "platform/result.h"

// The rows of the saved PDO and SDO server tables that the EDS file is built
// from, read from the files themselves: every row of each section, with the
// attributes it holds (a missing one stays missing, for the writer to refuse).
// A path that is empty or names no file gives no rows, a missing section none
// either; a file that is not well-formed gives its error, and a section holding
// more rows than its table window (30 PDOs, 500 SDO rows) is refused.
platform::Result<EDS_Project> Read_EDS_Project(const std::string& pdo_access_file,
                                               const std::string& sdo_server_access_file);

// Writes the converter's EDS file to FileName, replacing it, from the open
// project's PDO_Access_File and SDO_Server_Access_File and the time now.
platform::Status Create_EDS_File(const std::string& FileName);
