#pragma once

#include <string>

#include "app/text_table.h"

// Gives every text its own number ("#188") for the life of a test, so a test
// can tell which texts a message is made of.
struct Numbered_Texts {
    Numbered_Texts() {
        Load_Default_Texts();
        auto& texts = Lang_Strings();
        for (size_t n = 0; n < texts.size(); ++n) texts[n] = "#" + std::to_string(n);
    }
    ~Numbered_Texts() { Load_Default_Texts(); }
};

inline std::string T(int n) { return "#" + std::to_string(n); }
