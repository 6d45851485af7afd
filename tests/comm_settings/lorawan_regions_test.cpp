#include <gtest/gtest.h>

#include "comm_settings/lorawan_regions.h"

namespace {

struct Expected_Item {
    const char* text;  // written out with its exact blanks and tabs
    int max_payload;
};

struct Expected_Band {
    const char* band;
    std::vector<Expected_Item> items;
};

// The firmware's lists character for character: the separators differ by band
// and even inside one band, and stored files depend on each of them.
const std::vector<Expected_Band>& expected_bands() {
    static const std::vector<Expected_Band> bands = {
        {"AS923",
         {{"0\t- LoRa: SF12/125kHz 250 [bit/s]", 59},
          {"1\t- LoRa: SF11/125kHz 440 [bit/s]", 59},
          {"2\t- LoRa: SF10/125kHz 980 [bit/s]", 59},
          {"3\t- LoRa: SF9/125kHz 1760 [bit/s]", 123},
          {"4\t- LoRa: SF8/125kHz 3125 [bit/s]", 230},
          {"5\t- LoRa: SF7/125kHz 5470 [bit/s]", 230},
          {"6\t- LoRa: SF7/250kHz 11000 [bit/s]", 230},
          {"7\t- FSK: 50kbps 50000 [bit/s]", 230}}},
        {"AU915",
         {{"0  - LoRa: SF12/125kHz 250 [bit/s]", 51},
          {"1  - LoRa: SF11/125kHz 440 [bit/s]", 51},
          {"2  - LoRa: SF10/125kHz 980 [bit/s]", 51},
          {"3  - LoRa: SF9/125kHz 1760 [bit/s]", 115},
          {"4  - LoRa: SF8/125kHz 3125 [bit/s]", 222},
          {"5  - LoRa: SF7/125kHz 5470 [bit/s]", 222},
          {"6  - LoRa: SF8/500kHz 12500 [bit/s]", 222},
          {"8  - LoRa: SF12/500kHz 980 [bit/s]", 33},
          {"9  - LoRa: SF11/500kHz 1760 [bit/s]", 109},
          {"10 - LoRa: SF10/500kHz 3900 [bit/s]", 222},
          {"11 - LoRa: SF9/500kHz 7000 [bit/s]", 222},
          {"12 - LoRa: SF8/500kHz 12500 [bit/s]", 222},
          {"13 - LoRa: SF7/500kHz 21900 [bit/s]", 222}}},
        {"EU868",
         {{"0 -\tLoRa: SF12/125kHz 250 [bit/s]", 51},
          {"1 -\tLoRa: SF11/125kHz 440 [bit/s]", 51},
          {"2 -\tLoRa: SF10/125kHz 980 [bit/s]", 51},
          {"3 -\tLoRa: SF9/125kHz 1760 [bit/s]", 115},
          {"4 -\tLoRa: SF8/125kHz 3125 [bit/s]", 222},
          {"5 -\tLoRa: SF7/125kHz 5470 [bit/s]", 222},
          {"6 - LoRa: SF7/250kHz 11000 [bit/s]", 222},
          {"7 - FSK: 50kbps 50000 [bit/s]", 222}}},
        {"KR920",
         {{"0 - LoRa: SF12/125kHz 250 [bit/s]", 51},
          {"1 -\tLoRa: SF11/125kHz 440 [bit/s]", 51},
          {"2 -\tLoRa: SF10/125kHz 980 [bit/s]", 51},
          {"3 -\tLoRa: SF9/125kHz 1760 [bit/s]", 115},
          {"4 -\tLoRa: SF8/125kHz 3125 [bit/s]", 222},
          {"5 -\tLoRa: SF7/125kHz 5470 [bit/s]", 222}}},
        {"IN865",
         {{"0 - LoRa: SF12/125kHz 250 [bit/s]", 51},
          {"1 -\tLoRa: SF11/125kHz 440 [bit/s]", 51},
          {"2 -\tLoRa: SF10/125kHz 980 [bit/s]", 51},
          {"3 -\tLoRa: SF9/125kHz 1760 [bit/s]", 115},
          {"4 -\tLoRa: SF8/125kHz 3125 [bit/s]", 222},
          {"5 -\tLoRa: SF7/125kHz 5470 [bit/s]", 222},
          {"7 -\tFSK: 50kbps 50000 [bit/s]", 222}}},
        {"US915",
         {{"0  -\tLoRa: SF10/125kHz 980 [bit/s]", 11},
          {"1  -\tLoRa: SF9/125kHz 1760 [bit/s]", 53},
          {"2  -\tLoRa: SF8/125kHz 3125 [bit/s]", 125},
          {"3  -\tLoRa: SF7/125kHz 5470 [bit/s]", 242},
          {"4  -\tLoRa: SF8/500kHz 12500 [bit/s]", 242},
          {"8  -\tLoRa: SF12/500kHz 980 [bit/s]", 33},
          {"9  -\tLoRa: SF11/500kHz 1760 [bit/s]", 109},
          {"10 - LoRa: SF10/500kHz 3900 [bit/s]", 222},
          {"11 - LoRa: SF9/500kHz 7000 [bit/s]", 222},
          {"12 - LoRa: SF8/500kHz 12500 [bit/s]", 222},
          {"13 - LoRa: SF7/500kHz 21900 [bit/s]", 222}}},
        {"US915-Hybrid",
         {{"0  - LoRa: SF10/125kHz 980 [bit/s]", 11},
          {"1  - LoRa: SF9/125kHz 1760 [bit/s]", 53},
          {"2  - LoRa: SF8/125kHz 3125 [bit/s]", 125},
          {"3  - LoRa: SF7/125kHz 5470 [bit/s]", 242},
          {"4  - LoRa: SF8/500kHz 12500 [bit/s]", 242},
          {"8  - LoRa: SF12/500kHz 980 [bit/s]", 33},
          {"9  - LoRa: SF11/500kHz 1760 [bit/s]", 109},
          {"10 - LoRa: SF10/500kHz 3900 [bit/s]", 222},
          {"11 - LoRa: SF9/500kHz 7000 [bit/s]", 222},
          {"12 - LoRa: SF8/500kHz 12500 [bit/s]", 222},
          {"13 - LoRa: SF7/500kHz 21900 [bit/s]", 222}}},
    };
    return bands;
}

TEST(LoRaWANRegions, BandsComeInTheirFixedOrder) {
    const auto bands = LoRa_Bands();
    ASSERT_EQ(bands.size(), expected_bands().size());
    for (size_t i = 0; i < bands.size(); ++i) EXPECT_EQ(bands[i], expected_bands()[i].band);
}

TEST(LoRaWANRegions, EveryBandListsItsDataRatesExactlyWithTheirPayloadLimits) {
    for (const Expected_Band& band : expected_bands()) {
        const auto& rates = LoRa_Data_Rates(band.band);
        ASSERT_EQ(rates.size(), band.items.size()) << band.band;
        for (size_t i = 0; i < rates.size(); ++i) {
            EXPECT_EQ(rates[i].text, band.items[i].text) << band.band << " item " << i;
            EXPECT_EQ(rates[i].max_payload, band.items[i].max_payload) << band.band << " item " << i;
            EXPECT_EQ(Find_Max_PayLoad(band.band, band.items[i].text), band.items[i].max_payload);
            // The compiler takes the data rate from the item text; the number must survive its trim.
            EXPECT_EQ(LoRa_Data_Rate_Number(rates[i].text), rates[i].data_rate) << rates[i].text;
        }
    }
}

TEST(LoRaWANRegions, PayloadLimitNeedsTheExactBandAndItem) {
    EXPECT_EQ(Find_Max_PayLoad("AS923", "6\t- LoRa: SF7/250kHz 11000 [bit/s]"), 230);
    // EU868's data rate 0 differs from AS923's only in blanks and tabs.
    EXPECT_EQ(Find_Max_PayLoad("EU868", "0\t- LoRa: SF12/125kHz 250 [bit/s]"), 0);
    EXPECT_EQ(Find_Max_PayLoad("as923", "0\t- LoRa: SF12/125kHz 250 [bit/s]"), 0);
    EXPECT_EQ(Find_Max_PayLoad("", ""), 0);
    EXPECT_EQ(Find_Max_PayLoad("US915", "8  -\tLoRa: SF12/500kHz 980 [bit/s]"), 33);
    EXPECT_TRUE(LoRa_Data_Rates("US915 ").empty());
}

TEST(LoRaWANRegions, DataRateNumberIsTheTrimmedTextBeforeTheFirstHyphen) {
    EXPECT_EQ(LoRa_Data_Rate_Number("13 - LoRa"), 13);
    EXPECT_EQ(LoRa_Data_Rate_Number("\t7\t-\tFSK"), 7);
    EXPECT_EQ(LoRa_Data_Rate_Number(" - LoRa"), -1);
    EXPECT_EQ(LoRa_Data_Rate_Number(""), -1);
    EXPECT_EQ(LoRa_Data_Rate_Number("x1 - LoRa"), -1);
}

TEST(LoRaWANRegions, SubBandsBelongToAU915AndBothUS915Bands) {
    for (int position = 0; position < 7; ++position) {
        const std::string_view band = LoRa_Bands()[size_t(position)];
        const bool expected = band == "AU915" || band == "US915" || band == "US915-Hybrid";
        EXPECT_EQ(LoRa_Band_Has_Sub_Bands(position), expected) << band;
    }
}

TEST(LoRaWANRegions, KeyFilterPassesHexDigitsAndEditingCodes) {
    for (char32_t c : {U'0', U'9', U'A', U'F', U'a', U'f', U' ', U'\b', U'\x16', U'\r'})
        EXPECT_TRUE(Is_LoRa_Key_Char(c)) << static_cast<int>(c);
    for (char32_t c : {U'g', U'G', U'x', U'-', U'.', U'\x7f', U'\u00e9', U'\u0141'})  // U+0141: low byte 'A'
        EXPECT_FALSE(Is_LoRa_Key_Char(c)) << static_cast<int>(c);
}

TEST(LoRaWANRegions, FixedListsHoldTheStoredTexts) {
    EXPECT_EQ(LoRa_Activation_Methods()[0], "Activation by Personalization [ABP]");
    EXPECT_EQ(LoRa_Activation_Methods()[1], "Over-the-Air Activation [OTAA]");
    EXPECT_EQ(LoRa_Frequency_Sub_Bands().size(), 8u);
    EXPECT_EQ(LoRa_Frequency_Sub_Bands()[7], "8");
}

}  // namespace
