// The pages of the slave dialog as built: grids, buttons, the capability
// shapes and the commands they are wired to.

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/model_type.h"
#include "app/ui/lang_text.h"
#include "app/ui/window_style.h"
#include "platform/ui/grid.h"
#include "platform/ui/guarded_call.h"
#include "profibus/slave_dialog_logic.h"
#include "profibus/ui/TFProfi_Dev.h"

namespace {

// The name is what Set_Lang looks up for the headers, so it must match Grid_Header_Texts. All
// columns are read-only: values are entered in the edit fields beside the grids, not in the cells.
platform::Grid* Make_Grid(QWidget* parent, const char* name, int cols) {
    auto* grid = new platform::Grid(cols, 2, parent);
    grid->setObjectName(name);
    for (int c = 0; c < cols; ++c) grid->set_read_only(c, true);
    return grid;
}

// Byte grids have no row in Grid_Header_Texts, so a language change leaves their headings alone
// and the layout is set here once.
platform::Grid* Make_Byte_Grid(QWidget* parent, const char* name) {
    platform::Grid* grid = Make_Grid(parent, name, Byte_Grid_Columns);
    Layout_Byte_Grid(grid->cells(), 0);
    for (int c = 0; c < Byte_Grid_Columns; ++c) grid->set_col_width(c, 28);
    return grid;
}

// Without a glyph the button stays blank until Set_Lang gives it a caption, as for SpeedButton1,
// SpeedButton2 and SpeedButton5. The buttons with a glyph have only tool tip rows in the text
// table, so their glyph survives.
QToolButton* Make_Tool(QWidget* parent, const char* name, const QString& glyph = QString()) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(glyph);
    return button;
}

// The shapes of the Capabilities page and the model flag each one shows.
struct Capability {
    // The prefix S_Baud is significant: Build_Capabilities_Page uses it to choose the column pair.
    const char* shape;
    const char* label;
    // A pointer to member, so the table can be constant and still be read against whichever
    // GSDFile is loaded at the time.
    bool TGSD_File::*flag;
};
// Within each group the order here is the order of the rows on the page: five features and eleven
// baud rates. A new entry also needs its label in the text table of Set_Lang.
constexpr Capability Capabilities[] = {
    {"S_Freeze", "Label27", &TGSD_File::Freeze_Mode_supp},  {"S_Sync", "Label28", &TGSD_File::Sync_Mode_supp},
    {"S_Auto_Baud", "Label29", &TGSD_File::Auto_Baud_supp}, {"S_Slave_Add", "Label30", &TGSD_File::Set_Slave_Add_supp},
    {"S_Fail", "Label31", &TGSD_File::Fail_Safe},           {"S_Baud_9K6", "Label33", &TGSD_File::supp__9600},
    {"S_Baud_19K2", "Label34", &TGSD_File::supp_19200},     {"S_Baud_31K25", "Label35", &TGSD_File::supp_31K25},
    {"S_Baud_45K45", "Label36", &TGSD_File::supp_45K45},    {"S_Baud_93K75", "Label37", &TGSD_File::supp_93K75},
    {"S_Baud_187K5", "Label38", &TGSD_File::supp_187K5},    {"S_Baud_500K", "Label39", &TGSD_File::supp__500K},
    {"S_Baud_1M5", "Label40", &TGSD_File::supp___1M5},      {"S_Baud_3M", "Label41", &TGSD_File::supp____3M},
    {"S_Baud_6M", "Label42", &TGSD_File::supp____6M},       {"S_Baud_12M", "Label43", &TGSD_File::supp___12M},
};

// Shared by the shapes and the legend, so the two cannot drift apart.
const QColor Supported_Colour(0, 255, 0);
const QColor Not_Supported_Colour(255, 0, 0);

QFrame* Make_Shape(QWidget* parent, const char* name, const QColor& colour) {
    auto* shape = new QFrame(parent);
    shape->setObjectName(name);
    shape->setFixedSize(16, 16);
    shape->setFrameShape(QFrame::Box);
    // Without this a child widget does not paint its own background, and the palette colour set
    // below would not show.
    shape->setAutoFillBackground(true);
    QPalette palette = shape->palette();
    palette.setColor(QPalette::Window, colour);
    shape->setPalette(palette);
    return shape;
}

