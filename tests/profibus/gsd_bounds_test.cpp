#include <gtest/gtest.h>

#include <string>

#include "profibus/gsd_test_support.h"

// The GSD model's arrays end at 256 bytes per byte list and module
// configuration, and at 245 user parameter bytes; values right at the end fit,
// one further is either left out (a byte list) or refused with its line.
namespace {

// "1, 2, ..., n" with byte i holding i & 0xFF.
std::string Byte_List(int n) {
    std::string list;
    for (int i = 0; i < n; ++i) list += (i ? ", " : "") + std::to_string(i & 0xFF);
    return list;
}

platform::Status Decode(const std::string& text) {
    TGSD_File gsd;
    gsd.NameFile_GSD = "fixture.gsd";
    return gsd.Decode_File_Contents(text);
}

TEST(GsdBounds, AModuleKeepsUpTo256ConfigurationBytes) {
    const struct {
        int given;
        int kept;
    } cases[] = {{255, 255}, {256, 256}, {257, 256}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        const TGSD_File gsd = Decode_GSD_Text("Module = \"M\" " + Byte_List(c.given) + "\nEndModule\n");
        ASSERT_EQ(gsd.Modules_List.size(), 1u);
        const TModule& m = gsd.Modules_List[0];
        ASSERT_EQ(m.Len_Config, c.kept);
        EXPECT_EQ(m.Config[254], 254);
        EXPECT_EQ(m.Config[c.kept - 1], (c.kept - 1) & 0xFF);
    }
}

TEST(GsdBounds, UserParameterBytesEndAt245) {
    const TGSD_File full = Decode_GSD_Text("User_Prm_Data = " + Byte_List(245) + "\n");
    EXPECT_EQ(full.Len_Ext_Prm_Data_Const, 245);
    EXPECT_EQ(full.Arr_Ext_Prm_Data_Const[244], 244);
    EXPECT_FALSE(Decode("User_Prm_Data = " + Byte_List(246) + "\n").ok());

    const TGSD_File last = Decode_GSD_Text("Ext_User_Prm_Data_Const(244) = 7\n");
    EXPECT_EQ(last.Len_Ext_Prm_Data_Const, 245);
    EXPECT_EQ(last.Arr_Ext_Prm_Data_Const[244], 7);
    const platform::Status past = Decode("\nExt_User_Prm_Data_Const(245) = 7\n");
    ASSERT_FALSE(past.ok());
    EXPECT_EQ(past.error().line, 2);

    const TGSD_File module = Decode_GSD_Text(
        "Module = \"M\" 0x10\nExt_Module_Prm_Data_Len = 245\nExt_User_Prm_Data_Const(244) = 9\nEndModule\n");
    ASSERT_EQ(module.Modules_List.size(), 1u);
    EXPECT_EQ(module.Modules_List[0].Ext_User_Prm_Data_Const[244], 9);
    EXPECT_FALSE(Decode("Module = \"M\" 0x10\nExt_User_Prm_Data_Const(245) = 9\nEndModule\n").ok());

    // A one-byte parameter at the last offset fits, one further does not.
    const std::string definition = "ExtUserPrmData = 1 \"B\"\nUnsigned8 3 0-9\nEndExtUserPrmData\n";
    const TGSD_File referenced = Decode_GSD_Text("Ext_User_Prm_Data_Ref(244) = 1\n" + definition);
    EXPECT_EQ(referenced.Arr_Ext_Prm_Data_Const[244], 3);
    EXPECT_FALSE(Decode("Ext_User_Prm_Data_Ref(245) = 1\n" + definition).ok());

    // A four-byte parameter fits when it ends at the last byte, in a module too.
    const std::string wide = "ExtUserPrmData = 1 \"D\"\nUnsigned32 258 0-999\nEndExtUserPrmData\n";
    const TGSD_File ending = Decode_GSD_Text("Ext_User_Prm_Data_Ref(241) = 1\n" + wide);
    EXPECT_EQ(ending.Arr_Ext_Prm_Data_Const[243], 1);
    EXPECT_EQ(ending.Arr_Ext_Prm_Data_Const[244], 2);
    EXPECT_FALSE(Decode("Ext_User_Prm_Data_Ref(242) = 1\n" + wide).ok());
    const std::string in_module = "Module = \"M\" 0x10\nExt_Module_Prm_Data_Len = 245\nExt_User_Prm_Data_Ref(";
    const TGSD_File module_ending = Decode_GSD_Text(in_module + "241) = 1\nEndModule\n" + wide);
    ASSERT_EQ(module_ending.Modules_List.size(), 1u);
    EXPECT_EQ(module_ending.Modules_List[0].Ext_User_Prm_Data_Const[244], 2);
    EXPECT_FALSE(Decode(in_module + "242) = 1\nEndModule\n" + wide).ok());
}

TEST(GsdBounds, MaxTsdrTakesAWord) {
    const TGSD_File gsd = Decode_GSD_Text(
        "MaxTsdr_9.6 = 65535\n"
        "MaxTsdr_12M = 200\n"
        "MaxTsdr_12M = 65536\n");
    EXPECT_EQ(gsd.MaxTsdr__9600, 65535);
    EXPECT_EQ(gsd.MaxTsdr___12M, 200);
}

}  // namespace
