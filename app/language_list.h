#pragma once

#include <string>
#include <vector>

// The language files that the options dialog offers, and its pages of six.

inline constexpr int Language_Slots = 6;

// The names (with ".lng") of the language files in the folder, sorted by name
// ignoring case in the user's locale order. Only plain files whose name ends in
// exactly ".lng" count (the loader asks for that name), and only writable ones:
// a read-only file, a link or a folder is left out; hidden files are listed.
std::vector<std::string> List_Language_Files(const std::string& language_dir);

// The language of a listed file: its name without the last four characters.
std::string Language_Of_File(const std::string& file_name);

// What one page of the list shows.
struct Language_Page {
    int pages = 0;  // (count + 5) / 6
    int first = 0;  // index in the list of the first language on the page
    int shown = 0;  // languages on the page, 0 to 6
    bool prev_shown = false;
    bool next_shown = false;
};
// Page page_number (from 1) of a list of count languages. An empty list has no
// page to turn to: both paging buttons are hidden.
Language_Page Language_Page_Of(int count, int page_number);

// The flag picture of a language: its own .bmp, else DefaultFlag.bmp, else ""
// (none; the name stands alone).
std::string Flag_Picture_File(const std::string& language_dir, const std::string& language);
