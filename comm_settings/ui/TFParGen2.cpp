/*
 * Runs the settings dialog of the MQTT and LoRaWAN models, editing the project's pargen file
 * through one control per element. Construction builds the panels of both models, then shows and
 * numbers those of the model in use. The element table of that model drives the data both ways:
 * Load_Controls and Settings_From_Controls match elements to widgets by object name, so those
 * names must agree with the table. Change events set Is_Change and redo the layout where a choice
 * shows or hides rows, and loading_ keeps them quiet while values are being loaded. OK collects
 * the settings, checks them and saves; a failed load blocks saving until the dialog is shown again
 * and a load succeeds.
 */
#include "comm_settings/ui/TFParGen2.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QWheelEvent>

#include "app/model_type.h"
#include "app/ui/lang_text.h"
#include "app/ui/window_style.h"
#include "app/workspace.h"
#include "comm_settings/lorawan_regions.h"
#include "comm_settings/pargen2_checks.h"
#include "comm_settings/settings_text_checks.h"
#include "comm_settings/ui/category_panel.h"
#include "comm_settings/ui/settings_events.h"
#include "platform/desktop.h"
#include "platform/ui/loaded_text.h"

// Starts null, and the constructor does not set it: constructing a dialog does not by itself make
// this pointer usable.
TFParGen2* FParGen2 = nullptr;

namespace {

// The panel group gets the height between these two bands: a window 500 high leaves it 500 - 69 -
// 40 = 391 pixels.
constexpr int Title_Band_Height = 69;
constexpr int Button_Band_Height = 40;
constexpr int Button_Width = 110;
constexpr int Button_Height = 28;
// OK ends at 218 + 110 = 328, which leaves 6 pixels before Cancel; a wider button needs new left
// edges.
constexpr int Btn_OK_Left = 218;
constexpr int Btn_Cancel_Left = 334;

}  // namespace

// The model is read once, here. Panels, element table and file access all go by this copy, so they
// stay consistent with each other if the global model changes while the dialog exists.
TFParGen2::TFParGen2(QWidget* parent) : TFDialog(parent), model_(Model_Type()) {
    setObjectName("FParGen2");
    FormCreate();
}

// ---------------------------------------------------------------- creation

