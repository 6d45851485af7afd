/*
 * Lets the user type the two watchdog factors and shows the time they give. A change in either
 * field runs E_Fact1Change, which puts the text from Watchdog_Display into Label12. OK asks
 * Watchdog_Time about the same two texts and closes the dialog only if it yields a time. The
 * factors stay in the edit fields, where the caller sets them before the show and reads them
 * afterwards.
 */
#include "profibus/ui/TFMasterOptions.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/ui/lang_text.h"
#include "app/ui/window_style.h"
#include "profibus/master_watchdog.h"

TFMasterOptions* FMasterOptions = nullptr;

namespace {

QLabel* Named_Label(QWidget* parent, const char* name, const QString& text = QString()) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    // Plain text keeps Qt from reading markup into a caption.
    label->setTextFormat(Qt::PlainText);
    return label;
}

}  // namespace

TFMasterOptions::TFMasterOptions(QWidget* parent) : TFDialog(parent) {
    setObjectName("FMasterOptions");
    Apply_Window_Style(this);
    setFixedSize(336, 189);
    // Takes the question-mark button out of the title bar.
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    const Titled_Dialog parts = Build_Titled_Dialog(this, Add_SW_Code_Label());
    L_SW_Desc = parts.description;
    Btn_OK = parts.ok;
    Btn_Cancel = parts.cancel;

    Label1 = Named_Label(this, "Label1");
    parts.body->addWidget(Label1);
    auto* rows = new QGridLayout;
    rows->setHorizontalSpacing(6);
    Label2 = Named_Label(this, "Label2");
    Label5 = Named_Label(this, "Label5");
    Label10 = Named_Label(this, "Label10");
    // The order matters for the layout below: entries 0 and 2 go on the formula row, entries 1 and
    // 3 on the row with the edit fields.
    const char* times_names[4] = {"Label3", "Label4", "Label6", "Label8"};
    for (int i = 0; i < 4; ++i) times_labels_[i] = Named_Label(this, times_names[i]);
    E_Fact1 = new QLineEdit(this);
    E_Fact1->setObjectName("E_Fact1");
    E_Fact2 = new QLineEdit(this);
    E_Fact2->setObjectName("E_Fact2");
    Label12 = Named_Label(this, "Label12");

    rows->addWidget(Label2, 0, 0);
    rows->addWidget(times_labels_[0], 0, 1);
    rows->addWidget(Label5, 0, 2);
    rows->addWidget(times_labels_[2], 0, 3);
    rows->addWidget(Named_Label(this, "Label7", "10"), 0, 4);
    // Spans columns 5 and 6, so this caption stands above both the equals sign and the result.
    rows->addWidget(Label10, 0, 5, 1, 2);
    rows->addWidget(E_Fact1, 1, 0);
    rows->addWidget(times_labels_[1], 1, 1);
    rows->addWidget(E_Fact2, 1, 2);
    rows->addWidget(times_labels_[3], 1, 3);
    rows->addWidget(Named_Label(this, "Label9", "10"), 1, 4);
    rows->addWidget(Named_Label(this, "Label11", "="), 1, 5);
    rows->addWidget(Label12, 1, 6);
    parts.body->addLayout(rows);
    parts.body->addStretch();

    connect(E_Fact1, &QLineEdit::textChanged, this, [this] { E_Fact1Change(); });
    // Both fields share one handler, since the time depends on the two factors together.
    connect(E_Fact2, &QLineEdit::textChanged, this, [this] { E_Fact1Change(); });
    connect(Btn_OK, &QPushButton::clicked, this, [this] { bitbtn1Click(); });
    connect(Btn_Cancel, &QPushButton::clicked, this, [this] { Set_Modal_Result(Result_Cancel); });
    Set_Lang();
}

void TFMasterOptions::Set_Lang() {
    setWindowTitle(Lang(192));
    L_SW_Desc->setText(Lang(193));
    Label1->setText(Lang(194));
    Label2->setText(Lang(195));
    Label5->setText(Lang(196));
    Label10->setText(Lang(197));
    for (auto* label : times_labels_) label->setText(Lang(198));
    Btn_OK->setText(Lang(199));
    Btn_Cancel->setText(Lang(200));
    // The result text is worked out again with the captions. This needs both edit fields and
    // Label12 to exist, so the constructor calls Set_Lang last.
    E_Fact1Change();
}

void TFMasterOptions::E_Fact1Change() {
    Label12->setText(QString::fromStdString(Watchdog_Display(E_Fact1->text().toStdString(), E_Fact2->text().toStdString())));
}

void TFMasterOptions::bitbtn1Click() {
    // Invalid factors are shown by the time label alone; OK waits for valid ones.
    if (Watchdog_Time(E_Fact1->text().toStdString(), E_Fact2->text().toStdString())) Set_Modal_Result(Result_OK);
}
