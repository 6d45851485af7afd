/*
 * Turns a table of box definitions into the hidden group boxes of a settings dialog. box_defs
 * lists each box with its height, address group and rows; Builder creates the widgets box by box
 * and records in Pargen_Boxes what the dialog needs later: boxes, numbered captions, field labels
 * and the path of the dot key. Captions with a text number stay empty until the caller fills them
 * from the recorded list. The widgets belong to the dialog through their parents, so the pointers
 * in the result are good only as long as the dialog lives.
 */
#include "comm_settings/ui/pargen_boxes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <array>
#include <optional>
#include <tuple>

#include "comm_settings/settings_text_checks.h"

namespace {

// Fields end 22 pixels inside the box's right edge; labels stand at its left.
constexpr int Label_Left = 16;
constexpr int Field_Left = 149;
constexpr int Field_Width = 125;
constexpr int Wide_Field_Left = 82;
constexpr int Wide_Field_Width = 192;
constexpr int Field_Height = 21;
constexpr int Memo_Height = 23;
constexpr int Check_Height = 17;
// Check boxes run to 16 + 264 = 280, 16 pixels short of the box's right edge and 6 past the
// fields.
constexpr int Check_Width = 264;
constexpr int Octet_Width = 60;
// Steps of 66 leave 6 pixels for the dot; the last octet ends at 214 + 60 = 274, level with the
// fields (149 + 125 and 82 + 192).
constexpr int Octet_Lefts[4] = {16, 82, 148, 214};
constexpr int Dot_Lefts[3] = {77, 143, 209};

enum class Kind { Edit, Password, Memo, Combo, Check };

// One control of a box, with its label unless it is a check box.
struct Row {
    Kind kind = Kind::Edit;
    const char* name = nullptr;
    int text = 0;                // the caption's number in the text table
    const char* fixed = nullptr; // or a caption that stays English
    int y = 0;                   // the control's top
    int x = Field_Left;
    int width = Field_Width;
    std::optional<int> label_y;  // a label above the field; else beside it, 3 below its top
    const char* label_name = nullptr;

    // This and the next three return changed copies, so table entries can chain them. Later calls
    // win: label_above sets x and width itself, so an at() meant to hold has to follow it.
    Row at(int left, int w) const { Row r = *this; r.x = left; r.width = w; return r; }
    Row wide() const { return at(Wide_Field_Left, Wide_Field_Width); }
    // The field spans the whole line: 125 + 149 - 16 = 258 wide from 16, which again ends at 274.
    Row label_above(int top) const { Row r = at(Label_Left, Field_Width + Field_Left - Label_Left); r.label_y = top; return r; }
    Row label(const char* n) const { Row r = *this; r.label_name = n; return r; }
};

Row make_row(Kind kind, const char* name, int text, const char* fixed, int y) {
    Row r;
    r.kind = kind;
    r.name = name;
    r.text = text;
    r.fixed = fixed;
    r.y = y;
    return r;
}
// A literal 0 as the text selects this overload, because int is an exact match and a null pointer
// needs a conversion. The row then has neither number nor fixed caption, and Builder::row gives it
// no label.
Row edit(const char* name, int text, int y) { return make_row(Kind::Edit, name, text, nullptr, y); }
Row edit(const char* name, const char* fixed, int y) { return make_row(Kind::Edit, name, 0, fixed, y); }
Row password(const char* name, int text, int y) { return make_row(Kind::Password, name, text, nullptr, y).wide(); }
Row memo(const char* name, int text, int y) { return make_row(Kind::Memo, name, text, nullptr, y).wide(); }
Row combo(const char* name, int text, int y) { return make_row(Kind::Combo, name, text, nullptr, y); }
Row combo(const char* name, const char* fixed, int y) { return make_row(Kind::Combo, name, 0, fixed, y); }
// An indented check box gets narrower by its indent, so the right edge stays put: at x 36 the
// width is 264 - 20 = 244, ending at 280.
Row check(const char* name, int text, int y, int x = Label_Left) {
    return make_row(Kind::Check, name, text, nullptr, y).at(x, Check_Width - (x - Label_Left));
}

// The address rows: IP, mask and gateway octets, and the port where the box has it.
struct Address_Group {
    Address_Group(const char* stem, const char* gateway, std::array<int, 4> texts, const char* port = nullptr,
                  const char* port_label = nullptr, std::array<const char*, 4> fixed = {})
        : stem(stem), gateway(gateway), texts(texts), port(port), port_label(port_label), fixed(fixed) {}