void TFParGen2::FormCreate() {
    // CustomizeWindowHint switches off the default title bar hints, so the window gets just the
    // title, system menu and close button listed here.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    Apply_Window_Style(this);
    QFont font = Tool_Font();
    // The size is in pixels because the rows are placed by pixel coordinates too.
    font.setPixelSize(11);
    setFont(font);

    L_SW_Code = Add_SW_Code_Label(Row_Label_Left, 0);
    QFont code_font = font;
    code_font.setPixelSize(32);
    L_SW_Code->setFont(code_font);
    L_SW_Code->adjustSize();
    L_SW_Desc = new QLabel(this);
    L_SW_Desc->setObjectName("L_SW_Desc");
    // Without the plain format a label guesses from its content, and a translated text containing
    // markup characters could be drawn as rich text.
    L_SW_Desc->setTextFormat(Qt::PlainText);
    QFont desc_font = font;
    desc_font.setBold(true);
    L_SW_Desc->setFont(desc_font);
    L_SW_Desc->setGeometry(Row_Label_Left, 46, 430, 16);
    for (QLabel* l : {L_SW_Code, L_SW_Desc}) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, Title_Grey);
        l->setPalette(p);
    }

    CPG = new Category_Panel_Group(this);
    using K = Row_Kind;
    // The panels of both models are built whichever is in use. The code below looks controls up by
    // name and uses the result unchecked, so leaving a panel out would give it null pointers.
    Build_Panel("CP_PROFIBUS_Master", 1706,
                {{K::Edit, "E_PROFIBUS_Master_ID_Device", 1707, 1708},
                 {K::Combo, "CB_PROFIBUS_Master_Baudrate", 1709, 1710}});
    Build_Panel("CP_MQTT", 1711,
                {{K::Edit, "E_MQTT_Server", 1712, 1713},
                 {K::Edit, "E_MQTT_Server_Port", 1714, 1715},
                 {K::Edit, "E_MQTT_Client_ID", 1716, 1717},
                 {K::Edit, "E_MQTT_Keep_Alive", 1718, 1719},
                 {K::Check, "CB_MQTT_Clean_Session", 1720, 1721},
                 {K::Check, "CB_MQTT_WillFlag", 1722, 1723},
                 {K::Edit, "E_MQTT_Will_TopicName", 1724, 1725},
                 {K::Edit, "E_MQTT_Will_Message", 1726, 1727},
                 {K::Check, "CB_MQTT_Will_Retained", 1728, 1729},
                 {K::Combo, "CB_MQTT_Will_QoS", 1730, 1731},
                 {K::Edit, "E_MQTT_Username", 1732, 1733},
                 {K::Password, "E_MQTT_Password", 1734, 1735},
                 {K::Edit, "E_MQTT_ASync_Send_Time", 1736, 1737}});
    Build_Panel("CP_Ethernet", 1738,
                {{K::Address, "E_Ethernet_IP", 1739, 1740},
                 {K::Address, "E_Ethernet_SM", 1744, 1745},
                 {K::Check_Address, "CB_Ethernet_En_GAT", 1749, 1750, "E_Ethernet_GAT"},
                 {K::Check_Address, "CB_Ethernet_DNS", 1755, 1756, "E_Ethernet_DNS"},
                 {K::Edit, "E_Ethernet_TCP_Port", 1761, 1762},
                 {K::Edit, "E_Ethernet_UDP_Port", 1763, 1764}});
    Build_Panel("CP_TLS", 1765,
                {{K::Check, "CB_TLS_Enable", 1766, 1767},
                 {K::Check, "CB_TLS_En_Server_Auth", 1768, 1769},
                 {K::Memo, "E_TLS_Server_Cert", 1770, 1771},
                 {K::Check, "CB_TLS_En_Client_Auth", 1772, 1773},
                 {K::Memo, "E_TLS_Client_Cert", 1774, 1775},
                 {K::Memo, "E_TLS_Client_Cert_Key", 1776, 1777},
                 {K::Password, "E_TLS_Client_Cert_Key_Pass", 1778, 1779}});
    Build_Panel("CP_NTP", 1780,
                {{K::Edit, "E_NTP_Server_URL", 1781, 1782}, {K::Edit, "E_NTP_Poll_Time", 1783, 1784}});
    Build_Panel("CP_Ethernet_Connection", 1839,
                {{K::Edit, "E_EthConn_Device_Name", 1840, 1841},
                 {K::Check, "CB_EthConn_En_DHCP_Cable", 1842, 1843},
                 {K::Check, "CB_EthConn_En_DHCP_WiFi", 1844, 1845},
                 {K::Check, "CB_EthConn_Enable_DNS", 1846, 1847},
                 {K::Address, "E_EthConn_Pri_DNS_IP", 1848, 1849},
                 {K::Address, "E_EthConn_Sec_DNS_IP", 1853, 1854}});
    Build_Panel("CP_LoRa", 1808,
                {{K::Combo, "CB_LoRa_RF_Band", 1809, 1810},
                 {K::Combo, "CB_LoRa_FrequencySubBand", 1835, 1836},
                 {K::Combo, "CB_LoRa_Network_Type", 1811, 1812},
                 {K::Check, "CB_LoRa_Adaptive_DataRate", 1825, 1826},
                 {K::Combo, "CB_LoRa_DataRate", 1827, 1828},
                 {K::Combo, "CB_LoRa_Transmission_Type", 1829, 1830},
                 {K::Edit, "E_LoRa_Payload_Size", 1831, 1832},
                 {K::Edit, "E_LoRa_JoinEUI", 1817, 1818},
                 {K::Combo, "CB_LoRa_Activation_Method", 1813, 1814},
                 {K::Edit, "E_LoRa_Device_Address", 1815, 1816},
                 {K::Edit, "E_LoRa_Network_Session_Key", 1819, 1820},
                 {K::Edit, "E_LoRa_Application_Session_Key", 1821, 1822},
                 {K::Edit, "E_LoRa_Application_Key", 1823, 1824},
                 {K::Combo, "CB_LoRa_FPort", 1833, 1834},
                 {K::Edit, "E_LoRa_LNCHECK", 1837, 1838}});

    // The fixed lists (the data-rate list follows the band).
    auto fill = [this](const char* name, std::span<const std::string_view> items) {
        auto* combo = findChild<QComboBox*>(name);
        // A string_view need not end in a zero, so its length is passed along.
        for (std::string_view item : items) combo->addItem(QString::fromUtf8(item.data(), qsizetype(item.size())));
    };
    // The lists must be filled before the first Load_Controls: an index beyond the end of a list,
    // or a text not found in it, selects nothing there.
    fill("CB_PROFIBUS_Master_Baudrate", Profi_Baud_Items());
    fill("CB_MQTT_Will_QoS", MQTT_Will_QoS_Items());
    fill("CB_LoRa_RF_Band", LoRa_Bands());
    fill("CB_LoRa_FrequencySubBand", LoRa_Frequency_Sub_Bands());
    fill("CB_LoRa_Network_Type", LoRa_Network_Types());
    fill("CB_LoRa_Transmission_Type", LoRa_Transmission_Types());
    fill("CB_LoRa_Activation_Method", LoRa_Activation_Methods());
    fill("CB_LoRa_FPort", LoRa_FPort_Modes());
    // The payload size is a result, not an input: Set_Max_Payload_Size writes it from the chosen
    // band and data rate.
    findChild<QLineEdit*>("E_LoRa_Payload_Size")->setReadOnly(true);
    findChild<QCheckBox*>("CB_EthConn_En_DHCP_WiFi")->setEnabled(false);
    for (const char* name : {"E_LoRa_JoinEUI", "E_LoRa_Device_Address", "E_LoRa_Network_Session_Key",
                             "E_LoRa_Application_Session_Key", "E_LoRa_Application_Key", "E_LoRa_Payload_Size",
                             "E_LoRa_LNCHECK"})
        hex_boxes_.insert(findChild<QWidget*>(name));
    for (QWidget* box : rows_.Address_Boxes()) address_boxes_.insert(box);
    // Two separate chains: a dot typed in the last box of the secondary DNS address has no next
    // box, and does not lead on into the Ethernet panel.
    Chain_Address_Boxes({"E_EthConn_Pri_DNS_IP", "E_EthConn_Sec_DNS_IP"});
    Chain_Address_Boxes({"E_Ethernet_IP", "E_Ethernet_SM", "E_Ethernet_GAT", "E_Ethernet_DNS"});

    Btn_OK = new QPushButton(this);
    Btn_OK->setObjectName("Btn_OK");
    Btn_Cancel = new QPushButton(this);
    Btn_Cancel->setObjectName("Btn_Cancel");
    for (QPushButton* b : {Btn_OK, Btn_Cancel}) {
        b->setAutoDefault(false);  // Enter in a box must not save
        b->resize(Button_Width, Button_Height);
    }
    connect(Btn_OK, &QPushButton::clicked, this, &TFParGen2::Btn_OKClick);
    connect(Btn_Cancel, &QPushButton::clicked, this, &TFParGen2::Btn_CancelClick);

    setMinimumWidth(Client_Width);
    setMaximumWidth(Client_Width);
    resize(Client_Width, Client_Height);

    // Hiding all of them first keeps the other model's panels out of sight; Order_Panels shows the
    // ones it is given.
    for (auto& [name, panel] : panels_) panel->hide();
    Order_TAB_Panels();
    // Start from a new project's values, so that no list is ever without its items.
    Load_Controls(ParGen2_No_File_Defaults(model_));
    // The layout depends on check boxes and selections, so it has to follow the load.
    Move_GroupBoxs();
    Set_Lang();
    // Connected after the first load, so filling the lists and controls does not count as an edit.
    // Later loads depend on loading_ for that.
    Bind_Events();
    // Comes last because it reaches the child widgets that exist now; one created afterwards would
    // bypass the wheel, address and hexadecimal handling in eventFilter.
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
}

