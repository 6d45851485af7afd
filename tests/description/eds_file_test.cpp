#include "description/eds_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>

#include "access/canopen/canopen_tables.h"
#include "app/workspace.h"
#include "platform/file_io.h"
#include "platform/local_clock.h"
#include "support/temp_dir.h"

namespace {

// An EDS file read as strictly as CANopen tools read it: every line a section
// header, a key=value pair or empty, each ending in CR LF; no section twice
// (names compare without letter case), no key twice in a section; the objects
// listed under the three object lists are there; and an object's SubNumber
// counts its sub-index sections, whose numbers after "sub" are hexadecimal.
// Returns the first fault, or nothing for a sound file, and fills `sections`.
using INI_Sections = std::map<std::string, std::map<std::string, std::string>>;

std::string Upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

std::string Strict_INI_Fault(const std::string& text, INI_Sections& sections) {
    sections.clear();
    std::map<std::string, std::string>* current = nullptr;
    size_t at = 0;
    while (at < text.size()) {
        const size_t end = text.find("\r\n", at);
        if (end == std::string::npos) return "a line without CR LF at the end";
        const std::string line = text.substr(at, end - at);
        at = end + 2;
        if (line.empty()) continue;
        if (line.front() == '[') {
            if (line.back() != ']') return "a broken section header: " + line;
            const std::string name = Upper(line.substr(1, line.size() - 2));
            if (sections.count(name)) return "the section [" + name + "] twice";
            current = &sections[name];
            continue;
        }
        const size_t equals = line.find('=');
        if (!current || equals == std::string::npos || equals == 0) return "a line that is no key=value: " + line;
        const std::string key = Upper(line.substr(0, equals));
        if (current->count(key)) return "the key " + key + " twice";
        (*current)[key] = line.substr(equals + 1);
    }
    for (const char* list : {"MANDATORYOBJECTS", "OPTIONALOBJECTS", "MANUFACTUREROBJECTS"}) {
        if (!sections.count(list)) return std::string("no [") + list + "]";
        const auto& entries = sections[list];
        const unsigned long count = std::stoul(entries.at("SUPPORTEDOBJECTS"));
        if (entries.size() != count + 1) return std::string("SupportedObjects does not count [") + list + "]";
        for (unsigned long n = 1; n <= count; ++n) {
            auto entry = entries.find(std::to_string(n));
            if (entry == entries.end() || entry->second.rfind("0x", 0) != 0) return "a broken object list entry";
            if (!sections.count(Upper(entry->second.substr(2)))) return "no section for " + entry->second;
        }
    }
    std::map<std::string, std::vector<unsigned long>> subs;
    for (const auto& [name, keys] : sections) {
        const size_t sub = name.find("SUB");
        if (sub == std::string::npos) continue;
        const std::string digits = name.substr(sub + 3);
        if (digits.empty() || digits.size() > 2 || !std::all_of(digits.begin(), digits.end(), ::isxdigit))
            return "a sub-index that is no hexadecimal byte: [" + name + "]";
        subs[name.substr(0, sub)].push_back(std::stoul(digits, nullptr, 16));
    }
    for (const auto& [object, numbers] : subs) {
        if (!sections.count(object)) return "sub-indexes of the missing object [" + object + "]";
        const auto& keys = sections[object];
        if (!keys.count("SUBNUMBER") || std::stoul(keys.at("SUBNUMBER")) != numbers.size())
            return "SubNumber of [" + object + "] does not count its sub-indexes";
    }
    for (const auto& [name, keys] : sections)
        if (keys.count("SUBNUMBER") && !subs.count(name)) return "[" + name + "] has no sub-indexes";
    return {};
}

// A project of model 8 with its saved PDO and SDO server tables.
class EDS_File : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = workspace();
        workspace().PDO_Access_File = dir.file("PDO_Access.xml");
        workspace().SDO_Server_Access_File = dir.file("SDO_Server_Access.xml");
        platform::set_clock_for_test([] { return platform::Local_Date_Time{2026, 12, 21, 9, 5, 0}; });
    }
    void TearDown() override {
        platform::set_clock_for_test({});
        workspace() = saved_;
    }

    // Rows as the table windows save them, columns from 1 on.
    void Save_PDO(CANopen_Rows receive, CANopen_Rows transmit) {
        ASSERT_TRUE(Save_CANopen_File(PDO_Table(), {receive, transmit}, workspace().PDO_Access_File).ok());
    }
    void Save_SDO_Server(CANopen_Rows read, CANopen_Rows write) {
        ASSERT_TRUE(Save_CANopen_File(SDO_Server_Table(), {read, write}, workspace().SDO_Server_Access_File).ok());
    }
    static bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

    Temp_Dir dir;
    Workspace saved_;
};