// The Options page for each model: the caption of the other side's reset
// option, whether the Modbus address and the time-out row are shown, and the
// box width, edit left and label left of that row.
struct Options_Layout {
    std::vector<int> models;
    // The text number for CB_En_Modbus_TO, used by both Layout_Options and Set_Lang.
    int caption;
    bool modbus_address;
    bool timeout_row;
    // Pixels, chosen to fit together. With the box at 8 and a width of 368 it ends at 376, the
    // edit starts at 385 and, being 80 wide, ends at 465, and the label follows at 473. A wider
    // box needs the other two moved by the same amount, as in the rows with 388, 405 and 493.
    int box_width, edit_left, label_left;
};
// A model belongs in one row only, because the search stops at the first match.
const Options_Layout Options_Layouts[] = {
    {{2}, 321, false, true, 368, 385, 473},
    {{3}, 322, false, true, 368, 385, 473},
    {{4}, 323, false, true, 388, 405, 493},
    {{5}, 324, false, true, 388, 405, 493},
    {{7}, 943, false, true, 368, 385, 473},
    {{6, 14, 15, 16, 17}, 325, false, true, 368, 385, 473},
    {{8, 11, 12, 13}, 325, false, false, 368, 385, 473},
};
// Also serves any model number that no row lists, since its own model list is never searched. It
// is the only layout that shows the Modbus address.
const Options_Layout Default_Options_Layout{{0, 1, 9, 10}, 320, true, true, 329, 344, 432};

// The left edge of the Options page's check boxes; the time-out edit and its
// label sit right of the longest caption of the model.
constexpr int Options_Box_Left = 8;

// Model 12 is found in the last row, while model 1 matches none and gets the default. The
// reference points to a constant at file scope, so callers may keep it.
const Options_Layout& Options_For(int model) {
    for (const Options_Layout& layout : Options_Layouts)
        for (int m : layout.models)
            if (m == model) return layout;
    return Default_Options_Layout;
}

}  // namespace

// ---- Building the pages -------------------------------------------------------

