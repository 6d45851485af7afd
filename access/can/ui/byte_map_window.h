#pragma once

#include <array>
#include <vector>

#include "access/can/rec_info.h"
#include "platform/ui/tf_dialog.h"

class QComboBox;
class QFrame;
class QLabel;
class QListWidget;
class QPushButton;

// The texts and names in which the receive and send byte map windows differ.
struct Byte_Map_Texts {
    int caption_text;
    const char* description;
    int ok_text, cancel_text;
    int cob_id_text, bytes_text;
    const char* before_box_name;  // object names of the texts before the boxes, + "1" to "8"
    int first_before_box_text;
    int first_after_box_text;
    int not_in_use_text;
};

// The body that the two byte map windows share: the list of a slave's frames
// (`LB_CobID`) and, for the frame chosen in it, one choice box per CAN data
// byte naming the slave byte it uses. The slave list window fills the list,
// the boxes' items and `Data_arr` before it shows the window, and reads
// `Data_arr` back after OK.
class Byte_Map_Window : public TFDialog {
    Q_OBJECT
public:
    Byte_Map_Window(const Byte_Map_Texts& texts, QWidget* parent);

    void Set_Lang() override;
    // Shows the byte map of the frame chosen in LB_CobID; with none chosen the panels are disabled.
    void LB_CobIDClick();
    // Box k (1 to 8) changed: its item index becomes the chosen frame's byte k.
    void Byte_Box_Changed(int k);
    // Refuses a map whose bytes in use point past the slave's bytes (the boxes' items).
    void Btn_OKClick();

    // One entry per frame, in the order of LB_CobID.
    std::vector<TRecInfo> Data_arr;

    QLabel* L_SW_Code = nullptr;
    QLabel* L_SW_Desc = nullptr;
    QLabel* ST_CobID = nullptr;
    QLabel* ST_Bytes = nullptr;
    QListWidget* LB_CobID = nullptr;
    std::array<QFrame*, CAN_Data_Bytes> Panel{};
    std::array<QComboBox*, CAN_Data_Bytes> CB_Byte{};
    std::array<QLabel*, CAN_Data_Bytes> ST_Before_Box{};
    std::array<QLabel*, CAN_Data_Bytes> ST_PROFIBUS_Byte{};
    std::array<QLabel*, CAN_Data_Bytes> L_NotInUse_Byte{};
    QPushButton* Btn_OK = nullptr;
    QPushButton* Btn_Cancel = nullptr;

protected:
    // The caller has refilled the list: the first frame is shown, so the panels
    // never show the map of a frame of the previous showing.
    void FormShow() override;

private:
    void FormCreate();
    void Build_Panel(int k);

    const Byte_Map_Texts& texts_;
};