    const char* stem;         // "E_Eth_": E_Eth_IP1 .. E_Eth_GAT4, E_Eth_Port
    // Null ends the group after the mask: no gateway octets and no port field are made, even if
    // port is set.
    const char* gateway;      // the gateway check box, if any
    // 0 stands for no table text; the caption then comes from fixed, if it has one.
    std::array<int, 4> texts; // IP, mask, gateway, port captions
    // Null when the box has no port or lists it among its own rows, as GB_IEC61850_Server does.
    const char* port;         // the port field, if any
    const char* port_label;
    std::array<const char*, 4> fixed;  // captions that stay English (model 9)
};

// The height is given, not computed from the rows, so a row added at the bottom needs a greater
// height here as well.
struct Box_Def {
    Box_Def(const char* name, int text, const char* fixed, int height, std::optional<Address_Group> address,
            std::vector<Row> rows, std::optional<std::pair<const char*, int>> more_octets = std::nullopt,
            bool dot_chain = true)
        : name(name), text(text), fixed(fixed), height(height), address(std::move(address)), rows(std::move(rows)),
          more_octets(more_octets), dot_chain(dot_chain) {}

    const char* name;
    int text;
    const char* fixed;
    int height;
    std::optional<Address_Group> address;
    std::vector<Row> rows;
    // Four more octet boxes (name stem, top) that follow the gateway's in the dot chain.
    std::optional<std::pair<const char*, int>> more_octets;
    bool dot_chain;  // false: "." moves nowhere in this box
};

constexpr std::array<int, 4> kAddressTexts = {51, 52, 53, 54};

// Tops are counted from the box's own top. Rows must be listed from top to bottom, because
// Builder::box creates them in this order and the Tab key follows it. An address group fills the
// box down to 209 with a port, 175 without one and 119 without a gateway, so further rows start
// below that. Two controls can share a line: in GB_CANopen the check box cut to 220 ends at 236,
// and the delay field starts at 239.
std::vector<Box_Def> box_defs() {
    return {
        {"GB_PROFIBUS_MASTER", 37, nullptr, 158, std::nullopt,
         {edit("E_Pro_ID", 38, 24), combo("CB_Pro_Baud", 39, 58), check("CB_Pro_Sync", 1142, 92),
          check("CB_Pro_Freeze", 1143, 126)}},
        {"GB_Modbus_Slave", 40, nullptr, 158, std::nullopt,
         {combo("CB_Mod_Baud", 41, 24), combo("CB_Mod_Par", 42, 58), edit("E_Answer_Delay", 46, 92),
          check("CB_Modbus_Slave_Read_IR", 1087, 126)}},
        {"GB_Modbus_TCP_Slave", 397, nullptr, 291,
         Address_Group{"E_ModTCPSlave_", "CB_ModTCPSlave_En_GAT", kAddressTexts, "E_ModTCPSlave_Port"},
         {check("CB_Modbus_TCP_Slave_Read_IR", 1086, 225), check("CB_Modbus_TCP_SLave_SwapBytes", 1144, 259)}},
        {"GB_Ethernet", 48, nullptr, 333, Address_Group{"E_Eth_", "CB_Eth_En_GAT", kAddressTexts, "E_Eth_Port"},
         {edit("E_Eth_Comp_Port", 58, 297).wide()},
         std::pair{"E_Eth_Comp_IP", 263}},
        {"GB_EtherNetIP", 49, nullptr, 292,
         Address_Group{"E_EthNetIP_", "CB_EthNetIP_En_GAT", kAddressTexts, "E_EthNetIP_Port"},
         {edit("E_EthNetIP_NByteIN", 59, 222), edit("E_EthNetIP_NByteOUT", 60, 256)}},
        {"GB_DeviceNet_Slave", 61, nullptr, 159, std::nullopt,
         {edit("E_DN_ID", 62, 24), combo("CB_DN_Baud", 63, 58), edit("E_DN_ByteIN", 59, 92),
          edit("E_DN_ByteOUT", 60, 126)}},
        {"GB_PROFINET", 50, nullptr, 348,
         Address_Group{"E_PROFINET_", "CB_PROFINET_En_GAT", kAddressTexts, "E_PROFINET_Port"},
         {edit("E_PROFINET_Name_Station", 55, 245).label_above(225),
          check("CB_PROFINET_En_Diagnostic", 1088, 282), check("CB_PROFINET_En_Extended_Diagnostic", 1089, 316, 36)}},
        {"GB_BACnet_Type", 0, " BACnet Type ", 57, std::nullopt, {combo("CB_BACnet_Type", "Type", 24)}},
        {"GB_BACnet", 398, nullptr, 416,
         Address_Group{"E_BACnet_", "CB_BACnet_En_GAT", kAddressTexts, "E_BACnet_Port", "Label110"},
         {edit("E_BACnet_Name_Station", 400, 245).label_above(225).label("Label111"),
          edit("E_BACnet_Dev_Ident", 401, 279).label("Label112"), check("CB_BACnet_IP_Desc_Limit", 1090, 316),
          check("CB_BACnet_IP_EN_BBMD", 1091, 350), check("CB_BACnet_IP_EN_FDR", 1092, 384)}},
        {"GB_BACnet_Slave_Serial", 972, nullptr, 350, std::nullopt,
         {combo("CB_BACnet_Slave_Ser_Baud", 973, 24), combo("CB_BACnet_Slave_Ser_Parity", 974, 58),
          edit("E_BACnet_Slave_Ser_Name_Station", 976, 111).label_above(92),
          edit("E_BACnet_Slave_Ser_ID", 975, 145), edit("E_BACnet_Slave_Ser_MaxMaster", 1093, 179),
          edit("E_BACnet_Slave_Ser_MaxInfoFrames", 1094, 213), edit("E_BACnet_Ser_Dev_Ide", 1095, 247),
          edit("E_BACnet_Ser_Network", 1096, 281), check("CB_BACnet_MSTP_Desc_Limit", 1097, 318)}},
        {"GB_BACnet_M", 0, " BACnet ", 312,
         Address_Group{"E_", "CB_EN_GAT", {0, 0, 0, 0}, "E_PORT", "L_BACnet_Port",
                       {"IP ADDRESS", "SUBNET Mask", "GATEWAY", "Port"}},
         {edit("Edit1", "BACnet Device Name", 242).label_above(223).label("L_BACnet_Dev_Name"),
          edit("E_BACnet_Dev_Ide", "Device Instance", 276).label("L_BACnet_DevInst")},
         std::nullopt, false},
        {"GB_BACnet_Serial", 0, " BACnet ", 245, std::nullopt,
         {combo("CB_BACnet_Ser_Baud", "Baudrate", 24), combo("CB_BACnet_Ser_Parity", "Parity", 58),
          edit("E_BACnet_Ser_Name_Station", "BACnet Device Name", 111).label_above(92),
          edit("E_BACnet_Ser_ID", "MAC Address", 145), edit("E_BACnet_Ser_MaxMaster", "Max Master", 177),
          edit("E_BACnet_Ser_MaxInfoFrames", "Max Info Frames", 209)}},
        {"GB_CANopen", 399, nullptr, 193, std::nullopt,
         {edit("E_ID_CANopen", 62, 24), combo("CB_Baud_CANopen", 63, 58), check("CB_Set_Ope_CANopen", 402, 92),
          check("CB_Net_Ope_CANopen", 403, 126).at(Label_Left, 220), edit("E_NO_Delay_CANopen", 0, 124).at(239, 35),
          edit("E_SDO_TO_CANopen", 404, 157).at(197, 77)}},
        {"GB_CAN", 1084, nullptr, 57, std::nullopt, {combo("CB_Baud_CAN", 1085, 24)}},
        {"GB_IEC61850_Server", 1106, nullptr, 348,
         Address_Group{"E_IEC61850_Server_", "CB_IEC61850_Server_En_GAT", {1117, 1118, 1119, 0}},
         {check("CB_IEC61850_Server_En_DNS", 1133, 190), edit("E_IEC61850_Server_Port", 1107, 244).wide(),
          password("E_IEC61850_Server_Password", 1108, 278), edit("E_IEC61850_Name_Of_Server", 1806, 312).at(113, 161)},
         std::pair{"E_IEC61850_Server_DNS", 210}},
        {"GB_TLS_Server", 1109, nullptr, 226, std::nullopt,
         {check("CB_TLS_Server_Enable", 1110, 24), memo("E_TLS_Server_Key", 1111, 55),
          password("E_TLS_Server_Key_Pass", 1112, 89), memo("E_TLS_Server_Server_Cert", 1113, 123),
          memo("E_TLS_Server_Root_Cert", 1114, 157), check("CB_TLS_Server_En_Known_Cert", 1115, 194)}},
        {"GB_NTP", 1134, nullptr, 91, std::nullopt,
         {edit("E_NTP_Server", 1135, 21).wide(), edit("E_NTP_PollTime", 1136, 55)}},
        {"GB_Ethernet_Prog", 47, nullptr, 134, Address_Group{"E_Prog_", nullptr, {51, 52, 0, 0}}, {}},
    };
}

// Holds the box under construction in box_; label, row, octets and address all parent their
// widgets to it, so box() sets it before calling them.
class Builder {
public:
    Builder(QWidget* dialog, Pargen_Boxes& out) : dialog_(dialog), out_(out) {}