void TFProfi_Dev::Build_Module_Page() {
    // Created without a parent; addTab at the end of the method hands the sheet to the tab widget,
    // which then owns it and everything on it.
    AdvTabSheet1 = new QWidget;
    AdvTabSheet1->setObjectName("AdvTabSheet1");
    auto* page = new QGridLayout(AdvTabSheet1);

    auto* summary = new QVBoxLayout;
    // Listing the addresses of the members lets one loop create the labels and store them, top to
    // bottom in this order. They get their object names afterwards.
    for (QLabel** label :
         {&L_Model_Name1, &L_Vendor_Name1, &L_Ident_Number1, &L_GSD_File_Name1, &L_Prm_Data_Len1, &L_Prm_Data1}) {
        *label = Plain_Label(AdvTabSheet1, "", 0, 0);
        summary->addWidget(*label);
    }
    L_Model_Name1->setObjectName("L_Model_Name1");
    L_Vendor_Name1->setObjectName("L_Vendor_Name1");
    L_Ident_Number1->setObjectName("L_Ident_Number1");
    L_GSD_File_Name1->setObjectName("L_GSD_File_Name1");
    L_Prm_Data_Len1->setObjectName("L_Prm_Data_Len1");
    L_Prm_Data1->setObjectName("L_Prm_Data1");
    // The parameter bytes can make a long line, which would otherwise force the whole page wider.
    L_Prm_Data1->setWordWrap(true);
    page->addLayout(summary, 0, 0, 1, 2);

    auto* options = new QVBoxLayout;
    CB_SendBroadcast = new QCheckBox(AdvTabSheet1);
    CB_SendBroadcast->setObjectName("CB_SendBroadcast");
    CB_Read_Mod_Conf = new QCheckBox(AdvTabSheet1);
    CB_Read_Mod_Conf->setObjectName("CB_Read_Mod_Conf");
    options->addWidget(CB_SendBroadcast);
    options->addWidget(CB_Read_Mod_Conf);
    auto* limits = new QGridLayout;
    struct Limit {
        const char* caption;
        // Address of the member that receives the created value label.
        QLabel** value;
        const char* name;
    };
    const Limit limit_labels[] = {{"Label6", &L_Max_Input, "L_Max_Input"}, {"Label7", &L_Max_Output, "L_Max_Output"},
                                  {"Label8", &L_Max_Data, "L_Max_Data"},   {"Label9", &L_Max_Module, "L_Max_Module"},
                                  {"Label15", &L_Input, "L_Input"},        {"Label16", &L_Output, "L_Output"}};
    // The heading takes row 0 across both columns, so the pairs below start at row 1.
    limits->addWidget(Plain_Label(AdvTabSheet1, "Label3", 0, 0), 0, 0, 1, 2);
    int row = 1;
    for (const Limit& l : limit_labels) {
        // The second heading goes in just before L_Input and uses up a row: the four limits stand
        // in rows 1 to 4, Label14 in row 5, and L_Input and L_Output in rows 6 and 7.
        if (l.value == &L_Input) limits->addWidget(Plain_Label(AdvTabSheet1, "Label14", 0, 0), row++, 0, 1, 2);
        limits->addWidget(Plain_Label(AdvTabSheet1, l.caption, 0, 0), row, 0);
        *l.value = Plain_Label(AdvTabSheet1, l.name, 0, 0, "0");
        // The row advances only here, so that the caption and its value share it.
        limits->addWidget(*l.value, row++, 1);
    }
    options->addLayout(limits);
    options->addStretch();
    page->addLayout(options, 0, 2, 3, 1);

    page->addWidget(Plain_Label(AdvTabSheet1, "Label4", 0, 0), 1, 0);
    // Seven columns, matching the seven header texts Set_Lang writes from column 0.
    ASG_Sel = Make_Grid(AdvTabSheet1, "ASG_Sel", 7);
    page->addWidget(ASG_Sel, 2, 0);
    auto* commands = new QVBoxLayout;
    SpeedButton3 = Make_Tool(AdvTabSheet1, "SpeedButton3", "<");
    SpeedButton4 = Make_Tool(AdvTabSheet1, "SpeedButton4", ">");
    SpeedButton1 = Make_Tool(AdvTabSheet1, "SpeedButton1");
    SpeedButton2 = Make_Tool(AdvTabSheet1, "SpeedButton2");
    SB_Move_Over = Make_Tool(AdvTabSheet1, "SB_Move_Over", "^");
    SB_Move_Below = Make_Tool(AdvTabSheet1, "SB_Move_Below", "v");
    SB_Move_Position = Make_Tool(AdvTabSheet1, "SB_Move_Position", "#");
    SpeedButton5 = Make_Tool(AdvTabSheet1, "SpeedButton5");
    // This list sets the order on screen, which differs from the order of creation above.
    for (QToolButton* b : {SpeedButton3, SpeedButton1, SpeedButton4, SpeedButton2, SB_Move_Over, SB_Move_Below,
                           SB_Move_Position, SpeedButton5})
        commands->addWidget(b);
    commands->addStretch();
    page->addLayout(commands, 2, 1);
    auto* available = new QVBoxLayout;
    available->addWidget(Plain_Label(AdvTabSheet1, "Label5", 0, 0));
    // Five columns for four header texts: column 0 is the fixed column and stays without one.
    ASG_Ava = Make_Grid(AdvTabSheet1, "ASG_Ava", 5);
    available->addWidget(ASG_Ava, 1);
    available->addWidget(Plain_Label(AdvTabSheet1, "Label2", 0, 0));
    ASG_Conf = Make_Byte_Grid(AdvTabSheet1, "ASG_Conf");
    ASG_Conf->setFixedHeight(60);
    available->addWidget(ASG_Conf);
    page->addLayout(available, 3, 0, 1, 3);

    // As a child of the grid, the menu belongs to the dialog's object tree, so Set_Lang can find
    // its actions by name and give them their still empty texts.
    Popup_Module = new QMenu(ASG_Sel);
    Popup_Module->setObjectName("Popup_Module");
    MovesModuleOver1 = Popup_Module->addAction(QString());
    MovesModuleOver1->setObjectName("MovesModuleOver1");
    MovesModuleBelow1 = Popup_Module->addAction(QString());
    MovesModuleBelow1->setObjectName("MovesModuleBelow1");
    MovesModuleinPosition1 = Popup_Module->addAction(QString());
    MovesModuleinPosition1->setObjectName("MovesModuleinPosition1");
    // Needed for the signal below; under the default policy customContextMenuRequested is not
    // emitted.
    ASG_Sel->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ASG_Sel, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { Popup_Module->popup(ASG_Sel->mapToGlobal(at)); });

    // Wires any sender and signal to a handler without parameters. The connected lambda takes no
    // arguments, so Qt drops those of the signal, such as the checked state or the cell. The
    // handler is captured by value because it must outlive this call.
    auto on = [this](auto* sender, auto signal, void (TFProfi_Dev::*handler)()) {
        connect(sender, signal, this, [this, handler] { Guarded_Call([this, handler] { (this->*handler)(); }); });
    };
    on(SpeedButton1, &QToolButton::clicked, &TFProfi_Dev::SpeedButton1Click);
    on(SpeedButton2, &QToolButton::clicked, &TFProfi_Dev::SpeedButton2Click);
    on(SpeedButton3, &QToolButton::clicked, &TFProfi_Dev::SpeedButton3Click);
    on(SpeedButton4, &QToolButton::clicked, &TFProfi_Dev::SpeedButton4Click);
    on(SpeedButton5, &QToolButton::clicked, &TFProfi_Dev::SpeedButton5Click);
    on(SB_Move_Over, &QToolButton::clicked, &TFProfi_Dev::MovesModuleOver1Click);
    on(SB_Move_Below, &QToolButton::clicked, &TFProfi_Dev::MovesModuleBelow1Click);
    on(SB_Move_Position, &QToolButton::clicked, &TFProfi_Dev::MovesModuleinPosition1Click);
    // The menu entries run the same handlers as the three move buttons, so both ways behave alike.
    on(MovesModuleOver1, &QAction::triggered, &TFProfi_Dev::MovesModuleOver1Click);
    on(MovesModuleBelow1, &QAction::triggered, &TFProfi_Dev::MovesModuleBelow1Click);
    on(MovesModuleinPosition1, &QAction::triggered, &TFProfi_Dev::MovesModuleinPosition1Click);
    on(CB_Read_Mod_Conf, &QCheckBox::clicked, &TFProfi_Dev::CB_Read_Mod_ConfClick);
    on(ASG_Ava, &platform::Grid::cell_clicked, &TFProfi_Dev::ASG_AvaClick);
    on(ASG_Ava, &platform::Grid::cell_double_clicked, &TFProfi_Dev::SpeedButton3Click);
    // Wired separately because this handler needs the clicked row, which the helper above would
    // drop.
    connect(ASG_Sel, &platform::Grid::cell_double_clicked, this,
            [this](int r, int) { Guarded_Call([this, r] { ASG_SelDblClickCell(r); }); });
    AdvPageControl1->addTab(AdvTabSheet1, QString());
}

