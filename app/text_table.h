#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/result.h"

struct Workspace;

// The numbered texts of every window (0 to 2,499): the built-in English texts,
// replaced entry by entry from the chosen language file.
inline constexpr int Boot_Text_Base = 1200;  // first text of the USB update dialog
inline constexpr int BDT_Text_Base = 1300;   // first text of the broadcast distribution table
extern int Lang_Count;

std::vector<std::string>& Lang_Strings();
// Text n; a number outside the table gives an empty text.
const std::string& Lang_String(int n);

// Empties the table and fills it with the built-in texts.
void Load_Default_Texts();

// One language file line that replaces a text.
struct Lng_Entry {
    int number = -1;
    std::string text;  // UTF-8
};
// Reads one line of a language file (already decoded to UTF-8); nullopt when the
// line changes nothing. Only numbers 0 <= n < Lang_Count are taken.
std::optional<Lng_Entry> Parse_Lng_Line(std::string_view line);
// Applies a whole decoded language file (any line ends) to the table.
void Apply_Lng_Text(std::string_view text);

// Applies one language file (which must exist) to the table. A file that cannot
// be read leaves the table as it was and gives the error.
platform::Status Load_Lng_File(const std::string& FileName);
// Rebuilds the table for ws.Language_Name from ws.Language_Dir, falling back to English.
void Load_Language(Workspace& ws);
