#pragma once

#include <string>
#include <string_view>

#include "platform/local_clock.h"

// The GSDML file's name: a fixed first part, the part the user types and a
// fixed last part with today's date.

std::string GSDML_Name_First_Part(const std::string& file_code);           // "GSDML-V2.31-Velmaro-" + code
std::string GSDML_Name_Last_Part(const platform::Local_Date_Time& today);  // "-yyyymmdd.xml"

// Joins the three parts: a user part that is empty after trimming blanks adds
// nothing, one that begins with "_" is added as it stands, any other after "_".
std::string Join_GSDML_File_Name(const std::string& first, const std::string& user, const std::string& last);

// Why the file-name dialog refuses a user part, in the order it looks.
enum class User_Part_Check {
    Accepted,
    Has_Blank,
    Has_Minus,
    Has_Slash,  // a "/" or a NUL would make the name a path or cut it short
};
User_Part_Check Check_GSDML_User_Part(std::string_view user_part);

// The folder part of a path chosen in a save dialog, without a trailing separator.
std::string Folder_Of(const std::string& path);

// The confirmation after the file is written; the folder follows a line feed
// and a carriage return, in that order.
std::string GSDML_Created_Message(const std::string& name, const std::string& folder);
