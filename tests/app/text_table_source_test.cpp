/*
 * Checks the parser that turns the text source file into a table of 2500 entries, and then the
 * table built into the program. Parse_Text_Source fills the table passed to it and returns an
 * error with a line number and message, or nothing on success, so the tests look at the error
 * before they trust the table. The last test parses the real data file and compares it with the
 * generated array.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "resources/english_texts.h"
#include "resources/text_table_source.h"

namespace {

using text_source::Parse_Text_Source;
using text_source::Source_Table;

TEST(TextTableSource, ReadsEntriesCommentsAndEscapes) {
    Source_Table table;
    // The sample shows what is tolerated: comment and empty lines, a number without leading zeros,
    // a CRLF line end, unescaped quotes inside a text, and numbers out of order (2499 before 14).
    const auto error = Parse_Text_Source(
        "# header\n"
        "\n"
        "0002 \"Begin\"\n"
        "12 \"  two blanks each side  \"\r\n"
        "0013 \"a \"quoted\" word\"\n"
        "2499 \"tab\\there, backslash \\\\ here\"\n"
        "0014 \"\"\n",
        table);
    ASSERT_FALSE(error.has_value()) << error->message;
    // The table has its full size although the sample gives just five entries.
    EXPECT_EQ(table.texts.size(), 2500u);
    EXPECT_EQ(table.texts[2], "Begin");
    EXPECT_EQ(table.texts[12], "  two blanks each side  ");
    EXPECT_EQ(table.texts[13], "a \"quoted\" word");
    EXPECT_EQ(table.texts[2499], "tab\there, backslash \\ here");
    EXPECT_EQ(table.texts[14], "");
    EXPECT_EQ(table.texts[3], " ");  // no line: a single blank
    EXPECT_TRUE(table.given[2]);
    EXPECT_FALSE(table.given[3]);
}

TEST(TextTableSource, RefusesBadLinesWithTheirLineNumber) {
    struct Case {
        std::string content;
        int line;
        std::string message_part;
    };
    // The closing quote is the last one on the line, and backslashes pair up from the left. In the
    // row with three backslashes the first two make one literal backslash and the third stands
    // alone, so it is refused. The byte C3 needs a continuation byte, and the quote after it is
    // none.
    const std::vector<Case> cases = {
        {"0002 \"a\"\n# x\n0002 \"b\"\n", 3, "given twice (first on line 1)"},
        {"2500 \"a\"\n", 1, "outside 0..2499"},
        {"99999999 \"a\"\n", 1, "outside 0..2499"},
        {"0002 \"a\\n\"\n", 1, "the escape \\n"},
        {"0002 \"a\\\"\n", 1, "lone backslash"},
        {"0002 \"ends in \\\\\\\"\n", 1, "lone backslash"},
        {"0002 \"a\tb\"\n", 1, "raw tab"},
        {"0002 \"a\" trailing\n", 1, "after the closing double quote"},
        {"0002 \"a\n", 1, "no closing double quote"},
        {"0002 a\n", 1, "blank and a double quote"},
        {"0002  \"a\"\n", 1, "blank and a double quote"},
        {"x 0002 \"a\"\n", 1, "does not start with a text number"},
        {"-1 \"a\"\n", 1, "does not start with a text number"},
        {"0002 \"\xC3\"\n", 1, "not valid UTF-8"},
    };
    for (const Case& c : cases) {
        Source_Table table;
        const auto error = Parse_Text_Source(c.content, table);
        // Stops the test here, since reading an absent error below would be undefined.
        ASSERT_TRUE(error.has_value()) << c.content;
        EXPECT_EQ(error->line, c.line) << c.content;
        EXPECT_NE(error->message.find(c.message_part), std::string::npos) << c.content << " -> " << error->message;
    }
}

// The generated table must hold exactly what the reviewed file says, byte for byte.
TEST(TextTableSource, TheGeneratedTableMatchesTheDataFile) {
    // Binary mode hands the parser the bytes as stored, without line end translation.
    std::ifstream in(std::string(TESSIRO_TESTDATA_DIR) + "/../../resources/english_texts.txt", std::ios::binary);
    ASSERT_TRUE(in);
    std::stringstream content;
    content << in.rdbuf();
    Source_Table table;
    const auto error = Parse_Text_Source(content.str(), table);
    ASSERT_FALSE(error.has_value()) << error->line << ": " << error->message;
    for (int n = 0; n < tessiro_resources::English_Text_Count; ++n)
        EXPECT_EQ(table.texts[static_cast<size_t>(n)], tessiro_resources::English_Texts[static_cast<size_t>(n)]) << n;
}

}  // namespace
