/*
 * Turns INI text into a map from section to keys and values, then answers lookups from it. Reading
 * a file runs from its bytes through the text decoder into parse. Names are lowered both when
 * stored and when looked up, so the two sides meet whatever case either uses.
 */
#include "app/ini_file.h"

#include <cctype>
#include <sstream>

#include "app/trim.h"
#include "platform/file_io.h"
#include "platform/text_encoding.h"

namespace {

std::string lower(std::string s) {
    // tolower is defined only for values of unsigned char, so a negative char must be converted
    // first.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

void Ini_File::parse(const std::string& text) {
    std::istringstream in(text);
    std::string line;
    std::string section;
    while (std::getline(in, line)) {
        line = std::string(Trim(line));
        if (line.empty() || line[0] == ';') continue;
        if (line.front() == '[') {
            const size_t close = line.find(']');
            // Without a closing bracket the rest of the line is the name. Keys before the first
            // header go under the empty section name.
            section =
                lower(std::string(Trim(line.substr(1, close == std::string::npos ? std::string::npos : close - 1))));
            continue;
        }
        const size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        const std::string key = lower(std::string(Trim(line.substr(0, eq))));
        std::string value(Trim(line.substr(eq + 1)));
        // The size check keeps a lone quote from serving as both ends. Blanks inside the quotes
        // survive, since trimming came before.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
            value = value.substr(1, value.size() - 2);
        }
        // emplace leaves an existing entry alone, also when a section header appears twice and its
        // keys merge.
        sections_[section].emplace(key, value);
    }
}

std::string Ini_File::value(const std::string& section, const std::string& key, const std::string& default_value) const {
    auto s = sections_.find(lower(section));
    if (s == sections_.end()) return default_value;
    auto k = s->second.find(lower(key));
    return k == s->second.end() ? default_value : k->second;
}

std::optional<Ini_File> Read_Ini_File(const std::string& path) {
    if (!platform::file_exists(path)) return std::nullopt;
    auto bytes = platform::read_file(path);
    if (!bytes) return std::nullopt;
    Ini_File ini;
    ini.parse(platform::decode_text_file(*bytes));
    return ini;
}
