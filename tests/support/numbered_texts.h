#pragma once

#include <string>

#include "app/text_table.h"

// Gives every text of the table its own number ("#1429") while it lives, so a
// test can tell which texts a message was joined from; the built-in texts
// come back afterwards.
class Numbered_Texts {
public:
    Numbered_Texts() {
        Load_Default_Texts();  // the table has its full size only once loaded
        auto& texts = Lang_Strings();
        for (size_t n = 0; n < texts.size(); ++n) texts[n] = "#" + std::to_string(n);
    }
    ~Numbered_Texts() { Load_Default_Texts(); }
    Numbered_Texts(const Numbered_Texts&) = delete;
    Numbered_Texts& operator=(const Numbered_Texts&) = delete;
};
