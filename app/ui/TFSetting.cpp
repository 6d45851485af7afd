/*
 * Runs the settings dialog as three stacked pages: a main page with two buttons, a language page
 * and an internet options page. Btn_LanguageClick switches between them and reloads the page being
 * entered. The language page keeps its file list in SL_Languages and its position in Show_Page;
 * drawing, paging and clicking all work from these two. A language choice takes effect as soon as
 * it is confirmed, whereas the internet options reach the workspace only through OK. FormShow
 * returns to the main page and reads the options again, so marks left by a cancelled showing
 * disappear.
 */
#include "app/ui/TFSetting.h"

#include <QApplication>
#include <QBitmap>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

#include "app/model_catalogue.h"
#include "app/text_table.h"
#include "app/ui/lang_text.h"
#include "app/ui/link_text.h"
#include "app/ui/main_window.h"
#include "app/ui/window_style.h"
#include "app/version_check.h"
#include "app/web_links.h"
#include "app/workspace.h"
#include "platform/desktop.h"
#include "platform/ui/guarded_call.h"

TFSetting* FSetting = nullptr;

namespace {

constexpr int kClientWidth = 500;
constexpr int kClientHeight = 354;
constexpr int kTitleHeight = 63;
constexpr int kButtonBandHeight = 40;
// What the title and button bands leave over: 354 - 63 - 40 = 251 pixels.
constexpr int kPageHeight = kClientHeight - kTitleHeight - kButtonBandHeight;

// The language slots: two columns of three, each a 48-pixel flag with its name beside it.
constexpr int kSlotColumns[] = {64, 254};
constexpr int kSlotRows[] = {24, 88, 152};
constexpr int kFlagSize = 48;
// Measured from the flag's left edge: 48 pixels of flag and a gap of 8.
constexpr int kNameOffsetX = 56;
constexpr int kNameOffsetY = 16;

QPushButton* page_button(QWidget* parent, const char* name, QStyle::StandardPixmap icon, int top) {
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    button->setGeometry(12, top, 213, 50);
    button->setIcon(parent->style()->standardIcon(icon));
    button->setIconSize(QSize(32, 32));
    button->setStyleSheet("text-align: left; padding-left: 10px;");
    return button;
}

QToolButton* paging_button(QWidget* parent, const char* name, QStyle::StandardPixmap icon, int left) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setGeometry(left, 0, 50, kPageHeight);
    button->setIcon(parent->style()->standardIcon(icon));
    button->setIconSize(QSize(32, 32));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setAutoRaise(true);
    // Picture and caption together in the middle of the tall button.
    button->setStyleSheet(
        "QToolButton { border: none; padding-top: 80px; padding-bottom: 80px; }"
        "QToolButton:hover { background: #e8e6da; }");
    return button;
}

// A bitmap flag is drawn transparent where it has the colour of its bottom-left pixel.
QPixmap transparent_flag(const std::string& file) {
    const QImage image(QString::fromStdString(file));
    // An unreadable picture gives an empty pixmap; going on would ask pixel() for a point outside
    // the image.
    if (image.isNull()) return {};
    QPixmap flag = QPixmap::fromImage(image);
    flag.setMask(QBitmap::fromImage(image.createMaskFromColor(image.pixel(0, image.height() - 1), Qt::MaskInColor)));
    return flag;
}

// Shows the wait cursor for the length of a scope. The destructor restores it even when an
// exception leaves the scope. Qt stacks override cursors, so each set needs exactly one restore; a
// copy would restore twice, which is why copying is deleted.
struct Wait_Cursor {
    Wait_Cursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Wait_Cursor() { QApplication::restoreOverrideCursor(); }
    Wait_Cursor(const Wait_Cursor&) = delete;
    Wait_Cursor& operator=(const Wait_Cursor&) = delete;
};

}  // namespace

