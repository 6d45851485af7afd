/*
 * Checks how the slave dialog's values and a GSD model become a Device, and how a stored Device
 * primes the dialog again. The storing tests build their input with the helpers below, pass it to
 * Store_Slave and then check the Device fields and the tree node that comes back. The bool before
 * the Device tells an add (true) from a modify (false), and the number before it is the model,
 * which decides some of the flags. The last test goes the other way and needs a real GSD copy on
 * disk, because priming looks the file up by name.
 */
#include "profibus/slave_edit.h"

#include <gtest/gtest.h>

#include "numbered_texts.h"
#include "support/temp_dir.h"

namespace {

// The parameter bytes count up from 1, so prm_len 3 gives 1, 2, 3 and a test can tell each
// position by its value. std::copy does no bounds check, so config has to fit into Config.
TModule gsd_module(int32_t reference, std::vector<uint8_t> config, int32_t prm_len = 0) {
    TModule m;
    m.Mod_Name = "\"Module\"";
    m.Module_Reference = reference;
    m.Len_Config = static_cast<int32_t>(config.size());
    std::copy(config.begin(), config.end(), m.Config.begin());
    m.Ext_Module_Prm_Data_Len = prm_len;
    for (int i = 0; i < prm_len; ++i) m.Ext_User_Prm_Data_Modify[i] = static_cast<uint8_t>(i + 1);
    return m;
}

TGSD_File valve_model() {
    TGSD_File gsd;
    gsd.NameFile_GSD = "/p/GSD_File/valve.gsd";
    gsd.Model_Name = "\"Valve\"";
    gsd.Vendor_Name = "\"ACME\"";
    gsd.Ident_Number = 0x1234;
    // Differs on purpose from the two constant bytes below: Prm_Data_Len must come out as 9 while
    // Prm_Data holds just 2 entries.
    gsd.Max_User_Prm_Data_Len = 9;
    gsd.Len_Ext_Prm_Data_Const = 2;
    gsd.Arr_Ext_Prm_Data_Const[0] = 0x10;
    gsd.Arr_Ext_Prm_Data_Const[1] = 0x20;
    // The modify bytes differ from the constant ones, so a mix-up of the two arrays would show in
    // the stored Device.
    gsd.Arr_Ext_Prm_Data_Modify[0] = 0x11;
    gsd.Arr_Ext_Prm_Data_Modify[1] = 0x21;
    gsd.Min_Slave_Intervall = 6;
    // One module of each kind: reference 2 with three parameter bytes, and a hand-typed one with
    // three configuration bytes and no parameters.
    gsd.Selected_Modules = {gsd_module(2, {0x13}, 3), gsd_module(Manual_Module_Reference, {0x21, 1, 2})};
    return gsd;
}

// Starts from the values of a fresh add and overrides what a user would enter. The PROFIBUS
// time-out box is ticked in each case, so whether Reset_Data_PROFI ends up set depends on the
// model.
Slave_Dialog_Values typed(const std::string& id, bool modbus_reset, const std::string& timeout = "1000") {
    Slave_Dialog_Values v = Prime_For_Add("/p/GSD_File/valve.gsd");
    v.E_ID = id;
    v.E_ID_Modbus = "4";
    v.CB_En_PROFI_TO = true;
    v.CB_En_Modbus_TO = modbus_reset;
    v.E_TO_Modbus = timeout;
    v.CB_Read_Mod_Conf = false;
    return v;
}

class Slave_Edit : public ::testing::Test {
protected:
    Numbered_Texts texts;
};

TEST_F(Slave_Edit, NewSlaveTakesTheDialogAndItsGsdModel) {
    const TGSD_File gsd = valve_model();
    Device d;
    const auto node = Store_Slave(typed("007", false), gsd, 7, true, d);
    EXPECT_EQ(d.ID, 7);
    EXPECT_EQ(d.ID_Modbus, 4);
    EXPECT_EQ(d.Nome_GDS, "valve.gsd");
    EXPECT_EQ(d.Model_N, "\"Valve\"");
    EXPECT_EQ(d.Index_N, 0x1234);
    EXPECT_EQ(d.Prm_Data_Len, 9);
    EXPECT_EQ(d.Prm_Data, (std::vector<int32_t>{0x10, 0x20}));
    EXPECT_EQ(d.Prm_Data_Modify, (std::vector<int32_t>{0x11, 0x21}));
    EXPECT_EQ(d.Num_Inp, gsd.Byte_In_Used());
    EXPECT_EQ(d.Num_Out, gsd.Byte_Out_Used());
    EXPECT_EQ(d.Min_Slave_Intervall, 6);
    EXPECT_EQ(d.TO_Modbus, 1000);
    // A GSD module keeps its reference only, a hand-typed one its name and bytes.
    ASSERT_EQ(d.Mod_Sel.size(), 2u);
    // The whole struct is compared, so name, length and bytes must still have their defaults.
    EXPECT_EQ(d.Mod_Sel[0], TModulo{2});
    EXPECT_EQ(d.Mod_Sel[1].Desc_Mod, "\"Module\"");
    EXPECT_EQ(d.Mod_Sel[1].Len_Conf_Mod, 3);
    EXPECT_EQ(d.Mod_Sel[1].Data_Conf_Mod[2], 2);
    EXPECT_EQ(d.Prm_Data_Module[0].Len_User_Prm_Data, 3);
    EXPECT_EQ(d.Prm_Data_Module[0].User_Prm_Data[2], 3);
    EXPECT_TRUE(d.BACnet_Object_Read_List && d.BACnet_Object_Write_List);
    EXPECT_EQ(node.node, "\"Valve\"" + T(174) + "007");  // as typed until the next reload
    EXPECT_EQ(node.details[8], T(977) + "valve.gsd");
}

TEST_F(Slave_Edit, ResetFlagsFollowTheModel) {
    const TGSD_File gsd = valve_model();
    Device added;
    Store_Slave(typed("5", true), gsd, 3, true, added);
    EXPECT_EQ(added.Reset_Data_Modbus, 0);  // model 3 adds without it
    EXPECT_EQ(added.Reset_Data_PROFI, 0);   // models 2 and 3 never set it
    // The same input on the same Device, now as a modify: model 3 accepts the Modbus reset here
    // although its add left it at 0.
    Store_Slave(typed("5", true), gsd, 3, false, added);
    EXPECT_EQ(added.Reset_Data_Modbus, 1);
    Device other;
    Store_Slave(typed("5", true), gsd, 2, true, other);
    EXPECT_EQ(other.Reset_Data_PROFI, 0);
    EXPECT_EQ(other.Reset_Data_Modbus, 1);
    Store_Slave(typed("5", true), gsd, 0, true, other);
    EXPECT_EQ(other.Reset_Data_PROFI, 1);
}

TEST_F(Slave_Edit, TimeOutThatIsNoNumberIsStoredAs1000) {
    Device d;
    Store_Slave(typed("5", false, ""), valve_model(), 0, true, d);
    EXPECT_EQ(d.TO_Modbus, 1000);
    Store_Slave(typed("5", false, "2500"), valve_model(), 0, false, d);
    EXPECT_EQ(d.TO_Modbus, 2500);
}

// Model 0 shows the Modbus ID in the node, which must print the stored 9 and not the typed "abc".
TEST_F(Slave_Edit, ModbusIdThatIsNoNumberKeepsTheSlavesValueAndTheNodeShowsIt) {
    Device d;
    d.ID_Modbus = 9;
    auto values = typed("5", false);
    values.E_ID_Modbus = "abc";
    const auto node = Store_Slave(values, valve_model(), 0, false, d);
    EXPECT_EQ(d.ID_Modbus, 9);
    EXPECT_EQ(node.node, "\"Valve\"" + T(174) + "5" + T(175) + "9");
}

TEST_F(Slave_Edit, ModifyKeepsRulesAndCanFrames) {
    Device d;
    d.IEC61850_Server_List = std::vector<TIEC61850_Server>(3);
    d.Num_Rec_Frames_CAN = 1;
    d.Def_Rec_Frame_CAN[0].Cob_ID = "256";
    d.Def_Rec_Frame_CAN[0].Def_Byte[0] = "2";
    // A full copy taken before the call, so the lists are compared by content and not just by
    // size.
    const Device before = d;
    Store_Slave(typed("5", false), valve_model(), 14, false, d);
    EXPECT_EQ(d.IEC61850_Server_List, before.IEC61850_Server_List);
    EXPECT_EQ(d.Def_Rec_Frame_CAN, before.Def_Rec_Frame_CAN);
    EXPECT_EQ(d.Num_Rec_Frames_CAN, 1);
}

TEST_F(Slave_Edit, HandTypedModuleKeepsNoMoreThanItsBytes) {
    TGSD_File gsd = valve_model();
    std::vector<uint8_t> long_config(40, 7);
    // A reference above Manual_Module_Reference counts as hand-typed too, since the module's bytes
    // are stored. Of the 40 bytes given, the length is cut to Conf_Mod_Bytes.
    gsd.Selected_Modules = {gsd_module(Manual_Module_Reference + 3, long_config)};
    Device d;
    Store_Slave(typed("5", false), gsd, 0, true, d);
    EXPECT_EQ(d.Mod_Sel[0].Len_Conf_Mod, Conf_Mod_Bytes);
    gsd.Len_Usr_PRM_Manually = 400;
    Store_Slave(typed("5", false), gsd, 0, false, d);
    EXPECT_EQ(d.Len_Usr_PRM_Manually, Max_Usr_PRM_Manually);
}

TEST(Prime_For_Modify, PrimesFromTheSlaveAndItsCopy) {
    Temp_Dir dir;
    // The content does not matter here, but the file must exist for priming to succeed.
    dir.write("GSD_File/valve.gsd", "x");
    Device d;
    d.ID = 12;
    d.Nome_GDS = "valve.gsd";
    d.Reset_Data_PROFI = 1;
    d.Ena_Freeze = 1;
    d.Mod_Sel = {TModulo{1}, TModulo{2}};
    d.Prm_Data_Module = {TModulo_Prm_Data{2, {9, 8}}};  // saved one block short
    // Entries are wider than a byte, and priming keeps the low eight bits: 0x1FF becomes 0xFF.
    d.Prm_Data = {0x1FF, 3};
    auto v = Prime_For_Modify(d, dir.path(), 0);
    ASSERT_TRUE(v.ok()) << v.message();
    EXPECT_EQ(v->File_GSD, dir.path() + "/GSD_File/valve.gsd");
    EXPECT_EQ(v->New_Dev, 0);
    EXPECT_EQ(v->E_ID, "12");
    EXPECT_TRUE(v->CB_En_PROFI_TO);
    EXPECT_TRUE(v->CB_En_Freeze);
    EXPECT_FALSE(v->CB_En_Sync);
    ASSERT_EQ(v->Lista_Prm_Data_Mod.size(), 2u);
    // The missing second block is filled with a default one, so the list has one block for each
    // selected module.
    EXPECT_EQ(v->Lista_Prm_Data_Mod[1], TModulo_Prm_Data{});
    EXPECT_EQ(v->Array_Prm_Data, (std::vector<uint8_t>{0xFF, 3}));
    // The slave still has Reset_Data_PROFI at 1, yet model 3 primes the box unticked.
    EXPECT_FALSE(Prime_For_Modify(d, dir.path(), 3)->CB_En_PROFI_TO);

    d.Nome_GDS = "VALVE.GSD";  // a project made where names ignore letter case
    const auto other_case = Prime_For_Modify(d, dir.path(), 0);
    ASSERT_TRUE(other_case.ok()) << other_case.message();
    EXPECT_EQ(other_case->File_GSD, dir.path() + "/GSD_File/valve.gsd");
    d.Nome_GDS = "other.gsd";
    EXPECT_FALSE(Prime_For_Modify(d, dir.path(), 0).ok());  // never another slave's model
    d.Nome_GDS = "../valve.gsd";
    EXPECT_FALSE(Prime_For_Modify(d, dir.path(), 0).ok());
}

}  // namespace
