#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "compiler/tables/table_source_files.h"
#include "platform/result.h"
#include "platform/xml_document.h"

// bank2.bin of model 14: the NTP server name block, then the IEC 61850 server's
// tables (header, known certificates, variables and their texts). Every
// address inside points into flash, based on where the update loads the file
// (Tables_Load_Address, the header at IEC61850_Tables_Address).
// The file holds the server password and the TLS key: write it owner-only.
namespace tables {

// A certificate text (UTF-8, LF line ends as the settings file returns them).
struct TTLS_Certificate {
    std::string Certificate;
};

struct TTLS_Bank {
    std::string key;           // UTF-8
    std::string Key_Password;  // UTF-8
    TTLS_Certificate Server_Cert;
    TTLS_Certificate Root_Cert;
    uint32_t Known_Cert_En = 0;
    std::vector<TTLS_Certificate> Known_Cert;  // enabled rows of TLS_Known_Cert.xml
};

struct TIEC61850_Var {
    std::string Name;
    uint32_t Data_Type = 0;  // 2 digital (bit), 4 integer, 6 float
    uint32_t Position = 0;   // slave address x 65536 + byte position
    uint32_t Start_Bit = 0;
    uint32_t Length = 0;
    uint32_t Read_Only = 0;
    float Multiplication_Factor = 1.0f;
    uint16_t Operation = 0;  // 0 none, 1 int to float, 2 float to int
    uint16_t Options = 0;    // bit 0 swap bytes, bit 1 swap words
};

// What Init_IEC61850_Tables leaves: port 102, everything else empty or 0.
struct TIEC61850 {
    uint16_t port = 102;
    uint32_t TLS_Enable = 0;
    TTLS_Bank TLS_Data;
    std::string Password;
    std::vector<TIEC61850_Var> Variables;
};

// Everything bank2.bin of model 14 is built from.
struct IEC61850_Project {
    TIEC61850 Tables;
    std::string NTP_Server_Name;
};

// The server values of pargen.xml (root Par_Gen): port, password and, when TLS
// is enabled, the key, its password, both certificates and the known-certificate flag.
void Read_IEC61850_ParGen(const platform::XmlNode& pargen_root, TIEC61850& tables);

// The enabled rows (Enable exactly "Y") of IEC61850_Variables.xml. An enabled
// row without a Length that is an integer, or whose ID_PROFIBUS names none of
// the slaves (read as the slave list reads it, Rule_Owner_Address), stops the
// compile: the slave list keeps such a row aside and never shows it. separator:
// the user's decimal separator (Get_Decimal_Separator), for the multiplication factor.
platform::Result<std::vector<TIEC61850_Var>> Read_IEC61850_Variables(const platform::XmlDocument& doc,
                                                                     std::string_view file_name,
                                                                     const std::vector<PROFI_Dev>& slaves,
                                                                     char separator);
// The enabled rows (Enable exactly "Y") of TLS_Known_Cert.xml, whatever TLS says.
std::vector<TTLS_Certificate> Read_TLS_Known_Cert(const platform::XmlDocument& doc);

// The project's tables: the settings as read from pargen.xml (Read_IEC61850_ParGen)
// and the NTP server name, then the variables (their slaves those of
// Net_Profi.xml, read only when there are variables) and the known
// certificates from their files; a missing file gives its defaults.
platform::Result<IEC61850_Project> Load_IEC61850_Project(const TIEC61850& settings, std::string ntp_server_name,
                                                         const std::string& net_profi_path,
                                                         const std::string& variables_path,
                                                         const std::string& known_cert_path, char separator);

// The 1024-byte NTP server name block: the name's low bytes, zero-filled, cut at 1024.
std::vector<uint8_t> Write_NTP_Server_Text(std::string_view ntp_server_name);
// The value of NTP_Text_Address in the device record: the block's flash
// address when there is a name, else 0.
uint32_t NTP_Text_Address(std::string_view ntp_server_name);

// The tables from their header on, for a header at flash address base; an error
// when they would take more than capacity bytes.
platform::Result<std::vector<uint8_t>> Write_IEC61850_Tables(const TIEC61850& tables, uint32_t base, size_t capacity);

// The whole of bank2.bin: the NTP block at 0x88000, the tables at 0x88400.
platform::Result<std::vector<uint8_t>> Build_IEC61850_Image(const IEC61850_Project& project, size_t capacity);

}  // namespace tables
