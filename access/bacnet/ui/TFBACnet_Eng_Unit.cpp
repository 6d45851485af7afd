/*
 * Lets the user pick a unit number through two dependent lists or type it directly. Choosing a
 * type refills the unit list, and the select button turns the chosen position into a number in
 * E_Selected_EU and its name in Label5. OK only closes with its result, so a list choice counts
 * only after that button has been pressed. Set_Lang rebuilds the type list, and each showing
 * rebuilds the unit list from it.
 */
#include "access/bacnet/ui/TFBACnet_Eng_Unit.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "access/bacnet/engineering_units.h"
#include "access/ui/table_window_frame.h"
#include "app/ui/lang_text.h"

TFBACnet_Eng_Unit* FBACnet_Eng_Unit = nullptr;

namespace {
constexpr int Client_Width = 450;
constexpr int Client_Height = 306;

QLabel* add_label(QWidget* parent, const char* name, int left, int top, int width = 170) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    // Plain text keeps Qt from reading a label's text as rich text markup.
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(left, top, width, 21);
    return label;
}

QComboBox* add_list(QWidget* parent, const char* name, int top) {
    auto* list = new QComboBox(parent);
    list->setObjectName(name);
    list->setEditable(false);
    // The right edge is 112 + 321 = 433, the same as that of the select button, 16 + 417.
    list->setGeometry(112, top, 321, 22);
    return list;
}
}  // namespace

TFBACnet_Eng_Unit::TFBACnet_Eng_Unit(QWidget* parent) : TFDialog(parent) {
    setObjectName("FBACnet_Eng_Unit");
    FormCreate();
}

void TFBACnet_Eng_Unit::FormCreate() {
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    L_SW_Code = Add_SW_Code_Label();
    const Table_Window_Frame frame = Build_Table_Window_Frame(this, L_SW_Code);
    L_SW_Desc = frame.L_SW_Desc;

    auto* body = new QWidget(this);
    frame.body->addWidget(body);
    // Places below are those of the window, less the 69 of the title band.
    Label1 = add_label(body, "Label1", 16, 3);
    E_Selected_EU = new QLineEdit(body);
    E_Selected_EU->setObjectName("E_Selected_EU");
    E_Selected_EU->setGeometry(192, 3, 49, 21);
    Label5 = add_label(body, "Label5", 247, 3, 190);
    auto* line = new QFrame(body);
    line->setFrameShape(QFrame::HLine);
    line->setGeometry(8, 32, Client_Width - 16, 2);
    Label2 = add_label(body, "Label2", 16, 40, 300);
    Label3 = add_label(body, "Label3", 16, 68, 96);
    CB_Select_Type = add_list(body, "CB_Select_Type", 68);
    Label4 = add_label(body, "Label4", 16, 98, 96);
    CB_Select_Unit = add_list(body, "CB_Select_Unit", 98);
    Btn_Select_Eng_Unit = new QPushButton(body);
    Btn_Select_Eng_Unit->setObjectName("Btn_Select_Eng_Unit");
    Btn_Select_Eng_Unit->setGeometry(16, 132, 417, 28);
    // Without this, the button would become the dialog's default while focused and take the Enter
    // key from Btn_OK.
    Btn_Select_Eng_Unit->setAutoDefault(false);

    Btn_OK = Add_Band_Button(frame.P_Button, "Btn_OK", 16);
    Btn_Cancel = Add_Band_Button(frame.P_Button, "Btn_Cancel", 134);
    Btn_OK->setDefault(true);
    connect(Btn_OK, &QPushButton::clicked, this, [this] { Set_Modal_Result(Result_OK); });
    connect(Btn_Cancel, &QPushButton::clicked, this, [this] { Set_Modal_Result(Result_Cancel); });
    // The activated signal fires only on a user's choice, so the clearing and refilling in
    // Set_Lang does not call the handler.
    connect(CB_Select_Type, &QComboBox::activated, this, [this] { CB_Select_TypeSelect(); });
    connect(Btn_Select_Eng_Unit, &QPushButton::clicked, this, [this] { Btn_Select_Eng_UnitClick(); });

    setFixedSize(Client_Width, Client_Height);
    Set_Lang();
}

void TFBACnet_Eng_Unit::Set_Lang() {
    setWindowTitle(Lang(441));
    L_SW_Desc->setText(Lang(442));
    Label1->setText(Lang(443));
    Label2->setText(Lang(444));
    Label3->setText(Lang(445));
    Label4->setText(Lang(446));
    Btn_Select_Eng_Unit->setText(Lang(447));
    Btn_OK->setText(Lang(448));
    Btn_Cancel->setText(Lang(449));
    CB_Select_Type->clear();
    for (int k = 0; k < Unit_Type_Count; ++k) CB_Select_Type->addItem(Lang(First_Unit_Type_Text + k));
    // Qt selects the first item added to an empty list; -1 undoes that, so no type counts as
    // chosen until the user picks one.
    CB_Select_Type->setCurrentIndex(-1);
}

// The leading :: reaches the free function; without it the method would call itself without end.
std::string TFBACnet_Eng_Unit::Desc_Unit(int Num_Unit) const { return ::Desc_Unit(Num_Unit); }

// The type chosen in an earlier showing is kept, while its units are listed again in the current
// language with the first one selected.
void TFBACnet_Eng_Unit::FormShow() { CB_Select_TypeSelect(); }

void TFBACnet_Eng_Unit::CB_Select_TypeSelect() {
    CB_Select_Unit->clear();
    const int type = CB_Select_Type->currentIndex();
    const int count = static_cast<int>(Units_Of_Type(type).size());
    // Items are added in the order of Units_Of_Type, so a list position is also the index that
    // Btn_Select_Eng_UnitClick uses.
    for (int i = 0; i < count; ++i) CB_Select_Unit->addItem(Lang(Unit_Text_Number(type, i)));
    if (count > 0) CB_Select_Unit->setCurrentIndex(0);
}

void TFBACnet_Eng_Unit::Btn_Select_Eng_UnitClick() {
    // Before the first type choice there is nothing to select: the typed text stays.
    const auto units = Units_Of_Type(CB_Select_Type->currentIndex());
    const int position = CB_Select_Unit->currentIndex();
    // An empty unit list has position -1, which must be turned away before the cast to size_t
    // makes it a huge index.
    if (position < 0 || position >= static_cast<int>(units.size())) return;
    const int number = units[static_cast<size_t>(position)];
    E_Selected_EU->setText(QString::number(number));
    Label5->setText("-> " + QString::fromStdString(Desc_Unit(number)));
}
