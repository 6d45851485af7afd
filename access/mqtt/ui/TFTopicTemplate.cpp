/*
 * Edits one text in a plain text box, with a table of the matching keywords under it. The caller
 * sets the three fields and the text, then shows the window; each show picks the captions and
 * rebuilds the keyword table from those fields. OK closes the window only if the text passes a
 * character test, and Cancel closes it without one. The text stays in the box after closing, where
 * the caller reads it.
 */
#include "access/mqtt/ui/TFTopicTemplate.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

#include "access/mqtt/topic_keywords.h"
#include "app/model_type.h"
#include "app/ui/lang_text.h"
#include "app/ui/window_style.h"
#include "platform/desktop.h"
#include "platform/typed_text.h"

TFTopicTemplate* FTopicTemplate = nullptr;

namespace {
constexpr int Legend_Height = 108;
}

TFTopicTemplate::TFTopicTemplate(QWidget* parent) : TFDialog(parent) {
    setObjectName("FTopicTemplate");
    Apply_Window_Style(this);
    description_ = Add_Title_Band(this, Add_SW_Code_Label(), "L_SW_Desc");

    auto* panel = new QWidget(this);
    panel->setObjectName("Panel1");
    RE_TopicTemplate = new QPlainTextEdit(panel);
    RE_TopicTemplate->setObjectName("RE_TopicTemplate");
    auto* panel_layout = new QVBoxLayout(panel);
    panel_layout->setContentsMargins(8, 8, 8, 0);
    panel_layout->addWidget(RE_TopicTemplate);

    auto* legend = new QWidget(this);
    legend->setObjectName("P_Legend");
    L_List_Keywords = new QLabel(legend);
    L_List_Keywords->setObjectName("L_List_Keywords");
    // Plain text keeps Qt from guessing that a translated text is rich text and rendering it as
    // markup.
    L_List_Keywords->setTextFormat(Qt::PlainText);
    // The two rows are only a start: Laod_Keywords sets the row count at each show.
    ASG_Keywords = new QTableWidget(2, 2, legend);
    ASG_Keywords->setObjectName("ASG_Keywords");
    ASG_Keywords->verticalHeader()->hide();
    ASG_Keywords->setColumnWidth(0, 200);
    ASG_Keywords->setColumnWidth(1, 380);
    auto* legend_layout = new QVBoxLayout(legend);
    legend_layout->setContentsMargins(8, 4, 8, 4);
    legend_layout->addWidget(L_List_Keywords);
    legend_layout->addWidget(ASG_Keywords);

    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->setObjectName("Splitter1");
    splitter->addWidget(panel);
    splitter->addWidget(legend);
    // The text box takes the extra height when the window grows.
    splitter->setStretchFactor(0, 1);
    // Splits the starting height of 396 into 288 for the text and 108 for the legend. The splitter
    // gets less than 396, since the title band and the buttons need room too, and QSplitter then
    // scales both sizes to fit.
    splitter->setSizes({396 - Legend_Height, Legend_Height});

    Btn_OK = new QPushButton(this);
    Btn_OK->setObjectName("Btn_OK");
    Btn_Cancel = new QPushButton(this);
    Btn_Cancel->setObjectName("Btn_Cancel");
    connect(Btn_OK, &QPushButton::clicked, this, [this] {
        // The topic goes into the table's file: a character it cannot hold is refused here.
        const std::string topic = RE_TopicTemplate->toPlainText().toStdString();
        // A refusal returns before the modal result is set, so the window stays open and the typed
        // text can be corrected.
        if (auto refused = platform::Typed_Text_Error("\"" + windowTitle().toStdString() + "\"", topic)) {
            platform::desktop().show_error(*refused);
            return;
        }
        Set_Modal_Result(Result_OK);
    });
    connect(Btn_Cancel, &QPushButton::clicked, this, [this] { Set_Modal_Result(Result_Cancel); });
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(8, 6, 8, 6);
    buttons->addStretch();
    buttons->addWidget(Btn_OK);
    buttons->addWidget(Btn_Cancel);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The layout takes the band that holds the label; adding the label itself would pull it out of
    // its band.
    layout->addWidget(description_->parentWidget());
    layout->addWidget(splitter, 1);
    layout->addLayout(buttons);
    resize(635, 396);
    // Needs the labels, the table and both buttons, so it follows their creation.
    Set_Lang();
}

void TFTopicTemplate::Set_Lang() {
    Set_Captions();
    L_List_Keywords->setText(Lang(2204));
    ASG_Keywords->setHorizontalHeaderLabels({Lang(2205), Lang(2206)});
    Btn_OK->setText(Lang(2207));
    Btn_Cancel->setText(Lang(2208));
}

// Kept apart from the other texts because it depends on TopicTemplate, which can change between
// two shows without a change of language.
void TFTopicTemplate::Set_Captions() {
    const bool is_template = TopicTemplate != 0;
    setWindowTitle(Lang(is_template ? 2201 : 2200));
    description_->setText(Lang(is_template ? 2203 : 2202));
}

// The window is reused, so captions and keywords are refreshed at each show; those of the last
// cell would otherwise remain.
void TFTopicTemplate::FormShow() {
    Set_Captions();
    Laod_Keywords();
    if (RE_TopicTemplate->isEnabled()) RE_TopicTemplate->setFocus();
}

void TFTopicTemplate::Laod_Keywords() {
    const auto keywords = Topic_Template_Keywords(Model_Type(), Working_Mode, TopicTemplate, Pub_Sub);
    ASG_Keywords->clearContents();
    // An empty list still gets one row, which the loop fills with blank cells; three keywords give
    // three rows.
    ASG_Keywords->setRowCount(keywords.empty() ? 1 : static_cast<int>(keywords.size()));
    for (int r = 0; r < ASG_Keywords->rowCount(); ++r) {
        const bool filled = static_cast<size_t>(r) < keywords.size();
        // The table takes ownership of the items set into it and deletes them when they are
        // cleared or replaced, so nothing is freed here.
        auto* keyword = new QTableWidgetItem(filled ? QString(keywords[size_t(r)].keyword) : QString());
        auto* description = new QTableWidgetItem(filled ? Lang(keywords[size_t(r)].description_text) : QString());
        // Only the description is locked. The keyword cell stays editable, but changes to it reach
        // neither the text nor the keyword lists.
        description->setFlags(description->flags() & ~Qt::ItemIsEditable);
        ASG_Keywords->setItem(r, 0, keyword);
        ASG_Keywords->setItem(r, 1, description);
    }
}