TFSetting::TFSetting(QWidget* parent) : TFDialog(parent) {
    setObjectName("FSetting");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    Apply_Window_Style(this);
    setFixedSize(kClientWidth, kClientHeight);

    Create_Title_And_Buttons();
    Pages = new QStackedWidget(this);
    Pages->setObjectName("Pages");
    Pages->setGeometry(0, kTitleHeight, kClientWidth, kPageHeight);
    Create_Main_Page();
    Create_Language_Page();
    Create_Connection_Page();
    // Needs the title band and the main page, since it hides Btn_Home and sets L_SW_Desc. Set_Lang
    // comes last because it writes to widgets of every page.
    Show_Main_Page();
    Set_Lang();
}

void TFSetting::Create_Title_And_Buttons() {
    L_SW_Code = Add_SW_Code_Label();
    L_SW_Desc = Add_Title_Band(this, L_SW_Code, "L_SW_Desc", kTitleHeight);
    // The band is reached as the parent of the label placed in it, so that Btn_Home can be put on
    // the same band.
    QWidget* band = L_SW_Desc->parentWidget();
    band->setGeometry(0, 0, kClientWidth, kTitleHeight);
    Btn_Home = new QToolButton(band);
    Btn_Home->setObjectName("Btn_Home");
    Btn_Home->setGeometry(442, 5, 50, 50);
    Btn_Home->setIcon(style()->standardIcon(QStyle::SP_DirHomeIcon));
    Btn_Home->setIconSize(QSize(32, 32));
    Btn_Home->setAutoRaise(true);
    Btn_Home->setText("Language");  // a picture button: its caption is never shown nor translated

    auto* buttons = new QWidget(this);
    buttons->setObjectName("P_Button");
    buttons->setGeometry(0, kClientHeight - kButtonBandHeight, kClientWidth, kButtonBandHeight);
    Btn_OK = new QPushButton(buttons);
    Btn_OK->setObjectName("Btn_OK");
    Btn_OK->setGeometry(16, 6, 110, 28);
    Btn_OK->setDefault(true);
    Btn_Cancel = new QPushButton(buttons);
    Btn_Cancel->setObjectName("Btn_Cancel");
    Btn_Cancel->setGeometry(134, 6, 110, 28);

    connect(Btn_Home, &QToolButton::clicked, this, [this] { Btn_LanguageClick(Btn_Home); });
    connect(Btn_OK, &QPushButton::clicked, this, [this] { Guarded_Call([this] { LbButton2Click(); }); });
    connect(Btn_Cancel, &QPushButton::clicked, this, [this] { Set_Modal_Result(Result_Cancel); });
}

void TFSetting::Create_Main_Page() {
    P_Main = new QWidget(Pages);
    P_Main->setObjectName("P_Main");
    Btn_Language = page_button(P_Main, "Btn_Language", QStyle::SP_FileDialogListView, 13);
    Btn_Conn_Opz = page_button(P_Main, "Btn_Conn_Opz", QStyle::SP_DriveNetIcon, 77);
    Pages->addWidget(P_Main);
    // Both buttons share one handler, which tells them apart by pointer. The pointer is captured
    // by value because the loop variable is gone when a click arrives.
    for (QPushButton* button : {Btn_Language, Btn_Conn_Opz})
        connect(button, &QPushButton::clicked, this,
                [this, button] { Guarded_Call([&] { Btn_LanguageClick(button); }); });
}