TEST_F(EDS_File, WritesThePdosAndServerObjectsOfTheSavedTables) {
    Save_PDO({{"0x201", "4", "3", "0", "1", "2", "3", "", "", "", "", "100", "in"}},
             {{"$181", "2", "3", "0", "1", "", "", "", "", "", "", "100", "out"},
              {"390", "8", "3", "0", "1", "2", "3", "4", "5", "6", "7", "100", "out2"}});
    Save_SDO_Server({{"0x2000", "2", "1", "3", "0", "", "", "", "a"}, {"0x2000", "1", "2", "3", "1", "", "", "", "b"}},
                    {{"0x2001", "0", "4", "3", "0", "", "", "", "c"}});

    ASSERT_TRUE(Create_EDS_File(dir.file("out.eds")).ok());
    const std::string eds = dir.read("out.eds");
    EXPECT_TRUE(Has(eds, "\r\nNrOfRXPDO=1\r\nNrOfTXPDO=2\r\n"));
    EXPECT_TRUE(Has(eds, "\r\nCreationTime=09:05AM\r\nCreationDate=12-21-2026\r\n"));
    EXPECT_TRUE(Has(eds, "[ManufacturerObjects]\r\nSupportedObjects=2\r\n1=0x2000\r\n2=0x2001\r\n"));
    for (const char* section :
         {"[1400]", "[1600]", "[1800]", "[1801]", "[1A01]", "[6000]", "[6051]", "[2000]", "[2001]"})
        EXPECT_TRUE(Has(eds, section)) << section;
    EXPECT_FALSE(Has(eds, "[1401]"));
    // The COB-IDs as the table accepts them: 0x and $ hexadecimal, and decimal.
    EXPECT_TRUE(Has(eds,
                    "[1400sub1]\r\nParameterName=COB-ID\r\nObjectType=0x07\r\nDataType=0x0007\r\n"
                    "AccessType=rw\r\nDefaultValue=0x00000201\r\n"));
    EXPECT_TRUE(Has(eds, "AccessType=rw\r\nDefaultValue=0x00000181\r\n"));
    EXPECT_TRUE(Has(eds, "AccessType=rw\r\nDefaultValue=0x00000186\r\n"));
}

TEST_F(EDS_File, MissingTablesGiveNoRowsAndADamagedOneWritesNothing) {
    ASSERT_TRUE(Create_EDS_File(dir.file("empty.eds")).ok());
    const std::string eds = dir.read("empty.eds");
    EXPECT_TRUE(Has(eds, "\r\nNrOfRXPDO=0\r\nNrOfTXPDO=0\r\n"));
    EXPECT_TRUE(Has(eds, "[ManufacturerObjects]\r\nSupportedObjects=0\r\n"));

    // Models without CANopen tables have no paths for them.
    workspace().PDO_Access_File.clear();
    workspace().SDO_Server_Access_File.clear();
    EXPECT_TRUE(Create_EDS_File(dir.file("none.eds")).ok());

    dir.write("SDO_Server_Access.xml", "<PROFIBUS_Master_to_SDO_Server_CANopen><SDO_Read>");
    workspace().SDO_Server_Access_File = dir.file("SDO_Server_Access.xml");
    EXPECT_FALSE(Create_EDS_File(dir.file("bad.eds")).ok());
    EXPECT_FALSE(platform::file_exists(dir.file("bad.eds")));
}

