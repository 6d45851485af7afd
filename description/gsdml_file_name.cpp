/*
 * Builds and takes apart GSDML file names as plain text, without touching the disk:
 * Join_GSDML_File_Name puts the typed part between the fixed first and last parts, and
 * Check_GSDML_User_Part tests that typed part, which the join itself does not do.
 */
#include "description/gsdml_file_name.h"

#include <string>

#include "app/trim.h"

namespace {

std::string two_digits(int value) { return (value < 10 ? "0" : "") + std::to_string(value); }

}  // namespace

std::string GSDML_Name_First_Part(const std::string& file_code) { return "GSDML-V2.31-Velmaro-" + file_code; }

std::string GSDML_Name_Last_Part(const platform::Local_Date_Time& today) {
    return "-" + std::to_string(today.year) + two_digits(today.month) + two_digits(today.day) + ".xml";
}

std::string Join_GSDML_File_Name(const std::string& first, const std::string& user, const std::string& last) {
    if (Is_Blank(user)) return first + last;
    // The blank test above also catches an empty part, so front() has a character to read.
    if (user.front() == '_') return first + user + last;
    return first + "_" + user + last;
}

User_Part_Check Check_GSDML_User_Part(std::string_view user_part) {
    if (user_part.find(' ') != std::string_view::npos) return User_Part_Check::Has_Blank;
    if (user_part.find('-') != std::string_view::npos) return User_Part_Check::Has_Minus;
    if (user_part.find('/') != std::string_view::npos || user_part.find('\0') != std::string_view::npos)
        return User_Part_Check::Has_Slash;
    return User_Part_Check::Accepted;
}

std::string Folder_Of(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return "";
    // For "/a.xml" the slash is at 0 and substr would give an empty text, the same answer as for
    // no folder at all.
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string GSDML_Created_Message(const std::string& name, const std::string& folder) {
    return "The file \"" + name + "\" is created in folder\n\r" + folder;
}
