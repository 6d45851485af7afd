#pragma once

#include <string>
#include <string_view>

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