    // The top is left at 0 because the boxes are stacked by the caller. The address group is built
    // first, since it stands above the rows.
    void box(const Box_Def& def) {
        auto* box = new QGroupBox(dialog_);
        box->setObjectName(def.name);
        box->setGeometry(Pargen_Box_Left, 0, Pargen_Box_Width, def.height);
        caption(box, def.text, def.fixed);
        box_ = box;
        // Collects the octet boxes in creation order: IP, mask, gateway, then the additional four.
        std::vector<QWidget*> chain;
        if (def.address) address(*def.address, chain);
        // Created in top-to-bottom order, which is also the order of the Tab key.
        bool more_pending = def.more_octets.has_value();
        for (const Row& r : def.rows) {
            // Puts the additional octets before the first row below them. In GB_IEC61850_Server
            // they stand at 210, so they come after the check box at 190 and before the port field
            // at 244.
            if (more_pending && r.y > def.more_octets->second) {
                octets(def.more_octets->first, def.more_octets->second, chain);
                more_pending = false;
            }
            row(r);
        }
        // Covers a box where no row lies below the additional octets.
        if (more_pending) octets(def.more_octets->first, def.more_octets->second, chain);
        // Each octet gets an entry, with null for the last one and for the whole box when
        // dot_chain is false. Otherwise the chain crosses the groups: in GB_Ethernet the dot leads
        // from E_Eth_IP4 to E_Eth_SM1 and from E_Eth_GAT4 to E_Eth_Comp_IP1.
        for (size_t i = 0; i < chain.size(); ++i)
            out_.next_octet_box[chain[i]] = def.dot_chain && i + 1 < chain.size() ? chain[i + 1] : nullptr;
        // Only the box itself is hidden; its controls are not hidden one by one, so showing the
        // box brings them up with it.
        box->hide();
        out_.boxes[def.name] = box;
    }

private:
    // A fixed caption is set at once and stays. A numbered one is set empty here and queued in
    // texts for the caller to fill.
    void caption(QWidget* w, int text, const char* fixed) {
        const QString plain = fixed ? QString::fromUtf8(fixed) : QString();
        if (auto* l = qobject_cast<QLabel*>(w)) l->setText(plain);
        else if (auto* c = qobject_cast<QCheckBox*>(w)) c->setText(plain);
        else if (auto* g = qobject_cast<QGroupBox*>(w)) g->setTitle(plain);
        if (text > 0) out_.texts.emplace_back(w, text);
    }

