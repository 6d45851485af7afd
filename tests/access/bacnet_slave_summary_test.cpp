/*
 * Parses a small in-memory network document and checks that a missing or unreadable value in one
 * field leaves the other fields and the other device as they are.
 */
#include <gtest/gtest.h>

#include "access/bacnet/profi_slave_summary.h"

namespace {

TEST(PROFISlaveSummary, ReadsEachValueOnItsOwn) {
    platform::XmlDocument doc;
    ASSERT_TRUE(
        doc.load_string("<NETWORK_PROFIBUS><Device><ID>5</ID><Name_GSD>a.gsd</Name_GSD><Model_N>ET 200</Model_N>"
                        "<Vendor_N>V</Vendor_N><Num_Inp>8</Num_Inp><Num_Out>x</Num_Out></Device>"
                        "<Device><Model_N>M</Model_N></Device></NETWORK_PROFIBUS>"));
    const std::vector<TPROFI_Dev> slaves = Read_PROFI_Slave_Summaries(doc);
    ASSERT_EQ(slaves.size(), 2u);
    EXPECT_EQ(slaves[0].Desc_Slave(), "ID = 5 - ET 200");
    EXPECT_EQ(slaves[0].Name_GSD, "a.gsd");
    EXPECT_EQ(slaves[0].Byte_IN, 8);
    EXPECT_EQ(slaves[0].Byte_Out, 0);  // not a number
    // The second device has no ID element, so its number falls back to 0.
    EXPECT_EQ(slaves[1].Desc_Slave(), "ID = 0 - M");
    EXPECT_EQ(slaves[1].Name_Vendor, "");
}

}  // namespace