// Keeps the title as a text number, because the final title also needs the panel's position, which
// is known first in Order_Panels.
void TFParGen2::Build_Panel(const char* name, int title_text, const std::vector<Row_Def>& rows) {
    Category_Panel* panel = CPG->Add_Panel(name);
    panels_[name] = panel;
    panel_titles_[name] = title_text;
    rows_.Add(panel, rows);
}

// Links the four boxes of each stem, named stem plus 1 to 4, and then one stem to the next:
// E_Ethernet_IP4 leads to E_Ethernet_SM1. The last box gets no entry, which Address_Key turns into
// a null next box.
void TFParGen2::Chain_Address_Boxes(const std::vector<const char*>& stems) {
    std::vector<QWidget*> chain;
    for (const char* stem : stems)
        for (int k = 1; k <= 4; ++k) chain.push_back(findChild<QWidget*>(QString(stem) + QString::number(k)));
    for (size_t i = 0; i + 1 < chain.size(); ++i) next_address_box_[chain[i]] = chain[i + 1];
}

// Two handlers serve all controls and tell them apart by the sender's object name, so renaming a
// control also means changing the names compared there.
void TFParGen2::Bind_Events() {
    Connect_Change_Events(this, [this](QObject* sender) { On_Change(sender); },
                          [this](QObject* sender) { On_Click(sender); });
}

