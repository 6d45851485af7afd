#include "app/text_table.h"

#include "app/workspace.h"

int Lang_Count = 0;

std::vector<std::string>& Lang_Strings() {
    static std::vector<std::string> strings;
    return strings;
}

const std::string& Lang_String(int n) {
    static const std::string empty;
    const auto& s = Lang_Strings();
    if (n < 0 || static_cast<size_t>(n) >= s.size()) return empty;
    return s[static_cast<size_t>(n)];
}

void Load_Default_Texts() {
    auto& s = Lang_Strings();
    s.assign(2500, " ");
    Lang_Count = 2500;
}

void Load_Lng_File(const std::string&) {}

void Load_Language(Workspace&) { Load_Default_Texts(); }
