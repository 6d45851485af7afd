/*
 * Turns user texts into addresses and numbers, and lists the serial ports of the machine. Both
 * address readers judge their parts through ip_part_value, but they report in opposite senses and
 * treat a missing dot differently. The float reader first unifies the separators and then accepts
 * only the one that Get_Decimal_Separator reports, so its result depends on the user's setting.
 */
#include "app/conversions.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <dirent.h>
#include <fcntl.h>
#include <langinfo.h>
#include <locale.h>
#include <unistd.h>

#include "app/int_text.h"
#include "app/trim.h"

namespace {

// The limits keep the value well inside an int before the cast. Callers pass a substitute outside
// 0 to 255 (1000 or -1), so an unreadable part fails their range check with no separate test.
int ip_part_value(std::string_view part, int when_unreadable) {
    auto v = Parse_Decimal(part);
    if (!v || *v < -100000 || *v > 100000) return when_unreadable;
    return static_cast<int>(*v);
}

std::atomic<char> separator_override{0};

}  // namespace

bool Split_IP_Address(std::string_view Text, std::string& Part1, std::string& Part2, std::string& Part3,
                      std::string& Part4) {
    // For "192. 168.1.10" the loop cuts off "192", "168" and "1", trimming each, and "10" is left
    // for Part4. "1.2.3" fails at the third search, with Part1 and Part2 already stored. The range
    // is checked only after all four parts are in place.
    std::string_view s = Trim(Text);
    std::string* firsts[3] = {&Part1, &Part2, &Part3};
    for (std::string* part : firsts) {
        const size_t dot = s.find('.');
        if (dot == std::string_view::npos) return false;
        *part = std::string(Trim(s.substr(0, dot)));
        s = Trim(s.substr(dot + 1));
    }
    Part4 = std::string(Trim(s));
    for (const std::string* part : {&Part1, &Part2, &Part3, &Part4}) {
        const int v = ip_part_value(*part, 1000);
        if (v < 0 || v > 255) return false;
    }
    return true;
}

bool Decode_IP_Address(std::string_view Text, uint8_t& B1, uint8_t& B2, uint8_t& B3, uint8_t& B4) {
    if (Text.empty()) return true;
    uint8_t* bytes[4] = {&B1, &B2, &B3, &B4};
    std::string_view s = Text;
    bool error = false;
    for (int k = 0; k < 4; ++k) {
        const size_t dot = s.find('.');
        // Without a dot the first three parts are empty; the last part is all that is left.
        std::string_view part = k == 3 ? s : (dot == std::string_view::npos ? std::string_view() : s.substr(0, dot));
        const int v = ip_part_value(part, -1);
        if (v >= 0 && v <= 255) {
            *bytes[k] = static_cast<uint8_t>(v);
        } else {
            *bytes[k] = 0;
            error = true;
        }
        if (dot != std::string_view::npos) s = s.substr(dot + 1);
    }
    return error;
}

char Get_Decimal_Separator() {
    if (char forced = separator_override.load()) return forced;
    char result = ',';
    // A separate locale object made from the user's environment; the locale of the process itself
    // is neither read nor changed.
    locale_t user = ::newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(0));
    if (user == static_cast<locale_t>(0)) return result;
    const char* radix = ::nl_langinfo_l(RADIXCHAR, user);
    // The character is copied out here because radix may not be used after freelocale.
    if (radix && (radix[0] == ',' || radix[0] == '.')) result = radix[0];
    ::freelocale(user);
    return result;
}

void Set_Decimal_Separator_For_Test(char separator) { separator_override.store(separator); }

bool Str_To_Float_Sep(std::string_view Text, char Separator, float& Value) {
    std::string s(Text);
    if (Separator == '.') std::replace(s.begin(), s.end(), ',', '.');
    else std::replace(s.begin(), s.end(), '.', ',');
    // With Separator ".", "1,5" has become "1.5" by now; it reads as 1.5 if the user's separator
    // is ".", and is refused if it is ",".
    const char system_separator = Get_Decimal_Separator();

    // Our own reader, so the process locale can never change the result:
    // blanks around, a sign, digits with at most one separator, an exponent.
    std::string_view t = Trim(s);
    size_t i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
    // Digits on both sides of the separator go into mantissa, and scale counts those after it
    // down. With "." as separator, "-12.5e3" gives mantissa 125 and scale -1, the exponent lifts
    // scale to 2, and the value is -12500.
    double mantissa = 0;
    int digits = 0;
    int scale = 0;
    for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i, ++digits) mantissa = mantissa * 10 + (t[i] - '0');
    if (i < t.size() && t[i] == system_separator) {
        ++i;
        for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i, ++digits) {
            mantissa = mantissa * 10 + (t[i] - '0');
            --scale;
        }
    }
    // One digit on either side is enough: ".5" and "5." pass where "." is the separator, a lone
    // sign or separator does not.
    bool ok = digits > 0;
    if (ok && i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        bool exp_negative = false;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) exp_negative = t[i++] == '-';
        int exponent = 0;
        int exp_digits = 0;
        for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i, ++exp_digits) {
            // Stops growing at six digits, so the int cannot overflow; further digits are still
            // consumed, and the power of ten is far out of range anyway.
            if (exponent < 100000) exponent = exponent * 10 + (t[i] - '0');
        }
        ok = exp_digits > 0;
        scale += exp_negative ? -exponent : exponent;
    }
    // Whatever is left over makes the text invalid, such as a second separator or a unit after the
    // number.
    if (ok && i != t.size()) ok = false;
    double value = 0;
    if (ok) {
        value = mantissa * std::pow(10.0, scale);
        if (negative) value = -value;
        // The bound is the largest finite float; it must be tested before the cast, which is
        // undefined for a larger double.
        ok = std::isfinite(value) && std::fabs(value) <= 3.4028234663852886e38;
    }
    Value = ok ? static_cast<float>(value) : 1.0f;
    return ok;
}

std::vector<std::string> List_COM_Ports_In(const std::string& dev_dir) {
    static const char* const kinds[] = {"ttyS", "ttyUSB", "ttyACM"};
    std::vector<std::string> ports;
    DIR* dir = ::opendir(dev_dir.c_str());
    // A folder that cannot be opened gives an empty list, not an error.
    if (!dir) return ports;
    std::vector<std::pair<int, std::pair<long, std::string>>> found;
    while (dirent* e = ::readdir(dir)) {
        std::string name = e->d_name;
        for (int k = 0; k < 3; ++k) {
            const std::string prefix = kinds[k];
            if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
            auto n = Parse_Decimal(std::string_view(name).substr(prefix.size()));
            // A sign after the prefix is turned away separately, so a name like "ttyS+1" does not
            // pass as port 1.
            if (!n || name[prefix.size()] == '+' || name[prefix.size()] == '-') continue;
            found.push_back({k, {static_cast<long>(*n), name}});
        }
    }
    ::closedir(dir);
    // Sorts by kind, then by number, then by name, so ttyS2 comes before ttyS10, and both before
    // ttyUSB0.
    std::sort(found.begin(), found.end());
    for (const auto& [kind, entry] : found) {
        const std::string path = dev_dir + "/" + entry.second;
        // Non-blocking and without becoming our terminal; a port that another
        // program holds still counts as present.
        const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) {
            ::close(fd);
            ports.push_back(path);
        } else if (errno == EBUSY || errno == EACCES) {
            // A port that the user has no right to open is listed too; any other error leaves the
            // path out.
            ports.push_back(path);
        }
    }
    return ports;
}

std::vector<std::string> List_COM_Ports() { return List_COM_Ports_In("/dev"); }