// The order of the names is both the order on screen and the number in the title: CP_LoRa, third
// in its list, is titled with "3. " in front. For another model no panel is shown.
void TFParGen2::Order_TAB_Panels() {
    if (model_ == Model_MQTT) Order_Panels({"CP_PROFIBUS_Master", "CP_MQTT", "CP_Ethernet", "CP_TLS", "CP_NTP"});
    if (model_ == Model_LoRaWAN) Order_Panels({"CP_Ethernet_Connection", "CP_PROFIBUS_Master", "CP_LoRa", "CP_Ethernet"});
}

void TFParGen2::Order_Panels(const std::vector<const char*>& order) {
    std::vector<Category_Panel*> panels;
    for (size_t i = 0; i < order.size(); ++i) {
        // at() throws on a misspelled name, where [] would quietly insert a null panel.
        Category_Panel* panel = panels_.at(order[i]);
        panel->show();
        // The titles keep the language of the program's start.
        panel->Set_Title(QString::number(i + 1) + ". " + Lang(panel_titles_.at(order[i])));
        panels.push_back(panel);
    }
    CPG->Set_Order(panels);
    // Tab order: the panels' controls in panel order, then the buttons.
    QWidget* previous = nullptr;
    for (Category_Panel* panel : panels) {
        // Direct children come in creation order, which is the order of the row tables. Going
        // deeper would also pick up the inner widgets of compound controls.
        for (QWidget* w : panel->Body()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            // Labels take no focus and would only be dead links in the chain. Hidden rows stay in
            // it, since Qt skips invisible widgets when tabbing.
            if (w->focusPolicy() == Qt::NoFocus) continue;
            if (previous) QWidget::setTabOrder(previous, w);
            previous = w;
        }
    }
    if (previous) QWidget::setTabOrder(previous, Btn_OK);
    QWidget::setTabOrder(Btn_OK, Btn_Cancel);
}

// Leaves the numbered panel titles alone; those are set once in Order_Panels.
void TFParGen2::Set_Lang() {
    setWindowTitle(Lang(1700));
    L_SW_Desc->setText(Lang(1701));
    Btn_OK->setText(Plain_Caption(Lang(1702)));
    Btn_Cancel->setText(Plain_Caption(Lang(1703)));
    Btn_OK->setToolTip(Plain_Hint(Lang(1704)));
    Btn_Cancel->setToolTip(Plain_Hint(Lang(1705)));
    rows_.Set_Texts();
}

// ---------------------------------------------------------------- rows and relayout

void TFParGen2::Move_GroupBoxs() {
    if (model_ == Model_MQTT) {
        RePosition_Object_PROFIBUS_Master();
        RePosition_Object_MQTT();
        RePosition_Object_Ethernet();
        RePosition_Object_TLS();
        RePosition_Object_NTP();
    } else if (model_ == Model_LoRaWAN) {
        RePosition_Object_Ethernet_Connection();
        RePosition_Object_PROFIBUS_Master();
        RePosition_Object_LoRa();
        RePosition_Object_Ethernet();
    }
}

void TFParGen2::RePosition_Object_PROFIBUS_Master() {
    Fit_Panel(panels_.at("CP_PROFIBUS_Master"), rows_["CB_PROFIBUS_Master_Baudrate"].control);
}

