/*
 * Builds the slave list by copying six child texts of each device element into a fresh entry, so a
 * partly filled device still gives an entry rather than failing the whole list.
 */
#include "access/bacnet/profi_slave_summary.h"

#include "app/int_text.h"

std::vector<TPROFI_Dev> Read_PROFI_Slave_Summaries(const platform::XmlDocument& doc) {
    std::vector<TPROFI_Dev> slaves;
    for (const platform::XmlNode& device : doc.root().elements()) {
        TPROFI_Dev slave;
        // Writes through the reference only when the element exists and Parse_Int accepts its
        // text; otherwise the field keeps its 0.
        auto number = [&](const char* name, int& field) {
            if (auto text = device.child_text(name))
                if (auto value = Parse_Int(*text)) field = *value;
        };
        auto text = [&](const char* name, std::string& field) {
            if (auto value = device.child_text(name)) field = *value;
        };
        number("ID", slave.ID);
        text("Name_GSD", slave.Name_GSD);
        text("Model_N", slave.Name_Model);
        text("Vendor_N", slave.Name_Vendor);
        number("Num_Inp", slave.Byte_IN);
        number("Num_Out", slave.Byte_Out);
        slaves.push_back(std::move(slave));
    }
    return slaves;
}
