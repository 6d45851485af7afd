#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/xml_document.h"

// Reads the values of one project file's root element the way the compiler
// does: a required value stops the compile (Compile_Error naming the file and
// the element), every other value falls back to its own default.
class Setting_Reader {
public:
    Setting_Reader(platform::XmlNode root, std::string file_name) : root_(root), file_(std::move(file_name)) {}

    platform::XmlNode root() const { return root_; }
    bool has(std::string_view name) const { return root_.child(name).valid(); }
    std::optional<std::string> text(std::string_view name) const { return root_.child_text(name); }
    std::string text_or(std::string_view name, std::string_view fallback) const;
    std::optional<int32_t> number(std::string_view name) const;
    int32_t number_or(std::string_view name, int32_t fallback) const;
    int32_t required(std::string_view name) const;
    void require_element(std::string_view name) const;
    // Set only when the text is exactly "1".
    bool flag(std::string_view name) const { return text(name) == std::optional<std::string>("1"); }

private:
    platform::XmlNode root_;
    std::string file_;
};

// Loads a project file; a file that is not well-formed stops the compile.
void Load_Project_File(platform::XmlDocument& document, const std::string& path);

[[noreturn]] void Stop_Compile(const std::string& file, std::string_view element, std::string_view what);