// The four will rows are shown only while the will flag is set, and the user name and password
// rows move up to close the gap.
void TFParGen2::RePosition_Object_MQTT() {
    const bool will = findChild<QCheckBox*>("CB_MQTT_WillFlag")->isChecked();
    for (const char* name : {"E_MQTT_Will_TopicName", "E_MQTT_Will_Message", "CB_MQTT_Will_Retained",
                             "CB_MQTT_Will_QoS"})
        Panel_Rows::Show(rows_[name], will);
    // With the flag set, the user name goes one row below the QoS list; without it, it takes the
    // place of the hidden topic row.
    const int y = will ? rows_.Label_Top("CB_MQTT_Will_QoS") + Row_Pitch : rows_.Label_Top("E_MQTT_Will_TopicName");
    Panel_Rows::Place(rows_["E_MQTT_Username"], y);
    Panel_Rows::Place(rows_["E_MQTT_Password"], y + Row_Pitch);
    Panel_Rows::Show(rows_["E_MQTT_ASync_Send_Time"], false);
    Fit_Panel(panels_.at("CP_MQTT"), rows_["E_MQTT_Password"].control);
}

// Both models use this panel. For LoRaWAN it ends at the gateway row and the DNS row is hidden;
// for MQTT the DNS row is the last one.
void TFParGen2::RePosition_Object_Ethernet() {
    Panel_Rows::Show(rows_["CB_Ethernet_DNS"], model_ != Model_LoRaWAN);
    Panel_Rows::Show(rows_["E_Ethernet_TCP_Port"], false);
    Panel_Rows::Show(rows_["E_Ethernet_UDP_Port"], false);
    const char* last = model_ == Model_LoRaWAN ? "CB_Ethernet_En_GAT" : "CB_Ethernet_DNS";
    Fit_Panel(panels_.at("CP_Ethernet"), rows_[last].boxes.back());
}

// Three nested switches: TLS itself reveals the two authentication boxes, and each of those
// reveals its own certificate rows. The lowest visible widget is tracked in `last`, from which the
// panel's height is fitted.
void TFParGen2::RePosition_Object_TLS() {
    const char* const later_rows[] = {"CB_TLS_En_Server_Auth", "E_TLS_Server_Cert", "CB_TLS_En_Client_Auth",
                                      "E_TLS_Client_Cert", "E_TLS_Client_Cert_Key", "E_TLS_Client_Cert_Key_Pass"};
    auto checked = [this](const char* name) { return findChild<QCheckBox*>(name)->isChecked(); };
    const QWidget* last = rows_["CB_TLS_Enable"].caption;
    if (!checked("CB_TLS_Enable")) {
        for (const char* name : later_rows) Panel_Rows::Show(rows_[name], false);
    } else {
        Panel_Rows::Show(rows_["CB_TLS_En_Server_Auth"], true);
        const bool server = checked("CB_TLS_En_Server_Auth");
        // This row is shown or hidden but not moved, since nothing above it changes place. The
        // rows after it have to be placed anew.
        Panel_Rows::Show(rows_["E_TLS_Server_Cert"], server);
        const int y = (server ? rows_["E_TLS_Server_Cert"].control->y() : rows_["CB_TLS_En_Server_Auth"].caption->y()) +
                      Row_Pitch;
        Panel_Row& client_auth = rows_["CB_TLS_En_Client_Auth"];
        Panel_Rows::Show(client_auth, true);
        Panel_Rows::Place(client_auth, y);
        last = client_auth.caption;
        const bool client = checked("CB_TLS_En_Client_Auth");
        // y is the top used for the client authentication row, so the three rows below it lie 1, 2
        // and 3 pitches further down.
        int k = 1;
        for (const char* name : {"E_TLS_Client_Cert", "E_TLS_Client_Cert_Key", "E_TLS_Client_Cert_Key_Pass"}) {
            Panel_Rows::Show(rows_[name], client);
            if (client) Panel_Rows::Place(rows_[name], y + Row_Pitch * k++);
        }
        if (client) last = rows_["E_TLS_Client_Cert_Key_Pass"].control;
    }
    Fit_Panel(panels_.at("CP_TLS"), last);
}

void TFParGen2::RePosition_Object_NTP() { Fit_Panel(panels_.at("CP_NTP"), rows_["E_NTP_Poll_Time"].control); }

void TFParGen2::RePosition_Object_Ethernet_Connection() {
    findChild<QCheckBox*>("CB_EthConn_En_DHCP_WiFi")->setEnabled(false);
    Fit_Panel(panels_.at("CP_Ethernet_Connection"), rows_["E_EthConn_Sec_DNS_IP"].boxes.back());
}

