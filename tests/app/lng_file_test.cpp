/*
 * Tests the path of a language file into the text table: one line is parsed to a number and a
 * text, a whole text is split into lines and applied in order, and a file is decoded first and
 * then applied. Load_Language stands on top of that and picks the file from the workspace's folder
 * and language name. All of it writes to one global table of texts, so the fixture resets that
 * table around each test.
 */
#include <gtest/gtest.h>

#include <QString>

#include <optional>
#include <string>
#include <vector>

#include "app/text_table.h"
#include "app/workspace.h"
#include "platform/text_encoding.h"
#include "resources/english_texts.h"
#include "support/temp_dir.h"

namespace {

const std::string kPilcrow = "\xC2\xB6";  // U+00B6 in UTF-8

// The table outlives a test, so it is reset before the test for a known start and after it so that
// changed texts do not reach the tests that follow.
class LngFile : public ::testing::Test {
protected:
    void SetUp() override { Load_Default_Texts(); }
    void TearDown() override { Load_Default_Texts(); }
};

struct LineCase {
    std::string line;
    int number;  // -1: the line changes nothing
    std::string text;
};

TEST_F(LngFile, ReadsLinesByItsOwnRules) {
    const std::string P = kPilcrow;
    // The number is what stands between "STR" and "=", less its last character. "STR12 = " leaves
    // "12", "STR12= " leaves "1", and "STR1= " leaves nothing, so that line is ignored. A text
    // that opens with a pilcrow keeps its outer spaces and ends at the next pilcrow or at the end
    // of the line. "STR12 = " followed by one pilcrow therefore sets an empty text, while the same
    // line with nothing after the "=" sets none.
    const std::vector<LineCase> cases = {
        {"STR12 = Hello", 12, "Hello"},
        {" \t STR12   =   Hello \t\x01", 12, "Hello"},
        {"STR 12 = Hello", 12, "Hello"},
        {"STR12= Hello", 1, "Hello"},  // the character before "=" is not part of the number
        {"STR1= Hello", -1, ""},
        {"STR= Hello", -1, ""},
        {"STR0 = Code", 0, "Code"},
        {"STR2499 = Last", 2499, "Last"},
        {"STR+12 = Signed", 12, "Signed"},
        {"str12 = Hello", -1, ""},
        {"XSTR12 = Hello", -1, ""},
        {"STR2500 = Hello", -1, ""},
        {"STR-1 = Hello", -1, ""},
        {"STR99999999999 = Hello", -1, ""},
        {"STR1x = Hello", -1, ""},
        {"STR12 Hello", -1, ""},
        {"STR12 = ", -1, ""},
        {"STR12 =", -1, ""},
        {"STR12 = /#/ only a remark", -1, ""},
        {"STR12 =   /#/", -1, ""},
        {"STR12 = Hello /#/ remark", 12, "Hello"},
        {"STR12 = " + P + "  Hello  " + P + " /#/ remark", 12, "  Hello  "},
        {"STR12 = " + P + "a /#/ b" + P, 12, "a"},  // the comment is cut before the pilcrows are seen
        {"STR12 = " + P, 12, ""},
        {"STR12 = " + P + P, 12, ""},
        {"STR12 = " + P + "abc", 12, "abc"},
        {"STR12 = ab" + P + "cd", 12, "ab"},
        {"STR12 = " + P + " x " + P + "tail", 12, " x "},
        {"STR12 = a = b", 12, "a = b"},
        {"STR12 = \xC2\xA0Hello", 12, "\xC2\xA0Hello"},  // U+00A0 is not trimmed
        {"STR12\xC3\xA9= Hello", 12, "Hello"},           // one character, not one byte, before "="
        {"", -1, ""},
        {"[Deutsch]", -1, ""},
    };
    for (const LineCase& c : cases) {
        const auto entry = Parse_Lng_Line(c.line);
        if (c.number < 0) {
            EXPECT_FALSE(entry.has_value()) << c.line;
        } else {
            // Stops here on an empty result, since the checks below dereference it.
            ASSERT_TRUE(entry.has_value()) << c.line;
            EXPECT_EQ(entry->number, c.number) << c.line;
            EXPECT_EQ(entry->text, c.text) << c.line;
        }
    }
}

TEST_F(LngFile, AppliesLinesInOrderWhateverTheLineEnds) {
    // Mixes CR, CRLF and LF, a blank line and a last line without an end. STR4 occurs twice and
    // the later line wins; STR6 holds only a remark, so its built-in text stays.
    Apply_Lng_Text("STR2 = a\rSTR3 = b\r\nSTR4 = c\nSTR5 = d\r\n\r\nSTR4 = c2\nSTR6 = /#/ none\nSTR7 = last");
    EXPECT_EQ(Lang_String(2), "a");
    EXPECT_EQ(Lang_String(3), "b");
    EXPECT_EQ(Lang_String(4), "c2");
    EXPECT_EQ(Lang_String(5), "d");
    EXPECT_EQ(Lang_String(6), "Step 4");
    EXPECT_EQ(Lang_String(7), "last");
    // Applying lines replaces entries but must not grow or shrink the table.
    EXPECT_EQ(Lang_Strings().size(), 2500u);
}

// A language file line for text n as a translator would write it: between
// pilcrows only where the text needs them.
std::string Lng_Line(int n, const std::string& text) {
    // Characters up to 32 at either end would be trimmed on reading, and an empty text would make
    // the line count for nothing. Bytes above 127 are negative where char is signed, hence the
    // casts.
    const bool needs_quotes =
        text.empty() || static_cast<unsigned char>(text.front()) <= 32 || static_cast<unsigned char>(text.back()) <= 32;
    // The space before "=" is required: the reader drops the character there, so without it text
    // 12 would land in entry 1.
    return "STR" + std::to_string(n) + " = " + (needs_quotes ? kPilcrow + text + kPilcrow : text) + " /#/ remark";
}

std::string Utf16(const std::string& utf8, bool big_endian) {
    // Going through QString gives UTF-16 code units, so a character outside the basic plane is
    // written as its two surrogates.
    const QString s = QString::fromUtf8(utf8);
    // The byte-order mark tells the loader which byte of each unit comes first.
    std::string out = big_endian ? "\xFE\xFF" : "\xFF\xFE";
    for (QChar c : s) {
        const char hi = static_cast<char>(c.unicode() >> 8);
        const char lo = static_cast<char>(c.unicode() & 0xFF);
        out += big_endian ? std::string{hi, lo} : std::string{lo, hi};
    }
    return out;
}

TEST_F(LngFile, TheWholeTableSurvivesARoundTripThroughALanguageFile) {
    std::string utf8;
    for (int n = 0; n < Lang_Count; ++n) {
        const std::string& text = Lang_String(n);
        // A remark mark inside a text would cut it off on reading, and a pilcrow would end it
        // early, so neither can survive the round trip. This guards new built-in texts as well.
        ASSERT_EQ(text.find("/#/"), std::string::npos) << "text " << n << " cannot be written to a language file";
        ASSERT_EQ(text.find(kPilcrow), std::string::npos) << "text " << n << " cannot be written to a language file";
        utf8 += Lng_Line(n, text) + "\r\n";
    }
    const std::vector<std::pair<const char*, std::string>> files = {
        {"UTF-8 with byte-order mark", "\xEF\xBB\xBF" + utf8},
        {"UTF-16 little endian", Utf16(utf8, false)},
        {"UTF-16 big endian", Utf16(utf8, true)},
        {"Windows-1252", platform::utf8_to_windows1252(utf8)},
    };
    Temp_Dir dir;
    for (const auto& [what, bytes] : files) {
        // Wipes every entry, so a text that the load skips shows up as "?" instead of passing on
        // its old value.
        for (auto& s : Lang_Strings()) s = "?";
        ASSERT_TRUE(Load_Lng_File(dir.write("All.lng", bytes)).ok()) << what;
        // The file has a line for each number below Lang_Count, but only the entries with a
        // built-in English text are compared. The source is the resource array, not the table,
        // which has just been overwritten.
        for (int n = 0; n < tessiro_resources::English_Text_Count; ++n)
            ASSERT_EQ(Lang_String(n), tessiro_resources::English_Texts[static_cast<size_t>(n)]) << what << ", text " << n;
    }
}

TEST_F(LngFile, DecodesByByteOrderMarkOrAsWindows1252) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"STR2 = Caf\xE9", "Caf\xC3\xA9"},                                   // Windows-1252
        {"STR2 = Caf\xC3\xA9", "Caf\xC3\x83\xC2\xA9"},                       // UTF-8 without mark: read as 1252
        {"\xEF\xBB\xBFSTR2 = Caf\xC3\xA9", "Caf\xC3\xA9"},                   // UTF-8 with mark
        {"STR2 = \xB6  Hi  \xB6", "  Hi  "},                                 // the 1252 pilcrow
        {"STR2 = \xC2\xB6  Hi  \xC2\xB6", "\xC3\x82"},                       // a UTF-8 pilcrow without mark is two characters
        {Utf16("STR2 = Caf\xC3\xA9\r\nSTR3 = x", false), "Caf\xC3\xA9"},
        {Utf16("STR2 = Caf\xC3\xA9\r\nSTR3 = x", true), "Caf\xC3\xA9"},
    };
    Temp_Dir dir;
    for (const auto& [bytes, expected] : cases) {
        // Without the reset, a load that changed nothing could pass on the result of the case
        // before, as several cases expect the same text.
        Load_Default_Texts();
        ASSERT_TRUE(Load_Lng_File(dir.write("X.lng", bytes)).ok());
        EXPECT_EQ(Lang_String(2), expected) << bytes;
    }
}