void TFProfi_Dev::Build_Parameter_Page(bool user) {
    // Builds two tabs from one plan, with user choosing the members, object names and handlers.
    // True fills AdvTabSheet4, the ACG_User grids and LbButton4 to LbButton6; false fills
    // AdvTabSheet2, ACG_Sel_Prm, the module grids and LbButton2 and LbButton3.
    QWidget* sheet = new QWidget;
    sheet->setObjectName(user ? "AdvTabSheet4" : "AdvTabSheet2");
    (user ? AdvTabSheet4 : AdvTabSheet2) = sheet;
    auto* page = new QGridLayout(sheet);
    // Local names for the grids whose roles both pages share; each branch must set list and raw,
    // because the layout and the wiring after it use them.
    platform::Grid *list, *raw, *values;
    if (user) {
        page->addWidget(Plain_Label(sheet, "Label46", 0, 0), 0, 0);
        list = ACG_User_Prm = Make_Grid(sheet, "ACG_User_Prm", 5);
        page->addWidget(list, 1, 0);
        auto* manual = new QVBoxLayout;
        CB_Use_PRM_Man = new QCheckBox(sheet);
        CB_Use_PRM_Man->setObjectName("CB_Use_PRM_Man");
        L_Len_PRM_Man1 = Plain_Label(sheet, "L_Len_PRM_Man1", 0, 0);
        L_PRM_Man1 = Plain_Label(sheet, "L_PRM_Man1", 0, 0);
        L_PRM_Man1->setWordWrap(true);
        LbButton6 = new QPushButton(sheet);
        LbButton6->setObjectName("LbButton6");
        // The element type is spelled out because the pointers have different classes and the
        // compiler could not deduce a common one.
        for (QWidget* w : std::initializer_list<QWidget*>{CB_Use_PRM_Man, L_Len_PRM_Man1, L_PRM_Man1, LbButton6})
            manual->addWidget(w);
        page->addLayout(manual, 1, 1);
        page->addWidget(Plain_Label(sheet, "Label47", 0, 0), 2, 0);
        raw = ACG_User_RAW = Make_Byte_Grid(sheet, "ACG_User_RAW");
    } else {
        page->addWidget(Plain_Label(sheet, "Label13", 0, 0), 0, 0);
        // An extra level that the user page lacks: a row here picks a module, and the grid beside
        // it lists that module's parameters. It is therefore not the shared list and gets its own
        // connection at the end.
        ACG_Sel_Prm = Make_Grid(sheet, "ACG_Sel_Prm", 5);
        page->addWidget(ACG_Sel_Prm, 1, 0);
        auto* module = new QVBoxLayout;
        module->addWidget(Plain_Label(sheet, "Label17", 0, 0));
        list = ACG_Prm_Module = Make_Grid(sheet, "ACG_Prm_Module", 5);
        module->addWidget(list);
        page->addLayout(module, 1, 1);
        page->addWidget(Plain_Label(sheet, "Label12", 0, 0), 2, 0);
        raw = ACG_RAW = Make_Byte_Grid(sheet, "ACG_RAW");
    }
    page->addWidget(raw, 3, 0);

    auto* edit = new QGridLayout;
    // Index 0 is the heading, 1 to 3 caption the minimum, maximum and default, and 4 captions the
    // edit field.
    const char* const names[] = {user ? "Label48" : "Label25", user ? "Label49" : "Label18",
                                 user ? "Label52" : "Label20", user ? "Label53" : "Label22",
                                 user ? "Label55" : "Label24"};
    QLabel** limits[] = {user ? &L_User_Prm_Min_Val : &L_PRM_Min_Value, user ? &L_User_Prm_Max_Val : &L_PRM_Max_Value,
                         user ? &L_User_Prm_Def_Val : &L_PRM_Def_Value};
    const char* const limit_names[] = {user ? "L_User_Prm_Min_Val" : "L_PRM_Min_Value",
                                       user ? "L_User_Prm_Max_Val" : "L_PRM_Max_Value",
                                       user ? "L_User_Prm_Def_Val" : "L_PRM_Def_Value"};
    edit->addWidget(Plain_Label(sheet, names[0], 0, 0), 0, 0, 1, 2);
    // For k = 0 on the user page, Label49 and L_User_Prm_Min_Val go into row 1; the heading holds
    // row 0, hence the k + 1.
    for (int k = 0; k < 3; ++k) {
        edit->addWidget(Plain_Label(sheet, names[k + 1], 0, 0), k + 1, 0);
        *limits[k] = Plain_Label(sheet, limit_names[k], 0, 0);
        edit->addWidget(*limits[k], k + 1, 1);
    }
    QLineEdit* value = new QLineEdit(sheet);
    value->setObjectName(user ? "E_New_User_Prm_Val" : "E_New_Prm_Value");
    (user ? E_New_User_Prm_Val : E_New_Prm_Value) = value;
    edit->addWidget(Plain_Label(sheet, names[4], 0, 0), 4, 0);
    edit->addWidget(value, 4, 1);
    auto* apply = new QPushButton(sheet);
    apply->setObjectName(user ? "LbButton4" : "LbButton2");
    auto* reset = new QPushButton(sheet);
    reset->setObjectName(user ? "LbButton5" : "LbButton3");
    (user ? LbButton4 : LbButton2) = apply;
    (user ? LbButton5 : LbButton3) = reset;
    edit->addWidget(apply, 5, 0);
    edit->addWidget(reset, 5, 1);
    // Column 0 stays without a header; Set_Lang heads columns 1 and 2.
    values = Make_Grid(sheet, user ? "ACG_User_Prm_Values" : "ACG_Prm_Values", 3);
    (user ? ACG_User_Prm_Values : ACG_Prm_Values) = values;
    edit->addWidget(values, 6, 0, 1, 2);
    // Spans rows 2 and 3, so the edit block stands beside both the caption and the byte grid.
    page->addLayout(edit, 2, 1, 2, 1);

    // One handler serves both buttons: apply passes false to take the typed value, reset passes
    // true for the default value.
    auto handler = user ? &TFProfi_Dev::LbButton4Click : &TFProfi_Dev::LbButton2Click;
    connect(apply, &QPushButton::clicked, this,
            [this, handler] { Guarded_Call([=, this] { (this->*handler)(false); }); });
    connect(reset, &QPushButton::clicked, this,
            [this, handler] { Guarded_Call([=, this] { (this->*handler)(true); }); });
    auto value_click = user ? &TFProfi_Dev::ACG_User_Prm_ValuesClick : &TFProfi_Dev::ACG_Prm_ValuesClick;
    // Passes on only the row; the column clicked makes no difference.
    connect(values, &platform::Grid::cell_clicked, this,
            [this, value_click](int r, int) { Guarded_Call([=, this] { (this->*value_click)(r); }); });
    auto list_click = user ? &TFProfi_Dev::ACG_User_PrmClick : &TFProfi_Dev::ACG_Prm_ModuleClick;
    connect(list, &platform::Grid::cell_clicked, this,
            [this, list_click] { Guarded_Call([=, this] { (this->*list_click)(); }); });
    if (user) {
        // Listens to clicked, so the setChecked in FormShow does not run this handler; FormShow
        // refreshes the labels itself.
        connect(CB_Use_PRM_Man, &QCheckBox::clicked, this, [this] { Guarded_Call([this] { CB_Use_PRM_ManClick(); }); });
        connect(LbButton6, &QPushButton::clicked, this, [this] { Guarded_Call([this] { LbButton6Click(); }); });
    } else {
        connect(ACG_Sel_Prm, &platform::Grid::cell_clicked, this,
                [this] { Guarded_Call([this] { ACG_Sel_PrmClick(); }); });
    }
    AdvPageControl1->addTab(sheet, QString());
}

