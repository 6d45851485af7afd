/*
 * Shows the publish and subscribe tables on two pages, either for editing one slave's rules or as
 * a read-only view of the saved file. In edit mode the caller fills the tables before the window
 * is shown, and OK closes it only when the load state and the check both agree. In the view each
 * show empties the tables and loads them from the file again. A double click on a suitable cell
 * hands its text to the shared text editor and takes the text back on OK. Row commands go through
 * one helper that knows the active page.
 */
#include "access/mqtt/ui/TFMQTT_Set_Topic.h"

#include <QAbstractItemDelegate>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include "access/mqtt/mqtt_topics.h"
#include "access/mqtt/ui/TFTopicTemplate.h"
#include "app/grid_rows.h"
#include "app/model_type.h"
#include "app/text_table.h"
#include "app/ui/lang_text.h"
#include "app/workspace.h"
#include "platform/desktop.h"
#include "platform/file_io.h"
#include "platform/ui/grid.h"

using namespace mqtt;

// Starts as null and is not set by the constructor, so whoever creates the window has to assign
// it.
TFMQTT_Set_Topic* FMQTT_Set_Topic = nullptr;

namespace {

// Indexed by Pub_Column, so the order must follow the enum. The array takes its size from
// Pub_Col_Count: a column added there without a width here still compiles and gets width 0 at the
// end of the list.
constexpr int kPubWidths[Pub_Col_Count] = {40,  300, 60, 80, 80, 80, 100, 80, 100, 120,
                                           130, 75,  55, 64, 70, 60, 40,  80, 170};
constexpr int kSubWidths[Sub_Col_Count] = {40, 300, 60, 80, 80, 80, 100, 80, 100, 50, 64, 130, 130, 40, 80, 220};

}  // namespace

TFMQTT_Set_Topic::TFMQTT_Set_Topic(QWidget* parent) : TFDialog(parent) {
    setObjectName("FMQTT_Set_Topic");
    parts_ = Build_Table_Window(this, Add_SW_Code_Label(), 1100, 337);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");
    ACG_Pub = Add_New_Grid_Page(PageControl1, "TS_MQTT_Publish", "ACG_Pub");
    ACG_Sub = Add_New_Grid_Page(PageControl1, "TS_MQTT_Subscribe", "ACG_Sub");
    // The sizing comes first because the widths, the layout and the row reset below all work on
    // columns and rows that it creates.
    Setup_MQTT_Columns(ACG_Pub->cells(), ACG_Sub->cells());
    Set_Grid_Widths(*ACG_Pub, kPubWidths);
    Set_Grid_Widths(*ACG_Sub, kSubWidths);
    Set_MQTT_Layout(ACG_Pub->cells(), ACG_Sub->cells(), false);
    Reset_MQTT_Rows(ACG_Pub->cells());
    Reset_MQTT_Rows(ACG_Sub->cells());
    parts_.body->addWidget(PageControl1);
    rows_ = std::make_unique<Page_Grid_Rows>(PageControl1, ACG_Pub, ACG_Sub);

    Connect_Table_Buttons(parts_, this, &TFMQTT_Set_Topic::Btn_OKClick, &TFMQTT_Set_Topic::Btn_DelRowClick,
                          &TFMQTT_Set_Topic::Btn_InsRowClick, &TFMQTT_Set_Topic::Btn_CopyRowClick,
                          &TFMQTT_Set_Topic::Btn_PasteRowClick);
    for (platform::Grid* grid : {ACG_Pub, ACG_Sub}) {
        connect(grid, &platform::Grid::cell_double_clicked, this,
                [this, grid](int row, int col) { ACG_MQTT_DblClickCell(grid, row, col); });
        connect(grid, &platform::Grid::key_pressed, this,
                [grid](int key, const QString&) { Grid_Enter_Next_Cell(grid->cells(), key); });
    }
    // Comes last, as it writes to the tabs, buttons and tables created above.
    Set_Lang();
}

void TFMQTT_Set_Topic::Set_Lang() {
    setWindowTitle(Lang(2100));
    parts_.description->setText(Lang(2101));
    PageControl1->setTabText(0, Lang(2133));
    PageControl1->setTabText(1, Lang(2134));
    Set_Table_Button_Texts(parts_, 2102, 2108);
    Set_Grid_Texts(*ACG_Pub, Pub_Header_Texts, Pub_Hint_Texts);
    Set_Grid_Texts(*ACG_Sub, Sub_Header_Texts, Sub_Hint_Texts);
}

// Sets Working_Mode to 1 at every show, whatever a caller put there, so Opens_Editor and the text
// editor both work with mode 1 while the window is open.
void TFMQTT_Set_Topic::FormShow() {
    // The byte counts stay as the caller primed them: they bound the positions.
    Working_Mode = 1;
    Set_MQTT_Layout(ACG_Pub->cells(), ACG_Sub->cells(), Only_View);
    Show_Table_Edit_Buttons(parts_, !Only_View);
    PageControl1->setTabVisible(1, true);
    PageControl1->setCurrentIndex(0);
    // Only the view may reset the tables here: in edit mode they already hold the rows that the
    // caller primed. Load_State is reset before the load because Load_View can return without
    // touching it.
    if (Only_View) {
        Reset_MQTT_Rows(ACG_Pub->cells());
        Reset_MQTT_Rows(ACG_Sub->cells());
        Load_State.reset();
        Load_View();
    }
    rows_->reset_copied();
}

