/*
 * Turns the two factor texts into a checked watchdog time and into the label text shown for it.
 */
#include "profibus/master_watchdog.h"

#include "app/int_text.h"
#include "app/text_table.h"

std::optional<int> Watchdog_Time(const std::string& fact1, const std::string& fact2) {
    const int f1 = Str_To_Int_Def(fact1, 1000);
    const int f2 = Str_To_Int_Def(fact2, 1000);
    if (f1 < 1 || f1 > 255 || f2 < 1 || f2 > 255) return std::nullopt;
    const int time = f1 * f2 * 10;
    // Within the ranges only 1 and 1 fall short, giving 10; 1 and 2 give 20 and pass.
    if (time < 20) return std::nullopt;
    return time;
}

std::string Watchdog_Display(const std::string& fact1, const std::string& fact2) {
    const auto time = Watchdog_Time(fact1, fact2);
    return time ? std::to_string(*time) + Lang_String(201) : Lang_String(202);
}
