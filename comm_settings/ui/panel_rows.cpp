/*
 * Builds settings rows from a list of definitions, then moves, shows and labels each row as one
 * unit. Add creates the widgets with empty captions and files each row in a map under its
 * control's name; Set_Texts fills captions and hints, so it has to run after Add. Place and Show
 * treat caption, control, address parts and dots together. Fit_Panel comes last, since it reads
 * the final geometry.
 */
#include "comm_settings/ui/panel_rows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>

#include "app/ui/lang_text.h"
#include "comm_settings/settings_text_checks.h"
#include "comm_settings/ui/category_panel.h"

namespace {

// Labels at x 14, controls at x 191 (238 wide), address parts 55 wide with a
// dot between neighbours, check boxes 415 wide (175 where they head an address).
constexpr int Label_Width = 175;
constexpr int Label_Height = 14;
constexpr int Control_Left = 191;
constexpr int Control_Width = 238;
constexpr int Control_Height = 21;
// Lines up the middles: a 14-high label at y is centred at y + 7, a 21-high control at y - 3 is
// centred at y + 7.5.
constexpr int Control_Raise = 3;
constexpr int Check_Width = 415;
constexpr int Check_Heading_Width = 175;
constexpr int Check_Height = 17;
// Steps of 61 leave 6 pixels for the dot, and the last part ends at 374 + 55 = 429, the right edge
// of the other controls (191 + 238).
constexpr int Address_Box_Left[4] = {191, 252, 313, 374};
constexpr int Address_Box_Width = 55;
constexpr int Address_Dot_Left[3] = {247, 308, 369};
constexpr int Address_Dot_Width = 5;
constexpr int Panel_Bottom_Margin = 12;

// Swaps a leading E_ or CB_ for L_, so E_Port gives L_Port; any other name is kept whole behind
// L_.
QString label_name(const char* control) {
    QString name = control;
    if (name.startsWith("E_")) name.remove(0, 2);
    else if (name.startsWith("CB_")) name.remove(0, 3);
    return "L_" + name;
}

QWidget* make_control(const Row_Def& def, QWidget* body) {
    switch (def.kind) {
        case Row_Kind::Edit:
        case Row_Kind::Password: {
            auto* edit = new QLineEdit(body);
            if (def.kind == Row_Kind::Password) edit->setEchoMode(QLineEdit::Password);
            if (const int limit = Settings_Text_Limit(def.control)) edit->setMaxLength(limit);
            return edit;
        }
        case Row_Kind::Memo: {
            auto* memo = new QPlainTextEdit(body);
            memo->setTabChangesFocus(true);
            memo->setLineWrapMode(QPlainTextEdit::NoWrap);
            return memo;
        }
        case Row_Kind::Combo:
            return new QComboBox(body);
        default:
            return nullptr;
    }
}

}  // namespace

// Control names must be unique over all panels: emplace keeps an existing row, so a repeated name
// would leave the new widgets unfiled and unplaced. The body owns the widgets; the map only points
// at them.
void Panel_Rows::Add(Category_Panel* panel, const std::vector<Row_Def>& rows) {
    QWidget* body = panel->Body();
    for (size_t index = 0; index < rows.size(); ++index) {
        const Row_Def& def = rows[index];
        Panel_Row r;
        r.def = def;
        const bool check = def.kind == Row_Kind::Check || def.kind == Row_Kind::Check_Address;
        if (check) {
            r.caption = new QCheckBox(body);
            r.caption->setObjectName(def.control);
        } else {
            auto* label = new QLabel(body);
            label->setObjectName(label_name(def.control));
            label->setTextFormat(Qt::PlainText);
            r.caption = label;
        }
        if ((r.control = make_control(def, body))) r.control->setObjectName(def.control);
        const char* stem = def.kind == Row_Kind::Address ? def.control : def.boxes;
        if (def.kind == Row_Kind::Address || def.kind == Row_Kind::Check_Address) {
            for (int k = 1; k <= 4; ++k) {
                auto* box = new QLineEdit(body);
                box->setObjectName(QString(stem) + QString::number(k));
                r.boxes.push_back(box);
            }
            for (int k = 1; k <= 3; ++k) {
                auto* dot = new QLabel(".", body);
                dot->setObjectName(label_name(stem) + "_Dot" + QString::number(k));
                r.dots.push_back(dot);
            }
        }
        auto placed = rows_.emplace(def.control, std::move(r)).first;
        // The place follows the index in this list: the fourth row stands at 12 + 28 * 3 = 96. A
        // second call for the same panel starts at the top again.
        Place(placed->second, First_Row_Top + Row_Pitch * int(index));
    }
}

