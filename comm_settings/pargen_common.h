#pragma once

#include <span>
#include <string>
#include <string_view>

// What both communication settings dialogs share about pargen.xml: the root,
// the version comment, the PROFIBUS baud list, the public NTP pool, how a
// value is kept in the file, and the shape of a failed check.

inline constexpr const char* Pargen_Root = "Par_Gen";
inline constexpr const char* Default_NTP_Server = "pool.ntp.org";

// How a value is written and read back.
enum class Value_Form {
    Text,      // written unchanged, read back unchanged
    Flag,      // "1" / "0"; only exactly "1" reads as checked
    Int_Flag,  // "1" / "0"; read with the integer conversion, the value 1 checks
    Index,     // the selected position; read with the integer conversion
    Item,      // the selected item's text; read ignoring letter case
    Data_Rate, // an item of the band's data-rate list: read ignoring letter case, else the list's first item
};

// The PROFIBUS master's baud rates, by stored index (the last is 115.2K, not 12M).
std::span<const std::string_view> Profi_Baud_Items();

// "SW_VERSION = " and the model's built-in version, the comment behind the root.
std::string Pargen_Version_Comment(int model);

// A stored position inside a list of list_size items, or -1 (nothing selected).
int Index_In_List(int value, size_t list_size);

// A field's number within low..high; a text that is no number counts as -1,
// outside every range that the checks use.
bool Field_In_Range(const std::string& text, int low, int high);

// True when the text holds nothing but blanks and control codes.
bool Is_Blank_Text(const std::string& text);

// The first check that failed: the number of its text and the message ready to show.
struct Settings_Check_Failure {
    int text;
    std::string message;
};
// The failure of a check whose message is text n of the text table as it stands.
Settings_Check_Failure Check_Failure_Text(int text);
