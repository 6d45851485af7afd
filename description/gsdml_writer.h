#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/local_clock.h"
#include "platform/result.h"

// The PROFINET device description (GSDML, schema 2.31) of models 6 and 16: the
// converter's access point and one module per PROFIBUS slave of the project,
// fixed in the slot of the slave's address, plus the optional diagnostic
// module in slot 127.

// The identity of the description by model.
struct GSDML_Texts {
    std::string Vendor_ID;
    std::string Device_Ident;
    std::string Main_Family;
    std::string Product_Family;
    std::string Vendor_Text;
    std::string Order_Number;
    std::string File_Code;  // in the file name
};
GSDML_Texts Init_GSDML_Texts(int model_type);

struct PROFINET_Slave {
    uint8_t Slave_Address = 0;
    uint8_t In_Bytes = 0;
    uint8_t Out_Bytes = 0;
};

// What the description takes from the saved project.
struct PROFINET_Project {
    std::vector<PROFINET_Slave> PROFINET_Slaves;  // in file order until sorted
    bool Diag_Enabled = false;
    bool Ext_Diag_Enabled = false;
};

// The most slaves a description holds.
inline constexpr size_t Max_PROFINET_Slaves = 257;

// Reads the two diagnostic flags of pargen.xml (each true only when its text is
// exactly "1"; a missing file or element leaves it false) and ID, Num_Inp and
// Num_Out of every Device of Net_Profi.xml (no file: no slaves). A file that
// is not well-formed, a Device without one of the three, a text that is no
// decimal number, an address outside 0 to 126 or a byte count outside 0 to 255
// is an error that names the file and the slave; so are more than 257 slaves.
platform::Result<PROFINET_Project> Load_PROFINET_Slaves(const std::string& pargen_file,
                                                        const std::string& net_profi_file);

// Ascending address; slaves with the same address keep their order.
void Sort_PROFINET_Slaves(std::vector<PROFINET_Slave>& slaves);

// The whole file for slaves already sorted: ASCII text with CR LF line ends.
std::string Build_GSDML(const GSDML_Texts& texts, const PROFINET_Project& project);