void Panel_Rows::Place(Panel_Row& r, int y) {
    switch (r.def.kind) {
        case Row_Kind::Check:
            r.caption->setGeometry(Row_Label_Left, y, Check_Width, Check_Height);
            break;
        case Row_Kind::Check_Address:
            r.caption->setGeometry(Row_Label_Left, y, Check_Heading_Width, Check_Height);
            break;
        default:
            r.caption->setGeometry(Row_Label_Left, y, Label_Width, Label_Height);
            break;
    }
    if (r.control) r.control->setGeometry(Control_Left, y - Control_Raise, Control_Width, Control_Height);
    for (size_t k = 0; k < r.boxes.size(); ++k)
        r.boxes[k]->setGeometry(Address_Box_Left[k], y - Control_Raise, Address_Box_Width, Control_Height);
    for (size_t k = 0; k < r.dots.size(); ++k)
        r.dots[k]->setGeometry(Address_Dot_Left[k], y, Address_Dot_Width, Label_Height);
}

void Panel_Rows::Show(Panel_Row& r, bool shown) {
    r.caption->setVisible(shown);
    if (r.control) r.control->setVisible(shown);
    for (QWidget* w : r.boxes) w->setVisible(shown);
    for (QWidget* w : r.dots) w->setVisible(shown);
}

int Panel_Rows::Label_Top(const char* control) { return (*this)[control].caption->y(); }

void Panel_Rows::Set_Texts() {
    for (auto& [name, r] : rows_) {
        const Row_Def& d = r.def;
        // A check box would turn & into a mnemonic, so its caption is escaped; a label without a
        // buddy shows & as it is.
        if (auto* check = qobject_cast<QCheckBox*>(r.caption)) {
            check->setText(Plain_Caption(Lang(d.caption)));
            check->setToolTip(Plain_Hint(Lang(d.hint)));
        } else {
            static_cast<QLabel*>(r.caption)->setText(Lang(d.caption));
        }
        if (r.control) r.control->setToolTip(Plain_Hint(Lang(d.hint)));
        // With hint 500, a Check_Address uses 500 for the check box and 501 to 504 for its parts;
        // an Address uses 500 to 503.
        const int first_box_hint = d.kind == Row_Kind::Check_Address ? d.hint + 1 : d.hint;
        for (size_t k = 0; k < r.boxes.size(); ++k) r.boxes[k]->setToolTip(Plain_Hint(Lang(first_box_hint + int(k))));
    }
}

const Panel_Row* Panel_Rows::Find(const QString& control) const {
    auto it = rows_.find(control);
    return it == rows_.end() ? nullptr : &it->second;
}

// Rows come in the order of their names, not of the screen; the parts within a row run left to
// right.
std::vector<QWidget*> Panel_Rows::Address_Boxes() const {
    std::vector<QWidget*> out;
    for (const auto& [name, r] : rows_) out.insert(out.end(), r.boxes.begin(), r.boxes.end());
    return out;
}

// The position of last is read relative to the body, so the header is added: a control at 93, 21
// high, gives 93 + 21 + 24 + 12 = 150.
void Fit_Panel(Category_Panel* panel, const QWidget* last) {
    panel->Set_Expanded_Height(last->y() + last->height() + Category_Panel::Header_Height + Panel_Bottom_Margin);
}

QString Plain_Caption(const QString& text) {
    QString out = text;
    return out.replace('&', "&&");
}

// Tool tips detect markup by themselves; text that looks like it is escaped and wrapped as rich
// text, so its tags are shown literally.
QString Plain_Hint(const QString& text) {
    return Qt::mightBeRichText(text) ? "<qt>" + text.toHtmlEscaped() + "</qt>" : text;
}
