#pragma once

#include <map>
#include <optional>
#include <string>

// A read-only INI file in the manner of the Windows profile functions: section
// and key names are case-blind, values are trimmed and lose one pair of
// surrounding quotes, and the first occurrence of a key wins.
class Ini_File {
public:
    std::string value(const std::string& section, const std::string& key, const std::string& default_value) const;
    void parse(const std::string& text);

private:
    std::map<std::string, std::map<std::string, std::string>> sections_;
};

// The file's contents, or nothing when it cannot be read.
std::optional<Ini_File> Read_Ini_File(const std::string& path);