void TFSetting::Create_Language_Page() {
    P_Lang = new QWidget(Pages);
    P_Lang->setObjectName("P_Lang");
    Btn_Prev = paging_button(P_Lang, "Btn_Prev", QStyle::SP_ArrowLeft, 0);
    Btn_Next = paging_button(P_Lang, "Btn_Next", QStyle::SP_ArrowRight, kClientWidth - 50);
    Label1 = Plain_Label(P_Lang, "Label1", 64, 0);
    Label1->setFixedWidth(380);
    Label7 = Plain_Label(P_Lang, "Label7", 50, 208);
    Label7->setFixedWidth(400);
    Label7->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    for (int k = 0; k < Language_Slots; ++k) {
        // Slots run down the first column and then down the second: k = 4 gives column 4 / 3 = 1
        // and row 4 % 3 = 1, so left 254 and top 88. The position arrays have room for six slots,
        // so a larger Language_Slots needs larger arrays.
        const int left = kSlotColumns[k / 3];
        const int top = kSlotRows[k % 3];
        I_L[k] = Plain_Label(P_Lang, ("I_L" + std::to_string(k + 1)).c_str(), left, top);
        I_L[k]->resize(kFlagSize, kFlagSize);
        I_L[k]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        L_L[k] = Plain_Label(P_Lang, ("L_L" + std::to_string(k + 1)).c_str(), left + kNameOffsetX, top + kNameOffsetY);
        // 254 - 64 - 56 = 134 pixels, so a name in the first column ends at 64 + 56 + 134 = 254,
        // just where the second column's flags begin.
        L_L[k]->setFixedWidth(kSlotColumns[1] - kSlotColumns[0] - kNameOffsetX);
        for (QLabel* clickable : {I_L[k], L_L[k]}) {
            clickable->setCursor(Qt::PointingHandCursor);
            // Labels have no click signal; eventFilter turns a release on either one into a click
            // on the slot.
            clickable->installEventFilter(this);
        }
    }
    Pages->addWidget(P_Lang);
    for (QToolButton* button : {Btn_Prev, Btn_Next})
        connect(button, &QToolButton::clicked, this, [this, button] { Guarded_Call([&] { Btn_NextClick(button); }); });
}

void TFSetting::Create_Connection_Page() {
    P_Con_Opz = new QWidget(Pages);
    P_Con_Opz->setObjectName("P_Con_Opz");
    CB_En_Con = new QCheckBox(P_Con_Opz);
    CB_En_Con->setObjectName("CB_En_Con");
    CB_En_Con->setGeometry(16, 16, 460, 20);
    CB_Update = new QCheckBox(P_Con_Opz);
    CB_Update->setObjectName("CB_Update");
    CB_Update->setGeometry(40, 40, 436, 20);
    Btn_Check_Update = new QPushButton(P_Con_Opz);
    Btn_Check_Update->setObjectName("Btn_Check_Update");
    Btn_Check_Update->setGeometry(40, 63, 225, 50);
    Btn_Check_Update->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    LL_Check_Update = new QLabel(P_Con_Opz);
    LL_Check_Update->setObjectName("LL_Check_Update");
    LL_Check_Update->move(40, 120);
    LL_Check_Update->hide();
    Pages->addWidget(P_Con_Opz);

    // The clicked signal comes from the user only, not from setChecked, so code that sets the
    // marks must call Update_CheckBox itself.
    for (QCheckBox* box : {CB_En_Con, CB_Update})
        connect(box, &QCheckBox::clicked, this, [this] { Update_CheckBox(); });
    connect(Btn_Check_Update, &QPushButton::clicked, this,
            [this] { Guarded_Call([this] { Btn_Check_UpdateClick(); }); });
    // The address comes from the link in the label, which Btn_Check_UpdateClick writes when a
    // newer version is found.
    connect(LL_Check_Update, &QLabel::linkActivated, this,
            [](const QString& url) { Guarded_Call([&] { platform::desktop().open_url(url.toStdString()); }); });
}

void TFSetting::Set_Lang() {
    setWindowTitle(Lang(367));
    L_SW_Desc->setText(Lang(368));
    Btn_Language->setText(Lang(369));
    Btn_Conn_Opz->setText(Lang(370));
    // Label1 and Label7 get only their leading words here; Update_Lang_Page writes them in full
    // with the language name and the page count.
    Label1->setText(Lang(371));
    Label7->setText(Lang(372));
    Btn_Prev->setText(Lang(374));
    Btn_Prev->setToolTip(Lang(375));
    Btn_Next->setText(Lang(376));
    Btn_Next->setToolTip(Lang(377));
    CB_En_Con->setText(Lang(378));
    CB_Update->setText(Lang(379));
    Btn_Check_Update->setText(Lang(380));
    Btn_Home->setToolTip(Lang(381));
    Btn_OK->setText(Lang(382));
    Btn_Cancel->setText(Lang(383));
}

