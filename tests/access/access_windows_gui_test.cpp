/*
 * Drives the IEC 61850, TLS, MQTT and LoRaWAN access windows as real Qt widgets and checks their
 * grids, buttons, messages and saved files. The base fixture points the workspace's files into a
 * temporary directory, and each test has its model type set before it builds a window. Messages
 * are read back from the fake desktop, where texts appear as "#" and their number. Dialogs opened
 * by a window are answered by Modal_Driver actions, which must be queued before the call that
 * opens them.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>

#include "access/iec61850/iec61850_variables.h"
#include "access/iec61850/ui/TFIEC61850_Variables.h"
#include "access/lorawan/lorawan_access.h"
#include "access/lorawan/ui/TFLoRa_Set_Access.h"
#include "access/mqtt/mqtt_topics.h"
#include "access/mqtt/ui/TFMQTT_Set_Topic.h"
#include "access/mqtt/ui/TFTopicTemplate.h"
#include "access/tls/known_cert_file.h"
#include "access/tls/ui/TFTLS_Server_Known_Cert.h"
#include "app/grid_rows.h"
#include "app/model_type.h"
#include "app/workspace.h"
#include "platform/ui/grid.h"
#include "platform/xml_document.h"
#include "profibus/rule_files.h"
#include "support/fake_desktop.h"
#include "support/modal_driver.h"
#include "support/numbered_texts.h"
#include "support/temp_dir.h"

namespace {

class Access_Windows : public ::testing::Test {
protected:
    void SetUp() override {
        // Saved whole before the first path changes, so that TearDown can undo everything with one
        // assignment.
        saved_ = workspace();
        workspace().Pargen_File = dir.file("pargen.xml");
        workspace().IEC61850_Variables_File = dir.file("IEC61850_Variables.xml");
        workspace().TLS_Known_Cert_File = dir.file("TLS_Known_Cert.xml");
        workspace().MQTT_Set_Topic_File = dir.file("MQTT_Set_Topic.xml");
        workspace().LoRaWAN_SetAccess_File = dir.file("LoRaWAN_SetAccess.xml");
        Create_Copy_Row_Buffer();
    }
    void TearDown() override {
        workspace() = saved_;
        // The tests switch to types 14, 15 and 17; the build's own type is put back for whatever
        // runs next.
        Set_Model_Type_For_Test(TESSIRO_MODEL_TYPE);
    }
    // A failed ASSERT here leaves only this helper: the calling test is marked as failed but runs
    // on. On a disabled button QPushButton::click() does nothing.
    static void click(QWidget& w, const char* name) {
        auto* b = w.findChild<QPushButton*>(name);
        ASSERT_NE(b, nullptr) << name;
        b->click();
    }
    // Asks for the button's own hidden state, not whether it can be seen on screen at the moment.
    // The name must be that of an existing button.
    static bool shown(QWidget& w, const char* name) { return !w.findChild<QPushButton*>(name)->isHidden(); }

    Numbered_Texts texts;
    Temp_Dir dir;
    Fake_Desktop desktop;

private:
    Workspace saved_;
};

TEST_F(Access_Windows, IEC61850EditModeChecksBeforeClosing) {
    Set_Model_Type_For_Test(14);
    TFIEC61850_Variables w;
    w.NByte_IN = 4;
    w.NByte_OUT = 2;
    w.Only_View = false;
    auto& g = w.ACG->cells();
    Reset_IEC61850_Rows(g);
    TIEC61850_Server rule;
    rule.Name = "V";
    rule.DataType = "Int";
    // Two bytes from position 2 are bytes 2 and 3: beyond the 2 bytes of NByte_OUT, but within the
    // 4 of NByte_IN. The first OK is refused, and the same row passes once Col_ReadOnly is "Y".
    rule.Length = "2";
    rule.Position = "2";
    rule.Conversion = "None";
    rule.MoltFactor = "None";
    Put_IEC61850_Rules(g, {rule});
    w.show();
    EXPECT_TRUE(w.ACG->is_column_hidden(iec61850::Col_ID_PROFIBUS));
    EXPECT_TRUE(shown(w, "Btn_Cancel"));

    click(w, "Btn_OK");
    EXPECT_EQ(desktop.errors(), std::vector<std::string>{"#14291#14301"});
    // Still 0, so the refused OK has not ended the dialog.
    EXPECT_EQ(w.ModalResult(), 0);
    g.set_cell(iec61850::Col_ReadOnly, 1, "Y");
    click(w, "Btn_OK");
    EXPECT_EQ(w.ModalResult(), TFDialog::Result_OK);
}

TEST_F(Access_Windows, IEC61850ViewShowsTheSavedFileReadOnly) {
    Set_Model_Type_For_Test(14);
    std::vector<Device> devices(1);
    devices[0].ID = 12;
    TIEC61850_Server rule;
    rule.Name = "Saved";
    devices[0].IEC61850_Server_List = std::vector<TIEC61850_Server>{rule};
    platform::XmlDocument doc;
    Write_Rule_File(devices, 14, doc, {});
    ASSERT_TRUE(doc.save_file(workspace().IEC61850_Variables_File));

    TFIEC61850_Variables w;
    // The file fills row 1 only. A leftover in row 5 shows whether loading empties the grid or
    // merely overwrites the rows it needs.
    w.ACG->set_cell(iec61850::Col_Name, 5, "left from an earlier showing");
    w.Only_View = true;
    w.show();
    EXPECT_EQ(w.ACG->cell(iec61850::Col_Name, 1), "Saved");
    EXPECT_EQ(w.ACG->cell(iec61850::Col_ID_PROFIBUS, 1), "12");
    EXPECT_EQ(w.ACG->cell(iec61850::Col_Name, 5), "");
    // The view needs the ID column to tell whose row it is; the edit mode, which works on one
    // slave, hides it.
    EXPECT_FALSE(w.ACG->is_column_hidden(iec61850::Col_ID_PROFIBUS));
    EXPECT_FALSE(shown(w, "Btn_Cancel"));
    EXPECT_FALSE(shown(w, "Btn_PasteRow"));
    // A position that is not a number: the view closes on OK without checking the rows, so no
    // error may appear.
    w.ACG->set_cell(iec61850::Col_Position, 1, "bad");
    click(w, "Btn_OK");
    EXPECT_EQ(w.ModalResult(), TFDialog::Result_OK);
    EXPECT_TRUE(desktop.errors().empty());
}

TEST_F(Access_Windows, TLSCertificatesAreLoadedAtShowAndWrittenOnOK) {
    Set_Model_Type_For_Test(14);
    TFTLS_Server_Known_Cert w;
    w.show();
    // No certificate file exists yet, so this is the default: enabled, here seen on row 10.
    EXPECT_TRUE(w.ASG->cells().check_state(known_cert::Col_Enable, 10));
    w.ASG->set_cell(known_cert::Col_Certificate, 1, "-----BEGIN-----\nAB\n-----END-----");
    w.ASG->cells().set_check_state(known_cert::Col_Enable, 1, false);
    click(w, "Btn_OK");
    ASSERT_EQ(w.ModalResult(), TFDialog::Result_OK);
    ASSERT_TRUE(platform::file_exists(workspace().TLS_Known_Cert_File));

    w.hide();
    // Changed while the window is hidden and never confirmed by OK; the next show must bring back
    // what the file holds.
    w.ASG->set_cell(known_cert::Col_Certificate, 1, "changed, then cancelled");
    w.show();
    EXPECT_EQ(w.ASG->cell(known_cert::Col_Certificate, 1), "-----BEGIN-----\nAB\n-----END-----");
    EXPECT_FALSE(w.ASG->cells().check_state(known_cert::Col_Enable, 1));
}

TEST_F(Access_Windows, TLSCertificateCellOpensAMultiLineEditor) {
    Set_Model_Type_For_Test(14);
    TFTLS_Server_Known_Cert w;
    w.show();
    Modal_Driver modals;
    modals.actions.push_back([](QDialog& editor) {
        editor.findChild<QPlainTextEdit*>("RE_Certificate")->setPlainText("line 1\nline 2");
        editor.accept();
    });
    // The signal takes row before column, whereas set_cell and cell take column before row. The
    // emit returns only after the queued action has closed the editor.
    emit w.ASG->cell_double_clicked(2, known_cert::Col_Certificate);
    EXPECT_EQ(modals.shown, std::vector<std::string>{"Certificate_Editor"});
    EXPECT_EQ(w.ASG->cell(known_cert::Col_Certificate, 2), "line 1\nline 2");
}

// Adds the topic and template editor, which the MQTT window reaches through the global
// FTopicTemplate. It is built after the model type is set to 15.
class MQTT_Windows : public Access_Windows {
protected:
    void SetUp() override {
        Access_Windows::SetUp();
        Set_Model_Type_For_Test(15);
        editor = std::make_unique<TFTopicTemplate>();
        FTopicTemplate = editor.get();
    }
    void TearDown() override {
        // The global is cleared before the editor is destroyed, so that it never points to a dead
        // window.
        FTopicTemplate = nullptr;
        editor.reset();
        Access_Windows::TearDown();
    }
    std::unique_ptr<TFTopicTemplate> editor;
};

TEST_F(MQTT_Windows, EditModeKeepsThePrimedByteCountsAndChecks) {
    TFMQTT_Set_Topic w;
    w.Byte_IN = 12;
    w.Byte_OUT = 4;
    w.Only_View = false;
    Reset_MQTT_Rows(w.ACG_Pub->cells());
    TMQTT_Publish p;
    p.Topic = "t";
    p.DataType = "Int";
    p.Dimension = "2";
    // Fits positions counted from 1: two bytes from 12 end at 13, past the 12 input bytes, and are
    // refused. From 11 they end at 12 and pass.
    p.Position = "12";
    Put_MQTT_Rules(w.ACG_Pub->cells(), w.ACG_Sub->cells(), {p}, {});
    w.show();
    // Showing the window in edit mode must not replace the counts set by the caller.
    EXPECT_EQ(w.Byte_IN, 12);
    EXPECT_TRUE(w.ACG_Pub->is_column_hidden(mqtt::Pub_IP_Address));
    EXPECT_FALSE(w.ACG_Pub->is_column_hidden(mqtt::Pub_Time));
    click(w, "Btn_OK");
    EXPECT_EQ(desktop.errors(), std::vector<std::string>{"#21511#215611"});
    w.ACG_Pub->set_cell(mqtt::Pub_Position, 1, "11");
    click(w, "Btn_OK");
    EXPECT_EQ(w.ModalResult(), TFDialog::Result_OK);
}

TEST_F(MQTT_Windows, RowButtonsWorkOnTheActivePageOnly) {
    TFMQTT_Set_Topic w;
    w.show();
    w.ACG_Pub->set_cell(mqtt::Pub_Topic, 1, "pub");
    w.ACG_Sub->set_cell(mqtt::Sub_Topic, 1, "sub");
    w.PageControl1->setCurrentIndex(1);
    click(w, "Btn_InsRow");
    // The insert on the subscribe page pushed "sub" from row 1 to row 2, while the publish page
    // kept its row where it was.
    EXPECT_EQ(w.ACG_Sub->cell(mqtt::Sub_Topic, 2), "sub");
    EXPECT_EQ(w.ACG_Pub->cell(mqtt::Pub_Topic, 1), "pub");

    // A row copied from the publish grid does not fit the subscribe grid, so the paste is refused
    // with a message.
    w.PageControl1->setCurrentIndex(0);
    click(w, "Btn_CopyRow");
    w.PageControl1->setCurrentIndex(1);
    click(w, "Btn_PasteRow");
    EXPECT_EQ(desktop.errors(), std::vector<std::string>{"#1013"});
}

TEST_F(MQTT_Windows, TemplateEditorShowsKeywordsAndBringsLineBreaksBack) {
    TFMQTT_Set_Topic w;
    w.show();
    w.ACG_Pub->set_cell(mqtt::Pub_Template, 1, "$VALUE$");
    Modal_Driver modals;
    // Starts at -1, a count no grid can have, so an action that never ran cannot pass for a
    // result.
    int keyword_rows = -1;
    std::string caption;
    modals.actions.push_back([&](QDialog& d) {
        auto& e = static_cast<TFTopicTemplate&>(d);
        keyword_rows = e.ASG_Keywords->rowCount();
        caption = e.windowTitle().toStdString();
        e.RE_TopicTemplate->setPlainText("{\n\"v\": $VALUE$\n}");
        d.findChild<QPushButton*>("Btn_OK")->click();
    });
    // Runs the editor modally: when it returns, the action has finished and the cell already has
    // its final text.
    w.Show_Form_Topic(w.ACG_Pub, 1, mqtt::Pub_Template);
    EXPECT_EQ(modals.shown, std::vector<std::string>{"FTopicTemplate"});
    EXPECT_EQ(keyword_rows, 3);
    EXPECT_EQ(caption, "#2201");
    EXPECT_EQ(w.ACG_Pub->cell(mqtt::Pub_Template, 1), "{\n\"v\": $VALUE$\n}");

    // A topic lists no keyword: one empty row. Cancel leaves the cell.
    modals.actions.push_back([&](QDialog& d) {
        auto& e = static_cast<TFTopicTemplate&>(d);
        keyword_rows = e.ASG_Keywords->rowCount();
        e.RE_TopicTemplate->setPlainText("dropped");
        d.findChild<QPushButton*>("Btn_Cancel")->click();
    });
    w.ACG_Pub->set_cell(mqtt::Pub_Topic, 1, "a/b");
    w.Show_Form_Topic(w.ACG_Pub, 1, mqtt::Pub_Topic);
    EXPECT_EQ(keyword_rows, 1);
    EXPECT_EQ(w.ACG_Pub->cell(mqtt::Pub_Topic, 1), "a/b");
}

TEST_F(MQTT_Windows, DoubleClickOnTheShownTemplateColumnOpensTheEditor) {
    TFMQTT_Set_Topic w;
    w.show();
    Modal_Driver modals;
    modals.actions.push_back([](QDialog& d) {
        static_cast<TFTopicTemplate&>(d).RE_TopicTemplate->setPlainText("$DESC$");
        d.findChild<QPushButton*>("Btn_OK")->click();
    });
    w.ACG_Sub->set_current_cell(mqtt::Sub_Template, 3);
    w.ACG_MQTT_DblClickCell(w.ACG_Sub, 3, mqtt::Sub_Template);
    // The editor may open only from the event loop, so events are processed until it has been
    // shown. The limit of 50 rounds makes a missing editor fail the test instead of hanging it.
    for (int i = 0; i < 50 && modals.shown.empty(); ++i) QApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(modals.shown, std::vector<std::string>{"FTopicTemplate"});
    // Both are 1 for the template column of the subscribe grid.
    EXPECT_EQ(editor->TopicTemplate, 1);
    EXPECT_EQ(editor->Pub_Sub, 1);
    EXPECT_EQ(w.ACG_Sub->cell(mqtt::Sub_Template, 3), "$DESC$");

    // A real double click also opens the cell's own editor; it must not
    // write the old text back over the edited one.
    modals.actions.push_back([](QDialog& d) {
        static_cast<TFTopicTemplate&>(d).RE_TopicTemplate->setPlainText("$TIME$");
        d.findChild<QPushButton*>("Btn_OK")->click();
    });
    QTableView* view = w.ACG_Sub->view();
    // Model rows count from 0 and grid rows from 1, so model row 2 is grid row 3, the one checked
    // below.
    const QPoint at = view->visualRect(view->model()->index(2, mqtt::Sub_Template)).center();
    // The sequence Qt delivers for a double click: press, release, double click, release. A
    // release carries NoButton as its held buttons, since the left one is already up.
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                              QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, at, view->viewport()->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &event);
    }
    for (int i = 0; i < 50 && modals.shown.size() < 2; ++i) QApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_EQ(modals.shown.size(), 2u);
    // Moving the current cell and the focus away makes a cell editor that is still open commit its
    // text, so an old text would come back here.
    w.ACG_Sub->set_current_cell(mqtt::Sub_Topic, 1);
    view->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(w.ACG_Sub->cell(mqtt::Sub_Template, 3), "$TIME$");
    // indexWidget also returns an open item editor, so null means that none was left behind.
    EXPECT_EQ(view->indexWidget(view->model()->index(2, mqtt::Sub_Template)), nullptr);

    // Not on a topic, and never in the view.
    w.ACG_MQTT_DblClickCell(w.ACG_Sub, 3, mqtt::Sub_Topic);
    QApplication::processEvents();
    EXPECT_EQ(modals.shown.size(), 2u);
}

TEST_F(MQTT_Windows, ViewLoadsEverySlavesRows) {
    std::vector<Device> devices(1);
    devices[0].ID = 4;
    // Gives the slave its lists for type 15; MQTT_Subscribe_List must hold a value before the
    // push_back below.
    Create_Rule_Lists(devices[0], 15);
    TMQTT_Subscribe s;
    s.Topic = "in";
    devices[0].MQTT_Subscribe_List->push_back(s);
    platform::XmlDocument doc;
    Write_Rule_File(devices, 15, doc, {});
    ASSERT_TRUE(doc.save_file(workspace().MQTT_Set_Topic_File));

    TFMQTT_Set_Topic w;
    w.Only_View = true;
    w.show();
    EXPECT_EQ(w.ACG_Sub->cell(mqtt::Sub_Topic, 1), "in");
    EXPECT_EQ(w.ACG_Sub->cell(mqtt::Sub_ID_PROFIBUS, 1), "4");
    EXPECT_FALSE(shown(w, "Btn_DelRow"));
    click(w, "Btn_OK");
    EXPECT_EQ(w.ModalResult(), TFDialog::Result_OK);
}

// No pargen.xml is written here, so there is no payload size to read. The window warns, opens with
// the row count for a fixed FPort, and can still be saved.
TEST_F(Access_Windows, LoRaWithoutPayloadSizeWarnsAndStillOpens) {
    Set_Model_Type_For_Test(17);
    TFLoRa_Set_Access w;
    w.show();
    EXPECT_EQ(desktop.texts_of("warning"), std::vector<std::string>{"#2442"});
    EXPECT_TRUE(desktop.texts_of("notice").empty());
    EXPECT_EQ(w.ACG_LoRa_Uplink->row_count(), lorawan::Rows_FPort_Fixed);
    // No enabled row to check: OK writes the (empty) tables.
    click(w, "Btn_OK");
    EXPECT_EQ(w.ModalResult(), TFDialog::Result_OK);
    EXPECT_TRUE(platform::file_exists(workspace().LoRaWAN_SetAccess_File));
}

TEST_F(Access_Windows, LoRaVariableFPortSavesAndReloads) {
    Set_Model_Type_For_Test(17);
    dir.write("pargen.xml",
              "<pargen><LoRa_Payload_Size>51</LoRa_Payload_Size><LoRa_FPort>Variable</LoRa_FPort>"
              "</pargen>");
    TFLoRa_Set_Access w;
    w.show();
    EXPECT_TRUE(desktop.shown.empty());
    EXPECT_EQ(w.ACG_LoRa_Downlink->row_count(), lorawan::Rows_FPort_Variable);
    EXPECT_FALSE(w.ACG_LoRa_Uplink->is_column_hidden(lorawan::Up_FPort));
    auto& up = w.ACG_LoRa_Uplink->cells();
    up.set_cell(lorawan::Up_StartByte, 1, "0");
    up.set_cell(lorawan::Up_NumByte, 1, "49");
    // LoRaWAN leaves ports 1 to 223 to applications, so 224 is the first one refused and 223 the
    // last one accepted. The rest of the row stays the same between the two OKs.
    up.set_cell(lorawan::Up_FPort, 1, "224");
    click(w, "Btn_OK");
    EXPECT_EQ(desktop.errors(), std::vector<std::string>{"#24431#2454"});
    up.set_cell(lorawan::Up_FPort, 1, "223");
    click(w, "Btn_OK");
    ASSERT_EQ(w.ModalResult(), TFDialog::Result_OK);

    // Showing the window again reloads the file: row 1 returns with its port, and row 2 stays
    // empty.
    w.hide();
    w.show();
    EXPECT_EQ(w.ACG_LoRa_Uplink->cell(lorawan::Up_FPort, 1), "223");
    EXPECT_EQ(w.ACG_LoRa_Uplink->cell(lorawan::Up_StartByte, 2), "");

    w.PC_LoRa->setCurrentIndex(0);
    click(w, "Btn_CopyRow");
    w.PC_LoRa->setCurrentIndex(1);
    click(w, "Btn_PasteRow");
    // The list still holds the port error from above, so only the last entry belongs to this paste
    // from uplink to downlink.
    EXPECT_EQ(desktop.errors().back(), "#1013");
}

// The multi-line editors of table cells refuse a character that the table's
// file cannot hold, naming the field, and keep the user's text to mend.
TEST_F(MQTT_Windows, TheTemplateEditorRefusesWhatTheFileCannotHold) {
    TFMQTT_Set_Topic w;
    w.show();
    w.ACG_Pub->set_cell(mqtt::Pub_Template, 1, "$VALUE$");
    Modal_Driver modals;
    std::vector<std::string> after_ok;
    modals.actions.push_back([&](QDialog& d) {
        auto& e = static_cast<TFTopicTemplate&>(d);
        // U+000C, a form feed, is not allowed in XML 1.0, not even as a character reference.
        e.RE_TopicTemplate->setPlainText(QString("{\"v\": $VALUE$") + QChar(0x0C) + "}");
        d.findChild<QPushButton*>("Btn_OK")->click();
        // Noted inside the action, between the two OKs, since the dialog is closed by the time
        // Show_Form_Topic returns.
        after_ok.push_back(d.isVisible() ? "open" : "closed");
        e.RE_TopicTemplate->setPlainText("{\"v\": $VALUE$}");
        d.findChild<QPushButton*>("Btn_OK")->click();
    });
    w.Show_Form_Topic(w.ACG_Pub, 1, mqtt::Pub_Template);
    EXPECT_EQ(after_ok, std::vector<std::string>{"open"});
    ASSERT_EQ(desktop.errors().size(), 1u);
    // Looks only for the quoted field name, the same text 2201 that the editor carries as its
    // caption; the other wording is left open.
    EXPECT_NE(desktop.errors()[0].find("\"#2201\""), std::string::npos) << desktop.errors()[0];
    EXPECT_EQ(w.ACG_Pub->cell(mqtt::Pub_Template, 1), "{\"v\": $VALUE$}");
}

TEST_F(Access_Windows, TheCertificateEditorRefusesWhatTheFileCannotHold) {
    Set_Model_Type_For_Test(14);
    TFTLS_Server_Known_Cert w;
    w.show();
    w.ASG->set_cell(known_cert::Col_Certificate, 2, "old");
    Modal_Driver modals;
    QString shown_again;
    modals.actions.push_back([](QDialog& editor) {
        editor.findChild<QPlainTextEdit*>("RE_Certificate")->setPlainText(QString("AB") + QChar(0x01));
        editor.accept();
    });
    // Unlike the template editor, this one ends at accept(), and the refusal shows a second
    // editor. That is why two actions are queued and two showings expected.
    modals.actions.push_back([&](QDialog& editor) {
        shown_again = editor.findChild<QPlainTextEdit*>("RE_Certificate")->toPlainText();
        editor.findChild<QPlainTextEdit*>("RE_Certificate")->setPlainText("AB");
        editor.accept();
    });
    emit w.ASG->cell_double_clicked(2, known_cert::Col_Certificate);
    EXPECT_EQ(modals.shown, (std::vector<std::string>{"Certificate_Editor", "Certificate_Editor"}));
    // The second editor must start with the refused text, bad character included, and not with the
    // cell's "old".
    EXPECT_EQ(shown_again, QString("AB") + QChar(0x01));
    ASSERT_EQ(desktop.errors().size(), 1u);
    EXPECT_NE(desktop.errors()[0].find("\"#1516\""), std::string::npos) << desktop.errors()[0];
    EXPECT_EQ(w.ASG->cell(known_cert::Col_Certificate, 2), "AB");
}

}  // namespace
