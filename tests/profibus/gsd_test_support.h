#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "profibus/gsd_file.h"

// Decodes a hand-written GSD text; the test fails when the text is refused.
inline TGSD_File Decode_GSD_Text(std::string_view text) {
    TGSD_File gsd;
    gsd.NameFile_GSD = "fixture.gsd";
    platform::Status status = gsd.Decode_File_Contents(text);
    EXPECT_TRUE(status.ok()) << status.message();
    return gsd;
}

// A definition with the given type and bits, for the value operations.
inline TExtUserPrmData GSD_Definition(int32_t type, int start_bit = 0, int stop_bit = 0) {
    TExtUserPrmData d;
    d.Data_Type_Value = type;
    d.StartBit = static_cast<uint8_t>(start_bit);
    d.StopBit = static_cast<uint8_t>(stop_bit);
    return d;
}
