#include "compiler/tables/table_source_files.h"

#include "platform/file_io.h"

namespace tables {

platform::Result<bool> Load_If_Exists(platform::XmlDocument& doc, const std::string& path) {
    if (!platform::file_exists(path)) return false;
    if (platform::Status loaded = doc.load_file(path); !loaded) return loaded.error();
    return true;
}

platform::Error Row_Failure(std::string_view file_name, size_t row, std::string_view what) {
    return platform::Error{std::string(file_name) + ", row " + std::to_string(row) + ": " + std::string(what),
                           std::string(file_name), static_cast<int>(row)};
}

platform::Error Missing_Attribute(std::string_view file_name, size_t row, std::string_view attribute) {
    return Row_Failure(file_name, row, "the attribute " + std::string(attribute) + " is missing.");
}

platform::Error Not_An_Integer(std::string_view file_name, size_t row, std::string_view attribute) {
    return Row_Failure(file_name, row, "the attribute " + std::string(attribute) + " is no integer.");
}

std::string Upper(std::string_view text) {
    std::string upper(text);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return upper;
}

}  // namespace tables
