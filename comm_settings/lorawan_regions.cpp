/*
 * Holds the fixed LoRaWAN choice lists and answers lookups on them. The data rates are kept as
 * compact rows of number, separator, body and payload limit; on first use they are joined into the
 * full item texts, one list per band, and kept for the rest of the run. A band's position in the
 * name list selects its rate list, so the two orders must agree. The payload lookup goes through
 * the band's list and compares item texts exactly, which makes the separator part of the key.
 */
#include "comm_settings/lorawan_regions.h"

#include <array>
#include <charconv>

#include "app/int_text.h"
#include "app/trim.h"

namespace {

// The separators between a data rate's number and its body, as the firmware's
// lists spell them. "S" numbers follow the order in which they are told apart.
constexpr std::string_view S1 = "\t- ";   // tab, hyphen, blank
constexpr std::string_view S2 = " - ";    // blank, hyphen, blank
constexpr std::string_view S3 = "  - ";   // two blanks, hyphen, blank
constexpr std::string_view S4 = " -\t";   // blank, hyphen, tab
constexpr std::string_view S5 = "  -\t";  // two blanks, hyphen, tab

struct Row {
    int data_rate;
    std::string_view separator;
    std::string_view body;
    int max_payload;
};

constexpr std::string_view SF12_125 = "LoRa: SF12/125kHz 250 [bit/s]";
constexpr std::string_view SF11_125 = "LoRa: SF11/125kHz 440 [bit/s]";
constexpr std::string_view SF10_125 = "LoRa: SF10/125kHz 980 [bit/s]";
constexpr std::string_view SF9_125 = "LoRa: SF9/125kHz 1760 [bit/s]";
constexpr std::string_view SF8_125 = "LoRa: SF8/125kHz 3125 [bit/s]";
constexpr std::string_view SF7_125 = "LoRa: SF7/125kHz 5470 [bit/s]";
constexpr std::string_view SF7_250 = "LoRa: SF7/250kHz 11000 [bit/s]";
constexpr std::string_view SF8_500 = "LoRa: SF8/500kHz 12500 [bit/s]";
constexpr std::string_view SF12_500 = "LoRa: SF12/500kHz 980 [bit/s]";
constexpr std::string_view SF11_500 = "LoRa: SF11/500kHz 1760 [bit/s]";
constexpr std::string_view SF10_500 = "LoRa: SF10/500kHz 3900 [bit/s]";
constexpr std::string_view SF9_500 = "LoRa: SF9/500kHz 7000 [bit/s]";
constexpr std::string_view SF7_500 = "LoRa: SF7/500kHz 21900 [bit/s]";
constexpr std::string_view FSK_50 = "FSK: 50kbps 50000 [bit/s]";

constexpr Row AS923[] = {
    {0, S1, SF12_125, 59}, {1, S1, SF11_125, 59}, {2, S1, SF10_125, 59}, {3, S1, SF9_125, 123},
    {4, S1, SF8_125, 230}, {5, S1, SF7_125, 230}, {6, S1, SF7_250, 230}, {7, S1, FSK_50, 230},
};

// Data rate 7 is left out, so from there on an item's position and its number differ: position 7
// holds data rate 8. The separator loses a blank from 10 on, where the number has two digits.
constexpr Row AU915[] = {
    {0, S3, SF12_125, 51},  {1, S3, SF11_125, 51},  {2, S3, SF10_125, 51},  {3, S3, SF9_125, 115},
    {4, S3, SF8_125, 222},  {5, S3, SF7_125, 222},  {6, S3, SF8_500, 222},  {8, S3, SF12_500, 33},
    {9, S3, SF11_500, 109}, {10, S2, SF10_500, 222}, {11, S2, SF9_500, 222}, {12, S2, SF8_500, 222},
    {13, S2, SF7_500, 222},
};

constexpr Row EU868[] = {
    {0, S4, SF12_125, 51}, {1, S4, SF11_125, 51}, {2, S4, SF10_125, 51}, {3, S4, SF9_125, 115},
    {4, S4, SF8_125, 222}, {5, S4, SF7_125, 222}, {6, S2, SF7_250, 222}, {7, S2, FSK_50, 222},
};

constexpr Row KR920[] = {
    {0, S2, SF12_125, 51}, {1, S4, SF11_125, 51}, {2, S4, SF10_125, 51},
    {3, S4, SF9_125, 115}, {4, S4, SF8_125, 222}, {5, S4, SF7_125, 222},
};

constexpr Row IN865[] = {
    {0, S2, SF12_125, 51},  {1, S4, SF11_125, 51},  {2, S4, SF10_125, 51}, {3, S4, SF9_125, 115},
    {4, S4, SF8_125, 222}, {5, S4, SF7_125, 222}, {7, S4, FSK_50, 222},
};

constexpr Row US915[] = {
    {0, S5, SF10_125, 11},  {1, S5, SF9_125, 53},    {2, S5, SF8_125, 125},   {3, S5, SF7_125, 242},
    {4, S5, SF8_500, 242},  {8, S5, SF12_500, 33},   {9, S5, SF11_500, 109},  {10, S2, SF10_500, 222},
    {11, S2, SF9_500, 222}, {12, S2, SF8_500, 222},  {13, S2, SF7_500, 222},
};

// Same rates and limits as US915; only the separators of 0 to 9 differ. An item stored for US915,
// such as data rate 3, is therefore not found here by an exact comparison.
constexpr Row US915_Hybrid[] = {
    {0, S3, SF10_125, 11},  {1, S3, SF9_125, 53},    {2, S3, SF8_125, 125},   {3, S3, SF7_125, 242},
    {4, S3, SF8_500, 242},  {8, S3, SF12_500, 33},   {9, S3, SF11_500, 109},  {10, S2, SF10_500, 222},
    {11, S2, SF9_500, 222}, {12, S2, SF8_500, 222},  {13, S2, SF7_500, 222},
};

// Must stay in step with the order in all_lists() and with the positions tested in
// LoRa_Band_Has_Sub_Bands().
constexpr std::array<std::string_view, 7> kBands = {"AS923", "AU915", "EU868", "KR920",
                                                     "IN865", "US915", "US915-Hybrid"};

// Joins each row into its item text: 0, S1 and SF12_125 give "0", a tab, then "- LoRa: SF12/125kHz
// 250 [bit/s]".
std::vector<LoRa_Data_Rate> build(std::span<const Row> rows) {
    std::vector<LoRa_Data_Rate> out;
    for (const Row& r : rows) {
        std::string text = std::to_string(r.data_rate);
        text += r.separator;
        text += r.body;
        out.push_back({r.data_rate, std::move(text), r.max_payload});
    }
    return out;
}

// The lists by band position.
const std::array<std::vector<LoRa_Data_Rate>, 7>& all_lists() {
    static const std::array<std::vector<LoRa_Data_Rate>, 7> lists = {
        build(AS923), build(AU915), build(EU868), build(KR920), build(IN865), build(US915), build(US915_Hybrid),
    };
    return lists;
}

constexpr std::array<std::string_view, 2> kNetworkTypes = {"Private", "Public"};
constexpr std::array<std::string_view, 2> kTransmissionTypes = {"Unconfirmed", "Confirmed"};
constexpr std::array<std::string_view, 2> kActivationMethods = {"Activation by Personalization [ABP]",
                                                                "Over-the-Air Activation [OTAA]"};
constexpr std::array<std::string_view, 2> kFPortModes = {"Fixed", "Variable"};
constexpr std::array<std::string_view, 8> kSubBands = {"1", "2", "3", "4", "5", "6", "7", "8"};

}  // namespace

