/*
 * Builds the text of a PROFIBUS GSD file for the gateway, of which only the input and output byte
 * counts vary with the project. Create_GSD_File reads the two counts from pargen.xml, has
 * Build_GSD_File check them and assemble the text, and writes the result. The add_ functions
 * append fixed blocks to one list of lines in file order. The counts matter in the slave values
 * and in the module list, which both derive their modules from module_count and so have to agree.
 */
#include "description/gsd_writer.h"

#include <limits>
#include <utility>

#include "app/int_text.h"
#include "app/workspace.h"
#include "comm_settings/pargen_names.h"
#include "description/description_text.h"
#include "platform/file_io.h"
#include "platform/text_encoding.h"
#include "platform/xml_document.h"

namespace {

// The most bytes one module carries; a larger count is spread over several modules.
constexpr int kModuleBytes = 64;
constexpr size_t kBoxWidth = 85;
constexpr size_t kBoxInner = 82;  // between ";*" and the closing "*"

// The vendor's contact block of the header box: the first line follows
// "Vendor:", the others are indented under it. The vendor fills in the details.
constexpr const char* kContactLines[] = {
    "Velmaro",
    "[street and number]",
    "[postcode and city]",
    "[province and country]",
    "Tel.:    [telephone number]",
    "Fax:     [fax number]",
    "Support: [support e-mail address]",
};

// Pads the content so that the closing star stands in column 85. Longer content is not cut but
// pushes the star to the right.
std::string box_line(const std::string& content) {
    std::string line = ";*" + content;
    if (line.size() < kBoxWidth - 1) line.append(kBoxWidth - 1 - line.size(), ' ');
    return line + "*";
}

void add_header_box(Text_Lines& out) {
    // 3 + 80 + 2 characters, the same 85 as box_line gives; the title line and the closing line
    // are also counted out to 85. A change of kBoxWidth has to be carried over to these by hand.
    const std::string rule = ";* " + std::string(80, '=') + " *";
    const std::string empty = box_line("");
    out.push_back(";");
    out.push_back(";" + std::string(23, '*') + " Gateway PROFIBUS Slave to Ethernet " + std::string(25, '*'));
    out.push_back(rule);
    out.push_back(empty);
    bool first = true;
    for (const char* contact : kContactLines) {
        // Both alternatives are 11 characters long, so the contact lines align under the first
        // one.
        out.push_back(box_line((first ? std::string(" Vendor:   ") : std::string(11, ' ')) + contact));
        first = false;
    }
    out.insert(out.end(), {empty, rule, empty});
    out.push_back(box_line(" Function:       Gateway PROFIBUS Slave to Ethernet"));
    out.insert(out.end(), {empty, empty});
    out.push_back(box_line(" Order Number : DX59125"));
    out.insert(out.end(), {empty, empty});
    out.push_back(";" + std::string(84, '*'));
}

// The width includes the leading semicolon, which makes each line a GSD comment. For "Modulstatus"
// and width 79 the heading starts with 18 characters and gets 61 equals signs. A title too long
// for the width is left whole.
void add_banner(Text_Lines& out, const std::string& title, size_t width) {
    const std::string rule = ";" + std::string(width - 1, '=');
    std::string heading = ";==== " + title + " ";
    if (heading.size() < width) heading.append(width - heading.size(), '=');
    out.insert(out.end(), {rule, heading, rule, ""});
}

// The count must not be negative, as the cast would turn it into a huge number of lines.
void add_empty(Text_Lines& out, int count) { out.insert(out.end(), static_cast<size_t>(count), std::string()); }

// The numbers 1 to 3 are what Prm_Text_Ref in kExtUserPrmData refers to, so renumbering a list
// means changing both. The values of a list also have to fit the range of the parameter using it:
// list 3 has texts for 1 to 5, matching the range 1-5 of the counter timebase.
void add_prm_texts(Text_Lines& out) {
    add_banner(out, "Prm-Text-Def-List", 85);
    out.insert(out.end(), {"PrmText=1", R"(Text(0)="disable")", R"(Text(1)="enable")", "EndPrmText", ""});
    out.insert(out.end(), {"PrmText  = 2", R"(Text(0)  = "clock up")", R"(Text(1)  = "clock down")", "EndPrmText", ""});
    out.insert(out.end(), {"PrmText  = 3", R"(Text(1)  = "10")", R"(Text(2)  = "20")", R"(Text(3)  = "30")",
                           R"(Text(4)  = "40")", R"(Text(5)  = "50")", "EndPrmText"});
    add_empty(out, 2);
}

struct Ext_User_Prm_Data {
    const char* definition;
    // Data type, default value and allowed values in one text: "Unsigned8 1 1-5" is a byte that
    // starts at 1 and may be 1 to 5.
    const char* value;
    const char* text_ref;  // empty: no text list
};

// The timebase entry needs the raw-string delimiter x because its text contains a closing
// parenthesis followed by a quote, which would otherwise end the literal early.
constexpr Ext_User_Prm_Data kExtUserPrmData[] = {
    {R"(ExtUserPrmData=1 "[SlotNumber]")", "Unsigned8 0 0-32", ""},
    {R"(ExtUserPrmData=2 "Diagnostic Alarm")", "Bit(0) 0 0-1", "Prm_Text_Ref=1"},
    {R"(ExtUserPrmData=3 "Process Alarm")", "Bit(1) 0 0-1", "Prm_Text_Ref=1"},
    {R"(ExtUserPrmData=4 "Counter mode")", "Unsigned8 0 0-1", "Prm_Text_Ref=2"},
    {R"x(ExtUserPrmData=5 "Counter timebase (ms)")x", "Unsigned8 1 1-5", "Prm_Text_Ref=3"},
    {R"(ExtUserPrmData=6 "Counter high-limit")", "Unsigned16 65535 0-65535", ""},
    {R"(ExtUserPrmData=7 "Counter low-limit")", "Unsigned16 0 0-65535", ""},
};

void add_ext_user_prm_data(Text_Lines& out) {
    add_banner(out, "Ext-User-Prm-Data-Def-List", 86);
    bool first = true;
    for (const Ext_User_Prm_Data& d : kExtUserPrmData) {
        // Puts the blank line between definitions and not after the last, where add_empty sets the
        // distance.
        if (!first) out.push_back("");
        first = false;
        out.push_back(d.definition);
        out.push_back(d.value);
        // Tests the first character, so an entry without a text list must hold an empty string,
        // not a null pointer.
        if (*d.text_ref) out.push_back(d.text_ref);
        out.push_back("EndExtUserPrmData");
    }
    add_empty(out, 2);
}

void add_fixed_keywords(Text_Lines& out) {
    add_banner(out, "General DP Keywords", 86);
    out.insert(out.end(), {"GSD_Revision = 5", R"(Vendor_Name = "Velmaro")", R"(Model_Name = "DX59125")",
                           R"(Revision = "1.00")", "Ident_Number = 0x5C3E", "Protocol_Ident = 0", "Station_Type = 0",
                           "FMS_supp = 0", R"(Hardware_Release = "V1.00")", R"(Software_Release = "V1.00")",
                           "Redundancy = 0", "Repeater_Ctrl_Sig = 2", "24V_Pins = 0"});
    add_empty(out, 2);

    add_banner(out, "Supported baudrates", 79);
    // Each rate listed as supported has its MaxTsdr entry in the block below; a rate added or
    // removed here needs the same change there.
    out.insert(out.end(), {"9.6_supp = 1", "19.2_supp = 1", "45.45_supp = 1", "93.75_supp = 1", "187.5_supp = 1",
                           "500_supp = 1", "1.5M_supp = 1", "3M_supp = 1", "6M_supp = 1", "12M_supp = 1", ""});
    out.insert(out.end(),
               {"MaxTsdr_9.6=15", "MaxTsdr_19.2=15", "MaxTsdr_45.45=15", "MaxTsdr_93.75=15", "MaxTsdr_187.5=15",
                "MaxTsdr_500=15", "MaxTsdr_1.5M=20", "MaxTsdr_3M=35", "MaxTsdr_6M=50", "MaxTsdr_12M=95"});
    add_empty(out, 2);
}

// Rounds up: 0 bytes need no module, 64 need one, 65 need two and 244 need four.
int module_count(int bytes) { return (bytes + kModuleBytes - 1) / kModuleBytes; }

void add_slave_values(Text_Lines& out, const Gateway_Byte_Counts& c) {
    add_banner(out, "Slave specific values", 79);
    out.insert(out.end(),
               {R"(OrderNumber="DX59125")", "Slave_Family = 9@Velmaro@DX59125", R"(Implementation_Type = "VPC3+")",
                R"(Info_Text="Velmaro: Gateway PROFIBUS Slave to Ethernet")", R"(Bitmap_Device = "DPV0_1N")",
                R"(Bitmap_SF="DPV0_1S")", ""});
    out.insert(out.end(), {"Freeze_Mode_supp=1", "Sync_Mode_supp=1", "Fail_Safe=1", "Auto_Baud_supp=1",
                           "Set_Slave_Add_supp=0", "", "Min_Slave_Intervall=6", ""});
    // Rounded per direction, because a module carries either inputs or outputs. With 100 bytes in
    // and 20 out this is 2 + 1 = 3, although the 120 bytes together would fit into two.
    // add_module_list numbers exactly this many modules.
    const int modules = module_count(c.Num_Byte_In) + module_count(c.Num_Byte_Out);
    out.push_back("Modular_Station=1");
    out.push_back("Max_Module=" + std::to_string(modules));
    out.push_back("Modul_Offset=1");
    out.push_back("Max_Input_Len=" + std::to_string(c.Num_Byte_In));
    out.push_back("Max_Output_Len=" + std::to_string(c.Num_Byte_Out));
    out.push_back("Max_Data_Len=" + std::to_string(c.Num_Byte_In + c.Num_Byte_Out));
    out.push_back("Max_Diag_Data_Len=18");
    out.insert(out.end(), {"", "WD_Base_1ms_supp = 1", "Publisher_supp = 1", ""});

    add_banner(out, "User-Prm-Data", 79);
    out.insert(out.end(), {"Max_User_Prm_Data_Len = 12", "Ext_User_Prm_Data_Const(0)= 0x00,0x00,0x00", ""});

    add_banner(out, "Modulstatus", 79);
    // Each area is a pair of adjacent diagnostic bits, which can hold 0 to 3; texts are given for
    // 1 to 3.
    const std::pair<const char*, const char*> areas[] = {{"1", "24 - 25"}, {"2", "26 - 27"}};
    for (const auto& [slot, bits] : areas) {
        const std::string s = slot;
        out.push_back(std::string("Unit_Diag_Area = ") + bits);
        out.push_back("Value(1)= \"Slot " + s + ": Module error\"");
        out.push_back("Value(2)= \"Slot " + s + ": Wrong module\"");
        out.push_back("Value(3)= \"Slot " + s + ": No module\"");
        out.push_back("Unit_Diag_Area_End");
    }
    add_empty(out, 2);
}

// One direction's modules: full 64-byte ones, then the last with what is left.
// The module number goes after "0x0" in decimal, which stays a byte up to 9.
void add_modules(Text_Lines& out, const char* name, const char* kind, int bytes, int& number) {
    // A direction without data adds no module and leaves the number as it is, so the other
    // direction's modules still follow without a gap.
    if (bytes <= 0) return;
    const int count = module_count(bytes);
    for (int m = 1; m <= count; ++m) {
        // For 150 bytes the count is 3 and the lengths are 64, 64 and 150 - 128 = 22. If the bytes
        // divide evenly, the last module is a full one as well.
        const int length = m < count ? kModuleBytes : bytes - kModuleBytes * (count - 1);
        const std::string d = std::to_string(number);
        // The length is coded as one less than the bytes: 64 gives 0x3F and 22 gives 0x15. The
        // single decimal digit at the end suffices because Build_GSD_File admits at most 244 bytes
        // per direction, hence no more than 4 + 4 = 8 modules.
        out.push_back(std::string("Module=\"") + name + "  (PORT" + d + ")    \" 0x" + kind + ",0x" +
                      Hex_Upper(static_cast<uint32_t>(length - 1), 2) + ",0x00,0x0" + d);
        out.push_back(d);
        out.push_back("EndModule");
        // Passed by reference, so the output modules continue the numbering of the input modules.
        ++number;
    }
}

void add_module_list(Text_Lines& out, const Gateway_Byte_Counts& c) {
    add_banner(out, "Module-Definition-List", 79);
    int number = 1;
    add_modules(out, "DI", "42", c.Num_Byte_In, number);
    add_modules(out, "DO", "82", c.Num_Byte_Out, number);
    add_empty(out, 3);

    out.push_back("SlotDefinition");
    // After both calls the number is one past the last module, hence the strict comparison. Slot 2
    // gets "2 2": module 2 as the default and also as the only one allowed there. If both counts
    // are 0, the slot list stays empty.
    for (int f = 1; f < number; ++f) {
        const std::string s = std::to_string(f);
        out.push_back("Slot(" + s + ") = \"Slot " + s + "\" " + s + " " + s);
    }
    out.push_back("EndSlotDefinition");
    add_empty(out, 4);
}

void read_count(const platform::XmlNode& root, const char* name, int& count) {
    const std::optional<std::string> text = root.child(name).text();
    // Leaves the count at the caller's value when there is no text, and below also when the text
    // is no decimal number or exceeds an int. Checking the range before the cast keeps an
    // oversized number from turning into a plausible small one.
    if (!text) return;
    const std::optional<int64_t> value = Parse_Decimal(*text);
    if (value && *value >= std::numeric_limits<int>::min() && *value <= std::numeric_limits<int>::max())
        count = static_cast<int>(*value);
}

}  // namespace

