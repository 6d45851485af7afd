/*
 * Supplies the small helpers for list positions, number ranges, blank text and failure messages
 * that the pargen.xml code and its checks build on.
 */
#include "comm_settings/pargen_common.h"

#include <array>

#include "app/int_text.h"
#include "app/model_catalogue.h"
#include "app/text_table.h"

namespace {

// The file stores the position, so reordering these would change the meaning of saved projects.
constexpr std::array<std::string_view, 11> kProfiBaud = {"9600", "19200", "31.25K", "45.45K", "93.75K", "187.5K",
                                                         "500K", "1.5M",  "3.0M",   "6.0M",   "115.2K"};

}  // namespace

std::span<const std::string_view> Profi_Baud_Items() { return kProfiBaud; }

std::string Pargen_Version_Comment(int model) { return "SW_VERSION = " + Model_Catalogue(model).version; }

int Index_In_List(int value, size_t list_size) {
    return value >= 0 && static_cast<size_t>(value) < list_size ? value : -1;
}

bool Field_In_Range(const std::string& text, int low, int high) {
    // Because -1 stands for "no number", low must not be negative, or unreadable text would pass.
    const int value = Str_To_Int_Def(text, -1);
    return value >= low && value <= high;
}

bool Is_Blank_Text(const std::string& text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) > 0x20) return false;
    return true;
}

Settings_Check_Failure Check_Failure_Text(int text) { return Settings_Check_Failure{text, Lang_String(text)}; }
