/*
 * Gives windows their common colours and font, and builds the white title band and the frame of a
 * simple dialog. Build_Titled_Dialog takes the band from Add_Title_Band and stacks the caller's
 * body and the two buttons below it. The band is found again as the parent of the description
 * label, so that label must stay a direct child of it. Button captions, click handlers and the
 * description text are left to the caller.
 */
#include "app/ui/window_style.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>
#include <algorithm>

namespace {
// Where the title band's two lines stand, and the software code's type size.
constexpr QPoint Title_Code_Place(16, 8);
constexpr QPoint Title_Description_Place(16, 42);
constexpr int Title_Code_Pixels = 32;
}  // namespace

QFont Tool_Font(int point_size, bool bold) {
    QFont font("Verdana", point_size);
    font.setStyleHint(QFont::SansSerif);
    font.setBold(bold);
    return font;
}

QLabel* Plain_Label(QWidget* parent, const char* name, int left, int top, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->move(left, top);
    return label;
}

void Apply_Window_Style(QWidget* window) {
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, Window_Background);
    palette.setColor(QPalette::WindowText, Window_Text);
    window->setPalette(palette);
    // A child widget paints no background of its own without this, and the Window colour above
    // would not show.
    window->setAutoFillBackground(true);
    window->setFont(Tool_Font());
}

namespace {

// Its two lines keep their places and reach across the band, whatever its width.
class Title_Band final : public QFrame {
public:
    // Keeps plain pointers only. Add_Title_Band makes both labels children of the band afterwards,
    // so Qt deletes them with it; neither may be deleted earlier, as a later resize would still
    // use it.
    Title_Band(QWidget* parent, QLabel* code, QLabel* description)
        : QFrame(parent), code_(code), description_(description) {}

protected:
    // Takes the left margin off both sides: a band 400 wide gives lines of 400 - 2 * 16 = 368
    // pixels. Below 32 pixels the width stays at 0 instead of going negative.
    void resizeEvent(QResizeEvent* event) override {
        QFrame::resizeEvent(event);
        for (QLabel* line : {code_, description_})
            line->resize(std::max(0, width() - 2 * Title_Code_Place.x()), line->fontMetrics().height());
    }

private:
    QLabel* code_;
    QLabel* description_;
};

}  // namespace

QLabel* Add_Title_Band(QWidget* dialog, QLabel* sw_code_label, const char* description_name, int height) {
    auto* description = new QLabel;
    auto* band = new Title_Band(dialog, sw_code_label, description);
    band->setObjectName("P_Title");
    band->setAutoFillBackground(true);
    // The labels get no colour here; they inherit the grey from the band's palette as its
    // children.
    QPalette palette = band->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Title_Grey);
    band->setPalette(palette);
    band->setFrameShape(QFrame::NoFrame);
    band->setFixedHeight(height);

    QFont code_font = Tool_Font();
    // The pixel size replaces the point size that Tool_Font set, so the height does not follow the
    // screen's DPI.
    code_font.setPixelSize(Title_Code_Pixels);
    sw_code_label->setParent(band);
    sw_code_label->setFont(code_font);
    sw_code_label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Comes after setFont because the size hint and the metrics depend on the font. The width is
    // provisional: the band's next resize replaces it.
    sw_code_label->setGeometry(
        QRect(Title_Code_Place, QSize(sw_code_label->sizeHint().width(), sw_code_label->fontMetrics().height())));
    // Created without a parent because the band's constructor needed the pointer first; from here
    // the band owns it.
    description->setParent(band);
    description->setObjectName(description_name);
    description->setTextFormat(Qt::PlainText);
    description->setFont(Tool_Font(8, true));
    description->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Width 0 is only a start; resizeEvent stretches the line once the band gets its size.
    description->setGeometry(QRect(Title_Description_Place, QSize(0, description->fontMetrics().height())));
    return description;
}

Titled_Dialog Build_Titled_Dialog(QWidget* dialog, QLabel* sw_code_label) {
    Titled_Dialog parts;
    parts.description = Add_Title_Band(dialog, sw_code_label, "L_SW_Desc");
    parts.ok = new QPushButton(dialog);
    parts.ok->setObjectName("Btn_OK");
    parts.ok->setDefault(true);
    parts.cancel = new QPushButton(dialog);
    parts.cancel->setObjectName("Btn_Cancel");

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(parts.ok);
    buttons->addWidget(parts.cancel);
    parts.body = new QVBoxLayout;
    auto* lower = new QVBoxLayout;
    // The side margin of 16 lines the body up with the title text, which also starts at x = 16.
    lower->setContentsMargins(16, 8, 16, 10);
    lower->addLayout(parts.body, 1);
    lower->addLayout(buttons);
    auto* layout = new QVBoxLayout(dialog);
    // No margin or spacing here, so that the white band reaches the dialog's edges.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(parts.description->parentWidget());
    layout->addLayout(lower, 1);
    return parts;
}
