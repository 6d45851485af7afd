/*
 * Lets the user pick, for the frame selected in a list, which slave byte each of its CAN data
 * bytes uses. The constructor builds the widgets; the caller then fills the list, the boxes and
 * Data_arr, and FormShow displays the first frame. Selecting a row copies its map from Data_arr
 * into the boxes, and a user's choice in a box goes straight back into Data_arr. OK closes the
 * window only when Check_Byte_Map accepts all the maps.
 */
#include "access/can/ui/byte_map_window.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

#include "app/ui/lang_text.h"
#include "app/ui/window_style.h"
#include "platform/desktop.h"

namespace {

constexpr int Client_Width = 652;
constexpr int Client_Height = 514;
constexpr int Title_Band_Height = 69;
constexpr int Button_Band_Height = 40;
constexpr int List_Left = 8;
constexpr int List_Top = 96;
constexpr int List_Width = 169;
constexpr int List_Height = 377;
constexpr int Panel_Left = 186;
constexpr int Panel_Width = 457;
constexpr int Panel_Height = 41;
constexpr int Panel_Step = 48;
constexpr int Box_Width = 65;

QLabel* label(QWidget* parent, const QString& name, QRect geometry) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText);
    l->setGeometry(geometry);
    return l;
}

}  // namespace

// Only a reference to texts is kept, so the object must outlive the window.
Byte_Map_Window::Byte_Map_Window(const Byte_Map_Texts& texts, QWidget* parent) : TFDialog(parent), texts_(texts) {
    FormCreate();
}

void Byte_Map_Window::FormCreate() {
    Apply_Window_Style(this);
    setFixedSize(Client_Width, Client_Height);
    L_SW_Code = Add_SW_Code_Label();
    L_SW_Desc = Add_Title_Band(this, L_SW_Code, "L_SW_Desc");
    L_SW_Desc->setText(QString::fromUtf8(texts_.description));
    // The label sits inside the title band, so the band is reached as its parent and sized to the
    // full window width.
    L_SW_Desc->parentWidget()->setGeometry(0, 0, Client_Width, Title_Band_Height);

    ST_CobID = label(this, "ST_CobID", QRect(List_Left, List_Top - 20, List_Width, 16));
    LB_CobID = new QListWidget(this);
    LB_CobID->setObjectName("LB_CobID");
    LB_CobID->setGeometry(List_Left, List_Top, List_Width, List_Height);
    ST_Bytes = label(this, "ST_Bytes", QRect(Panel_Left, List_Top - 20, Panel_Width, 16));
    for (int k = 1; k <= CAN_Data_Bytes; ++k) Build_Panel(k);

    auto* buttons = new QWidget(this);
    buttons->setObjectName("P_Button");
    buttons->setGeometry(0, Client_Height - Button_Band_Height, Client_Width, Button_Band_Height);
    Btn_OK = new QPushButton(buttons);
    Btn_OK->setObjectName("Btn_OK");
    Btn_OK->setGeometry(Client_Width - 252, 6, 110, 28);
    Btn_Cancel = new QPushButton(buttons);
    Btn_Cancel->setObjectName("Btn_Cancel");
    Btn_Cancel->setGeometry(Client_Width - 126, 6, 110, 28);

    // A click or a key that moves the choice shows that frame's map.
    connect(LB_CobID, &QListWidget::currentRowChanged, this, [this] { LB_CobIDClick(); });
    connect(Btn_OK, &QPushButton::clicked, this, [this] { Btn_OKClick(); });
    // Cancel does not undo edits already made in Data_arr; the caller tells the outcomes apart by
    // the modal result.
    connect(Btn_Cancel, &QPushButton::clicked, this, [this] { Set_Modal_Result(Result_Cancel); });
    // This comes last because Set_Lang writes to the labels and buttons created above.
    Set_Lang();
}

