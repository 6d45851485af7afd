/*
 * Checks that unit types, picker positions, unit numbers and the numbered texts agree. A type and
 * a position lead to a unit number, and that number leads to a text. The texts are shared by the
 * whole program and one test overwrites an entry, so the fixture reloads the defaults before and
 * after each test.
 */
#include <gtest/gtest.h>

#include <set>

#include "access/bacnet/engineering_units.h"
#include "app/text_table.h"

namespace {

class BACnetUnits : public ::testing::Test {
protected:
    void SetUp() override { Load_Default_Texts(); }
    void TearDown() override { Load_Default_Texts(); }
};

TEST_F(BACnetUnits, EveryKnownNumberStandsOnceAndTheTextsRunOnInTableOrder) {
    std::multiset<int> numbers;
    int expected_text = First_Unit_Name_Text;
    for (int type = 0; type < Unit_Type_Count; ++type) {
        const auto units = Units_Of_Type(type);
        ASSERT_FALSE(units.empty()) << "type " << type;
        for (int position = 0; position < static_cast<int>(units.size()); ++position) {
            numbers.insert(units[static_cast<size_t>(position)]);
            EXPECT_EQ(Unit_Text_Number(type, position), expected_text++);
        }
    }
    EXPECT_EQ(expected_text, Unknown_Unit_Text);
    ASSERT_EQ(numbers.size(), 237u);
    for (int n = 0; n <= Highest_Known_Unit; ++n) EXPECT_EQ(numbers.count(n), 1u) << n;
    EXPECT_TRUE(Units_Of_Type(Unit_Type_Count).empty());
    // Type 0 holds a single unit, so position 1 is already past its end and must not run on into
    // the texts of type 1.
    EXPECT_EQ(Unit_Text_Number(0, 1), -1);
}

TEST_F(BACnetUnits, PickerPositionsGiveTheirNumbers) {
    EXPECT_EQ(Units_Of_Type(1)[1], 116);    // Area: square-centimeters
    EXPECT_EQ(Units_Of_Type(22)[29], 207);  // Other: the first of the numbers after 206
    EXPECT_EQ(Units_Of_Type(22).size(), 59u);
    EXPECT_EQ(Units_Of_Type(3).size(), 35u);
}

TEST_F(BACnetUnits, DescUnitNamesKnownNumbersAndCallsTheRestUnknown) {
    const struct {
        int number;
        int text;
    } cases[] = {{0, 474}, {166, 473}, {62, 604}, {95, 662}, {236, 709}, {237, 710}, {65535, 710}, {-1, 710}};
    // Text numbers follow the picker order, not the unit number: 166 has text 473 and unit 0 comes
    // after it with 474.
    for (const auto& c : cases) EXPECT_EQ(Desc_Unit(c.number), Lang_String(c.text)) << c.number;
    EXPECT_EQ(Desc_Unit(0), "square-meters");
    EXPECT_EQ(Desc_Unit(62), "degrees-Celsius");
    EXPECT_EQ(Desc_Unit(300), "unknown");
}

TEST_F(BACnetUnits, ALanguageFileChangesTheNamesNotTheNumbers) {
    Lang_Strings()[604] = "Grad Celsius";
    EXPECT_EQ(Desc_Unit(62), "Grad Celsius");
    EXPECT_EQ(Units_Of_Type(16)[0], 62);
}

}  // namespace
