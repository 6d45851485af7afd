/*
 * Builds the About box once at fixed positions and refreshes the model's texts each time it is
 * shown. The constructor creates and connects the labels, then calls Fill_Model_Labels; FormShow
 * calls it again, so the texts follow the current model number. The logo and the web address both
 * lead to Label4Click, the address through its link signal and the logo through the event filter.
 */
#include "app/ui/TFAbout.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

#include "app/about_info.h"
#include "app/model_catalogue.h"
#include "app/model_type.h"
#include "app/ui/link_text.h"
#include "app/ui/window_style.h"
#include "app/web_links.h"
#include "platform/desktop.h"
#include "platform/ui/guarded_call.h"

TFAbout* FAbout = nullptr;

namespace {

// The maker's mark: a white "V" on a rounded blue square.
QPixmap maker_logo() {
    QPixmap logo(81, 81);
    logo.fill(Qt::transparent);
    QPainter painter(&logo);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(31, 78, 140));
    // The square runs from 2 to 79 in an 81-pixel picture, which leaves two clear pixels at each
    // edge for the smoothed outline.
    painter.drawRoundedRect(QRectF(2, 2, 77, 77), 12, 12);
    QFont font = Tool_Font(36, true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(logo.rect(), Qt::AlignCenter, "V");
    return logo;
}

}  // namespace

TFAbout::TFAbout(QWidget* parent) : TFDialog(parent) {
    setObjectName("FAbout");
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle("About...");
    Apply_Window_Style(this);
    setFixedSize(438, 152);

    Image2 = Plain_Label(this, "Image2", 32, 24);
    Image2->setGeometry(32, 24, 81, 81);
    Image2->setScaledContents(true);
    Image2->setPixmap(maker_logo());
    Image2->setCursor(Qt::PointingHandCursor);
    // A QLabel has no click signal, so the logo's mouse events are routed through eventFilter.
    Image2->installEventFilter(this);

    QLabel* title = Plain_Label(this, "Label1", 128, 24, "Software Tessiro ");
    QFont title_font = Tool_Font(8, true);
    title_font.setPixelSize(13);
    title->setFont(title_font);
    Label2 = Plain_Label(this, "Label2", 128, 39);
    Plain_Label(this, "Label6", 128, 62, "Software Code : ");
    Label9 = Plain_Label(this, "Label9", 240, 62);
    Plain_Label(this, "Label3", 128, 77, "Version :");
    Label10 = Plain_Label(this, "Label10", 240, 77);
    Plain_Label(this, "Label8", 128, 93, "Document Code :");
    Label12 = Plain_Label(this, "Label12", 240, 93);

    Label4 = new QLabel(this);
    Label4->setObjectName("Label4");
    Label4->setTextFormat(Qt::RichText);
    Label4->move(332, 139);
    Label4->setCursor(Qt::PointingHandCursor);
    // The link target is always the product page, whatever the label's link says.
    connect(Label4, &QLabel::linkActivated, this, [this] { Guarded_Call([this] { Label4Click(); }); });

    LbButton1 = new QPushButton("OK", this);
    LbButton1->setObjectName("LbButton1");
    LbButton1->setGeometry(32, 115, 81, 22);
    LbButton1->setDefault(true);
    connect(LbButton1, &QPushButton::clicked, this, [this] { Set_Modal_Result(Result_OK); });

    // Fill_Model_Labels writes to Label4 as well as the value labels, so it can run only after all
    // of them exist.
    Fill_Model_Labels();
}

void TFAbout::Fill_Model_Labels() {
    const About_Info about = About_Info_Of(Model_Type());
    Label2->setText(QString::fromStdString(about.description));
    Label9->setText(QString::fromStdString(about.sw_code));
    Label10->setText(QString::fromStdString(about.version));
    Label12->setText(QString::fromStdString(about.doc_code));
    // No layout manages these labels: without this call each would keep its old size and a longer
    // text would be cut off.
    for (QLabel* label : {Label2, Label9, Label10, Label12}) label->adjustSize();
    Label4->setText(Link_Html(Product_Page_URL(Current_Model()), Maker_Web_Address));
    Label4->adjustSize();
}

void TFAbout::FormShow() { Fill_Model_Labels(); }

void TFAbout::Label4Click() { platform::desktop().open_url(Product_Page_URL(Current_Model())); }

bool TFAbout::eventFilter(QObject* watched, QEvent* event) {
    // Only a left-button release on the logo opens the page; every other event goes on to the base
    // class.
    if (watched == Image2 && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        Guarded_Call([this] { Label4Click(); });
        // True ends the event here, so the label itself does not receive the release.
        return true;
    }
    return TFDialog::eventFilter(watched, event);
}
