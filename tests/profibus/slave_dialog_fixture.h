#pragma once

// Two inputs, four inputs with two parameter bytes, one output; room for two
// modules, four input bytes and three parameter bytes.
inline constexpr const char* Fixture_GSD = R"(#Profibus_DP
GSD_Revision=1
Vendor_Name="ACME"
Model_Name="Box"
Ident_Number=0x1234
Max_Module=2
Max_Input_Len=4
Max_User_Prm_Data_Len=3
PrmText=1
Text(0)="Off"
Text(2)="Two"
EndPrmText
ExtUserPrmData=10 "Mode"
Unsigned8 1 0-3
Prm_Text_Ref=1
EndExtUserPrmData
ExtUserPrmData=11 "Pick"
Unsigned8 7 0,2,5
EndExtUserPrmData
Module="In2" 0x11
EndModule
Module="In4Prm" 0x13
Ext_Module_Prm_Data_Len=2
Ext_User_Prm_Data_Const(0)=0x00,0x00
Ext_User_Prm_Data_Ref(0)=10
Ext_User_Prm_Data_Ref(1)=11
EndModule
Module="Out1" 0x20
EndModule
)";
