/*
 * Turns the text of child elements into values and decides what happens without one: the "_or"
 * readers fall back, the required ones throw a Compile_Error through Stop_Compile.
 */
#include "compiler/setting_reader.h"

#include "app/int_text.h"
#include "compiler/compile_state.h"

// The fallback is for an absent value; an empty text that text() returns is kept.
std::string Setting_Reader::text_or(std::string_view name, std::string_view fallback) const {
    const std::optional<std::string> value = text(name);
    return value ? *value : std::string(fallback);
}

std::optional<int32_t> Setting_Reader::number(std::string_view name) const {
    const std::optional<std::string> value = text(name);
    if (!value) return std::nullopt;
    return Parse_Int(*value);
}

// Text that is no number takes the fallback too, without an error.
int32_t Setting_Reader::number_or(std::string_view name, int32_t fallback) const {
    return number(name).value_or(fallback);
}

int32_t Setting_Reader::required(std::string_view name) const {
    const std::optional<int32_t> value = number(name);
    if (!value) Stop_Compile(file_, name, "is missing or holds no number");
    return *value;
}

// Looks just for the element, so an empty one passes.
void Setting_Reader::require_element(std::string_view name) const {
    if (!has(name)) Stop_Compile(file_, name, "is missing");
}

void Load_Project_File(platform::XmlDocument& document, const std::string& path) {
    const platform::Status loaded = document.load_file(path);
    if (!loaded) throw Compile_Error(loaded.message());
}

void Stop_Compile(const std::string& file, std::string_view element, std::string_view what) {
    throw Compile_Error(file + ": the element " + std::string(element) + " " + std::string(what) + ".");
}
