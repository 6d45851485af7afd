#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

// The LoRaWAN radio choices of the LoRaWAN model: the regional bands, the data
// rates each band offers with their payload limits, and the other fixed lists
// of the radio settings. The item texts are stored in pargen.xml and compared
// character for character by the dialog and the compiler, so the blanks and
// tabs around each data rate's "-" are part of the data and must never be
// "tidied": they differ from band to band.

// One data-rate item of a band's list.
struct LoRa_Data_Rate {
    int data_rate;          // the number at the start of the item
    std::string text;       // the full item text, separator included
    int max_payload;        // largest payload in bytes at this data rate
};

// The bands in list order. Positions are meaningful (the sub-band row goes by
// position), so this order must never change.
std::span<const std::string_view> LoRa_Bands();

// The data-rate list of the band with exactly this name (letter case counts);
// empty when no band has that name.
const std::vector<LoRa_Data_Rate>& LoRa_Data_Rates(std::string_view band);

// The payload limit for a band and a data-rate item, both compared exactly;
// 0 when the band or the item is unknown.
int Find_Max_PayLoad(std::string_view band, std::string_view data_rate_item);

// True for the bands that are split into frequency sub-bands (AU915, US915,
// US915-Hybrid), by their position in the band list.
bool LoRa_Band_Has_Sub_Bands(int band_position);

// The data-rate number of a stored item: the text in front of its first "-",
// with blanks, tabs and other control codes trimmed from both ends. -1 when
// that is no decimal number.
int LoRa_Data_Rate_Number(std::string_view data_rate_item);

// The other fixed lists of the radio settings (never translated).
std::span<const std::string_view> LoRa_Network_Types();
std::span<const std::string_view> LoRa_Transmission_Types();
std::span<const std::string_view> LoRa_Activation_Methods();  // position 0 is ABP
// Whether a LoRa_Activation_Method text asks for OTAA: trimmed, in any letter
// case, the item of position 1; the check of the keys and the image alike.
bool LoRa_OTAA(std::string_view activation_method);
std::span<const std::string_view> LoRa_FPort_Modes();
std::span<const std::string_view> LoRa_Frequency_Sub_Bands();

// Longest identifiers and keys, in hexadecimal digits.
inline constexpr int LoRa_Device_Address_Digits = 8;
inline constexpr int LoRa_JoinEUI_Digits = 16;
inline constexpr int LoRa_Key_Digits = 32;

// The key filter of the identifier and key boxes: hexadecimal digits pass, and
// so does every code up to and including the blank (the editing keys).
bool Is_LoRa_Key_Char(char32_t c);