platform::Status Read_Profi_NB_IO(const std::string& path, Gateway_Byte_Counts& counts) {
    // A missing file counts as success and leaves the counts unchanged, whereas a file that fails
    // to load is an error.
    if (!platform::file_exists(path)) return {};
    platform::XmlDocument XML2;
    if (platform::Status loaded = XML2.load_file(path); !loaded) return loaded;
    const platform::XmlNode root = XML2.root();
    read_count(root, pargen::Profi_NB_IN, counts.Num_Byte_In);
    read_count(root, pargen::Profi_NB_OUT, counts.Num_Byte_Out);
    return {};
}

platform::Result<std::string> Build_GSD_File(const Gateway_Byte_Counts& counts) {
    // read_count accepts any int, so the limits are enforced here, before any text is built. The
    // module numbering in add_modules relies on them.
    for (const int bytes : {counts.Num_Byte_In, counts.Num_Byte_Out}) {
        if (bytes < 0 || bytes > Max_Gateway_Bytes)
            return platform::Result<std::string>::failure(
                "The gateway's byte counts (Profi_NB_IN and Profi_NB_OUT in pargen.xml) must be 0 to 244, not " +
                std::to_string(bytes) + ".");
    }
    Text_Lines out;
    add_header_box(out);
    // The GSD keyword line that opens the actual data; what stands before it is only the comment
    // box.
    out.insert(out.end(), {"", "", "#Profibus_DP", "", ""});
    add_prm_texts(out);
    add_ext_user_prm_data(out);
    add_fixed_keywords(out);
    add_slave_values(out, counts);
    add_module_list(out, counts);
    return platform::utf8_to_windows1252(Join_CRLF(out));
}

platform::Status Create_GSD_File(const std::string& FileName) {
    // Each run starts from zero, so counts read for one project never reach another's file.
    Gateway_Byte_Counts counts;
    if (platform::Status read = Read_Profi_NB_IO(platform::join_path(workspace().Project_Dir, "pargen.xml"), counts);
        !read)
        return read;
    // Errors from reading or from the check return before the write, so they leave an existing
    // file as it was. Without a pargen.xml the counts stay 0 and the file is written with
    // Max_Module=0 and no modules.
    const platform::Result<std::string> text = Build_GSD_File(counts);
    if (!text) return text.error();
    return platform::write_file_atomically(FileName, *text);
}
