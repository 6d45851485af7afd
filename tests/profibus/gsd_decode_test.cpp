/*
 * Feeds small GSD texts to the decoder and checks the model it builds: header values, modules,
 * text blocks, parameter definitions and the parameter bytes they fill. Most tests use
 * Decode_GSD_Text; those that need an error status, a file name or a single conversion call
 * TGSD_File or the number functions directly. References are matched to definitions by number
 * after the blocks are read, so a definition may stand below the line that refers to it. The later
 * tests cover text encodings, refusals with file and line, and reading from disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "profibus/gsd_test_support.h"
#include "support/temp_dir.h"

namespace {

// Widens the first count bytes to int, so that they compare with plain number lists and print as
// numbers on a mismatch. The caller must keep count within the array.
std::vector<int> bytes_of(const Prm_Bytes& bytes, int count) { return {bytes.begin(), bytes.begin() + count}; }
// Stops at Len_Config, because the array behind it has a fixed size and the rest is not part of
// the module's configuration.
std::vector<int> config_of(const TModule& m) { return {m.Config.begin(), m.Config.begin() + m.Len_Config}; }

TEST(GsdDecode, HeaderKeywordsInAnyCaseWithTheirConversions) {
    const TGSD_File gsd = Decode_GSD_Text(
        "#Profibus_DP\n"
        "gsd_revision = 3\n"
        "vendor_name = \"ABC\"\n"
        "Model_Name=\"Box 1\" ; trailing comment\n"
        "Revision_Number = 2\n"
        "Ident_Number = 0x12345\n"  // a Word keeps the low 16 bits
        "Max_Input_Len = abc\n"     // present but no number: 0
        "Max_Module = 4 ; up to four\n"
        ";Max_Module = 9\n"  // a comment line matches nothing
        "9.6_supp = 1\n"
        "19.2_supp = 2\n"
        "45.45_supp = yes\n"
        "12M_supp =\n"
        "MaxTsdr_9.6 = 0x64\n"
        "MaxTsdr_19.2 = 60\n"
        "MaxTsdr_19.2 = 70000\n"  // out of a Word's range: keeps 60
        "Sync_Mode_supp = 1\n"
        "Freeze_Mode_supp = 0\n"
        "Fail_Safe = 1\n"
        "Fail_Safe_required = 0\n"  // another keyword, not Fail_Safe
        "Module_Kind = 3\n"         // no module begins here
        "Ext_User_Prm_Data_Const(0) = 5\n"
        "\x1A");  // an old editor's end-of-file mark
    EXPECT_EQ(gsd.GSD_Revision, 3);
    // Header strings keep their quotes, unlike module, text and parameter names further down.
    EXPECT_EQ(gsd.Vendor_Name, "\"ABC\"");
    EXPECT_EQ(gsd.Model_Name, "\"Box 1\"");
    EXPECT_EQ(gsd.Revision_Number, 2);
    // Revision_Number must not be taken for Revision, although it begins with the same word.
    EXPECT_EQ(gsd.Revision, "");
    EXPECT_EQ(gsd.Ident_Number, 0x2345);
    EXPECT_EQ(gsd.Max_Input_Len, 0);
    // A keyword that is absent leaves -1, which keeps it apart from one that is present but
    // unreadable and gives 0.
    EXPECT_EQ(gsd.Max_Output_Len, -1);
    EXPECT_EQ(gsd.Max_Data_Len, -1);
    EXPECT_EQ(gsd.Max_Module, 4);
    EXPECT_TRUE(gsd.supp__9600);
    // A rate counts as supported for the value 1; 2, "yes" and a missing value all read as false.
    EXPECT_FALSE(gsd.supp_19200);
    EXPECT_FALSE(gsd.supp_45K45);
    EXPECT_FALSE(gsd.supp___12M);
    // 0x64 is 100, so these values take hexadecimal too.
    EXPECT_EQ(gsd.MaxTsdr__9600, 100);
    EXPECT_EQ(gsd.MaxTsdr_19200, 60);
    EXPECT_TRUE(gsd.Sync_Mode_supp);
    EXPECT_FALSE(gsd.Freeze_Mode_supp);
    EXPECT_TRUE(gsd.Fail_Safe);
    // One byte at offset 0 gives length 1; the end-of-file mark on the next line adds nothing.
    EXPECT_EQ(gsd.Len_Ext_Prm_Data_Const, 1);
}

TEST(GsdDecode, SlaveParameterBytesOverlayInFileOrder) {
    const TGSD_File gsd = Decode_GSD_Text(
        "User_Prm_Data = 9\n"
        "User_Prm_Data_Len = 3\n"  // a length, not a byte
        "Ext_User_Prm_Data_Const(4) = 1, 2\n"
        "Module = \"M\" 0x10\n"
        "Ext_User_Prm_Data_Const(0) = 0x77\n"  // the module's, not the slave's
        "EndModule\n");
    // The last constant line starts at 4 and carries two bytes, so 4 + 2 = 6 bytes are in use, and
    // the start offset is that line's 4.
    EXPECT_EQ(gsd.Len_Ext_Prm_Data_Const, 6);
    EXPECT_EQ(gsd.Start_Ext_Prm_Data_Const, 4);
    // User_Prm_Data fills from offset 0, the later line lands on bytes 4 and 5, and the gap
    // between them stays 0.
    EXPECT_EQ(bytes_of(gsd.Arr_Ext_Prm_Data_Const, 6), (std::vector<int>{9, 0, 0, 0, 1, 2}));
    // The bytes to be modified start out as a copy of the constant ones.
    EXPECT_EQ(bytes_of(gsd.Arr_Ext_Prm_Data_Modify, 6), (std::vector<int>{9, 0, 0, 0, 1, 2}));
    EXPECT_EQ(gsd.Modules_List.at(0).Ext_User_Prm_Data_Const[0], 0x77);
}

TEST(GsdDecode, InsideAModuleOnlyTheSlaveLevelLinesArePassedOver) {
    const TGSD_File gsd = Decode_GSD_Text(
        "Module = \"A\" 0x10\n"
        "Ext_User_Prm_Data_Const(0) = 5\n"
        "User_Prm_Data = 6\n"
        "Ext_User_Prm_Data_Ref(0) = 1\n"
        "Max_Module = 4\n"  // header keywords count inside a module too
        "EndModule\n"
        "Ext_User_Prm_Data_Const(1) = 9\n"
        "Ext_User_Prm_Data_Ref(1) = 1\n"
        "ExtUserPrmData = 1 \"P\"\n"
        "Bit(7) 0 0-1\n"
        "EndExtUserPrmData\n");
    EXPECT_EQ(gsd.Max_Module, 4);
    // Byte 0 stays 0 because the 5 and the 6 stood inside the module. Byte 1 keeps 9, since the
    // default 0 for bit 7 clears a bit that 9 does not have set.
    EXPECT_EQ(bytes_of(gsd.Arr_Ext_Prm_Data_Const, gsd.Len_Ext_Prm_Data_Const), (std::vector<int>{0, 9}));
    ASSERT_EQ(gsd.List_TExt_User_Prm_Data_Ref.size(), 1u);
    // The slave's list holds the reference after EndModule, at offset 1; the one at offset 0
    // belongs to the module.
    EXPECT_EQ(gsd.List_TExt_User_Prm_Data_Ref[0].Byte_Start, 1);
    ASSERT_EQ(gsd.Modules_List.size(), 1u);
    ASSERT_EQ(gsd.Modules_List[0].List_TExt_User_Prm_Data_Ref.size(), 1u);
    EXPECT_EQ(gsd.Modules_List[0].List_TExt_User_Prm_Data_Ref[0].Byte_Start, 0);
}

TEST(GsdDecode, ContinuationLinesJoinAcrossLineEnds) {
    // A trailing blank after the backslash, CR LF and a lone CR all continue.
    const TGSD_File gsd = Decode_GSD_Text(
        "Ext_User_Prm_Data_Const(0) = 0x01, \\ \r\n"
        "   0x02, \\\r"
        "0x03 ; three\n"
        "Module = \"Long\" 0x13, \\\n"
        "  0x23\n"
        "EndModule\n");
    // Three physical lines make one list, and the comment after the last byte is cut off.
    EXPECT_EQ(bytes_of(gsd.Arr_Ext_Prm_Data_Const, gsd.Len_Ext_Prm_Data_Const), (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(gsd.Modules_List.size(), 1u);
    EXPECT_EQ(config_of(gsd.Modules_List[0]), (std::vector<int>{0x13, 0x23}));
}

TEST(GsdDecode, CommentedLineEndingInBackslashDoesNotSwallowAModule) {
    // The modules pass cuts comments before it looks for a backslash.
    const TGSD_File gsd = Decode_GSD_Text(
        ";0x00,0x00,\\\n"
        "Module = \"A\" 0x10\n"
        "EndModule\n");
    // If the comment's backslash joined the lines, the Module line would become part of the
    // comment and no module would be found.
    ASSERT_EQ(gsd.Modules_List.size(), 1u);
    EXPECT_EQ(gsd.Modules_List[0].Mod_Name, "A");
}

TEST(GsdDecode, KeywordsFoundAfterJoiningAndTabDeletion) {
    // Each keyword begins only in the joined or tab-free text of its pass.
    const TGSD_File gsd = Decode_GSD_Text(
        "Vendor_\\\n"
        "Name = \"Split\"\n"
        "Mod\\\n"
        "ule = \"M\" 0x10\n"
        "Ext_User_Prm_\\\n"
        "Data_Ref(1) = 7\n"
        "End\\ ; cut, then joined\n"
        "Module\n"
        "Prm\tText = 5\n"
        "Text(0) = \"a\"\n"
        "EndPrm\tText\n"
        "Text(1) = \"after the block\"\n"
        "ExtUser\\\n"
        "PrmData = 7 \"P\"\n"
        "Unsi\\\n"
        "gned8 2 0-3\n"
        "EndExtUserPrmData\n");
    EXPECT_EQ(gsd.Vendor_Name, "\"Split\"");
    // The module closes only if the comment after "End\" is cut before the backslash is looked
    // for; in the other order "End" and "Module" would stay on separate lines.
    ASSERT_EQ(gsd.Modules_List.size(), 1u);
    ASSERT_EQ(gsd.Modules_List[0].List_TExt_User_Prm_Data_Ref.size(), 1u);
    EXPECT_EQ(gsd.Modules_List[0].List_TExt_User_Prm_Data_Ref[0].Byte_Start, 1);
    ASSERT_EQ(gsd.PrmList_List.size(), 1u);
    EXPECT_EQ(gsd.PrmList_List[0].Reference_Number, 5);
    // Deleting the tab turns "EndPrm\tText" into the closing keyword, so Text(1) comes too late to
    // belong to the block.
    EXPECT_EQ(gsd.PrmList_List[0].ListPrmTextValue.size(), 1u);
    ASSERT_EQ(gsd.ExtUserPrmData_List.size(), 1u);
    EXPECT_EQ(gsd.ExtUserPrmData_List[0].Reference_Number, 7);
    EXPECT_EQ(gsd.ExtUserPrmData_List[0].Data_Type_Value, Type_Unsigned8);
    EXPECT_EQ(gsd.ExtUserPrmData_List[0].Max_Value, 3);
}

TEST(GsdDecode, ModulesAreNumberedInFileOrder) {
    const TGSD_File gsd = Decode_GSD_Text(
        "Module_Kind = 3\n"  // another keyword: no module
        "Module = \" 2 Byte In \" 0x11 ; comment\n"
        "7\n"  // the file's own reference line is ignored
        "Ext_Module_Prm_Data_Len = 2\n"
        "Ext_User_Prm_Data_Const(0) = 0xAA, 0xBB\n"
        "Ext_User_Prm_Data_Ref(1) = 5\n"
        "EndModule\n"
        "MODULE=\"B\" 0x13, 0x23,,0x1FF, 17\n"
        "endmodule   \n"
        "Module = \"Never closed\" 0x10\n");
    // Neither Module_Kind nor the module without an EndModule makes an entry.
    ASSERT_EQ(gsd.Modules_List.size(), 2u);
    const TModule& a = gsd.Modules_List[0];
    // The quotes go, but blanks inside them stay part of a module name.
    EXPECT_EQ(a.Mod_Name, " 2 Byte In ");
    // Numbering follows the order in the file, so the 7 written on the reference line does not
    // show up here.
    EXPECT_EQ(a.Module_Reference, 1);
    EXPECT_EQ(config_of(a), (std::vector<int>{0x11}));
    EXPECT_EQ(a.Ext_Module_Prm_Data_Len, 2);
    // Reference 5 has no definition in this text, so the constant bytes reach the modifiable copy
    // unchanged.
    EXPECT_EQ(bytes_of(a.Ext_User_Prm_Data_Modify, 2), (std::vector<int>{0xAA, 0xBB}));
    ASSERT_EQ(a.List_TExt_User_Prm_Data_Ref.size(), 1u);
    EXPECT_EQ(a.List_TExt_User_Prm_Data_Ref[0].Byte_Start, 1);
    EXPECT_EQ(a.List_TExt_User_Prm_Data_Ref[0].Ref_Prm_Data, 5);
    EXPECT_EQ(gsd.Modules_List[1].Module_Reference, 2);
    // The empty piece and 0x1FF, which is above 255, are dropped; decimal and hexadecimal pieces
    // may be mixed.
    EXPECT_EQ(config_of(gsd.Modules_List[1]), (std::vector<int>{0x13, 0x23, 17}));
    EXPECT_EQ(gsd.Get_Index_from_RefNum(3), -1);  // the unclosed third used up number 3
}

TEST(GsdDecode, ByteListsKeepOnlyBytes) {
    TGSD_File gsd;
    // Pieces that are not bytes leave no gap: 300 and abc are skipped, so 2 lands at index 1.
    EXPECT_EQ(gsd.Decode_Bytes("0x01, 300, abc, 2"), 2);
    EXPECT_EQ(gsd.app_Decode_Bytes[0], 1);
    EXPECT_EQ(gsd.app_Decode_Bytes[1], 2);
    EXPECT_EQ(gsd.Decode_Bytes(""), 0);
    // -1 is below the byte range, while "$" marks a hexadecimal number, so the one byte kept is
    // 255.
    EXPECT_EQ(gsd.Decode_Bytes("-1, $FF"), 1);
    std::string many;
    for (int i = 0; i < 300; ++i) many += "7,";
    // 300 pieces are more than the line buffer holds, and the count has to stop at its size.
    EXPECT_EQ(gsd.Decode_Bytes(many), GSD_Line_Bytes);  // the excess is ignored

    // Every way of writing the pieces reads as the number conversion reads it.
    const std::pair<const char*, std::vector<int>> lists[] = {
        {"0x1F,0x2f , 18 ,\t7,0X0A", {31, 47, 18, 7, 10}},
        {"1,,2", {1, 2}},
        {"1,2,", {1, 2}},
        {"0x100, 0x0FF, 255, 256, 0255", {255, 255, 255}},
        {" 5 6 , 7", {7}},
        {"0x, 0xG1, 0x12345678, 0xFFFFFFFF, 1", {1}},
        {"$0A,x0B, +3", {10, 11, 3}},
        {"0x1,0x123,0x12x,0xab,0xAB ,0x0c", {1, 171, 171, 12}},
    };
    // The same object decodes the lists one after another, so a result must not depend on the one
    // before. In the last list 0x123 is too large and 0x12x is no number, which leaves 1, 171, 171
    // and 12; in " 5 6 , 7" the inner blank spoils the first piece.
    for (const auto& [list, expected] : lists) {
        const int count = gsd.Decode_Bytes(list);
        // Compares just the first count entries, so whatever the shared buffer holds beyond them
        // does not matter.
        EXPECT_EQ(std::vector<int>(gsd.app_Decode_Bytes.begin(), gsd.app_Decode_Bytes.begin() + count), expected)
            << list;
    }
}

// Numbers of every form convert as the shared integer conversion has them,
// on both sides of the lengths that short numbers are converted at.
TEST(GsdDecode, NumbersOfEveryForm) {
    // The expected results of the 32-bit and the 64-bit conversion of one text. -99 is the
    // fallback passed to both, and none of the texts stands for that number, so it marks a refused
    // text clearly.
    struct Case {
        const char* text;
        int64_t as32, as64;
    };
    const Case cases[] = {
        {" 0x1f ", 31, 31},
        {"0XfF", 255, 255},
        {"0x1234567", 0x1234567, 0x1234567},
        {"0x12345678", 0x12345678, 0x12345678},
        {"0xFFFFFFFF", -1, 0xFFFFFFFF},
        {"$10", 16, 16},
        {"x10", 16, 16},
        {"007", 7, 7},
        {"123456789", 123456789, 123456789},
        {"2147483647", 2147483647, 2147483647},
        {"2147483648", -99, 2147483648},
        {"-12", -12, -12},
        {"+12", 12, 12},
        {"0x", -99, -99},
        {"0xG", -99, -99},
        {"12a", -99, -99},
        {"1 2", -99, -99},
        {"", -99, -99},
    };
    for (const Case& c : cases) {
        // Hexadecimal digits are taken as a 32-bit pattern, so 0xFFFFFFFF gives -1 here. Decimal
        // 2147483648 is one above the largest value and falls back instead.
        EXPECT_EQ(GSD_Number(c.text, -99), c.as32) << c.text;
        // With 64 bits both of those texts fit and keep their positive value.
        EXPECT_EQ(GSD_Number64(c.text, -99), c.as64) << c.text;
    }
}

// However a reference is written, its offset is the number inside the
// brackets and its parameter the number after "=", each trimmed and in any
// number form; anything else there reads as 0.
TEST(GsdDecode, ReferencesInEveryWritingReadAlike) {
    struct Case {
        const char* line;
        int32_t offset, parameter;
    };
    const Case cases[] = {
        {"Ext_User_Prm_Data_Ref(8) = 286", 8, 286},
        {"EXT_USER_PRM_DATA_REF(008)=0286", 8, 286},
        {"Ext_User_Prm_Data_Ref( 8 )  =  286  ", 8, 286},
        {"Ext_User_Prm_Data_Ref(8)\t=\t286", 8, 286},
        {"Ext_User_Prm_Data_Ref (8) = 286", 8, 286},
        {"Ext_User_Prm_Data_Ref(0x08) = 0x11E", 8, 286},
        {"Ext_User_Prm_Data_Ref(8) = 286 ; comment", 8, 286},
        {"Ext_User_Prm_Data_Ref(8) = 2147483647", 8, 2147483647},
        {"Ext_User_Prm_Data_Ref(8) = 1234567890", 8, 1234567890},
        {"Ext_User_Prm_Data_Ref(8) = 286x", 8, 0},
        {"Ext_User_Prm_Data_Ref(8) = -3", 8, -3},
        {"Ext_User_Prm_Data_Ref(8) 286", 8, 0},
        {"Ext_User_Prm_Data_Ref(x) = 5", 0, 5},
    };
    for (const Case& c : cases) {
        // The reference stands inside a module because references there stay listed without a
        // definition; at slave level they would be removed, and none of these texts defines its
        // parameter.
        const TGSD_File gsd = Decode_GSD_Text(std::string("Module = \"M\" 0x10\n") + c.line + "\nEndModule\n");
        ASSERT_EQ(gsd.Modules_List.size(), 1u) << c.line;
        ASSERT_EQ(gsd.Modules_List[0].List_TExt_User_Prm_Data_Ref.size(), 1u) << c.line;
        const TExt_User_Prm_Data_Ref& ref = gsd.Modules_List[0].List_TExt_User_Prm_Data_Ref[0];
        EXPECT_EQ(ref.Byte_Start, c.offset) << c.line;
        // Without "=" the parameter reads as 0, and so does "286x", where the digits in front are
        // not used on their own. A minus sign is kept.
        EXPECT_EQ(ref.Ref_Prm_Data, c.parameter) << c.line;
        // Lines count from 1 and the Module line comes first. Later errors about a reference are
        // reported with this number.
        EXPECT_EQ(ref.Line, 2) << c.line;
    }
}

TEST(GsdDecode, PrmTextBlocks) {
    const TGSD_File gsd = Decode_GSD_Text(
        "PrmText = 3\n"
        "Text(0) = \"  off  \"\n"
        "Text(1) = \"on\tline\"\n"  // tabs go from the text lines
        "Text( 0x10 ) = \"hex\"\n"
        "TEXT (5)=\"no blank needed\"\n"
        "Text(12345678901) = \"too big\"\n"
        "EndPrmText\n"
        "PrmText = 4\n"
        "Text(0) = \"lost\"\n");  // never closed
    // Block 4 has no EndPrmText and is left out together with its text.
    ASSERT_EQ(gsd.PrmList_List.size(), 1u);
    const TPrmText& block = gsd.PrmList_List[0];
    EXPECT_EQ(block.Reference_Number, 3);
    ASSERT_EQ(block.ListPrmTextValue.size(), 5u);
    // Blanks at both ends of a text are trimmed, which module names do not get.
    EXPECT_EQ(block.ListPrmTextValue[0].Prm_Data_Text, "off");
    EXPECT_EQ(block.ListPrmTextValue[1].Prm_Data_Value, 1);
    // The tab is deleted and not turned into a blank, so the two halves close up.
    EXPECT_EQ(block.ListPrmTextValue[1].Prm_Data_Text, "online");
    EXPECT_EQ(block.ListPrmTextValue[2].Prm_Data_Value, 16);
    EXPECT_EQ(block.ListPrmTextValue[2].Prm_Data_Text, "hex");
    EXPECT_EQ(block.ListPrmTextValue[3].Prm_Data_Value, 5);
    EXPECT_EQ(block.ListPrmTextValue[3].Prm_Data_Text, "no blank needed");
    EXPECT_EQ(block.ListPrmTextValue[4].Prm_Data_Value, 0);  // no 32-bit number
    EXPECT_EQ(block.ListPrmTextValue[4].Prm_Data_Text, "too big");
}

// One definition body and what it must decode to. type_line may hold several lines. A min and max
// of -1 mean that no range was given, as with a plain list of values, and the bit fields may be
// left out for types that name no bits.
struct Definition_Case {
    const char* type_line;
    int32_t type;
    int64_t default_value, min, max;
    std::vector<int64_t> allowed;
    int start_bit = 0, stop_bit = 0;
};

TEST(GsdDecode, DefinitionTypeLines) {
    const Definition_Case cases[] = {
        {"UnSigned8 1 1,2,4", Type_Unsigned8, 1, -1, -1, {1, 2, 4}},
        {"Unsigned16 100 0-1000", Type_Unsigned16, 100, 0, 1000, {}},
        {"BitArea(4-6) 2 0-7", Type_BitArea, 2, 0, 7, {}, 4, 6},
        {"Bit(3) 1 0-1 ; comment", Type_Bit, 1, 0, 1, {}, 3, 3},
        {"Unsigned32 0 0-4294967295", Type_Unsigned32, 0, 0, 4294967295LL, {}},
        // Signed ranges keep their negative minimum.
        {"Signed16 0 -27648-27648", Type_Signed16, 0, -27648, 27648, {}},
        {"Signed8 -5 -100--1", Type_Signed8, -5, -100, -1, {}},
        // Lists keep every number, whatever its width.
        {"Unsigned16 1000 100,1000,x,20000", Type_Unsigned16, 1000, -1, -1, {100, 1000, 20000}},
        // Tabs separate like blanks.
        {"Unsigned8\t5\t0-10", Type_Unsigned8, 5, 0, 10, {}},
        // A later type line sets the type; only Bit and BitArea lines give bits, and a range keeps the list.
        {"BitArea(2-5) 1 1,3\nSigned16 -2 -10--3", Type_Signed16, -2, -10, -3, {1, 3}, 2, 5},
    };
    for (const Definition_Case& c : cases) {
        // The type line goes into a complete block, because a definition counts only once it is
        // closed.
        const TGSD_File gsd =
            Decode_GSD_Text(std::string("ExtUserPrmData = 7 \" Speed \"\n") + c.type_line + "\nEndExtUserPrmData\n");
        ASSERT_EQ(gsd.ExtUserPrmData_List.size(), 1u) << c.type_line;
        const TExtUserPrmData& d = gsd.ExtUserPrmData_List[0];
        EXPECT_EQ(d.Reference_Number, 7);
        // Blanks inside the quotes are trimmed from parameter names.
        EXPECT_EQ(d.Ext_User_Prm_Data_Name, "Speed");
        EXPECT_EQ(d.Data_Type_Value, c.type) << c.type_line;
        EXPECT_EQ(d.Default_Value, c.default_value) << c.type_line;
        // The dash that separates the range has to be told from a minus sign: "-100--1" is -100 to
        // -1, and "-27648-27648" is -27648 to 27648.
        EXPECT_EQ(d.Min_Value, c.min) << c.type_line;
        EXPECT_EQ(d.Max_Value, c.max) << c.type_line;
        // A piece that is no number, such as x, is skipped and the rest of the list is kept.
        EXPECT_EQ(d.Allowed_Values, c.allowed) << c.type_line;
        EXPECT_EQ(d.StartBit, c.start_bit) << c.type_line;
        EXPECT_EQ(d.StopBit, c.stop_bit) << c.type_line;
    }
}

TEST(GsdDecode, DefinitionFlagsAndTextReference) {
    const TGSD_File gsd = Decode_GSD_Text(
        "ExtUserPrmData = 1 \"Plain\"\n"
        "Unsigned8 0 0-1\n"
        "EndExtUserPrmData\n"
        "ExtUserPrmData = 2 \"Fixed\"\n"
        "Unsigned8 0 1,2\n"
        "Unsigned8 1 0-9\n"  // a later range leaves the list in place
        "Prm_Text_Ref = 12\n"
        "Changeable = 0\n"
        "EndExtUserPrmData\n"
        "ExtUserPrmData = 3 \"Hidden\"\n"
        "Changeable = false\n"
        "Visible = 0\n"
        "EndExtUserPrmData\n"
        "ExtUserPrmData = 4 \"Open\"\n"
        "Unsigned8 0 0-1\n");  // never closed
    // The fourth definition has no end line, so three remain.
    ASSERT_EQ(gsd.ExtUserPrmData_List.size(), 3u);
    const TExtUserPrmData& plain = gsd.ExtUserPrmData_List[0];
    // Without lines of their own, both flags are on.
    EXPECT_TRUE(plain.Changeable);
    EXPECT_TRUE(plain.Visible);
    const TExtUserPrmData& fixed = gsd.ExtUserPrmData_List[1];
    EXPECT_FALSE(fixed.Changeable);
    EXPECT_EQ(fixed.Prm_Text_Ref, 12);
    // The second type line replaces the default 0 with 1 and adds the range, while the list 1,2
    // from the first line remains.
    EXPECT_EQ(fixed.Default_Value, 1);
    EXPECT_EQ(fixed.Min_Value, 0);
    EXPECT_EQ(fixed.Max_Value, 9);
    EXPECT_EQ(fixed.Allowed_Values, (std::vector<int64_t>{1, 2}));
    const TExtUserPrmData& hidden = gsd.ExtUserPrmData_List[2];
    // The word false does not switch the flag off; the number 0 does, as Visible shows.
    EXPECT_TRUE(hidden.Changeable);
    EXPECT_FALSE(hidden.Visible);
    // A block without a type line is still kept, with no type.
    EXPECT_EQ(hidden.Data_Type_Value, Type_None);
}

TEST(GsdDecode, DefaultsFillTheParameterBytes) {
    const TGSD_File gsd = Decode_GSD_Text(
        "Ext_User_Prm_Data_Const(0) = 0x01, 0x08, 0x00\n"
        "Ext_User_Prm_Data_Ref(0) = 1\n"
        "Ext_User_Prm_Data_Ref(1) = 2\n"
        "Ext_User_Prm_Data_Ref(2) = 3\n"
        "Ext_User_Prm_Data_Ref(10) = 4\n"
        "Ext_User_Prm_Data_Ref(20) = 99\n"  // no definition: removed
        "ExtUserPrmData = 1 \"Set\"\nBit(3) 1 0-1\nEndExtUserPrmData\n"
        "ExtUserPrmData = 2 \"Clear\"\nBit(3) 0 0-1\nEndExtUserPrmData\n"
        // A default wider than its area: the first pass ORs it in whole.
        "ExtUserPrmData = 3 \"Wide\"\nBitArea(0-1) 7 0-3\nEndExtUserPrmData\n"
        "ExtUserPrmData = 4 \"Word\"\nUnsigned16 0x1234 0-65535\nEndExtUserPrmData\n");
    // The Unsigned16 at offset 10 covers bytes 10 and 11, so 12 bytes are in use. The reference at
    // 20 has no definition and does not stretch the length.
    EXPECT_EQ(gsd.Len_Ext_Prm_Data_Const, 12);
    // Constant 0x01 with bit 3 set by the default: 0x01 | 0x08 = 0x09.
    EXPECT_EQ(gsd.Arr_Ext_Prm_Data_Const[0], 0x09);
    // A default of 0 must clear as well: the constant 0x08 has just bit 3 set, and it becomes
    // 0x00.
    EXPECT_EQ(gsd.Arr_Ext_Prm_Data_Const[1], 0x00);
    // Bits 0-1 could hold no more than 3, yet the default 7 arrives uncut and sets bit 2 too.
    EXPECT_EQ(gsd.Arr_Ext_Prm_Data_Const[2], 0x07);
    // Words are stored with the high byte first: 0x1234 gives 0x12, then 0x34.
    EXPECT_EQ(gsd.Arr_Ext_Prm_Data_Const[10], 0x12);
    EXPECT_EQ(gsd.Arr_Ext_Prm_Data_Const[11], 0x34);
    EXPECT_EQ(gsd.Arr_Ext_Prm_Data_Modify, gsd.Arr_Ext_Prm_Data_Const);
    // Five references were written; the one to parameter 99 is gone.
    EXPECT_EQ(gsd.List_TExt_User_Prm_Data_Ref.size(), 4u);
}

TEST(GsdDecode, MaxUserPrmDataLenLimitsTheBytesInUse) {
    const TGSD_File gsd = Decode_GSD_Text(
        "Max_User_Prm_Data_Len = 11\n"
        "Ext_User_Prm_Data_Ref(10) = 4\n"
        "ExtUserPrmData = 4 \"Word\"\nUnsigned16 0x1234 0-65535\nEndExtUserPrmData\n");
    // The word at offset 10 would need 12 bytes, but the stated maximum of 11 wins.
    EXPECT_EQ(gsd.Len_Ext_Prm_Data_Const, 11);
}

TEST(GsdDecode, ModuleDefaultsReplaceTheirBitsOnly) {
    const TGSD_File gsd = Decode_GSD_Text(
        "Module = \"M\" 0x10\n"
        "Ext_Module_Prm_Data_Len = 2\n"
        "Ext_User_Prm_Data_Const(0) = 0xFF, 0x00\n"
        "Ext_User_Prm_Data_Ref(0) = 1\n"
        "Ext_User_Prm_Data_Ref(1) = 2\n"
        "Ext_User_Prm_Data_Ref(1) = 77\n"  // no definition: skipped
        "EndModule\n"
        "ExtUserPrmData = 1 \"Area\"\nBitArea(2-3) 1 0-3\nEndExtUserPrmData\n"
        "ExtUserPrmData = 2 \"Byte\"\nUnsigned8 0x5A 0-255\nEndExtUserPrmData\n");
    const TModule& m = gsd.Modules_List.at(0);
    // In a module the area is cleared before the default goes in: 0xFF without bits 2-3 is 0xF3,
    // and 1 shifted to bit 2 adds 0x04, which gives 0xF7.
    EXPECT_EQ(m.Ext_User_Prm_Data_Const[0], 0xF7);  // bits 2-3 := 01
    EXPECT_EQ(m.Ext_User_Prm_Data_Const[1], 0x5A);
    // The modifiable bytes are compared after the defaults went in, so they must match the filled
    // constants and not the 0xFF and 0x00 written in the file.
    EXPECT_EQ(bytes_of(m.Ext_User_Prm_Data_Modify, 2), (std::vector<int>{0xF7, 0x5A}));
}

TEST(GsdDecode, EncodingsByByteOrderMark) {
    // Windows-1252 without a mark: 0xFC is "ü", 0x80 the euro sign.
    const TGSD_File ansi = Decode_GSD_Text("Model_Name = \"Sch\xFCtz \x80\"\n");
    // Text is held as UTF-8 whatever the file used, so the two single bytes become sequences of
    // two and three bytes.
    EXPECT_EQ(ansi.Model_Name, "\"Sch\xC3\xBCtz \xE2\x82\xAC\"");
    const TGSD_File utf8 = Decode_GSD_Text("\xEF\xBB\xBFModel_Name = \"Sch\xC3\xBCtz\"\n");
    EXPECT_EQ(utf8.Model_Name, "\"Sch\xC3\xBCtz\"");
    // The length is given because the text is full of NUL bytes, at which a plain literal would
    // end: 14 characters of two bytes make 28. The digit 5 is written \x35, since "\0" followed by
    // 5 would be read as one octal escape.
    const TGSD_File utf16 =
        Decode_GSD_Text(std::string("\xFF\xFE", 2) + std::string("G\0S\0D\0_\0R\0e\0v\0i\0s\0i\0o\0n\0=\0\x35\0", 28));
    EXPECT_EQ(utf16.GSD_Revision, 5);
}

TEST(GsdDecode, CharactersThatXmlCannotCarryAreDroppedWhenRead) {
    // Some literals are split after an escape because \x takes as many hexadecimal digits as
    // follow: "\x08" directly before "ff" would be one oversized character.
    const TGSD_File gsd = Decode_GSD_Text(
        "Vendor_Name = \"AB\x01\x1F C\"\n"
        "Model_Name = \"Box\x0B\x0C\x7F\"\n"  // DEL is a character XML takes
        "Module = \"In\x02put\" 0x10\nEndModule\n"
        "PrmText = 1\nText(0) = \"O\x08"
        "ff\"\nEndPrmText\n"
        "ExtUserPrmData = 1 \"Mo\x1B"
        "de\"\nUnsigned8 0 0-1\nEndExtUserPrmData\n");
    // Just the control characters go; the blank after them is ordinary text and stays.
    EXPECT_EQ(gsd.Vendor_Name, "\"AB C\"");
    EXPECT_EQ(gsd.Model_Name, "\"Box\x7F\"");
    ASSERT_EQ(gsd.Modules_List.size(), 1u);
    EXPECT_EQ(gsd.Modules_List[0].Mod_Name, "Input");
    // Looks up block 1, value 0.
    EXPECT_EQ(gsd.Get_PrmText(1, 0), "Off");
    ASSERT_NE(gsd.Get_ExtUserPrmData(1), nullptr);
    EXPECT_EQ(gsd.Get_ExtUserPrmData(1)->Ext_User_Prm_Data_Name, "Mode");
    // The two non-characters of UTF-8 text, and a NUL.
    const TGSD_File utf8 =
        Decode_GSD_Text(std::string("\xEF\xBB\xBFModel_Name = \"A\xEF\xBF\xBE\xEF\xBF\xBF\0B\"\n", 28));
    // The length of 28 bytes counts the NUL, so it really reaches the decoder, and B after it
    // shows that the text is not cut there.
    EXPECT_EQ(utf8.Model_Name, "\"AB\"");
}

// A text that must be refused, and the line, counted from 1, that the error has to name.
struct Refused_Case {
    const char* text;
    int line;
};

TEST(GsdDecode, ParameterBytesOutsideTheArraysAreRefusedWithFileAndLine) {
    // The last valid offset is 244. Six bytes from 240 would reach 245, and a word at 244 would
    // need 245 as well. An offset of 300 is refused even with no bytes after it.
    const Refused_Case cases[] = {
        {"Ext_User_Prm_Data_Const(240) = 1,2,3,4,5,6\n", 1},
        {"\nExt_User_Prm_Data_Const(-1) = 1\n", 2},
        {"Ext_User_Prm_Data_Const(300) =\n", 1},
        {"Module = \"M\" 0x10\nExt_User_Prm_Data_Const(244) = 1, 2\nEndModule\n", 2},
        {"Module = \"M\" 0x10\nExt_Module_Prm_Data_Len = 246\nEndModule\n", 2},
        {"Ext_User_Prm_Data_Ref(244) = 1\nExtUserPrmData = 1 \"W\"\nUnsigned16 0 0-9\nEndExtUserPrmData\n", 1},
        {"Module = \"M\" 0x10\nExt_User_Prm_Data_Ref(-2) = 1\nEndModule\n"
         "ExtUserPrmData = 1 \"B\"\nBit(0) 0 0-1\nEndExtUserPrmData\n",
         2},
    };
    for (const Refused_Case& c : cases) {
        TGSD_File gsd;
        gsd.NameFile_GSD = "/some/folder/SLAVE.GSD";
        platform::Status status = gsd.Decode_File_Contents(c.text);
        ASSERT_FALSE(status.ok()) << c.text;
        // For a reference that does not fit, the error names the line of the reference and not
        // that of the definition, which stands further down.
        EXPECT_EQ(status.error().line, c.line) << c.text;
        EXPECT_EQ(status.error().file, "/some/folder/SLAVE.GSD");
        // The message itself must carry file and line, not just the error's fields.
        EXPECT_NE(status.message().find("/some/folder/SLAVE.GSD"), std::string::npos) << status.message();
        EXPECT_NE(status.message().find("line " + std::to_string(c.line)), std::string::npos) << status.message();
        EXPECT_TRUE(gsd.Modules_List.empty());  // the model stays as created
        // The refused text must leave no partial length behind either.
        EXPECT_EQ(gsd.Len_Ext_Prm_Data_Const, 0);
    }
    // A reference whose definition is missing places nothing, so it is no error.
    Decode_GSD_Text("Ext_User_Prm_Data_Ref(5000) = 1\n");
}

TEST(GsdDecode, AllowedValueListsAreBoundedByWhatTheirCountHolds) {
    // Builds a definition whose list holds exactly the given count of numbers, from 0 up to values
    // - 1.
    auto definition_with = [](int values) {
        std::string list = "0";
        for (int v = 1; v < values; ++v) list += "," + std::to_string(v);
        return "ExtUserPrmData = 1 \"Many\"\nUnsigned16 0 " + list + "\nEndExtUserPrmData\n";
    };
    const TGSD_File most = Decode_GSD_Text(definition_with(255));
    ASSERT_NE(most.Get_ExtUserPrmData(1), nullptr);
    // 255 values are the most a definition may have; one more, tried next, refuses the whole file.
    EXPECT_EQ(most.Get_ExtUserPrmData(1)->Len_Allowed_Values(), 255);

    TGSD_File gsd;
    gsd.NameFile_GSD = "/some/folder/SLAVE.GSD";
    const platform::Status status = gsd.Decode_File_Contents(definition_with(256));
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(status.error().line, 2);
    EXPECT_NE(status.message().find("/some/folder/SLAVE.GSD"), std::string::npos) << status.message();
    EXPECT_NE(status.message().find("line 2"), std::string::npos) << status.message();
    EXPECT_TRUE(gsd.ExtUserPrmData_List.empty());
}

TEST(GsdDecode, FilesOnDisk) {
    Temp_Dir dir;
    TGSD_File missing;
    missing.NameFile_GSD = dir.file("none.gsd");
    platform::Status status = missing.Decode_File();
    EXPECT_FALSE(status.ok());
    EXPECT_NE(status.message().find("none.gsd"), std::string::npos);
    EXPECT_EQ(missing.Max_Module, 1);

    TGSD_File empty;
    empty.NameFile_GSD = dir.write("empty.gsd", "");
    // An empty file is a valid one without modules, unlike a missing file, which is an error.
    EXPECT_TRUE(empty.Decode_File().ok());
    EXPECT_TRUE(empty.Modules_List.empty());

    // What the slave dialog has set up stays when the file is decoded.
    TGSD_File kept;
    kept.NameFile_GSD = dir.write("kept.gsd", "Module = \"A\" 0x10\nEndModule\n");
    kept.Use_Usr_PRM_Manually = true;
    kept.Len_Usr_PRM_Manually = 2;
    ASSERT_TRUE(kept.Decode_File().ok());
    // Decoding must not reset these two fields, although it fills the module list of the same
    // object.
    EXPECT_TRUE(kept.Use_Usr_PRM_Manually);
    EXPECT_EQ(kept.Len_Usr_PRM_Manually, 2);
    EXPECT_EQ(kept.Modules_List.size(), 1u);
}

TEST(GsdDecode, OnlyARegularFileOfBoundedSizeIsRead) {
    Temp_Dir dir;
    // Expects the path to be refused with a message that names it, and no modules to be left in
    // the model.
    auto refused = [](const std::string& path) {
        TGSD_File gsd;
        gsd.NameFile_GSD = path;
        const platform::Status status = gsd.Decode_File();
        EXPECT_FALSE(status.ok()) << path;
        // Guarded so that a file accepted by mistake shows up as a test failure, without asking a
        // good status for its error message.
        if (!status.ok()) {
            EXPECT_NE(status.message().find(path), std::string::npos) << status.message();
        }
        EXPECT_TRUE(gsd.Modules_List.empty());
    };
    const std::string fifo = dir.file("pipe.gsd");
    // Opening a named pipe for reading normally waits until something opens it for writing, so the
    // decoder has to turn it down without waiting.
    Read_Fifo_At_Once(fifo, [&] { refused(fifo); });
    refused(dir.path());

    // Far above any real file, which are a few hundred kilobytes at most.
    const std::string huge = dir.write("huge.gsd", "Module = \"A\" 0x10\nEndModule\n");
    // One byte above the limit of 16 MiB. The growth consists of zero bytes, so the module at the
    // start is the same in both sizes.
    std::filesystem::resize_file(huge, 16 * 1024 * 1024 + 1);
    refused(huge);
    // Exactly 16 MiB is still accepted, and the module is found in spite of the zero bytes behind
    // it.
    std::filesystem::resize_file(huge, 16 * 1024 * 1024);
    TGSD_File largest;
    largest.NameFile_GSD = huge;
    EXPECT_TRUE(largest.Decode_File().ok());
    EXPECT_EQ(largest.Modules_List.size(), 1u);
}

}  // namespace
