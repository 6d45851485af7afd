#pragma once

#include <string>
#include <vector>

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
// Applies one language file (which must exist) to the table.
void Load_Lng_File(const std::string& FileName);
// Rebuilds the table for ws.Language_Name from ws.Language_Dir, falling back to English.
void Load_Language(Workspace& ws);
