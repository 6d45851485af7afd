/*
 * Checks how configuration bytes turn into byte counts, how values travel in and out of the
 * parameter bytes, and how texts, definitions and modules are looked up, copied and moved. A
 * definition gives type and bits, a reference gives the start byte, and the value lands in the
 * module's buffer or the slave's own, which must behave alike. Input is built in place or decoded
 * from short GSD texts, so no GSD file is needed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "profibus/gsd_test_support.h"

namespace {

// Appends through Len_Config, so it relies on a fresh TModule starting at length zero and on the
// list fitting into Config.
TModule module_with_config(std::initializer_list<int> config) {
    TModule m;
    for (int b : config) m.Config[m.Len_Config++] = static_cast<uint8_t>(b);
    return m;
}

TEST(GsdParameters, ConfigurationIdentifierByteCounts) {
    struct Case {
        std::initializer_list<int> config;
        int in, out;
    };
    // Unless bits 4-5 are both clear, they give the direction, the low four bits a length less
    // one, and bit 6 selects words: 0x53 is 3 + 1 = 4 words of input, so 8 bytes. With bits 4-5
    // clear, bits 6-7 announce length bytes, output before input, and the low bits count bytes to
    // skip: 0x82 takes 0x05 as 6 output bytes and steps over 0xAA and 0xBB. The last row adds 4
    // and 2 input bytes and 1 output byte.
    const Case cases[] = {
        {{0x13}, 4, 0},
        {{0x23}, 0, 4},
        {{0x33}, 4, 4},
        {{0x53}, 8, 0},
        {{0xF1}, 4, 4},
        {{0x40, 0x07}, 8, 0},
        {{0x80, 0x47}, 0, 16},
        {{0xC0, 0x41, 0x03}, 4, 4},
        {{0x82, 0x05, 0xAA, 0xBB}, 0, 6},
        {{0x00}, 0, 0},
        {{0x02, 0x11, 0x22}, 0, 0},
        {{0x13, 0x40, 0x01, 0x20}, 6, 1},
    };
    for (const Case& c : cases) {
        const TModule m = module_with_config(c.config);
        EXPECT_EQ(m.Byte_In(), c.in) << "first byte " << std::hex << *c.config.begin();
        EXPECT_EQ(m.Byte_Out(), c.out) << "first byte " << std::hex << *c.config.begin();
    }
    // Length bytes past the last configuration byte read as zero, even past the array.
    TModule at_end;
    // 0xC0 in the last place announces an output and an input length that both lie beyond the
    // array. A length byte of zero means 0 + 1 = 1 byte, hence 1 and 1; the zero bytes before it
    // are empty slots.
    at_end.Len_Config = GSD_Config_Bytes;
    at_end.Config[GSD_Config_Bytes - 1] = 0xC0;
    EXPECT_EQ(at_end.Byte_In(), 1);
    EXPECT_EQ(at_end.Byte_Out(), 1);
}

TEST(GsdParameters, SelectedModulesSumTheirBytes) {
    TGSD_File gsd;
    gsd.Selected_Modules.push_back(module_with_config({0x13}));
    gsd.Selected_Modules.push_back(module_with_config({0x23}));
    gsd.Selected_Modules[0].Ext_Module_Prm_Data_Len = 3;
    gsd.Selected_Modules[1].Ext_Module_Prm_Data_Len = 4;
    EXPECT_EQ(gsd.Byte_In_Used(), 4);
    EXPECT_EQ(gsd.Byte_Out_Used(), 4);
    EXPECT_EQ(gsd.GetNumBytesModulePrmUsed(), 7);
}

// One value is read, overwritten and read again. The numbers are 64 bits wide because 0xDEADBEEF
// does not fit a signed 32-bit value, while the signed types need negative ones.
struct Value_Case {
    const char* what;
    TExtUserPrmData definition;
    int32_t byte_start;
    std::vector<uint8_t> before;  // from byte_start
    int64_t read_before;
    int64_t written;
    std::vector<uint8_t> after;
    int64_t read_after;
};

TEST(GsdParameters, ReadAndWriteOneParameterBigEndian) {
    // Values are stored high byte first: -27648 is 65536 - 27648 = 0x9400, so 0x94 then 0x00. The
    // buffer has 245 bytes, which makes 243 the last start for two bytes. A bit area masks the
    // value to its width and leaves the other bits: for bits 4-6, 9 is cut to 1 and 0x8F becomes
    // 0x9F. Area 6-9 reads 0xC1 >> 6 = 3, and of 0xF << 6 just 0xC0 lands in the byte.
    const Value_Case cases[] = {
        {"Unsigned16", GSD_Definition(Type_Unsigned16), 3, {0x01, 0x02}, 258, 0x1234, {0x12, 0x34}, 0x1234},
        {"Unsigned16 at the last place", GSD_Definition(Type_Unsigned16), 243, {0xFF, 0xFE}, 65534, 7, {0x00, 0x07}, 7},
        {"Unsigned32 at an odd byte", GSD_Definition(Type_Unsigned32), 5, {0xDE, 0xAD, 0xBE, 0xEF}, 0xDEADBEEF,
         0x01020304, {0x01, 0x02, 0x03, 0x04}, 0x01020304},
        {"Signed8 reads signed", GSD_Definition(Type_Signed8), 0, {0xFF}, -1, -100, {0x9C}, -100},
        {"Signed16 negative", GSD_Definition(Type_Signed16), 1, {0x00, 0x00}, 0, -27648, {0x94, 0x00}, -27648},
        {"Signed32 negative", GSD_Definition(Type_Signed32), 9, {0x7F, 0xFF, 0xFF, 0xFF}, 2147483647, -2,
         {0xFF, 0xFF, 0xFF, 0xFE}, -2},
        {"Unsigned8 keeps the low byte", GSD_Definition(Type_Unsigned8), 2, {0x10}, 16, 0x1FF, {0xFF}, 255},
        {"BitArea 4-6", GSD_Definition(Type_BitArea, 4, 6), 0, {0x8F}, 0, 9, {0x9F}, 1},
        {"BitArea 1-3 odd bits", GSD_Definition(Type_BitArea, 1, 3), 7, {0b1111'0001}, 0, 5, {0b1111'1011}, 5},
        {"Bit 7", GSD_Definition(Type_Bit, 7, 7), 4, {0x01}, 0, 1, {0x81}, 1},
        {"Bit takes bit 0 only", GSD_Definition(Type_Bit, 2, 2), 4, {0xFF}, 1, 2, {0xFB}, 0},
        // Bits shifted past the byte are lost: the high part of an area.
        {"BitArea 6-9", GSD_Definition(Type_BitArea, 6, 9), 0, {0xC1}, 3, 0xF, {0xC1}, 3},
        {"Bit past the byte", GSD_Definition(Type_Bit, 200, 200), 0, {0xFF}, 0, 0, {0xFF}, 0},
        {"reversed area", GSD_Definition(Type_BitArea, 5, 2), 0, {0xFF}, 0, 0, {0xFF}, 0},
        {"area wider than a byte", GSD_Definition(Type_BitArea, 0, 8), 0, {0xFF}, 0, 0, {0xFF}, 0},
        {"unknown type", GSD_Definition(Type_None), 0, {0x55}, 0, 0xAA, {0x55}, 0},
        // Outside the parameter bytes nothing is read or written.
        {"Unsigned16 past the end", GSD_Definition(Type_Unsigned16), 244, {0x42}, 0, 0x1234, {0x42}, 0},
        {"negative start", GSD_Definition(Type_Unsigned8), -1, {}, 0, 1, {}, 0},
    };
    for (const Value_Case& c : cases) {
        TGSD_File gsd;
        TModule module;
        TExt_User_Prm_Data_Ref ref;
        ref.Byte_Start = c.byte_start;
        // The same bytes go into both buffers, so one expectation serves the module's methods and
        // the slave's. For the negative start `before` is empty, so no such index is formed.
        for (size_t i = 0; i < c.before.size(); ++i) {
            module.Ext_User_Prm_Data_Modify[c.byte_start + i] = c.before[i];
            gsd.Arr_Ext_Prm_Data_Modify[c.byte_start + i] = c.before[i];
        }
        const Prm_Bytes untouched = module.Ext_User_Prm_Data_Modify;
        EXPECT_EQ(gsd.Get_Value_Prm_Modify(module, ref, c.definition), c.read_before) << c.what;
        EXPECT_EQ(gsd.Get_Value_User_Prm_Modify(ref, c.definition), c.read_before) << c.what;
        gsd.Set_Value_Prm_Modify(c.written, module, ref, c.definition);
        gsd.Set_Value_User_Prm_Modify(c.written, ref, c.definition);
        // The expectation starts from the whole buffer as it was, so a write that touches a
        // neighbouring byte or bit fails too.
        Prm_Bytes expected = untouched;
        for (size_t i = 0; i < c.after.size(); ++i) expected[c.byte_start + i] = c.after[i];
        EXPECT_EQ(module.Ext_User_Prm_Data_Modify, expected) << c.what;
        EXPECT_EQ(gsd.Arr_Ext_Prm_Data_Modify, expected) << c.what;
        EXPECT_EQ(gsd.Get_Value_Prm_Modify(module, ref, c.definition), c.read_after) << c.what;
    }
}

TEST(GsdParameters, TextsOfValues) {
    // A later text replaces an earlier one for the same value, within a block and across blocks of
    // the same number. The second block adds to the first: value 0 keeps "second".
    const TGSD_File gsd = Decode_GSD_Text(
        "PrmText = 1\nText(0) = \"first\"\nText(0) = \"second\"\nText(1) = \"one\"\nEndPrmText\n"
        "PrmText = 1\nText(1) = \"later block\"\nEndPrmText\n");
    EXPECT_EQ(gsd.Get_PrmText(1, 0), "second");
    EXPECT_EQ(gsd.Get_PrmText(1, 1), "later block");
    EXPECT_EQ(gsd.Get_PrmText(1, 2), "");
    EXPECT_EQ(gsd.Get_PrmText(9, 0), "");
}

TEST(GsdParameters, LookupsByReferenceNumber) {
    const TGSD_File gsd = Decode_GSD_Text(
        "Module = \"A\" 0x10\nEndModule\nModule = \"B\" 0x20\nEndModule\n"
        "ExtUserPrmData = 5 \"first\"\nEndExtUserPrmData\n"
        "ExtUserPrmData = 5 \"second\"\nEndExtUserPrmData\n");
    // Modules without a number of their own count from 1 in file order, so reference 2 is index 1.
    // Among definitions with the same number the first wins, the reverse of the value texts.
    EXPECT_EQ(gsd.Get_Index_from_RefNum(2), 1);
    EXPECT_EQ(gsd.Get_Index_from_RefNum(Manual_Module_Reference), -1);
    ASSERT_NE(gsd.Get_ExtUserPrmData(5), nullptr);
    EXPECT_EQ(gsd.Get_ExtUserPrmData(5)->Ext_User_Prm_Data_Name, "first");
    EXPECT_EQ(gsd.Get_ExtUserPrmData(6), nullptr);
    const GSD_Definition_Index index(gsd.ExtUserPrmData_List);
    EXPECT_EQ(index.find(5), gsd.Get_ExtUserPrmData(5));
    EXPECT_EQ(index.find(4), nullptr);
}

// Close and far-apart reference numbers alike: the first definition in file
// order for each number, nothing for a number without one, at the edges too.
TEST(GsdParameters, DefinitionIndexFindsTheFirstOfEachNumber) {
    const std::vector<std::vector<int32_t>> lists = {
        {7, 3, 7, 5},
        {INT32_MAX, 0, -40, INT32_MIN, 0, 1000000},
    };
    for (const std::vector<int32_t>& numbers : lists) {
        std::vector<TExtUserPrmData> list;
        for (int32_t n : numbers) list.push_back(TExtUserPrmData{.Reference_Number = n});
        // Built after the list is complete: find returns pointers to its elements, and a later
        // push_back could move them.
        const GSD_Definition_Index index(list);
        for (int32_t n : numbers) {
            // The linear search is the reference answer. Comparing addresses, not numbers, tells
            // the first 7 from the second.
            const auto first = std::find_if(list.begin(), list.end(),
                                            [&](const TExtUserPrmData& d) { return d.Reference_Number == n; });
            EXPECT_EQ(index.find(n), &*first) << n;
        }
        for (int32_t absent : {2, 4, 6, 8, -41, -39, 1, INT32_MAX - 1, INT32_MIN + 1}) {
            if (std::find(numbers.begin(), numbers.end(), absent) != numbers.end()) continue;
            EXPECT_EQ(index.find(absent), nullptr) << absent;
        }
    }
    const std::vector<TExtUserPrmData> none;
    EXPECT_EQ(GSD_Definition_Index(none).find(0), nullptr);
}

TEST(GsdParameters, CopyModuleKeepsEveryConfigurationByte) {
    std::string config;
    for (int i = 0; i < 25; ++i) config += (i ? ", " : "") + std::to_string(0x10 + i);
    TGSD_File gsd = Decode_GSD_Text("Module = \"Wide\" " + config +
                                    "\nExt_Module_Prm_Data_Len = 1\nExt_User_Prm_Data_Const(0) = 0x42\n"
                                    "Ext_User_Prm_Data_Ref(0) = 1\nEndModule\n");
    // Copy_Module takes a position in Modules_List, counted from 0, not the module reference,
    // which is 1 here.
    std::optional<TModule> copy = gsd.Copy_Module(0);
    ASSERT_TRUE(copy.has_value());
    EXPECT_EQ(copy->Mod_Name, "Wide");
    EXPECT_EQ(copy->Module_Reference, 1);
    EXPECT_EQ(copy->Len_Config, 25);
    EXPECT_EQ(copy->Config[24], 0x10 + 24);
    EXPECT_EQ(copy->Byte_In(), gsd.Modules_List[0].Byte_In());
    EXPECT_EQ(copy->Ext_User_Prm_Data_Modify[0], 0x42);
    ASSERT_EQ(copy->List_TExt_User_Prm_Data_Ref.size(), 1u);
    // The copy is the slave's own: editing it leaves the file's module alone.
    copy->Ext_User_Prm_Data_Modify[0] = 0;
    EXPECT_EQ(gsd.Modules_List[0].Ext_User_Prm_Data_Modify[0], 0x42);
    EXPECT_FALSE(gsd.Copy_Module(1).has_value());
    EXPECT_FALSE(gsd.Copy_Module(-1).has_value());
}

TEST(GsdParameters, MoveModule) {
    auto names = [](const TGSD_File& gsd) {
        std::string s;
        for (const TModule& m : gsd.Selected_Modules) s += m.Mod_Name;
        return s;
    };
    auto three = [] {
        TGSD_File gsd;
        for (const char* name : {"A", "B", "C"}) {
            TModule m;
            m.Mod_Name = name;
            gsd.Selected_Modules.push_back(m);
        }
        return gsd;
    };
    TGSD_File gsd = three();
    // The target is the module's final position: A is taken out and goes in behind B and C, at 2.
    gsd.Move_Module(0, 2);
    EXPECT_EQ(names(gsd), "BCA");
    gsd = three();
    gsd.Move_Module(2, 0);
    EXPECT_EQ(names(gsd), "CAB");
    gsd.Move_Module(1, 1);
    gsd.Move_Module(3, 0);
    gsd.Move_Module(0, -1);
    EXPECT_EQ(names(gsd), "CAB");
}

}  // namespace
