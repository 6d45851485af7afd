// The vendors' own GSD files (tests/data/gsd, see its README) parse as a user
// would see them in the slave dialog.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "profibus/gsd_file.h"
#include "support/temp_dir.h"

namespace {

// Decode_File reads the path from NameFile_GSD, so that is set first. A refused file fails the
// test without stopping it, and the caller gets whatever was decoded up to then.
TGSD_File decode_real_file(const std::string& name) {
    TGSD_File gsd;
    gsd.NameFile_GSD = Test_Data_Dir() + "/gsd/" + name;
    platform::Status status = gsd.Decode_File();
    EXPECT_TRUE(status.ok()) << status.message();
    return gsd;
}

struct Real_File {
    const char* name;
    // Model_Name keeps the quotation marks of the file, while module names come without them but
    // with their trailing spaces.
    const char* model_name;
    int ident;
    int gsd_revision;
    size_t modules, prm_texts, definitions;
    const char* first_module;
    int first_in, first_out;
    int probe_definition;  // -1: the file defines no parameters
    int64_t probe_default;
};

// A probe of 0 is a real definition number, as in IPDS0B0D.gsd, which is why -1 marks a file
// without parameters.
const Real_File kRealFiles[] = {
    {"EASY4711.gsd", "\"EASY4711\"", 0x4711, 5, 1, 0, 0, "DIO16", 2, 2, -1, 0},
    {"IPDS0B0D.gsd", "\"i-7550\"", 0x0B0D, 2, 65, 7, 7, "System setting", 3, 5, 0, 8},
    {"SI0180fd.gsf", "\"SIMOCODE pro C (GSD V1.2)\"", 0x80FD, 5, 1, 27, 317, "Type base 2 ", 4, 2, 3076, 17},
    {"Siem80de.gsg", "\"SIRIUS 3RW44\"", 0x80DE, 5, 22, 16, 88, "3RW4422-*BC**", 2, 2, 1, 500},
    {"abb_acs880_pb_slave.gsd", "\"ABB Drives FPBA-01 DP-V0\"", 0x0959, 2, 22, 5, 23, "PPO-01, 4 PKW + 2 PZD", 12, 12,
     6, 1},
    {"eurotherm_tc3001_pbslave.gsd", "\"TC Series Thyristor Unit\"", 0x0536, 0, 1, 0, 0, "TC", 12, 8, -1, 0},
    {"pa05B340.gsd", "\"Electrical actuator (PhyL 0)\"", 0xB340, 5, 5, 0, 0, "Not in cyclic data transfer     ", 0,
     0, -1, 0},
    {"sew_movidrive_pb_slave.gsd", "\"MOVIDRIVE DFP21 (DPV1)\"", 0x6003, 3, 12, 1, 1, "1 PD   (1 word)          ", 2,
     2, 1, 1},
    {"si04806a.gsg", "\"ET 200S (IM151) DPV1\"", 0x806A, 5, 291, 136, 434, "6ES7 131-4BB00-0AB0  2DI DC24V", 1, 0, 1,
     2},
    {"siem8139.gsd", "\"DP/AS-i LINK Advanced\"", 0x8139, 3, 24, 1, 1, "ASi-1: Binary Array 32 Byte", 32, 32, 1, 0},
    {"PRU_0CDA.GSD", "\"AM335x Evaluation Module (EVM)\"", 0x0CDA, 1, 1, 0, 0, "8 Byte Out, 8 Byte In ", 8, 8, -1, 0},
    {"SIEM8031.GSF", "\"SIMOCODE-DP        \"", 0x8031, 4, 6, 16, 199, "Basic Type 1        ", 12, 4, 18, 125},
};

TEST(GsdRealFiles, EveryVendorFileParsesWithItsModulesAndParameters) {
    for (const Real_File& f : kRealFiles) {
        SCOPED_TRACE(f.name);
        const TGSD_File gsd = decode_real_file(f.name);
        EXPECT_EQ(gsd.Model_Name, f.model_name);
        EXPECT_EQ(gsd.Ident_Number, f.ident);
        EXPECT_EQ(gsd.GSD_Revision, f.gsd_revision);
        EXPECT_EQ(gsd.Modules_List.size(), f.modules);
        EXPECT_EQ(gsd.PrmList_List.size(), f.prm_texts);
        EXPECT_EQ(gsd.ExtUserPrmData_List.size(), f.definitions);
        // Fatal, because the next checks index the first module; a fatal failure also ends the
        // loop, leaving the remaining files unchecked.
        ASSERT_FALSE(gsd.Modules_List.empty());
        EXPECT_EQ(gsd.Modules_List[0].Mod_Name, f.first_module);
        EXPECT_EQ(gsd.Modules_List[0].Byte_In(), f.first_in);
        EXPECT_EQ(gsd.Modules_List[0].Byte_Out(), f.first_out);
        if (f.probe_definition >= 0) {
            const TExtUserPrmData* d = gsd.Get_ExtUserPrmData(f.probe_definition);
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(d->Default_Value, f.probe_default);
        }

        // Every parameter starts at its default, at the slave and in every
        // module, so the dialog shows the vendor's values and a user can
        // change each one within its own range.
        for (const TExt_User_Prm_Data_Ref& ref : gsd.List_TExt_User_Prm_Data_Ref) {
            // The value is read back from the changeable bytes through the reference's start byte
            // and the definition's type and bits, so equality shows that decoding put the default
            // there in the right form. The start must also lie inside the slave's parameter
            // length.
            const TExtUserPrmData* d = gsd.Get_ExtUserPrmData(ref.Ref_Prm_Data);
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(gsd.Get_Value_User_Prm_Modify(ref, *d), d->Default_Value) << d->Ext_User_Prm_Data_Name;
            EXPECT_LT(ref.Byte_Start, gsd.Len_Ext_Prm_Data_Const);
        }
        for (const TModule& m : gsd.Modules_List) {
            for (const TExt_User_Prm_Data_Ref& ref : m.List_TExt_User_Prm_Data_Ref) {
                const TExtUserPrmData* d = gsd.Get_ExtUserPrmData(ref.Ref_Prm_Data);
                ASSERT_NE(d, nullptr) << m.Mod_Name;
                // The method reads from the module passed in, so the bytes checked here are the
                // module's own, not the slave's.
                EXPECT_EQ(gsd.Get_Value_Prm_Modify(m, ref, *d), d->Default_Value) << m.Mod_Name;
            }
        }
        for (const TExtUserPrmData& d : gsd.ExtUserPrmData_List) {
            // A definition with a list of allowed values is bounded by that list, so the range
            // check applies to those without one.
            if (d.Len_Allowed_Values() > 0) continue;
            EXPECT_LE(d.Min_Value, d.Max_Value) << d.Ext_User_Prm_Data_Name;
            EXPECT_LE(d.Min_Value, d.Default_Value) << d.Ext_User_Prm_Data_Name;
            EXPECT_LE(d.Default_Value, d.Max_Value) << d.Ext_User_Prm_Data_Name;
        }
        // Zero is taken as no stated maximum, so there is nothing to compare the length with.
        if (gsd.Max_User_Prm_Data_Len != 0) {
            EXPECT_LE(gsd.Len_Ext_Prm_Data_Const, gsd.Max_User_Prm_Data_Len);
        }
    }
}

TEST(GsdRealFiles, TextsComeOutAsTheVendorWroteThem) {
    // Windows-1252 letters of the German and French variants.
    const TGSD_File german = decode_real_file("Siem80de.gsg");
    ASSERT_NE(german.Get_ExtUserPrmData(48), nullptr);
    // The decoded text is UTF-8: the single Windows-1252 bytes 0xE4 and 0xFC come out as C3 A4 and
    // C3 BC. The literal is split after \xBC because a hex escape runs on over hex digits and
    // would swallow the "be" that follows.
    EXPECT_EQ(german.Get_ExtUserPrmData(48)->Ext_User_Prm_Data_Name,
              "Aktivit\xC3\xA4ts\xC3\xBC" "berwachungszeit[30s]");
    // A tab inside the quotation marks of a value text is no part of it.
    EXPECT_EQ(german.Get_PrmText(11, 1), "Abschalten mit Wiederanlauf");

    const TGSD_File french = decode_real_file("SI0180fd.gsf");
    ASSERT_NE(french.Get_ExtUserPrmData(4107), nullptr);
    // 0xB4, the acute accent standing here for an apostrophe, becomes C2 B4; the split keeps the
    // next "a" out of the escape.
    EXPECT_EQ(french.Get_ExtUserPrmData(4107)->Ext_User_Prm_Data_Name, "Diagnostic erreurs d\xC2\xB4" "appareils");

    const TGSD_File ics = decode_real_file("IPDS0B0D.gsd");
    EXPECT_EQ(ics.Get_PrmText(1, 8), "115200 baud");
}

TEST(GsdRealFiles, TheEt200sFailSafeAndSignedRanges) {
    TGSD_File gsd = decode_real_file("si04806a.gsg");
    EXPECT_TRUE(gsd.Fail_Safe);  // its Fail_safe_required line says something else
    const TExtUserPrmData* d = gsd.Get_ExtUserPrmData(32);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Data_Type_Value, Type_Signed16);
    EXPECT_EQ(d->Min_Value, -27648);
    EXPECT_EQ(d->Max_Value, 27648);
    // Find a module that places it, configure a copy and set the minimum.
    for (size_t i = 0; i < gsd.Modules_List.size(); ++i) {
        // The search stops at the first module that refers to definition 32. Without the failure
        // after the loops, a file lacking such a module would pass unnoticed.
        for (const TExt_User_Prm_Data_Ref& ref : gsd.Modules_List[i].List_TExt_User_Prm_Data_Ref) {
            if (ref.Ref_Prm_Data != 32) continue;
            // The copy is made by position in Modules_List, and the value goes into that copy, not
            // into the file's module.
            std::optional<TModule> copy = gsd.Copy_Module(static_cast<int>(i));
            ASSERT_TRUE(copy.has_value());
            gsd.Set_Value_Prm_Modify(d->Min_Value, *copy, ref, *d);
            // As 16 bits, -27648 is 65536 - 27648 = 37888 = 0x9400, stored high byte first.
            EXPECT_EQ(copy->Ext_User_Prm_Data_Modify[ref.Byte_Start], 0x94);
            EXPECT_EQ(copy->Ext_User_Prm_Data_Modify[ref.Byte_Start + 1], 0x00);
            EXPECT_EQ(gsd.Get_Value_Prm_Modify(*copy, ref, *d), -27648);
            return;
        }
    }
    FAIL() << "no module places definition 32";
}

}  // namespace