void TFProfi_Dev::Build_Capabilities_Page() {
    AdvTabSheet3 = new QWidget;
    AdvTabSheet3->setObjectName("AdvTabSheet3");
    auto* page = new QGridLayout(AdvTabSheet3);
    page->addWidget(Plain_Label(AdvTabSheet3, "Label26", 0, 0), 0, 0, 1, 2);
    page->addWidget(Plain_Label(AdvTabSheet3, "Label32", 0, 0), 0, 2, 1, 2);
    // Features and baud rates fill their column pairs independently, both starting at row 1 under
    // their headings.
    int features = 1, bauds = 1;
    for (const Capability& c : Capabilities) {
        const bool baud = std::string_view(c.shape).starts_with("S_Baud");
        // A reference, so the row++ below advances the counter of the right group. S_Freeze lands
        // in row 1, columns 0 and 1, and S_Baud_9K6 also in row 1 but in columns 2 and 3.
        int& row = baud ? bauds : features;
        const int col = baud ? 2 : 0;
        // Starts in the not supported colour; Show_Capabilities sets the real one from the model.
        page->addWidget(Make_Shape(AdvTabSheet3, c.shape, Not_Supported_Colour), row, col);
        page->addWidget(Plain_Label(AdvTabSheet3, c.label, 0, 0), row++, col + 1);
    }
    // The baud rates reach down to row 11, so row 12 separates them from the legend. The legend
    // shapes are not in Capabilities and keep their colours; further baud rates would need the
    // legend moved down.
    page->addWidget(Make_Shape(AdvTabSheet3, "S_Legend_Supported", Supported_Colour), 13, 0);
    page->addWidget(Plain_Label(AdvTabSheet3, "Label44", 0, 0), 13, 1);
    page->addWidget(Make_Shape(AdvTabSheet3, "S_Legend_Not_Supported", Not_Supported_Colour), 14, 0);
    page->addWidget(Plain_Label(AdvTabSheet3, "Label45", 0, 0), 14, 1);
    // The empty row and column take up the spare space and keep the entries together at the top
    // left.
    page->setRowStretch(15, 1);
    page->setColumnStretch(4, 1);
    AdvPageControl1->addTab(AdvTabSheet3, QString());
}

