#pragma once

#include <string>
#include <vector>

// The buttons of the main window's steps.
enum class Main_Button {
    New_Configuration,
    Open_Configuration,
    Set_Communication,
    Ping_Device,
    PROFIBUS_Network,
    Define_Offset,
    PROFINET_XML,
    BACnet_Access,
    Set_BDT_Access,
    BACnet_Object_Map,
    Set_BACnet_Access,
    IEC61850_Access,
    TLS_Known_Certificates,
    MQTT_Set_Topic,
    Set_LoRaWAN_Access,
    Update_Device,
    Update_Device_USB,
};

enum class Comm_Dialog { Fpargen, FParGen2 };
enum class Compile_Driver { Create_Bank, Create_Bank_CAN };
enum class Update_Dialog { FBootTCP, FBootTCP_With_BACnetType, FBootCAN, FBoot_USB };

struct Button_Place {
    Main_Button button;
    int left;
    int top;
};

// Button size, and the two columns and the row tops of the main window's steps.
inline constexpr int Step_Button_Width = 170;
inline constexpr int Step_Button_Height = 36;
inline constexpr int Step_Left_Column = 80;
inline constexpr int Step_Right_Column = 258;
inline constexpr int Step_Label_Left = 16;
inline constexpr int Step_Row_Top[7] = {112, 156, 200, 244, 288, 332, 376};
inline constexpr int Step_Label_Offset = 16;  // a step label stands this far below its row's top
inline constexpr int Link_Label_Left = 565;
inline constexpr int Main_Client_Width = 694;

struct Model_Info {
    int type;                   // the row's model (-1 for the row of unlisted values)
    std::string title;          // App_Title
    std::string sw_code;        // SW_Code
    std::string description;    // SW_Desc
    std::string hw_code;
    std::string doc_code;
    std::string version;        // also the "SW_VERSION = " of the files that carry one
    std::string link_sw_code;   // software code in the product-page link
    std::string settings_base;  // settings file name without extension
    Comm_Dialog comm_dialog;
    Compile_Driver compile_driver;
    Update_Dialog update_dialog;
    bool second_update_usb;     // model 12: Update Device USB beside Update Device
    bool ping_shown;
    bool options_is_message;    // model 4: the Options button shows text 712
    std::vector<Button_Place> buttons;  // the visible step buttons
    int step_labels_shown;      // labels "Step 1" ... "Step n" are visible
    int link_label_top;
    int client_height;
};

// The catalogue row of a model; a value outside the list gets model 0's
// identity with the Ethernet models' settings file and Ping Device shown.
const Model_Info& Model_Catalogue(int model_type);
// The row of the model this build serves.
const Model_Info& Current_Model();

// True for the values that have a row of their own.
bool Is_Listed_Model(int model_type);

// The model whose groups the communication settings window shows and stores:
// a value outside the list takes model 0's, as it takes model 0's identity
// and compiler, so that the file holds every element that compiler reads.
int Settings_Groups_Model(int model_type);
