#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/result.h"
#include "platform/xml_document.h"

// How the protocol table images load the project files they are built from
// and check the rows of an access file, with the errors that stop the compile
// (the element values of pargen.xml are read with Setting_Reader). Error texts
// name the file, the row and the attribute, never the value (it may be a
// password or a key).
namespace tables {

// Loads the file into doc. False when the file does not exist (the image then
// takes its defaults); the parser's error when the file is not well-formed.
platform::Result<bool> Load_If_Exists(platform::XmlDocument& doc, const std::string& path);

// "<file>, row <n>: the attribute <name> is missing." (rows count from 1).
platform::Error Missing_Attribute(std::string_view file_name, size_t row, std::string_view attribute);
// "<file>, row <n>: the attribute <name> is no integer."
platform::Error Not_An_Integer(std::string_view file_name, size_t row, std::string_view attribute);
// "<file>, row <n>: <what>"
platform::Error Row_Failure(std::string_view file_name, size_t row, std::string_view what);

// The text in ASCII upper case.
std::string Upper(std::string_view text);

}  // namespace tables

// A slave as the table images need it: its PROFIBUS address and byte counts.
struct PROFI_Dev {
    int32_t ID = 0;
    int32_t Num_Inp = 0;
    int32_t Num_Out = 0;
};

// Index of the first slave with this PROFIBUS address, -1 when there is none.
int Find_PROFI_Dev(const std::vector<PROFI_Dev>& slaves, int32_t id);

// The slaves of Net_Profi.xml, of each only its ID, Num_Inp and Num_Out (each
// required), read as the network image reads them: the rest of a slave's
// entry (its GSD file, model, modules) never reaches the tables, so its
// absence must not stop their compile. A missing file gives no slaves; a file
// that cannot be read or a missing value is an error naming the file.
platform::Result<std::vector<PROFI_Dev>> Load_Table_Slaves(const std::string& net_profi_file);