// Searches the whole dialog and gives null for an unknown name.
QFrame* TFProfi_Dev::Shape(const char* name) const { return findChild<QFrame*>(name); }

void TFProfi_Dev::Build_Options_Page() {
    AdvTabSheet5 = new QWidget;
    AdvTabSheet5->setObjectName("AdvTabSheet5");
    // This page has no layout manager: positions are in pixels, because Layout_Options shifts the
    // time-out row from model to model. The boxes are spaced 24 pixels apart, at 8, 32, 56 and 80.
    auto check = [this](const char* name, int top) {
        auto* box = new QCheckBox(AdvTabSheet5);
        box->setObjectName(name);
        box->move(Options_Box_Left, top);
        return box;
    };
    CB_En_Sync = check("CB_En_Sync", 8);
    CB_En_Freeze = check("CB_En_Freeze", 32);
    CB_En_PROFI_TO = check("CB_En_PROFI_TO", 56);
    CB_En_PROFI_TO->resize(560, 20);
    CB_En_Modbus_TO = check("CB_En_Modbus_TO", 80);
    // The starting text; bitbtn1Click passes on whatever stands here for checking.
    E_TO_Modbus = new QLineEdit("1000", AdvTabSheet5);
    E_TO_Modbus->setObjectName("E_TO_Modbus");
    E_TO_Modbus->resize(80, 21);
    // The left edge of 0 is provisional; Layout_Options places the label and the rest of the row
    // before the dialog is shown.
    Label54 = Plain_Label(AdvTabSheet5, "Label54", 0, 81);
    AdvPageControl1->addTab(AdvTabSheet5, QString());
}

