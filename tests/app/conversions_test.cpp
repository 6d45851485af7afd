/*
 * Checks the conversions of IP addresses and decimal numbers and the listing of serial ports,
 * including what a failed call leaves in its output arguments. The decimal separator is shared by
 * the whole process: a test can force one, and passing 0 goes back to taking it from the locale.
 * The locale test therefore passes 0 after each change of locale, and it skips if it could not try
 * all three.
 */
#include "app/conversions.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "platform/program_runner.h"
#include "support/temp_dir.h"

namespace {

// The parts are filled in even when the result is false, and a question mark shows a part that was
// never written. The text 192.168.0 has only two dots, so just two parts are stored, while a fifth
// number stays attached to the fourth part as 1.5.
TEST(SplitIpAddress, Cases) {
    struct Case {
        const char* text;
        bool valid;
        const char* parts[4];
    };
    const Case cases[] = {
        {"192.168.0.1", true, {"192", "168", "0", "1"}},
        {" 192 . 168 . 0 . 1 ", true, {"192", "168", "0", "1"}},
        {"+1.-0.2.3", true, {"+1", "-0", "2", "3"}},
        {"192.168.0", false, {"192", "168", "?", "?"}},
        {"192.168.0.1.5", false, {"192", "168", "0", "1.5"}},
        {"192.168..1", false, {"192", "168", "", "1"}},
        {"256.1.1.1", false, {"256", "1", "1", "1"}},
        {"a.b.c.d", false, {"a", "b", "c", "d"}},
        {"", false, {"?", "?", "?", "?"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string p[4] = {"?", "?", "?", "?"};
        EXPECT_EQ(Split_IP_Address(c.text, p[0], p[1], p[2], p[3]), c.valid);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(p[i], c.parts[i]) << i;
    }
}

// The result is true on an error, the reverse of Split_IP_Address. A part that does not convert
// becomes 0, as 300 does, while the other parts keep their values. The preset 9 shows bytes that
// were not written.
TEST(DecodeIpAddress, Cases) {
    struct Case {
        const char* text;
        bool error;
        uint8_t bytes[4];
    };
    const Case cases[] = {
        {"192.168.0.1", false, {192, 168, 0, 1}},
        {"192.168.0", true, {192, 168, 0, 0}},
        {"192.168.300.1", true, {192, 168, 0, 1}},
        {" 1.2.3.4", true, {0, 2, 3, 4}},  // no trimming here
        {"1.2.3.4.5", true, {1, 2, 3, 0}},
        {"", true, {9, 9, 9, 9}},          // untouched
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        uint8_t b[4] = {9, 9, 9, 9};
        EXPECT_EQ(Decode_IP_Address(c.text, b[0], b[1], b[2], b[3]), c.error);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(b[i], c.bytes[i]) << i;
    }
}

TEST(StrToFloatSep, EitherSeparatorConverts) {
    for (char system : {',', '.'}) {
        Set_Decimal_Separator_For_Test(system);
        SCOPED_TRACE(system);
        float v = 0;
        EXPECT_TRUE(Str_To_Float_Sep("3,5", Get_Decimal_Separator(), v));
        EXPECT_FLOAT_EQ(v, 3.5f);
        EXPECT_TRUE(Str_To_Float_Sep("3.5", Get_Decimal_Separator(), v));
        EXPECT_FLOAT_EQ(v, 3.5f);
        EXPECT_TRUE(Str_To_Float_Sep(" -1e3 ", Get_Decimal_Separator(), v));
        EXPECT_FLOAT_EQ(v, -1000.0f);
        // v is set to 0 before each text, so the 1.0 found afterwards must come from the failed
        // call. The text 1e40 is well formed but exceeds the range of a float, which ends near
        // 3.4e38.
        for (const char* bad : {"abc", "1.000,5", "", "1e", "1e40", "--1", "1 2"}) {
            v = 0;
            EXPECT_FALSE(Str_To_Float_Sep(bad, Get_Decimal_Separator(), v)) << bad;
            EXPECT_EQ(v, 1.0f) << bad;
        }
    }
    // A separator that is not the system's: the unified text does not read.
    Set_Decimal_Separator_For_Test(',');
    float v = 0;
    EXPECT_FALSE(Str_To_Float_Sep("3,5", '.', v));
    // Ends the forced separator, so that later tests do not inherit it.
    Set_Decimal_Separator_For_Test(0);
    const char s = Get_Decimal_Separator();
    EXPECT_TRUE(s == ',' || s == '.');
}

// The process under a real locale for one scope: the environment names it, as
// a user's session does, and the C library runs with it.
class Process_Locale {
public:
    // The old values are saved in the initializer list, before the body overwrites them. Both
    // variables must be set before setlocale, which reads them to find the locale; without LOCPATH
    // the system's own folders are searched.
    Process_Locale(const std::string& name, const std::string& locale_path)
        : saved_all_(Saved("LC_ALL")), saved_path_(Saved("LOCPATH")) {
        ::setenv("LC_ALL", name.c_str(), 1);
        if (locale_path.empty())
            ::unsetenv("LOCPATH");
        else
            ::setenv("LOCPATH", locale_path.c_str(), 1);
        // On failure setlocale returns null and leaves the current locale as it was, so callers
        // have to ask active() before they rely on the new one.
        active_ = std::setlocale(LC_ALL, "") != nullptr;
    }
    // Goes to the C locale, in which a C program starts, and not to whichever one was active
    // before.
    ~Process_Locale() {
        Restore("LC_ALL", saved_all_);
        Restore("LOCPATH", saved_path_);
        std::setlocale(LC_ALL, "C");
    }
    bool active() const { return active_; }

private:
    // Copies the text, because a later setenv may invalidate the pointer from getenv. An unset
    // variable stays distinct from an empty one, so Restore can unset it again.
    static std::optional<std::string> Saved(const char* name) {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    }
    static void Restore(const char* name, const std::optional<std::string>& value) {
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    std::optional<std::string> saved_all_, saved_path_;
    bool active_ = false;
};

// Builds a locale of the system's sources into `folder`; false when this
// machine has no sources or no localedef.
bool Build_Locale(const std::string& source, const std::string& charmap, const std::string& folder) {
    const std::string localedef = "/usr/bin/localedef";
    if (!std::filesystem::exists(localedef) || !std::filesystem::exists("/usr/share/i18n/locales/" + source))
        return false;
    // The folder carries the full locale name, such as de_DE.ISO-8859-1, because the C library
    // looks in LOCPATH for a folder named as in LC_ALL.
    const std::string out = folder + "/" + source + "." + charmap;
    platform::Start_Program(localedef, {"-i", source, "-f", charmap, out}, 1);
    // Success is judged by the compiled number format, the part that this test needs.
    return std::filesystem::exists(out + "/LC_NUMERIC");
}

TEST(StrToFloatSep, ReadsNumbersUnderRealLocales) {
    Temp_Dir built;
    const struct {
        const char* source;  // nullptr: a locale every system has
        const char* charmap;
        const char* name;
        char separator;
    } locales[] = {
        // Pashto separates decimals with U+066B, neither "," nor ".": the separator falls back to ",".
        {"ps_AF", "UTF-8", "ps_AF.UTF-8", ','},
        {"de_DE", "ISO-8859-1", "de_DE.ISO-8859-1", ','},
        {nullptr, nullptr, "C.UTF-8", '.'},
    };
    int tried = 0;
    for (const auto& l : locales) {
        SCOPED_TRACE(l.name);
        if (l.source && !Build_Locale(l.source, l.charmap, built.path())) continue;
        const Process_Locale locale(l.name, l.source ? built.path() : "");
        if (!locale.active()) continue;
        ++tried;
        Set_Decimal_Separator_For_Test(0);
        const char separator = Get_Decimal_Separator();
        EXPECT_EQ(separator, l.separator);
        // The last text holds U+066B as two UTF-8 bytes. Its literal is split because the hex
        // escape would otherwise take the 5 as a further digit.
        const struct {
            const char* text;
            bool ok;
            float value;
        } numbers[] = {
            {"3,5", true, 3.5f},
            {"3.5", true, 3.5f},
            {" -2,25e1 ", true, -22.5f},
            {"0.125", true, 0.125f},
            {"1.000,5", false, 1.0f},
            {"3\xD9\xAB"
             "5",
             false, 1.0f},
        };
        for (const auto& n : numbers) {
            float v = 0;
            EXPECT_EQ(Str_To_Float_Sep(n.text, separator, v), n.ok) << n.text;
            EXPECT_FLOAT_EQ(v, n.value) << n.text;
        }
    }
    if (tried < 3) GTEST_SKIP() << "only " << tried << " of 3 locales could be had on this machine";
}

// Ports are grouped as ttyS, ttyUSB, ttyACM and sorted by number, so ttyS2 precedes ttyS10, which
// plain text order would reverse. Names with another prefix, no number or a signed number are left
// out.
TEST(ListComPorts, ListsOpenableDevicesInOrder) {
    Temp_Dir dev;
    for (const char* name : {"ttyS10", "ttyS2", "ttyUSB0", "ttyACM1", "ttyX1", "ttyS", "tty0", "ttyS-1"})
        dev.write(name, "");
    const auto ports = List_COM_Ports_In(dev.path());
    const std::vector<std::string> expected = {dev.file("ttyS2"), dev.file("ttyS10"), dev.file("ttyUSB0"),
                                               dev.file("ttyACM1")};
    EXPECT_EQ(ports, expected);
    // A folder that does not exist gives an empty list.
    EXPECT_TRUE(List_COM_Ports_In(dev.file("none")).empty());
}

}  // namespace