    // Does not enter the label in out_.labels; callers do that for field labels, while the dots
    // stay out of it.
    QLabel* label(const QString& name, int text, const char* fixed, int x, int y, int width) {
        auto* l = new QLabel(box_);
        l->setObjectName(name);
        l->setTextFormat(Qt::PlainText);
        l->setGeometry(x, y, width, 16);
        caption(l, text, fixed);
        return l;
    }

    void row(const Row& r) {
        QWidget* w = nullptr;
        switch (r.kind) {
            case Kind::Edit:
            case Kind::Password: {
                auto* e = new QLineEdit(box_);
                if (r.kind == Kind::Password) e->setEchoMode(QLineEdit::Password);
                // A limit of 0 means none; passing it on would keep the field from taking any
                // character.
                if (const int limit = Settings_Text_Limit(r.name)) e->setMaxLength(limit);
                w = e;
                break;
            }
            case Kind::Memo: {
                auto* m = new QPlainTextEdit(box_);
                // Without this the Tab key would type a tab into the memo instead of moving to the
                // next field.
                m->setTabChangesFocus(true);
                w = m;
                break;
            }
            case Kind::Combo: w = new QComboBox(box_); break;
            case Kind::Check: w = new QCheckBox(box_); break;
        }
        w->setObjectName(r.name);
        // A check box carries its own caption, so it gets no label and no entry in out_.labels.
        if (r.kind == Kind::Check) {
            w->setGeometry(r.x, r.y, r.width, Check_Height);
            caption(w, r.text, r.fixed);
            return;
        }
        w->setGeometry(r.x, r.y, r.width, r.kind == Kind::Memo ? Memo_Height : Field_Height);
        if (r.text == 0 && !r.fixed) return;  // a field that shares its row with a check box
        // The default name keeps the field's prefix: E_Pro_ID gets L_E_Pro_ID.
        const QString name = r.label_name ? QString(r.label_name) : QStringLiteral("L_") + r.name;
        // A label above may use 296 - 32 = 264 pixels. One beside the field stops 4 pixels before
        // it: 149 - 16 - 4 = 129 for a normal field, 62 for a wide one.
        const int label_width = (r.label_y ? Pargen_Box_Width - 2 * Label_Left : r.x - Label_Left - 4);
        // Filed under the field's name, whatever the label itself is called, since Show_Field
        // looks it up that way.
        out_.labels[r.name] = label(name, r.text, r.fixed, Label_Left, r.label_y.value_or(r.y + 3), label_width);
    }