// Every file the writer gives passes the strict reader: sub-index sections are
// named in hexadecimal, and an object both read and written is one section.
TEST_F(EDS_File, TheFileReadsAsStrictlyAsCANopenToolsReadIt) {
    Save_PDO({{"0x201", "8", "3", "0", "1", "2", "3", "4", "5", "6", "7", "100", "in"},
              {"0x202", "0", "3", "0", "", "", "", "", "", "", "", "100", "none"}},
             {{"0x181", "1", "3", "0", "", "", "", "", "", "", "", "100", "out"}});
    Save_SDO_Server(
        {{"0x2000", "0", "1", "3", "0", "", "", "", "a"},
         {"0x2000", "10", "2", "3", "0", "", "", "", "b"},
         {"0x2000", "255", "4", "3", "0", "", "", "", "c"},
         {"0x2001", "16", "1", "3", "0", "", "", "", "d"},
         {"0x2001", "1", "1", "3", "0", "", "", "", "e"}},
        {{"0x2000", "10", "2", "3", "0", "", "", "", "b"}, {"0x2003", "0", "4", "3", "0", "", "", "", "f"}});
    ASSERT_TRUE(Create_EDS_File(dir.file("out.eds")).ok());
    INI_Sections sections;
    ASSERT_EQ(Strict_INI_Fault(dir.read("out.eds"), sections), "");

    // The sub-indexes as the rows give them, read back as hexadecimal.
    const struct {
        const char* section;
        const char* access;
    } objects[] = {{"2000SUB0", "ro"}, {"2000SUB0A", "rw"}, {"2000SUBFF", "ro"}, {"2001SUB0", "ro"},
                   {"2001SUB1", "ro"}, {"2001SUB10", "ro"}, {"2003SUB0", "rw"}};
    for (const auto& o : objects) {
        ASSERT_TRUE(sections.count(o.section)) << o.section;
        EXPECT_EQ(sections[o.section]["ACCESSTYPE"], o.access) << o.section;
    }
    EXPECT_EQ(sections["2000"]["SUBNUMBER"], "3");
    EXPECT_EQ(sections["2001"]["SUBNUMBER"], "3");  // with its sub 0, the largest sub-index 0x10
    EXPECT_EQ(sections["2001SUB0"]["DEFAULTVALUE"], "0x10");

    // The expected files of the golden cases too.
    for (const auto& entry : std::filesystem::directory_iterator(Test_Data_Dir() + "/../description/cases")) {
        const std::filesystem::path expected = entry.path() / "expected";
        if (entry.path().filename().string().rfind("eds_", 0) != 0 || !std::filesystem::exists(expected)) continue;
        EXPECT_EQ(Strict_INI_Fault(*platform::read_file(expected.string()), sections), "") << expected;
    }
}

// What the saved tables hold reaches the writer as it stands: a missing
// attribute stops it at its row, and no row is left out, so a section longer
// than its table is refused. Either way no file is written.
TEST_F(EDS_File, ABadOrSurplusRowWritesNothing) {
    auto rows = [](const char* row, int count) {
        std::string out;
        for (int i = 0; i < count; ++i) out += row;
        return out;
    };
    const char* pdo = "<row COB-ID=\"0x201\" Dimension=\"1\"/>";
    const char* sdo = "<row Index=\"0x2000\" SubIndex=\"1\" NByte=\"1\"/>";
    const struct {
        std::string pdo_file, sdo_file, message;
    } cases[] = {
        {"<R><Receive_PDO>" + std::string(pdo) + "<row Dimension=\"2\"/></Receive_PDO><Transmit_PDO/></R>", "",
         "Receive_PDO row 2: the attribute COB-ID is missing."},
        {"<R><Receive_PDO/><Transmit_PDO><row COB-ID=\"0x181\"/></Transmit_PDO></R>", "",
         "Transmit_PDO row 1: the attribute Dimension is missing."},
        {"<R><Receive_PDO/><Transmit_PDO>" + rows(pdo, 31) + "</Transmit_PDO></R>", "",
         "Transmit_PDO holds 31 rows, more than the 30"},
        {"", "<R><SDO_Read>" + rows(sdo, 501) + "</SDO_Read><SDO_Write/></R>",
         "SDO_Read holds 501 rows, more than the 500"},
        {"", "<R><SDO_Read/><SDO_Write><row Index=\"0x2000\" NByte=\"1\"/></SDO_Write></R>",
         "SDO_Write row 1: the attribute SubIndex is missing."},
    };
    for (const auto& c : cases) {
        std::filesystem::remove(workspace().PDO_Access_File);
        std::filesystem::remove(workspace().SDO_Server_Access_File);
        if (!c.pdo_file.empty()) dir.write("PDO_Access.xml", c.pdo_file);
        if (!c.sdo_file.empty()) dir.write("SDO_Server_Access.xml", c.sdo_file);
        const platform::Status status = Create_EDS_File(dir.file("out.eds"));
        ASSERT_FALSE(status.ok()) << c.message;
        EXPECT_TRUE(Has(status.message(), c.message)) << status.message();
        EXPECT_FALSE(platform::file_exists(dir.file("out.eds"))) << c.message;
    }
    // The longest tables are written whole.
    std::filesystem::remove(workspace().SDO_Server_Access_File);
    dir.write("PDO_Access.xml", "<R><Receive_PDO>" + rows(pdo, 30) + "</Receive_PDO><Transmit_PDO/></R>");
    ASSERT_TRUE(Create_EDS_File(dir.file("out.eds")).ok());
    EXPECT_TRUE(Has(dir.read("out.eds"), "\r\nNrOfRXPDO=30\r\n"));
}