// Stacks the rows with a running y. A hidden row does not advance it, so the next one closes the
// gap: for a band without sub-bands the network type moves up directly under the band.
void TFParGen2::RePosition_Object_LoRa() {
    int y = rows_["CB_LoRa_RF_Band"].control->y() + Row_Pitch;
    auto next = [&](const char* name) {
        Panel_Rows::Show(rows_[name], true);
        Panel_Rows::Place(rows_[name], y);
        y += Row_Pitch;
    };
    const int band = findChild<QComboBox*>("CB_LoRa_RF_Band")->currentIndex();
    if (LoRa_Band_Has_Sub_Bands(band)) {
        next("CB_LoRa_FrequencySubBand");
    } else {
        Panel_Rows::Show(rows_["CB_LoRa_FrequencySubBand"], false);
    }
    for (const char* name : {"CB_LoRa_Network_Type", "CB_LoRa_Adaptive_DataRate", "CB_LoRa_DataRate",
                             "CB_LoRa_Transmission_Type", "E_LoRa_Payload_Size", "E_LoRa_JoinEUI",
                             "CB_LoRa_Activation_Method"})
        next(name);
    // Index 0 shows three rows, the device address and two session keys; any other state,
    // including nothing selected (-1), shows the application key alone, two rows fewer.
    const bool abp = findChild<QComboBox*>("CB_LoRa_Activation_Method")->currentIndex() == 0;
    for (const char* name : {"E_LoRa_Device_Address", "E_LoRa_Network_Session_Key", "E_LoRa_Application_Session_Key"}) {
        if (abp) next(name);
        else Panel_Rows::Show(rows_[name], false);
    }
    if (abp) Panel_Rows::Show(rows_["E_LoRa_Application_Key"], false);
    else next("E_LoRa_Application_Key");
    next("CB_LoRa_FPort");
    next("E_LoRa_LNCHECK");
    Fit_Panel(panels_.at("CP_LoRa"), rows_["E_LoRa_LNCHECK"].caption);
}

// ---------------------------------------------------------------- LoRaWAN lists

void TFParGen2::Change_LoRa_DataRate() {
    auto* rates = findChild<QComboBox*>("CB_LoRa_DataRate");
    const QSignalBlocker quiet(rates);  // the band's reaction renews the payload itself
    rates->clear();
    const std::string band = findChild<QComboBox*>("CB_LoRa_RF_Band")->currentText().toStdString();
    for (const LoRa_Data_Rate& dr : LoRa_Data_Rates(band)) rates->addItem(QString::fromStdString(dr.text));
    rates->setCurrentIndex(rates->count() > 0 ? 0 : -1);
}

int TFParGen2::Find_Max_PayLoad() const {
    // The :: is needed: inside the class the plain name finds this member, which takes no
    // arguments.
    return ::Find_Max_PayLoad(findChild<QComboBox*>("CB_LoRa_RF_Band")->currentText().toStdString(),
                              findChild<QComboBox*>("CB_LoRa_DataRate")->currentText().toStdString());
}

// Both lists must already show the new choice, so On_Change calls this after it has renewed the
// rates.
void TFParGen2::Set_Max_Payload_Size() {
    findChild<QLineEdit*>("E_LoRa_Payload_Size")->setText(QString::number(Find_Max_PayLoad()));
}

// ---------------------------------------------------------------- loading, checks, saving

void TFParGen2::Load_Controls(const ParGen2_Settings& s) {
    loading_ = true;
    for (const ParGen2_Element& e : ParGen2_Elements(model_)) {
        QWidget* w = findChild<QWidget*>(e.control);
        if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            Set_Loaded_Text(edit, QString::fromStdString(Text_Value(s, e)));
        } else if (auto* memo = qobject_cast<QPlainTextEdit*>(w)) {
            memo->setPlainText(QString::fromStdString(Text_Value(s, e)));
        } else if (auto* check = qobject_cast<QCheckBox*>(w)) {
            check->setChecked(Flag_Value(s, e));
        } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            if (e.form == Value_Form::Index) {
                const int index = Index_Value(s, e);
                // An index past the end selects nothing: 5 in a list of three items becomes -1.
                combo->setCurrentIndex(index < combo->count() ? index : -1);
                continue;
            }
            // The rates depend on the band, read from its combo box, so the band must come before
            // the data rate in the element table.
            if (e.form == Value_Form::Data_Rate) Change_LoRa_DataRate();
            int index = combo->findText(QString::fromStdString(Text_Value(s, e)));
            // A stored rate that the band does not offer falls back to the first one; other text
            // lists are left with nothing selected.
            if (index < 0 && e.form == Value_Form::Data_Rate && combo->count() > 0) index = 0;
            combo->setCurrentIndex(index);
        }
    }
    loading_ = false;
}

