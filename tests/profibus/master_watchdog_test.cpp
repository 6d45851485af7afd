/*
 * Checks the watchdog time worked out from two factor texts, and its display with a unit or as the
 * invalid text.
 */
#include "profibus/master_watchdog.h"

#include <gtest/gtest.h>

#include "numbered_texts.h"

namespace {

struct Watchdog_Case {
    const char* fact1;
    const char* fact2;
    std::optional<int> time;
};

class Watchdog : public ::testing::TestWithParam<Watchdog_Case> {};

TEST_P(Watchdog, TimeOrInvalid) {
    EXPECT_EQ(Watchdog_Time(GetParam().fact1, GetParam().fact2), GetParam().time);
}

// The time is the product of both factors times 10: 255 * 255 * 10 = 650250. 0x, $ and X mark hex
// digits, so $1E is 30. A factor must lie in 1 to 255, which rules out 0x100 = 256, and 1 with 1
// is refused although both factors are in range.
INSTANTIATE_TEST_SUITE_P(Factors, Watchdog,
                         ::testing::Values(Watchdog_Case{"0x1E", "0x0A", 3000}, Watchdog_Case{"30", "10", 3000},
                                           Watchdog_Case{"$1E", "X0A", 3000}, Watchdog_Case{"1", "1", std::nullopt},
                                           Watchdog_Case{"1", "2", 20}, Watchdog_Case{"255", "255", 650250},
                                           Watchdog_Case{"0x100", "1", std::nullopt},
                                           Watchdog_Case{"0", "10", std::nullopt},
                                           Watchdog_Case{"-3", "10", std::nullopt},
                                           Watchdog_Case{"", "10", std::nullopt},
                                           Watchdog_Case{"10", "ten", std::nullopt}));

TEST(Watchdog_Display, TimeWithItsUnitOrTheInvalidText) {
    Numbered_Texts texts;
    EXPECT_EQ(Watchdog_Display("0x1E", "0x0A"), "3000" + T(201));
    EXPECT_EQ(Watchdog_Display("1", "1"), T(202));
}

}  // namespace
