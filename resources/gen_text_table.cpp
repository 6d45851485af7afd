// Build-time generator: turns english_texts.txt into the C++ table behind
// english_texts.h. Any fault in the data file stops the build with file and line.
//
//   gen_text_table <english_texts.txt> <english_texts.cpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "resources/text_table_source.h"

namespace {

// Printable ASCII stays readable; everything else becomes a three-digit octal
// escape, which can never run into the next character.
std::string cpp_literal(const std::string& text) {
    std::string out = "\"";
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += ch;
        } else if (c >= 0x20 && c < 0x7F && c != '?') {
            out += ch;
        } else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\%03o", c);
            out += buf;
        }
    }
    out += '"';
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: gen_text_table <english_texts.txt> <english_texts.cpp>\n";
        return 2;
    }
    const std::string in_path = argv[1];
    const std::string out_path = argv[2];
    std::ifstream in(in_path, std::ios::binary);
    if (!in) {
        std::cerr << in_path << ": cannot open the text file\n";
        return 1;
    }
    std::stringstream content;
    content << in.rdbuf();

    text_source::Source_Table table;
    if (auto error = text_source::Parse_Text_Source(content.str(), table)) {
        std::cerr << in_path << ":" << error->line << ": error: " << error->message << "\n";
        return 1;
    }

    std::ostringstream code;
    code << "// Generated from english_texts.txt by gen_text_table. Do not edit.\n"
            "#include \"resources/english_texts.h\"\n\n"
            "namespace tessiro_resources {\n\n"
            "using namespace std::string_view_literals;\n\n"
            "// Constant-initialised, so windows created during static start-up already see it.\n"
            "constinit const std::array<std::string_view, English_Text_Count> English_Texts = {\n";
    for (int n = 0; n < text_source::Text_Count; ++n)
        code << "    " << cpp_literal(table.texts[static_cast<size_t>(n)]) << "sv,  // " << n << "\n";
    code << "};\n\n}  // namespace tessiro_resources\n";

    // Written beside the target and renamed, so a failed run never leaves a half table.
    const std::string tmp_path = out_path + ".tmp";
    {
        std::ofstream out(tmp_path, std::ios::binary | std::ios::trunc);
        out << code.str();
        if (!out.flush()) {
            std::cerr << tmp_path << ": cannot write the generated table\n";
            return 1;
        }
    }
    std::error_code ec;
    std::filesystem::rename(tmp_path, out_path, ec);
    if (ec) {
        std::cerr << out_path << ": cannot write the generated table: " << ec.message() << "\n";
        return 1;
    }
    return 0;
}