void Byte_Map_Window::Build_Panel(int k) {
    const QString n = QString::number(k);
    auto* panel = new QFrame(this);
    panel->setObjectName("Panel" + n);
    panel->setFrameShape(QFrame::StyledPanel);
    // Panel 3 starts at 96 + 2 * 48 = 192; the step of 48 leaves a gap of 7 below each panel's 41.
    panel->setGeometry(Panel_Left, List_Top + (k - 1) * Panel_Step, Panel_Width, Panel_Height);
    ST_Before_Box[k - 1] = label(panel, texts_.before_box_name + n, QRect(8, 12, 200, 16));
    auto* box = new QComboBox(panel);
    box->setObjectName("CB_Byte" + n);
    box->setGeometry(212, 9, Box_Width, 22);
    ST_PROFIBUS_Byte[k - 1] = label(panel, "ST_PROFIBUS_Byte" + n, QRect(284, 12, 90, 16));
    L_NotInUse_Byte[k - 1] = label(panel, "L_NotInUse_Byte" + n, QRect(378, 12, 74, 16));
    // Only the user's choices change the map; filling and selecting by code does not.
    connect(box, &QComboBox::activated, this, [this, k] { Byte_Box_Changed(k); });
    Panel[k - 1] = panel;
    CB_Byte[k - 1] = box;
}

void Byte_Map_Window::Set_Lang() {
    setWindowTitle(Lang(texts_.caption_text));
    Btn_OK->setText(Lang(texts_.ok_text));
    Btn_Cancel->setText(Lang(texts_.cancel_text));
    ST_CobID->setText(Lang(texts_.cob_id_text));
    ST_Bytes->setText(Lang(texts_.bytes_text));
    for (int i = 0; i < CAN_Data_Bytes; ++i) {
        // The eight texts before the boxes, and the eight after them, have consecutive numbers.
        // The receive window uses 1020 to 1027 and 1028 to 1035, then the single text 1036 for all
        // eight "not in use" labels.
        ST_Before_Box[i]->setText(Lang(texts_.first_before_box_text + i));
        ST_PROFIBUS_Byte[i]->setText(Lang(texts_.first_after_box_text + i));
        L_NotInUse_Byte[i]->setText(Lang(texts_.not_in_use_text));
    }
}

void Byte_Map_Window::FormShow() {
    // Selecting row 0 triggers LB_CobIDClick through currentRowChanged. When row 0 is already
    // current that signal does not come, and an empty list has no row to select, so both cases
    // call it directly.
    if (LB_CobID->count() > 0 && LB_CobID->currentRow() != 0)
        LB_CobID->setCurrentRow(0);  // shows it
    else
        LB_CobIDClick();
}

void Byte_Map_Window::LB_CobIDClick() {
    const int f = LB_CobID->currentRow();
    // The row is -1 when nothing is selected, so the sign is tested before the cast to an unsigned
    // type.
    const bool chosen = f >= 0 && static_cast<size_t>(f) < Data_arr.size();
    for (int k = 1; k <= CAN_Data_Bytes; ++k) {
        // A frame with Dim 5 enables panels 1 to 5; panels 6 to 8 are disabled and show their "not
        // in use" label.
        const bool used = chosen && Data_arr[f].Dim >= k;
        QComboBox* box = CB_Byte[k - 1];
        const QSignalBlocker block(box);
        L_NotInUse_Byte[k - 1]->setVisible(!used);
        Panel[k - 1]->setEnabled(used);
        // A position beyond the box's items shows no item and stays in Data_arr as it is.
        const int item = used ? PosB(Data_arr[f], k) : 0;
        box->setCurrentIndex(item < box->count() ? item : -1);
    }
}

void Byte_Map_Window::Byte_Box_Changed(int k) {
    const int f = LB_CobID->currentRow();
    // With no frame chosen there is no map to change.
    if (f < 0 || static_cast<size_t>(f) >= Data_arr.size() || k < 1 || k > CAN_Data_Bytes) return;
    // The item index is the position itself, because item 0 is "None" and item n is slave byte n.
    // An index of -1 means no item is chosen, and the stored position is then left alone.
    const int item = CB_Byte[k - 1]->currentIndex();
    if (item >= 0) Set_PosB(Data_arr[f], k, static_cast<uint16_t>(item));
}

// The first box stands for all eight, so they must be filled with the same items; 17 items, less
// "None", mean 16 slave bytes. After an error no modal result is set and the window stays open for
// correction.
void Byte_Map_Window::Btn_OKClick() {
    // The boxes offer "None" and the slave's bytes; a stored byte past them would be written back unseen.
    if (auto error = Check_Byte_Map(Data_arr, CB_Byte[0]->count() - 1)) {
        platform::desktop().show_error(*error);
        return;
    }
    Set_Modal_Result(Result_OK);
}