std::span<const std::string_view> LoRa_Bands() { return kBands; }

const std::vector<LoRa_Data_Rate>& LoRa_Data_Rates(std::string_view band) {
    // A static empty list, so that the reference returned for an unknown band stays valid.
    static const std::vector<LoRa_Data_Rate> none;
    for (size_t i = 0; i < kBands.size(); ++i) {
        if (kBands[i] == band) return all_lists()[i];
    }
    return none;
}

int Find_Max_PayLoad(std::string_view band, std::string_view data_rate_item) {
    for (const LoRa_Data_Rate& dr : LoRa_Data_Rates(band)) {
        if (dr.text == data_rate_item) return dr.max_payload;
    }
    // A limit of 0 leaves no valid size in the range 1..limit that Check_ParGen2 tests, so an
    // unknown item is refused there.
    return 0;
}

bool LoRa_Band_Has_Sub_Bands(int band_position) {
    return band_position == 1 || band_position == 5 || band_position == 6;
}

int LoRa_Data_Rate_Number(std::string_view item) {
    // Without a "-", find() gives npos and the whole text is taken. "10 - LoRa: SF10/500kHz 3900
    // [bit/s]" yields "10 " and, trimmed, 10; a text that starts with "-" yields nothing and ends
    // as -1.
    std::string_view number = item.substr(0, item.find('-'));
    number = Trim(number);
    int value = -1;
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
    // from_chars stops at the first character that is no digit, so end is compared with the text's
    // end to reject input such as "5x".
    if (number.empty() || ec != std::errc() || end != number.data() + number.size() || value < 0) return -1;
    return value;
}

std::span<const std::string_view> LoRa_Network_Types() { return kNetworkTypes; }
std::span<const std::string_view> LoRa_Transmission_Types() { return kTransmissionTypes; }
std::span<const std::string_view> LoRa_Activation_Methods() { return kActivationMethods; }
bool LoRa_OTAA(std::string_view activation_method) {
    return Is_Word(activation_method, "OVER-THE-AIR ACTIVATION [OTAA]");
}
std::span<const std::string_view> LoRa_FPort_Modes() { return kFPortModes; }
std::span<const std::string_view> LoRa_Frequency_Sub_Bands() { return kSubBands; }

// The test below 0x80 comes before the narrowing cast: U+0141 would otherwise shrink to 0x41, the
// letter A, and pass as a digit.
bool Is_LoRa_Key_Char(char32_t c) { return c <= 0x20 || (c < 0x80 && Hex_Digit(static_cast<char>(c)) >= 0); }