TEST_F(LngFile, AFileThatCannotBeReadKeepsTheTexts) {
    Temp_Dir dir;
    Lang_Strings()[2] = "kept";
    EXPECT_FALSE(Load_Lng_File(dir.file("missing.lng")).ok());
    // Writing a file below it makes "folder.lng" a directory, which exists but cannot be read as a
    // file.
    dir.write("folder.lng/inside", "STR2 = x");
    EXPECT_FALSE(Load_Lng_File(dir.file("folder.lng")).ok());
    EXPECT_EQ(Lang_String(2), "kept");
}

class LoadLanguage : public LngFile {
protected:
    // Runs the base set-up first for the default texts, then points the workspace at a folder
    // inside the temporary directory. The folder itself exists only once a test writes to it.
    void SetUp() override {
        LngFile::SetUp();
        ws.Language_Dir = dir.path() + "/LANGUAGE";
    }
    void write(const std::string& name, const std::string& content) { dir.write("LANGUAGE/" + name, content); }

    Temp_Dir dir;
    Workspace ws;
};

TEST_F(LoadLanguage, StartsEveryLoadFromTheBuiltInTexts) {
    write("Deutsch.lng", "STR2 = Anfang\r\nSTR3 = Schritt 1\r\n");
    write("Italiano.lng", "STR3 = Passo 1\r\n");
    ws.Language_Name = "Deutsch";
    Load_Language(ws);
    EXPECT_EQ(Lang_String(2), "Anfang");
    EXPECT_EQ(Lang_String(3), "Schritt 1");
    EXPECT_EQ(Lang_String(4), "Step 2");

    ws.Language_Name = "Italiano";
    Load_Language(ws);
    EXPECT_EQ(ws.Language_Name, "Italiano");
    // The Italian file has no line for text 2. Seeing "Begin" and not "Anfang" proves that the
    // earlier language was cleared before this one was applied.
    EXPECT_EQ(Lang_String(2), "Begin");
    EXPECT_EQ(Lang_String(3), "Passo 1");
}

TEST_F(LoadLanguage, AMissingFileFallsBackToEnglish) {
    ws.Language_Name = "Klingon";
    Load_Language(ws);
    // The name in the workspace is corrected too, so later readers of it see the language really
    // in use.
    EXPECT_EQ(ws.Language_Name, "English");
    EXPECT_EQ(Lang_String(2), "Begin");

    // With an English.lng present the fallback reads it, so its texts replace the built-in ones.
    write("English.lng", "STR2 = Start\r\n");
    ws.Language_Name = "Klingon";
    Load_Language(ws);
    EXPECT_EQ(ws.Language_Name, "English");
    EXPECT_EQ(Lang_String(2), "Start");
}

TEST_F(LoadLanguage, ANameThatIsAPathCountsAsMissing) {
    // The file exists one level above the language folder, so simply joining folder and name would
    // find it. The built-in text below shows that it was not read.
    dir.write("Outside.lng", "STR2 = outside\r\n");
    ws.Language_Name = "../Outside";
    Load_Language(ws);
    EXPECT_EQ(ws.Language_Name, "English");
    EXPECT_EQ(Lang_String(2), "Begin");
}

}  // namespace
