#pragma once

#include <string>
#include <vector>

#include "platform/xml_document.h"

// A short description of one slave of Net_Profi.xml, as the BACnet objects
// window lists them.
struct TPROFI_Dev {
    int ID = 0;
    std::string Name_GSD;
    std::string Name_Model;
    std::string Name_Vendor;
    int Byte_IN = 0;
    int Byte_Out = 0;

    std::string Desc_Slave() const { return "ID = " + std::to_string(ID) + " - " + Name_Model; }
};

// One entry per child of the root of a loaded Net_Profi.xml, in order; each
// value on its own, a missing element or a bad number leaving that field as a
// new entry has it.
std::vector<TPROFI_Dev> Read_PROFI_Slave_Summaries(const platform::XmlDocument& doc);