// Goes through the element table and not by what is visible, so values in hidden rows are
// collected too, for instance the certificates while TLS is off.
ParGen2_Settings TFParGen2::Settings_From_Controls() const {
    ParGen2_Settings s;
    for (const ParGen2_Element& e : ParGen2_Elements(model_)) {
        const QWidget* w = findChild<const QWidget*>(e.control);
        if (auto* edit = qobject_cast<const QLineEdit*>(w)) {
            Text_Value(s, e) = edit->text().toStdString();
        } else if (auto* memo = qobject_cast<const QPlainTextEdit*>(w)) {
            Text_Value(s, e) = memo->toPlainText().toStdString();
        } else if (auto* check = qobject_cast<const QCheckBox*>(w)) {
            Flag_Value(s, e) = check->isChecked();
        } else if (auto* combo = qobject_cast<const QComboBox*>(w)) {
            // An Index element gives its position, -1 if nothing is selected; other lists give
            // their text, which is empty in that case.
            if (e.form == Value_Form::Index) Index_Value(s, e) = combo->currentIndex();
            else Text_Value(s, e) = combo->currentIndex() < 0 ? std::string() : combo->currentText().toStdString();
        }
    }
    return s;
}

void TFParGen2::FormShow() {
    auto loaded = Load_ParGen2_File(workspace().Pargen_File, model_);
    // Cleared at each showing, or an error from an earlier one would go on blocking OK after a
    // good load.
    load_error_.clear();
    if (!loaded) {
        // A damaged file: say so, and show the values of a new project rather than
        // whatever an earlier opening (maybe of another project) left behind.
        load_error_ = loaded.message();
        platform::desktop().show_error(load_error_);
        Load_Controls(ParGen2_No_File_Defaults(model_));
    } else {
        Load_Controls(*loaded);
    }
    // The load itself raises no change; this drops the mark left by edits of an earlier showing,
    // so that Cancel does not ask about them.
    Is_Change = false;
    Move_GroupBoxs();
}

// A new band renews the rates with their signals blocked, so the data-rate branch does not run for
// it and the payload must be renewed here. The layout follows, as the sub-band row may come or go.
void TFParGen2::On_Change(QObject* sender) {
    if (loading_) return;
    Is_Change = true;
    const QString name = sender->objectName();
    if (name == "CB_LoRa_RF_Band") {
        Change_LoRa_DataRate();
        Set_Max_Payload_Size();
        Move_GroupBoxs();
    } else if (name == "CB_LoRa_DataRate") {
        Set_Max_Payload_Size();
    } else if (name == "CB_LoRa_Activation_Method") {
        Move_GroupBoxs();
    }
}

void TFParGen2::On_Click(QObject* sender) {
    if (loading_) return;
    Is_Change = true;
    // Check boxes outside this list just mark the change.
    static const QStringList relayout = {"CB_MQTT_WillFlag",      "CB_TLS_Enable",
                                         "CB_TLS_En_Server_Auth", "CB_TLS_En_Client_Auth",
                                         "CB_EthConn_En_DHCP_Cable", "CB_EthConn_En_DHCP_WiFi"};
    if (relayout.contains(sender->objectName())) Move_GroupBoxs();
}

// Each failed step shows its message and returns without closing, so the user's entries stay in
// the controls. The dialog closes with Result_OK only after the file has been saved.
void TFParGen2::Btn_OKClick() {
    if (ParGen2_Elements(model_).empty()) {  // not a model of this dialog: never overwrite its file
        Set_Modal_Result(Result_Cancel);
        return;
    }
    // The controls hold default values after a failed load; saving them would replace the damaged
    // file and whatever could still be recovered from it.
    if (!load_error_.empty()) {
        platform::desktop().show_error(load_error_);
        return;
    }
    const ParGen2_Settings s = Settings_From_Controls();
    auto failure = Check_ParGen2(s, model_);
    if (!failure)
        failure = Check_ParGen2_Texts(s, model_, [this](std::string_view control) {
            const Panel_Row* row = rows_.Find(QString::fromUtf8(control.data(), qsizetype(control.size())));
            auto* label = row ? qobject_cast<const QLabel*>(row->caption) : nullptr;
            // An empty name makes the text check quote the control's object name instead, which
            // happens when no row is found or its caption is not a label.
            return label ? Field_Name(label->text()) : std::string();
        });
    if (failure) {
        platform::desktop().show_error(failure->message);
        return;
    }
    if (platform::Status saved = Save_ParGen2_File(workspace().Pargen_File, s, model_); !saved) {
        platform::desktop().show_error(saved.message());
        return;
    }
    Set_Modal_Result(Result_OK);
}

