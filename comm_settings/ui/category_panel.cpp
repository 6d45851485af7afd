/*
 * Draws and stacks panels that fold to their header. A click on a header toggles its panel, the
 * panel sets its own height and emits Height_Changed, and the group answers by restacking the
 * panels and resizing the scrolled container. The panel decides its height, while the group
 * decides its position and width. A panel takes part in the stacking only once Set_Order has
 * listed it.
 */
#include "comm_settings/ui/category_panel.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>

namespace {

const QColor Header_Colour(231, 216, 216);
const QColor Header_Text_Colour(96, 96, 96);

// The two images of the header mark: 0 while expanded, 1 while collapsed.
QPixmap header_mark(int image) {
    QPixmap pixmap(12, 12);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Header_Text_Colour, 2));
    QPainterPath chevron;
    if (image == 0) {  // pointing up: click to collapse
        chevron.moveTo(2, 8);
        chevron.lineTo(6, 4);
        chevron.lineTo(10, 8);
    } else {  // pointing down: click to expand
        chevron.moveTo(2, 4);
        chevron.lineTo(6, 8);
        chevron.lineTo(10, 4);
    }
    p.drawPath(chevron);
    return pixmap;
}

}  // namespace

// The header: the title in bold grey on a gradient, the mark at the right;
// a click collapses or expands the panel.
class Category_Panel_Header : public QWidget {
public:
    // The panel is the header's parent and deletes it, so the pointer kept here owns nothing.
    explicit Category_Panel_Header(Category_Panel* panel) : QWidget(panel), panel_(panel) {
        setObjectName("Header");
        setCursor(Qt::PointingHandCursor);
        QFont f("Verdana");
        f.setPixelSize(15);
        f.setBold(true);
        setFont(f);
    }
    QString title;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        QLinearGradient g(0, 0, 0, height());
        g.setColorAt(0, Qt::white);
        g.setColorAt(1, Header_Colour);
        p.fillRect(rect(), g);
        p.setPen(Header_Text_Colour);
        // The 28 kept free on the right hold the mark, 12 wide and 10 from the edge, and a gap of
        // 6 before it.
        p.drawText(rect().adjusted(8, 0, -28, 0), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, title);
        // The state is asked of the panel at each painting and not kept here, so Set_Collapsed has
        // to call update on the header.
        const QPixmap mark = header_mark(panel_->Is_Collapsed() ? 1 : 0);
        p.drawPixmap(width() - mark.width() - 10, (height() - mark.height()) / 2, mark);
    }
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton) panel_->Set_Collapsed(!panel_->Is_Collapsed());
    }

private:
    Category_Panel* panel_;
};

Category_Panel::Category_Panel(QWidget* parent)
    : QWidget(parent), header_(new Category_Panel_Header(this)), body_(new QWidget(this)) {
    body_->setObjectName("Body");
    // Gives the panel its starting height. Nobody is connected to Height_Changed yet; Add_Panel
    // does that after construction.
    apply_height();
}

void Category_Panel::Set_Title(const QString& title) {
    header_->title = title;
    header_->update();
}

QString Category_Panel::Title() const { return header_->title; }

void Category_Panel::Set_Expanded_Height(int height) {
    // Never less than the header. On a collapsed panel the value is only stored, and takes effect
    // when the panel is expanded.
    expanded_height_ = std::max(height, Header_Height);
    apply_height();
}

void Category_Panel::Set_Collapsed(bool collapsed) {
    // Set first, because apply_height and the header's painting both read it.
    collapsed_ = collapsed;
    body_->setVisible(!collapsed);
    header_->update();
    apply_height();
}

void Category_Panel::apply_height() {
    const int h = collapsed_ ? Header_Height : expanded_height_;
    // Signals only a real change, and after the resize, so that Restack reads the new height.
    // Restack sets the geometry directly and does not come back here, so the two don't loop.
    if (height() != h) {
        resize(width(), h);
        emit Height_Changed();
    }
}

void Category_Panel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    header_->setGeometry(0, 0, width(), Header_Height);
    // Uses the expanded height even while collapsed, so the body keeps its full size and is
    // hidden, not squeezed.
    body_->setGeometry(0, Header_Height, width(), std::max(0, expanded_height_ - Header_Height));
}

Category_Panel_Group::Category_Panel_Group(QWidget* parent) : QScrollArea(parent), container_(new QWidget) {
    setObjectName("CPG");
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Always shown, so the width left for the panels doesn't jump when one folds and the content
    // gets shorter.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    verticalScrollBar()->setTracking(true);
    // Restack sizes the container itself; the scroll area, which takes ownership of it in
    // setWidget, must not stretch it.
    setWidgetResizable(false);
    setWidget(container_);
}

Category_Panel* Category_Panel_Group::Add_Panel(const QString& object_name) {
    auto* panel = new Category_Panel(container_);
    panel->setObjectName(object_name);
    panels_.push_back(panel);
    connect(panel, &Category_Panel::Height_Changed, this, &Category_Panel_Group::Restack);
    return panel;
}

void Category_Panel_Group::Set_Order(std::vector<Category_Panel*> order) {
    order_ = std::move(order);
    Restack();
}

// Places the listed panels from the top down. With heights 100, 80 (hidden) and 50, the tops are 0
// and 100 and the container becomes 150 high.
void Category_Panel_Group::Restack() {
    const int width = this->width() - verticalScrollBar()->sizeHint().width();
    int top = 0;
    for (Category_Panel* panel : order_) {
        // Hiding or showing a panel emits no Height_Changed, so the gap closes only at the next
        // Restack, for example through Set_Order.
        if (panel->isHidden()) continue;
        panel->setGeometry(0, top, width, panel->height());
        top += panel->height();
    }
    container_->resize(width, top);
}

void Category_Panel_Group::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    Restack();
}