    // Appends to chain from left to right, so the order of the calls decides where the dot key
    // leads.
    void octets(const QString& stem, int y, std::vector<QWidget*>& chain) {
        for (int k = 0; k < 4; ++k) {
            auto* e = new QLineEdit(box_);
            e->setObjectName(stem + QString::number(k + 1));
            e->setGeometry(Octet_Lefts[k], y, Octet_Width, Field_Height);
            out_.octet_boxes.insert(e);
            chain.push_back(e);
        }
        for (int k = 0; k < 3; ++k) label(stem + "_Dot" + QString::number(k + 1), 0, ".", Dot_Lefts[k], y + 3, 5);
    }

    // The tops are the same in every box: labels at 24 and 79, octets at 43, 98 and 154, the
    // gateway check box at 134 and the port at 188.
    void address(const Address_Group& a, std::vector<QWidget*>& chain) {
        const QString stem = a.stem;
        // The label is filed under the first octet only, so showing or hiding E_Eth_IP1 with
        // Show_Field takes the label along, while the other three octets have none.
        out_.labels[stem + "IP1"] = label(stem + "IP_Label", a.texts[0], a.fixed[0], Label_Left, 24, 258);
        octets(stem + "IP", 43, chain);
        out_.labels[stem + "SM1"] = label(stem + "SM_Label", a.texts[1], a.fixed[1], Label_Left, 79, 258);
        octets(stem + "SM", 98, chain);
        if (!a.gateway) return;
        auto* gate = new QCheckBox(box_);
        gate->setObjectName(a.gateway);
        gate->setGeometry(Label_Left, 134, Check_Width, Check_Height);
        caption(gate, a.texts[2], a.fixed[2]);
        // No label is made for these octets; the gateway check box above is their heading.
        octets(stem + "GAT", 154, chain);
        if (!a.port) return;
        auto* port = new QLineEdit(box_);
        port->setObjectName(a.port);
        port->setGeometry(Wide_Field_Left, 188, Wide_Field_Width, Field_Height);
        const QString port_label = a.port_label ? QString(a.port_label) : QStringLiteral("L_") + a.port;
        // Starting at 17 and 60 wide, the label ends at 77, clear of the field at 82.
        out_.labels[a.port] = label(port_label, a.texts[3], a.fixed[3], 17, 191, 60);
    }

    QWidget* dialog_;
    Pargen_Boxes& out_;
    QGroupBox* box_ = nullptr;
};

}  // namespace

Pargen_Boxes Build_Pargen_Boxes(QWidget* dialog) {
    Pargen_Boxes out;
    Builder builder(dialog, out);
    for (const Box_Def& def : box_defs()) builder.box(def);
    // The companion rows of the Ethernet box: a heading, then its address.
    QGroupBox* eth = out.boxes.at("GB_Ethernet");
    // They fill the gap between the port field, which ends at 209, and the companion octets at
    // 263. Neither is entered in out.labels, so Show_Field does not reach them; they have to be
    // found by object name.
    for (auto [name, text, y] : {std::tuple{"L_Eth_Companion", 56, 225}, std::tuple{"L_Eth_Comp_IP", 57, 244}}) {
        auto* l = new QLabel(eth);
        l->setObjectName(name);
        l->setTextFormat(Qt::PlainText);
        l->setGeometry(16, y, 258, 16);
        out.texts.emplace_back(l, text);
    }
    return out;
}

// A field without an entry in labels, such as a check box or a second octet, is switched alone.
void Show_Field(Pargen_Boxes& boxes, QWidget* field, bool shown) {
    field->setVisible(shown);
    if (auto it = boxes.labels.find(field->objectName()); it != boxes.labels.end()) it->second->setVisible(shown);
}
