/*
 * Compares the description, software code, version and document code that About_Info_Of returns
 * for a model number with a table of expected texts.
 */
#include "app/about_info.h"

#include <gtest/gtest.h>

namespace {

TEST(About_Info_Of, KeepsItsOwnDescriptionsAndModel6sValuesFor1006) {
    // The descriptions are compared exactly, so their doubled spaces must stay. The negative
    // number shows that a value outside the usual range still gets a full set of texts, here those
    // with code CX59101.
    const struct {
        int model;
        const char* description;
        const char* sw_code;
        const char* version;
        const char* doc_code;
    } cases[] = {
        {1006, "PROFINET / PROFIBUS Master - Converter", "CX59107", "1.114", "RQ59107"},
        {4, "PROFIBUS Master / EtherNet/IP - Converter", "CX59105", "1.013", "RQ59105"},
        {8, "CANopen  / PROFIBUS Master - Converter", "CX59109", "1.007", "RQ59109"},
        {11, "PROFIBUS Master /  CAN - Converter", "CX59112", "2.002", "RQ59112"},
        {15, "PROFIBUS Master  / MQTT - Converter", "CX59116", "1.001", "RQ59116"},
        {17, "PROFIBUS Master / LoRaWAN - Converter", "CX59118", "1.000", "RQ59118"},
        {-3, "PROFIBUS Master / Modbus Slave - Converter", "CX59101", "1.502", "RQ59101"},
    };
    for (const auto& c : cases) {
        const About_Info about = About_Info_Of(c.model);
        EXPECT_EQ(about.description, c.description) << c.model;
        EXPECT_EQ(about.sw_code, c.sw_code) << c.model;
        EXPECT_EQ(about.version, c.version) << c.model;
        EXPECT_EQ(about.doc_code, c.doc_code) << c.model;
    }
}

}  // namespace