// Also reached by Escape. Answering no leaves the dialog open with its edits.
void TFParGen2::Btn_CancelClick() {
    if (Is_Change && !platform::desktop().ask_yes_no(Lang_String(1805))) return;
    Set_Modal_Result(Result_Cancel);
}

// ---------------------------------------------------------------- window events

void TFParGen2::resizeEvent(QResizeEvent* event) {
    TFDialog::resizeEvent(event);
    // This raises another resize event from within this one; it ends there because the width then
    // matches.
    if (width() != Client_Width) resize(Client_Width, height());  // FormResize: the width never changes
    // A window lower than the two bands would give a negative height: at 100 it is 100 - 109 = -9,
    // taken as 0.
    CPG->setGeometry(0, Title_Band_Height, Client_Width, std::max(0, height() - Title_Band_Height - Button_Band_Height));
    // Centres the buttons in their band: (40 - 28) / 2 puts them 6 pixels below its top.
    const int button_top = height() - Button_Band_Height + (Button_Band_Height - Button_Height) / 2;
    Btn_OK->move(Btn_OK_Left, button_top);
    Btn_Cancel->move(Btn_Cancel_Left, button_top);
}

void TFParGen2::keyPressEvent(QKeyEvent* event) {
    // Escape is the Cancel button, which asks before dropping changes.
    if (event->key() == Qt::Key_Escape) {
        Btn_CancelClick();
        // Returning here keeps the base class from handling the same key as well.
        return;
    }
    TFDialog::keyPressEvent(event);
}

// Sees the events of the child widgets before they do; returning true keeps an event from its
// widget.
bool TFParGen2::eventFilter(QObject* watched, QEvent* event) {
    // Over the panels the wheel scrolls them even when the pointer is on a list, so scrolling past
    // cannot change a selection.
    if (event->type() == QEvent::Wheel) return FormMouseWheel(static_cast<QWheelEvent*>(event));
    if (event->type() != QEvent::KeyPress) return TFDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    auto* widget = qobject_cast<QWidget*>(watched);
    if (address_boxes_.count(widget)) return Address_Key(widget, key);
    // One printable character that is not allowed drops the whole key press. Backspace and other
    // control codes are not printable, and arrow keys carry no text, so these still reach the box.
    if (hex_boxes_.count(widget)) {
        // Typed characters only: hexadecimal digits and codes up to the blank pass.
        for (char32_t c : key->text().toUcs4())
            if (!Is_LoRa_Key_Char(c) && QChar::isPrint(c)) return true;
    }
    return false;
}

bool TFParGen2::FormMouseWheel(QWheelEvent* event) {
    QWidget* viewport = CPG->viewport();
    // The event may come from any child, so its global position is used to tell whether the
    // pointer is over the panels. Outside them, as over the buttons, the widget handles the wheel
    // itself.
    const QPoint at = viewport->mapFromGlobal(event->globalPosition().toPoint());
    if (!viewport->rect().contains(at)) return false;
    const int lines = QApplication::wheelScrollLines();
    const bool up = event->angleDelta().y() > 0;
    // One event moves as many single steps as the system's setting of lines, whatever the size of
    // its delta; with 3 lines it triggers three steps.
    for (int i = 0; i < lines; ++i)
        CPG->verticalScrollBar()->triggerAction(up ? QAbstractSlider::SliderSingleStepSub
                                                   : QAbstractSlider::SliderSingleStepAdd);
    return true;
}

bool TFParGen2::Address_Key(QWidget* box, QKeyEvent* event) {
    // find() leaves the map unchanged for a box without a follower, where [] would add an empty
    // entry.
    auto next = next_address_box_.find(box);
    return Dot_To_Next_Address_Box(event, next == next_address_box_.end() ? nullptr : next->second);
}