// An empty path or a file that does not exist is no error: the view just stays empty. A file that
// cannot be read, or a row that the loader refuses, is recorded in Load_State, as is the number of
// rows that did not fit.
void TFMQTT_Set_Topic::Load_View() {
    const std::string& path = workspace().MQTT_Set_Topic_File;
    if (path.empty() || !platform::file_exists(path)) return;
    platform::XmlDocument doc;
    if (platform::Status s = doc.load_file(path); !s) {
        Load_State.load_failed(s.message());
        return;
    }
    const platform::Result<int> left_out = Load_MQTT_View(ACG_Pub->cells(), ACG_Sub->cells(), doc, path);
    if (left_out)
        Load_State.rows_not_shown(*left_out);
    else
        Load_State.load_failed(left_out.message());
}

// The byte counts must be primed by the caller before OK is pressed; left at their default of 0,
// they are passed to the check as 0.
bool TFMQTT_Set_Topic::Controllo_dati() {
    const platform::Status s = Check_MQTT_Topics(ACG_Pub->cells(), ACG_Sub->cells(), Byte_IN, Byte_OUT, Model_Type());
    if (!s) platform::desktop().show_error(s.message());
    return s.ok();
}

// The view closes without a check. In edit mode the load state is asked first, and if it refuses,
// the tables are not checked at all; either refusal leaves the window open with its rows.
void TFMQTT_Set_Topic::Btn_OKClick() {
    if (Only_View || (Load_State.allows_save() && Controllo_dati())) Set_Modal_Result(Result_OK);
}

void TFMQTT_Set_Topic::Btn_DelRowClick() { rows_->delete_row(2123); }

void TFMQTT_Set_Topic::Btn_InsRowClick() {
    platform::Grid* grid = rows_->active();
    // Passes false because column 1 is the Topic in both tables: a "Y" put there would become
    // topic text.
    MQTT_Insert_Row(grid->current_row(), grid->cells(), false);
}

void TFMQTT_Set_Topic::Btn_CopyRowClick() { rows_->copy_row(); }

void TFMQTT_Set_Topic::Btn_PasteRowClick() { rows_->paste_row(); }

// The template columns: the Input Template columns, which this layout keeps
// hidden, and the shown Template columns, so that the editor can be reached.
bool TFMQTT_Set_Topic::Is_Template_Column(const platform::Grid* grid, int col) const {
    // For model 0 the pair of columns lies one further left: 8 and 9 instead of 9 and 10 for
    // publish, 10 and 11 instead of 11 and 12 for subscribe.
    const bool pub = grid == ACG_Pub;
    if (Model_Type() == 0)
        return pub ? (col == Pub_IP_Address || col == Pub_Input_Template)
                   : (col == Sub_Type || col == Sub_Input_Template);
    return pub ? (col == Pub_Input_Template || col == Pub_Template)
               : (col == Sub_Input_Template || col == Sub_Template);
}

// Decides by model, page, mode and column. For model 15 in mode 1, publish columns 9 and 10 and
// subscribe columns 11 and 12 open the editor; in mode 0 any publish column does and no subscribe
// column. Models 1 and 11 never open it from the subscribe page.
bool TFMQTT_Set_Topic::Opens_Editor(const platform::Grid* grid, int col) const {
    const int model = Model_Type();
    const bool pub = grid == ACG_Pub;
    if (model == 0 || model == 2)
        return pub ? (col == Pub_IP_Address || col == Pub_Input_Template)
                   : (col == Sub_Type || col == Sub_Input_Template);
    if (model == 1) return pub && (Working_Mode == 0 || col == Pub_Input_Template);
    if (model == 11) return pub && col == Pub_Input_Template;
    if (pub) return Working_Mode == 0 || Is_Template_Column(grid, col);
    return Working_Mode == 1 && Is_Template_Column(grid, col);
}

void TFMQTT_Set_Topic::ACG_MQTT_DblClickCell(platform::Grid* grid, int ARow, int ACol) {
    // Runs before the tests below, so the column is also resized in the read-only view and for
    // cells that open no editor.
    Grid_AutoSize_Col(grid->cells(), ARow, ACol);
    if (Only_View || !grid->cells().is_data_row(ARow) || !Opens_Editor(grid, ACol)) return;
    // After the view has handled the double click: the cell's own editor,
    // opened by the same click, is closed unsaved, and the text editor opens.
    QTimer::singleShot(0, this, [this, grid, ARow, ACol] {
        QTableView* view = grid->view();
        // The view's model does not count the heading row, so grid row 1 is model row 0.
        const QModelIndex index = view->model()->index(ARow - 1, ACol);
        if (QWidget* editor = view->indexWidget(index))
            emit view->itemDelegate()->closeEditor(editor, QAbstractItemDelegate::NoHint);
        Show_Form_Topic(grid, ARow, ACol);
    });
}

void TFMQTT_Set_Topic::Show_Form_Topic(platform::Grid* grid, int ARow, int ACol) {
    // Without an editor window the double click has no further effect.
    if (!FTopicTemplate) return;
    // These fields must be set before ShowModal, because the editor picks its captions and its
    // keyword list from them as it is shown.
    FTopicTemplate->TopicTemplate = Is_Template_Column(grid, ACol) ? 1 : 0;
    FTopicTemplate->Working_Mode = Working_Mode;
    FTopicTemplate->Pub_Sub = grid == ACG_Pub ? 0 : 1;
    FTopicTemplate->RE_TopicTemplate->clear();
    // The cell calls take the column first and the row second, the reverse of this method's own
    // parameters.
    FTopicTemplate->RE_TopicTemplate->setPlainText(QString::fromStdString(grid->cell(ACol, ARow)));
    // Any other result leaves the cell as it was.
    if (FTopicTemplate->ShowModal() == Result_OK)
        grid->set_cell(ACol, ARow, FTopicTemplate->RE_TopicTemplate->toPlainText().toStdString());
}
