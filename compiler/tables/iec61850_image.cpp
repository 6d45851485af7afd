/*
 * Turns the IEC 61850 settings, variables and certificates into one binary image: a fixed-size NTP
 * server name block, then a header, two tables and their texts. Data is first gathered from the
 * settings and the XML files into TIEC61850, and a bad enabled variable row stops the load with an
 * error. Writing then makes two passes over the same data: Lay_Out computes the address of every
 * text, and Write_IEC61850_Tables puts out the bytes. The passes share no cursor, so a change to
 * the order, size or presence of a field in one needs the same change in the other.
 */
#include "compiler/tables/iec61850_image.h"

#include "access/iec61850/iec61850_variables.h"
#include "access/tls/known_cert_file.h"
#include "app/conversions.h"
#include "app/int_text.h"
#include "app/trim.h"
#include "comm_settings/pargen_names.h"
#include "compiler/image_addresses.h"
#include "compiler/image_bytes.h"
#include "compiler/setting_reader.h"
#include "compiler/tables/table_source_files.h"
#include "profibus/rule_files.h"

namespace tables {

namespace {

constexpr size_t NTP_Block_Size = 1024;
// One 16-bit port and thirteen 32-bit fields, 2 + 13 x 4 = 54, without padding. A field added to
// the header in Write_IEC61850_Tables has to be counted here, or every address is off.
constexpr uint32_t Header_Size = 54;
constexpr uint32_t Known_Cert_Entry_Size = 8;
// Seven 4-byte fields and two 16-bit ones: 7 x 4 + 2 x 2 = 32.
constexpr uint32_t Variable_Entry_Size = 32;

constexpr uint32_t Type_Digital = 2;
constexpr uint32_t Type_Int = 4;
constexpr uint32_t Type_Float = 6;

// The known-certificate table exists only for exactly these two values; a
// hand-made TLS_Enable of 2 still writes the key and certificates.
bool Known_Table_Present(const TIEC61850& t) { return t.TLS_Enable == 1 && t.TLS_Data.Known_Cert_En == 1; }

// Where every text of the image lands, counted in the same order in which the
// texts are written afterwards, so each address points at its own text.
struct Layout {
    uint32_t known_cert_add = 0;
    uint32_t var_add = 0;
    uint32_t empty_text_add = 0;
    uint32_t key_add = 0;
    uint32_t key_password_add = 0;
    uint32_t server_cert_add = 0;
    uint32_t root_cert_add = 0;
    uint32_t password_add = 0;
    std::vector<uint32_t> known_cert_adds;
    std::vector<uint32_t> name_adds;
    std::vector<std::string> name_bytes;  // the names as stored, one byte per character
    std::string password_bytes;
    size_t size = 0;  // bytes from the header to the end of the last text
};

// Walks the image with a running offset c from the start of the header. With one variable and no
// known certificates the variable table is at base + 54, the empty text at base + 54 + 32 = base +
// 86, and the first non-empty text at base + 87.
Layout Lay_Out(const TIEC61850& t, uint32_t base) {
    Layout l;
    const TTLS_Bank& tls = t.TLS_Data;
    const bool known = Known_Table_Present(t);
    size_t c = Header_Size;
    // Set even without a known-certificate table; it then equals var_add.
    l.known_cert_add = base + Header_Size;
    if (known) c += Known_Cert_Entry_Size * tls.Known_Cert.size();
    l.var_add = base + static_cast<uint32_t>(c);
    c += Variable_Entry_Size * t.Variables.size();
    l.empty_text_add = base + static_cast<uint32_t>(c);
    c += 1;
    // A text of n bytes takes n + 1 with its zero; an empty one takes nothing
    // and points where its kind of field wants it.
    auto place = [&](size_t byte_count, uint32_t empty_address) {
        // Returning before c moves matches Put_String_UTF8, which writes nothing for an empty
        // text.
        if (byte_count == 0) return empty_address;
        const auto address = base + static_cast<uint32_t>(c);
        c += byte_count + 1;
        return address;
    };
    l.key_add = place(tls.key.size(), l.empty_text_add);
    // The two passwords have no length field in the header, so an empty one is shown by address 0;
    // the key and the certificates point at the common empty text instead.
    l.key_password_add = place(tls.Key_Password.size(), 0);
    l.server_cert_add = place(tls.Server_Cert.Certificate.size(), l.empty_text_add);
    l.root_cert_add = place(tls.Root_Cert.Certificate.size(), l.empty_text_add);
    // Converted before counting, because the stored length can differ from the UTF-8 length: "é"
    // is two bytes in UTF-8 and one here.
    l.password_bytes = Low_Byte_Text(t.Password);
    l.password_add = place(l.password_bytes.size(), 0);
    if (known) {
        for (const TTLS_Certificate& cert : tls.Known_Cert) {
            const auto here = base + static_cast<uint32_t>(c);
            l.known_cert_adds.push_back(place(cert.Certificate.size(), here));
        }
    }
    for (const TIEC61850_Var& v : t.Variables) {
        l.name_bytes.push_back(Low_Byte_Text(v.Name));
        // Taken before place moves c, so an empty name gets the current offset as its address.
        const auto here = base + static_cast<uint32_t>(c);
        l.name_adds.push_back(place(l.name_bytes.back().size(), here));
    }
    l.size = c;
    return l;
}

uint32_t Data_Type_Code(std::string_view type_text) {
    const std::string_view item = IEC61850_Type_Item(type_text);
    if (item == iec61850::Type_Float) return Type_Float;
    if (item == iec61850::Type_Digital) return Type_Digital;
    return Type_Int;
}

// Case and outer spaces do not matter: " Int to Float " gives 1. Other text, an empty one
// included, gives 0.
uint16_t Operation_Code(std::string_view conversion_text) {
    const std::string conversion = Upper(Trim(conversion_text));
    if (conversion == "INT TO FLOAT") return 1;
    if (conversion == "FLOAT TO INT") return 2;
    return 0;
}

float Multiplication_Factor(const std::optional<std::string>& text, char separator) {
    if (!text) return 1.0f;
    return IEC61850_Factor(*text, separator).value_or(1.0f);
}

uint32_t Int_Or_Zero(const std::optional<std::string>& text) {
    return text ? static_cast<uint32_t>(Str_To_Int_Def(*text, 0)) : 0;
}

}  // namespace

void Read_IEC61850_ParGen(const platform::XmlNode& root, TIEC61850& t) {
    const Setting_Reader pargen(root, "pargen.xml");
    t.port = static_cast<uint16_t>(pargen.number_or(pargen::IEC61850_Server_Port, 102));
    t.Password = pargen.text_or(pargen::IEC61850_Server_Password, "");
    t.TLS_Enable = static_cast<uint32_t>(pargen.number_or(pargen::TLS_Server_Enable, 0));
    // The known certificates come from their own file and stay as they are.
    std::vector<TTLS_Certificate> known = std::move(t.TLS_Data.Known_Cert);
    // Clearing the whole bank means that a key or certificate from an earlier read does not
    // survive when TLS is now off.
    t.TLS_Data = TTLS_Bank{};
    t.TLS_Data.Known_Cert = std::move(known);
    if (t.TLS_Enable == 0) return;
    t.TLS_Data.key = pargen.text_or(pargen::TLS_Server_Key, "");
    t.TLS_Data.Key_Password = pargen.text_or(pargen::TLS_Server_Key_Password, "");
    t.TLS_Data.Server_Cert.Certificate = pargen.text_or(pargen::TLS_Server_Server_Certificate, "");
    t.TLS_Data.Root_Cert.Certificate = pargen.text_or(pargen::TLS_Server_Root_Certificate, "");
    t.TLS_Data.Known_Cert_En = static_cast<uint32_t>(pargen.number_or(pargen::TLS_Server_Enable_Known_Cert, 0));
}

platform::Result<std::vector<TIEC61850_Var>> Read_IEC61850_Variables(const platform::XmlDocument& doc,
                                                                     std::string_view file_name,
                                                                     const std::vector<PROFI_Dev>& slaves,
                                                                     char separator) {
    std::vector<TIEC61850_Var> variables;
    const std::vector<platform::XmlNode> rows = doc.root().elements();
    // Rows are counted from 1 with the disabled ones included, so an error gives the row's place
    // in the file.
    for (size_t i = 0; i < rows.size(); ++i) {
        const platform::XmlNode& row = rows[i];
        if (!IEC61850_Flag_Set(row.attribute_or("Enable", ""))) continue;
        TIEC61850_Var v;
        v.Name = row.attribute_or("Name", "");
        v.Data_Type = Data_Type_Code(row.attribute_or("Type", "INT"));
        // The length is required even where the type decides it.
        const std::optional<std::string> length = row.attribute("Length");
        if (!length) return Missing_Attribute(file_name, i + 1, "Length");
        const std::optional<int32_t> length_value = Parse_Int(*length);
        if (!length_value) return Not_An_Integer(file_name, i + 1, "Length");
        v.Length = static_cast<uint32_t>(*length_value);
        // A digital with Length 8 is stored with 1, and a float with 4; only an integer keeps the
        // length from the file.
        if (v.Data_Type == Type_Digital) v.Length = 1;
        if (v.Data_Type == Type_Float) v.Length = 4;
        v.Read_Only = IEC61850_Read_Only(row.attribute_or("ReadOnly", "")) ? 1 : 0;
        const std::optional<std::string> id_text = row.attribute("ID_PROFIBUS");
        const std::optional<int32_t> owner = Rule_Owner_Address(14, id_text);
        // The missing owner is tested first because the search dereferences it.
        if (!owner || Find_PROFI_Dev(slaves, *owner) < 0) {
            return Row_Failure(file_name, i + 1,
                               "ID_PROFIBUS \"" + id_text.value_or("") + "\" names no slave of Net_Profi.xml.");
        }
        // The slave address goes above the low 16 bits: slave 5 at byte 10 gives 5 x 65536 + 10 =
        // 327690.
        v.Position = Int_Or_Zero(row.attribute("Position")) + 65536u * static_cast<uint32_t>(*owner);
        v.Start_Bit = Int_Or_Zero(row.attribute("StartBit"));
        v.Operation = Operation_Code(row.attribute_or("Conversion", ""));
        v.Multiplication_Factor = Multiplication_Factor(row.attribute("MultiplicationFactor"), separator);
        if (IEC61850_Flag_Set(row.attribute_or("Swap", ""))) v.Options |= 1;
        if (IEC61850_Flag_Set(row.attribute_or("SwapWord", ""))) v.Options |= 2;
        variables.push_back(std::move(v));
    }
    return variables;
}

std::vector<TTLS_Certificate> Read_TLS_Known_Cert(const platform::XmlDocument& doc) {
    std::vector<TTLS_Certificate> certificates;
    for (const platform::XmlNode& row : doc.root().elements()) {
        if (!Known_Cert_Enabled(row)) continue;
        certificates.push_back(TTLS_Certificate{row.attribute_or("Certificate", "")});
    }
    return certificates;
}

platform::Result<IEC61850_Project> Load_IEC61850_Project(const TIEC61850& settings, std::string ntp_server_name,
                                                         const std::string& net_profi_path,
                                                         const std::string& variables_path,
                                                         const std::string& known_cert_path, char separator) {
    IEC61850_Project project;
    project.Tables = settings;
    project.NTP_Server_Name = std::move(ntp_server_name);
    platform::XmlDocument variables_doc;
    auto variables_found = Load_If_Exists(variables_doc, variables_path);
    if (!variables_found) return variables_found.error();
    // The slave list is loaded as soon as the variables file exists, even if none of its rows is
    // enabled, so an error in reading the list stops the load then too.
    if (*variables_found) {
        const platform::Result<std::vector<PROFI_Dev>> slaves = Load_Table_Slaves(net_profi_path);
        if (!slaves) return slaves.error();
        auto variables = Read_IEC61850_Variables(variables_doc, "IEC61850_Variables.xml", *slaves, separator);
        if (!variables) return variables.error();
        project.Tables.Variables = std::move(*variables);
    }
    platform::XmlDocument cert_doc;
    auto certs_found = Load_If_Exists(cert_doc, known_cert_path);
    if (!certs_found) return certs_found.error();
    // Replaces the whole list, with an empty one if no row is enabled; a missing file leaves the
    // list that came with the settings.
    if (*certs_found) project.Tables.TLS_Data.Known_Cert = Read_TLS_Known_Cert(cert_doc);
    return project;
}

std::vector<uint8_t> Write_NTP_Server_Text(std::string_view ntp_server_name) {
    std::string name = Low_Byte_Text(ntp_server_name);
    // Cut before the copy, which would otherwise run past the end of the block.
    if (name.size() > NTP_Block_Size) name.resize(NTP_Block_Size);
    std::vector<uint8_t> block(NTP_Block_Size, 0);
    std::copy(name.begin(), name.end(), block.begin());
    return block;
}

// The block is in the image even without a name, so address 0 is what tells that there is none.
// Otherwise it is the load address itself, because the block comes first.
uint32_t NTP_Text_Address(std::string_view ntp_server_name) {
    return ntp_server_name.empty() ? 0 : Tables_Load_Address;
}

platform::Result<std::vector<uint8_t>> Write_IEC61850_Tables(const TIEC61850& t, uint32_t base, size_t capacity) {
    const Layout l = Lay_Out(t, base);
    // The layout already gives the total size, so an image that does not fit is refused before a
    // byte is written.
    if (l.size > capacity) return Image_Too_Large("IEC 61850 tables image", l.size, capacity);
    const TTLS_Bank& tls = t.TLS_Data;
    const bool known = Known_Table_Present(t);

    Image_Bytes out;
    out.u16(t.port);
    out.u32(t.TLS_Enable);
    out.u32(l.key_add);
    out.u32(static_cast<uint32_t>(tls.key.size()));
    out.u32(l.key_password_add);
    out.u32(l.server_cert_add);
    out.u32(static_cast<uint32_t>(tls.Server_Cert.Certificate.size()));
    out.u32(l.root_cert_add);
    out.u32(static_cast<uint32_t>(tls.Root_Cert.Certificate.size()));
    // Certificates may be loaded while the table is off; the count is then 0 and their texts are
    // left out as well.
    out.u32(known ? static_cast<uint32_t>(tls.Known_Cert.size()) : 0);
    out.u32(l.known_cert_add);
    out.u32(l.password_add);
    out.u32(static_cast<uint32_t>(t.Variables.size()));
    out.u32(l.var_add);
    if (known) {
        for (size_t i = 0; i < tls.Known_Cert.size(); ++i) {
            out.u32(l.known_cert_adds[i]);
            out.u32(static_cast<uint32_t>(tls.Known_Cert[i].Certificate.size()));
        }
    }
    for (size_t i = 0; i < t.Variables.size(); ++i) {
        const TIEC61850_Var& v = t.Variables[i];
        out.u32(l.name_adds[i]);
        out.u32(v.Data_Type);
        out.u32(v.Position);
        out.u32(v.Start_Bit);
        out.u32(v.Length);
        out.u32(v.Read_Only);
        out.f32(v.Multiplication_Factor);
        out.u16(v.Operation);
        out.u16(v.Options);
    }
    out.u8(0);  // the common empty text
    // From here on the order has to be that of the place calls in Lay_Out. Swapping two texts
    // would leave the total size right but their addresses crossed.
    Put_String_UTF8(tls.key, out);
    Put_String_UTF8(tls.Key_Password, out);
    Put_String_UTF8(tls.Server_Cert.Certificate, out);
    Put_String_UTF8(tls.Root_Cert.Certificate, out);
    Put_String_UTF8(l.password_bytes, out);  // already one byte per character
    if (known)
        for (const TTLS_Certificate& cert : tls.Known_Cert) Put_String_UTF8(cert.Certificate, out);
    // The names are already converted; Put_String_Bytes would decode them as UTF-8 a second time
    // and spoil bytes above 0x7F.
    for (const std::string& name : l.name_bytes) Put_String_UTF8(name, out);
    return out.take();
}

platform::Result<std::vector<uint8_t>> Build_IEC61850_Image(const IEC61850_Project& project, size_t capacity) {
    // Checked first because the unsigned capacity - NTP_Block_Size would wrap to a huge value, for
    // example with 1000 - 1024.
    if (capacity < NTP_Block_Size) return Image_Too_Large("IEC 61850 tables image", NTP_Block_Size, capacity);
    auto tables = Write_IEC61850_Tables(project.Tables, IEC61850_Tables_Address, capacity - NTP_Block_Size);
    if (!tables) return tables.error();
    std::vector<uint8_t> image = Write_NTP_Server_Text(project.NTP_Server_Name);
    // The tables must follow the 1024-byte block directly: their addresses were computed for
    // 0x88400, which is 0x88000 + 0x400.
    image.insert(image.end(), tables->begin(), tables->end());
    return image;
}

}  // namespace tables