void TFSetting::Show_Main_Page() {
    Pages->setCurrentWidget(P_Main);
    Btn_Home->hide();
    L_SW_Desc->setText(Lang(368));
}

void TFSetting::Load_Internet_Options() {
    const Workspace& ws = workspace();
    CB_En_Con->setChecked(ws.Enable_Internet);
    CB_Update->setChecked(ws.Enable_Update);
    // Brings the enabled states in line with the marks just set, which raised no clicked signal.
    Update_CheckBox();
}

void TFSetting::FormShow() {
    Show_Main_Page();
    Load_Internet_Options();
}

void TFSetting::Btn_LanguageClick(QAbstractButton* sender) {
    if (sender == Btn_Language) {
        Pages->setCurrentWidget(P_Lang);
        Btn_Home->show();
        L_SW_Desc->setText(Lang(390));
        // The folder is listed anew on each entry, so language files added or removed since the
        // last visit are taken into account, and paging restarts at page 1.
        Create_Lang_List();
    } else if (sender == Btn_Conn_Opz) {
        Pages->setCurrentWidget(P_Con_Opz);
        Btn_Home->show();
        L_SW_Desc->setText(Lang(391));
        // The answer of an earlier version check is not carried over to a new visit.
        LL_Check_Update->hide();
        // Changes not confirmed with OK are dropped on each entry.
        Load_Internet_Options();
    } else if (sender == Btn_Home) {
        Show_Main_Page();
    }
}

void TFSetting::Update_CheckBox() {
    // A disabled second box keeps its mark; OK stores it as marked.
    CB_Update->setEnabled(CB_En_Con->isChecked());
    // A check needs both marks. With CB_Update marked but CB_En_Con clear, the button stays
    // disabled.
    Btn_Check_Update->setEnabled(CB_En_Con->isChecked() && CB_Update->isChecked());
}

void TFSetting::Create_Lang_List() {
    SL_Languages = List_Language_Files(workspace().Language_Dir);
    Show_Page = 1;
    Update_Lang_Page(1);
}

// Draws one page, counted from 1, from SL_Languages. It does not store Num_Page, so callers must
// set Show_Page to the same number, or I_L1Click would pick a language from another page.
void TFSetting::Update_Lang_Page(int Num_Page) {
    const Workspace& ws = workspace();
    const Language_Page page = Language_Page_Of(static_cast<int>(SL_Languages.size()), Num_Page);
    Label1->setText(Lang(371) + QString::fromStdString(ws.Language_Name));
    // With no language there is no page to count.
    Label7->setText(page.pages == 0 ? QString()
                                    : Lang(372) + QString::number(Num_Page) + Lang(373) + QString::number(page.pages));
    Btn_Prev->setVisible(page.prev_shown);
    Btn_Next->setVisible(page.next_shown);
    for (int k = 0; k < Language_Slots; ++k) {
        const bool shown = k < page.shown;
        L_L[k]->setVisible(shown);
        I_L[k]->setVisible(shown);
        // Slots past the end of the list have no entry in SL_Languages, so they must be skipped
        // before the lookup below.
        if (!shown) continue;
        const std::string language = Language_Of_File(SL_Languages[page.first + k]);
        L_L[k]->setText(QString::fromStdString(language));
        const std::string flag = Flag_Picture_File(ws.Language_Dir, language);
        I_L[k]->setPixmap(flag.empty() ? QPixmap() : transparent_flag(flag));
        // Overrides the visibility set above: a language without a picture hides its flag label,
        // and its name alone remains to be clicked.
        I_L[k]->setVisible(!flag.empty());
    }
}