// The EDS writer reads the saved tables as the tables themselves read them
// (their windows' check and the image compiler): a value whose text the tables
// read as a number is that same number in the EDS file, or the file is refused
// where that number does not fit its field; no text is read as another number.
TEST_F(EDS_File, ReadsEveryNumberAsTheTablesReadIt) {
    const char* texts[] = {"0x201",       "$181",        "x202",        " 513",        "+7",          "0",
                           "-1",          "4294967295",  "0xFFFFFFFF",  "0x100000201", "-0xFFFFFFFF", "-0xFFFFFFFE",
                           "-0xFFFFDFFF", "-2147483649", "99999999999", "0x2000",      "255",         "256"};
    const struct {
        const char* attribute;
        int64_t low, high;  // what the EDS field takes
    } fields[] = {{"COB-ID", INT32_MIN, UINT32_MAX},
                  {"Dimension", 0, 8},
                  {"Index", 0x2000, 0x5FFF},
                  {"SubIndex", 0, 255},
                  {"NByte", 0, 255}};
    for (const auto& field : fields) {
        const bool pdo = field.attribute == std::string("COB-ID") || field.attribute == std::string("Dimension");
        const CANopen_Table& table = pdo ? PDO_Table() : SDO_Server_Table();
        const std::string& path = pdo ? workspace().PDO_Access_File : workspace().SDO_Server_Access_File;
        size_t column = 0;
        while (table.sections[0].columns[column + 1].attribute != std::string(field.attribute)) ++column;
        for (const char* text : texts) {
            SCOPED_TRACE(std::string(field.attribute) + " \"" + text + "\"");
            std::filesystem::remove(workspace().PDO_Access_File);
            std::filesystem::remove(workspace().SDO_Server_Access_File);
            CANopen_Row row = pdo ? CANopen_Row{"0x201", "1", "3", "0", "", "", "", "", "", "", "", "100", "m"}
                                  : CANopen_Row{"0x2000", "1", "1", "3", "0", "", "", "", "m"};
            row[column] = text;
            ASSERT_TRUE(Save_CANopen_File(table, {CANopen_Rows{row}, CANopen_Rows{}}, path).ok());

            // What the tables read: the text of the loaded cell in their conversion.
            const platform::Result<CANopen_Tables> tables = Load_CANopen_File(table, path);
            ASSERT_TRUE(tables.ok());
            const std::optional<int64_t> value = CANopen_Number((*tables)[0].at(0).at(column));
            ASSERT_TRUE(value);
            const bool fits = *value >= field.low && *value <= field.high;

            // What the EDS writer reads from the same file.
            const platform::Result<EDS_Project> project =
                Read_EDS_Project(workspace().PDO_Access_File, workspace().SDO_Server_Access_File);
            ASSERT_TRUE(project.ok());
            if (pdo) {
                const auto entries = Read_PDO_Rows(project->Receive_PDO, "Receive_PDO");
                EXPECT_EQ(entries.ok(), fits);
                if (!fits || !entries.ok()) continue;
                if (column == 0) {
                    EXPECT_EQ(static_cast<uint32_t>((*entries)[0].Pdo_Cob_Id), static_cast<uint32_t>(*value));
                } else {
                    EXPECT_EQ((*entries)[0].Pdo_Dimension, *value);
                }
                continue;
            }
            const auto list = Read_SDO_Rows(project->SDO_Read, project->SDO_Write);
            EXPECT_EQ(list.ok(), fits);
            if (!fits || !list.ok()) continue;
            const SDO_Index& entry = (*list).at(0);
            const int64_t read = column == 0   ? entry.Index
                                 : column == 1 ? entry.Sub_Indexs.at(0).Sub
                                               : entry.Sub_Indexs.at(0).Quantity;
            EXPECT_EQ(read, *value);
        }
    }
}

}  // namespace
