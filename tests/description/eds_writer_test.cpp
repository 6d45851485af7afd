/*
 * Checks the EDS output from its smallest pieces up to the whole file: time and date stamps, the
 * PDO and SDO row tables, then the text built in memory and written to disk. Rows arrive as
 * optional text fields, and the readers answer with a result that is either usable or carries an
 * error message. Build_EDS_File takes the time as an argument while Write_EDS_File asks the
 * platform clock, so the clock is fixed before a written file is compared with a built one.
 */
#include "description/eds_writer.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "support/temp_dir.h"

namespace {

TEST(EDS_Writer, StampsTwelveHourTimesWithNoonAsPm) {
    // Midnight stays 00 and noon stays 12; twelve is taken off from 13:00 on, so 14:05 becomes
    // 02:05PM.
    const struct {
        int hour, minute;
        const char* text;
    } cases[] = {{0, 40, "00:40AM"},  {9, 5, "09:05AM"},  {11, 59, "11:59AM"}, {12, 0, "12:00PM"},
                 {12, 30, "12:30PM"}, {13, 0, "01:00PM"}, {14, 5, "02:05PM"},  {23, 59, "11:59PM"}};
    for (const auto& c : cases) EXPECT_EQ(EDS_Time({2026, 1, 1, c.hour, c.minute, 0}), c.text) << c.hour;
    EXPECT_EQ(EDS_Date({2026, 3, 7, 0, 0, 0}), "03-07-2026");
    EXPECT_EQ(EDS_Date({2026, 12, 21, 0, 0, 0}), "12-21-2026");
}

TEST(EDS_Writer, RefusesWhatTheTablesCannotHold) {
    // Thirty rows still fit a PDO table; the same rows plus one do not.
    const std::vector<EDS_PDO_Row> thirty(30, EDS_PDO_Row{"1", "1"});
    EXPECT_TRUE(Read_PDO_Rows(thirty, "Receive_PDO").ok());
    std::vector<EDS_PDO_Row> too_many = thirty;
    too_many.push_back({"1", "1"});
    EXPECT_FALSE(Read_PDO_Rows(too_many, "Receive_PDO").ok());
    EXPECT_FALSE(Read_PDO_Rows({{"1", "9"}}, "Receive_PDO").ok());
    EXPECT_FALSE(Read_PDO_Rows({{"1", "-1"}}, "Receive_PDO").ok());
    EXPECT_FALSE(Read_PDO_Rows({{std::nullopt, "1"}}, "Receive_PDO").ok());

    // Manufacturer objects only: any other index would stand beside the file's standard and PDO objects.
    EXPECT_TRUE(Read_SDO_Rows({{"0x2000", "255", "255"}, {"0x5FFF", "0", "1"}}, {}).ok());
    // The accepted range is 0x2000 to 0x5FFF, so the index just below it and the one just above it
    // both fail.
    EXPECT_FALSE(Read_SDO_Rows({{"0x1FFF", "0", "1"}}, {}).ok());
    EXPECT_FALSE(Read_SDO_Rows({}, {{"0x6000", "0", "1"}}).ok());
    EXPECT_FALSE(Read_SDO_Rows({{"0x10000", "0", "1"}}, {}).ok());
    // Sub-index 255 passed above and 256 fails; a missing sub-index is refused, not taken as 0.
    EXPECT_FALSE(Read_SDO_Rows({}, {{"0x2000", "256", "1"}}).ok());
    EXPECT_FALSE(Read_SDO_Rows({}, {{"0x2000", "0", "-1"}}).ok());
    EXPECT_FALSE(Read_SDO_Rows({}, {{"0x2000", std::nullopt, "1"}}).ok());
}

// One object is one entry: read and written it is read-write, twice in one
// table it is still one, and one object of two sizes is refused at its row.
TEST(EDS_Writer, AnObjectInSeveralRowsIsOneEntry) {
    // The first table holds the objects read, the second those written. Sub 5 of 0x2000 stands in
    // both and loses Readonly; sub 2 is only read, so its two rows give one read-only entry. The
    // subs come out in rising order although 5 was given first.
    const auto list = Read_SDO_Rows({{"0x2000", "5", "1"}, {"0x2000", "2", "1"}, {"0x2000", "2", "1"}},
                                    {{"0x2000", "5", "1"}, {"0x2001", "1", "2"}, {"0x2001", "1", "2"}});
    ASSERT_TRUE(list.ok()) << list.message();
    ASSERT_EQ(list->size(), 2u);
    const auto& subs = (*list)[0].Sub_Indexs;
    ASSERT_EQ(subs.size(), 2u);
    EXPECT_EQ(subs[0].Sub, 2);
    EXPECT_TRUE(subs[0].Readonly);
    EXPECT_EQ(subs[1].Sub, 5);
    EXPECT_FALSE(subs[1].Readonly);
    ASSERT_EQ((*list)[1].Sub_Indexs.size(), 1u);
    EXPECT_FALSE((*list)[1].Sub_Indexs[0].Readonly);

    // Sub 5 of 0x2000 has size 1 in the read table and 4 in the second write row. The message has
    // to name that row, counted from 1.
    const auto sizes = Read_SDO_Rows({{"0x2000", "5", "1"}}, {{"0x2001", "0", "1"}, {"0x2000", "5", "4"}});
    ASSERT_FALSE(sizes.ok());
    EXPECT_NE(sizes.message().find("SDO_Write row 2"), std::string::npos) << sizes.message();
}

TEST(EDS_Writer, WritesWithTheClockAndLeavesTheOldFileOnAnError) {
    platform::set_clock_for_test([] { return platform::Local_Date_Time{2026, 3, 7, 12, 1, 0}; });
    Temp_Dir dir;
    ASSERT_TRUE(Write_EDS_File(dir.file("a.eds"), {}).ok());
    EXPECT_EQ(dir.read("a.eds"), *Build_EDS_File({}, {2026, 3, 7, 12, 1, 0}));
    EXPECT_NE(dir.read("a.eds").find("\r\nCreationTime=12:01PM\r\nCreationDate=03-07-2026\r\n"), std::string::npos);

    EDS_Project bad;
    // An index that is no number makes the build fail, and the file from the first call must
    // survive that byte for byte.
    bad.SDO_Read.push_back({"x", "0", "1"});
    EXPECT_FALSE(Write_EDS_File(dir.file("a.eds"), bad).ok());
    EXPECT_EQ(dir.read("a.eds"), *Build_EDS_File({}, {2026, 3, 7, 12, 1, 0}));
    // The test clock outlives this test, so the fixed time is taken out again here.
    platform::set_clock_for_test({});
}

TEST(EDS_Writer, NamesTheBytesOfEveryProcessDataObject) {
    // The names are spelled out because they follow no plain alphabetical run: "k" is followed by
    // "i", and "ai" by "al".
    const char* receive[30] = {"b",  "c",  "d",  "e",  "f",  "g",  "h",  "j",  "k",  "i",
                               "aa", "ab", "ac", "ad", "ae", "af", "ag", "ah", "ai", "al",
                               "am", "an", "ao", "ap", "aq", "ar", "as", "at", "au", "av"};
    const char* transmit[30] = {"l",  "m",  "n",  "o",  "p",  "q",  "r",  "s",  "t",  "u",
                                "ca", "cb", "cc", "cd", "ce", "cf", "cg", "ch", "ci", "cl",
                                "cm", "cn", "co", "cp", "cq", "cr", "cs", "ct", "cu", "cv"};
    EDS_Project project;
    project.Receive_PDO.assign(30, EDS_PDO_Row{"0x201", "2"});
    project.Transmit_PDO.assign(30, EDS_PDO_Row{"0x181", "2"});
    const auto file = Build_EDS_File(project, {2026, 3, 7, 12, 1, 0});
    ASSERT_TRUE(file.ok()) << file.message();
    auto hex4 = [](int v) {
        char text[8];
        std::snprintf(text, sizeof text, "%04X", v);
        return std::string(text);
    };
    for (int i = 0; i < 30; ++i) {
        for (int k = 1; k <= 2; ++k) {
            // The section line and its name are searched as one piece, so the name must follow
            // directly: the first is "[6000sub1]" with "b1". Receive objects end at 0x601D, below
            // the transmit objects, which start at 0x6050.
            const std::string rpdo = "[" + hex4(0x6000 + i) + "sub" + std::to_string(k) +
                                     "]\r\nParameterName=" + receive[i] + std::to_string(k) + "\r\n";
            const std::string tpdo = "[" + hex4(0x6050 + i) + "sub" + std::to_string(k) +
                                     "]\r\nParameterName=" + transmit[i] + std::to_string(k) + "\r\n";
            EXPECT_NE(file->find(rpdo), std::string::npos) << rpdo;
            EXPECT_NE(file->find(tpdo), std::string::npos) << tpdo;
        }
    }
}

}  // namespace