void TFSetting::Btn_NextClick(QAbstractButton* sender) {
    const int pages = Language_Page_Of(static_cast<int>(SL_Languages.size()), Show_Page).pages;
    // Show_Page stays within the pages there are: on page 3 of 3 the test 3 >= 4 fails and the
    // page is just drawn again. With no languages it stays at 1.
    if (sender == Btn_Next && pages >= Show_Page + 1) ++Show_Page;
    if (sender == Btn_Prev && Show_Page - 1 > 0) --Show_Page;
    Update_Lang_Page(Show_Page);
}

// Handles a click on slot 1 to Language_Slots of the current page: asks for confirmation, then
// switches the whole program to that language.
void TFSetting::I_L1Click(int slot) {
    if (slot < 1 || slot > Language_Slots || Show_Page < 1) return;
    // Must give the same entry that Update_Lang_Page drew in the slot. With six slots, slot 3 of
    // page 2 gives (2 - 1) * 6 + 3 - 1 = 8, the ninth file.
    const size_t index = static_cast<size_t>((Show_Page - 1) * Language_Slots + slot - 1);
    // The last page may be only partly filled, so a slot can lie beyond the list.
    if (index >= SL_Languages.size()) return;
    Workspace& ws = workspace();
    const std::string name = Language_Of_File(SL_Languages[index]);
    if (!platform::desktop().ask_yes_no(Lang_String(384) + ws.Language_Name + Lang_String(385) + name +
                                        Lang_String(386)))
        return;
    // The name goes in first because Load_Language reads it to find the file. The table must be
    // rebuilt before the main window is told to change its texts. Cancel does not undo this step.
    ws.Language_Name = name;
    Load_Language(ws);
    if (FTessiroFirmWare) FTessiroFirmWare->Change_Language();
    // Reads the name back from the workspace, since Load_Language puts the default name there when
    // the chosen file is missing.
    Label1->setText(Lang(371) + QString::fromStdString(ws.Language_Name));
}

// The leading :: selects the free function; without it the name would resolve to this member,
// which takes no argument.
bool TFSetting::Check_Version() { return ::Check_Version(Current_Model()); }

void TFSetting::Btn_Check_UpdateClick() {
    bool newer = false;
    {
        // The request holds the program until it is answered or times out.
        const Wait_Cursor waiting;
        // The inner block ends right after this call, so the normal cursor is back before the
        // answer is shown.
        newer = Check_Version();
    }
    if (newer) {
        // The format is set on each check because the label is reused: the link needs rich text,
        // while the other message is shown literally.
        LL_Check_Update->setTextFormat(Qt::RichText);
        LL_Check_Update->setText(Link_Html(Download_Page_URL(Current_Model()), Lang(388)));
    } else {
        LL_Check_Update->setTextFormat(Qt::PlainText);
        LL_Check_Update->setText(Lang(389));
    }
    // The label is in no layout, so it has to be fitted to the new text.
    LL_Check_Update->adjustSize();
    LL_Check_Update->show();
}

// Stores both marks, then makes the main window's update timer match them before the dialog is
// given its result.
void TFSetting::LbButton2Click() {
    Workspace& ws = workspace();
    ws.Enable_Internet = CB_En_Con->isChecked();
    ws.Enable_Update = CB_Update->isChecked();
    // The main window or its timer may not exist; the options are stored all the same.
    if (FTessiroFirmWare && FTessiroFirmWare->Timer_Update) {
        QTimer* timer = FTessiroFirmWare->Timer_Update;
        // Switching on a running timer leaves its countdown as it is.
        if (!(ws.Enable_Internet && ws.Enable_Update))
            timer->stop();
        else if (!timer->isActive())
            timer->start();
    }
    Set_Modal_Result(Result_OK);
}

bool TFSetting::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        // Finds the slot whose flag or name was released. I_L1Click counts slots from 1, hence k +
        // 1. A release on any other watched object falls through to the base class.
        for (int k = 0; k < Language_Slots; ++k)
            if (watched == I_L[k] || watched == L_L[k]) {
                Guarded_Call([&] { I_L1Click(k + 1); });
                return true;
            }
    }
    return TFDialog::eventFilter(watched, event);
}