// Which controls the model shows on the Options page and where the time-out row sits.
void TFProfi_Dev::Layout_Options() {
    const int model = Model_Type();
    const bool without_other_side = model == 7;
    // Hiding a box does not change its tick, and bitbtn1Click reads CB_SendBroadcast whether it is
    // visible or not.
    CB_SendBroadcast->setHidden(without_other_side);
    CB_Read_Mod_Conf->setHidden(without_other_side);
    const Options_Layout& options = Options_For(model);
    const bool modbus_address = options.modbus_address && !without_other_side;
    // The address caption and its edit field are hidden or shown together. The label is looked up
    // by name because the constructor keeps no member for it, and it must exist by then.
    findChild<QLabel*>("Label56")->setHidden(!modbus_address);
    E_ID_Modbus->setHidden(!modbus_address);

    const bool row_up = model == 2 || model == 3;  // no PROFIBUS reset option: the time-out row takes its place
    CB_En_PROFI_TO->setHidden(row_up);
    // The label sits one pixel below the box and the edit two above it, which lines up their
    // texts: 56, 57 and 54 for models 2 and 3, and 80, 81 and 78 for the others.
    const int box_top = row_up ? 56 : 80, label_top = row_up ? 57 : 81, edit_top = row_up ? 54 : 78;
    CB_En_Modbus_TO->setText(Lang(options.caption));
    CB_En_Modbus_TO->setGeometry(Options_Box_Left, box_top, options.box_width, 20);
    E_TO_Modbus->move(options.edit_left, edit_top);
    Label54->move(options.label_left, label_top);
    // The row is shown or hidden as a whole; for models 8, 11, 12 and 13 it is still placed but
    // not visible.
    for (QWidget* w : std::initializer_list<QWidget*>{CB_En_Modbus_TO, E_TO_Modbus, Label54})
        w->setHidden(!options.timeout_row);
}

// Reads the same table as Layout_Options, so a language change keeps the caption that suits the
// model.
int TFProfi_Dev::Modbus_Timeout_Caption() { return Options_For(Model_Type()).caption; }

void TFProfi_Dev::Show_Capabilities() {
    for (const Capability& c : Capabilities) {
        // Used without a null check, so every shape named in Capabilities must have been built by
        // Build_Capabilities_Page.
        QFrame* shape = Shape(c.shape);
        QPalette palette = shape->palette();
        // Member access binds tighter than the .* operator, so c.flag is taken first and then
        // applied to GSDFile. The palette is a copy and takes effect only through setPalette.
        palette.setColor(QPalette::Window, GSDFile.*c.flag ? Supported_Colour : Not_Supported_Colour);
        shape->setPalette(palette);
    }
}
