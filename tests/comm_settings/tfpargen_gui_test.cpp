#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

#include "app/model_type.h"
#include "app/text_table.h"
#include "app/workspace.h"
#include "comm_settings/pargen_document.h"
#include "comm_settings/ui/TFpargen.h"
#include "compiler/device_compiler.h"
#include "support/fake_desktop.h"
#include "support/temp_dir.h"

namespace {

class TFpargenTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_model_ = Model_Type();
        saved_pargen_ = workspace().Pargen_File;
        Load_Default_Texts();
        auto& texts = Lang_Strings();
        for (size_t n = 0; n < texts.size(); ++n) texts[n] = "text " + std::to_string(n);
        workspace().Pargen_File = dir.file("pargen.xml");
    }
    void TearDown() override {
        Set_Model_Type_For_Test(saved_model_);
        workspace().Pargen_File = saved_pargen_;
        Load_Default_Texts();
    }

    std::unique_ptr<TFpargen> open(int model) {
        Set_Model_Type_For_Test(model);
        auto d = std::make_unique<TFpargen>();
        d->show();
        return d;
    }

    template <class T = QWidget>
    static T* child(QWidget& d, const char* name) {
        T* w = d.findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    static QLineEdit* edit(QWidget& d, const char* name) { return child<QLineEdit>(d, name); }
    static QGroupBox* box(QWidget& d, const char* name) { return child<QGroupBox>(d, name); }
    static int bottom(QWidget* w) { return w->y() + w->height(); }
    static void type(QWidget* target, const QString& text) {
        for (QChar c : text) {
            QWidget* to = target->window()->focusWidget() ? target->window()->focusWidget() : target;
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(to, &press);
        }
    }
    std::vector<std::string> shown_boxes(QWidget& d) {
        std::vector<QGroupBox*> shown;
        for (QGroupBox* b : d.findChildren<QGroupBox*>())
            if (!b->isHidden()) shown.push_back(b);
        std::sort(shown.begin(), shown.end(), [](auto* a, auto* b) { return a->y() < b->y(); });
        std::vector<std::string> out;
        for (QGroupBox* b : shown) out.push_back(b->objectName().toStdString());
        return out;
    }

    Temp_Dir dir;
    Fake_Desktop desktop;

private:
    int saved_model_ = 17;
    std::string saved_pargen_;
};

TEST_F(TFpargenTest, BoxesStackByModelWithTheButtonsBelowTheLast) {
    auto d = open(0);
    EXPECT_EQ(shown_boxes(*d), (std::vector<std::string>{"GB_PROFIBUS_MASTER", "GB_Modbus_Slave", "GB_Ethernet_Prog"}));
    EXPECT_EQ(box(*d, "GB_PROFIBUS_MASTER")->geometry(), QRect(8, 70, 296, 158));
    EXPECT_EQ(box(*d, "GB_Modbus_Slave")->y(), 234);
    EXPECT_EQ(box(*d, "GB_Ethernet_Prog")->y(), 398);
    EXPECT_EQ(child(*d, "Btn_OK")->pos(), QPoint(74, 545));
    EXPECT_EQ(child(*d, "Btn_Cancel")->pos(), QPoint(192, 545));
    EXPECT_EQ(d->size(), QSize(312, 586));
    EXPECT_EQ(d->windowTitle().toStdString(), Lang_String(35));
    EXPECT_EQ(box(*d, "GB_Modbus_Slave")->title().toStdString(), Lang_String(40));
    EXPECT_EQ(child<QComboBox>(*d, "CB_Mod_Par")->itemText(2).toStdString(), Lang_String(45));

    d = open(3);
    EXPECT_EQ(box(*d, "GB_PROFIBUS_MASTER")->height(), 92);
    EXPECT_TRUE(child(*d, "CB_Pro_Sync")->isHidden());
    EXPECT_EQ(box(*d, "GB_Ethernet")->y(), 168);

    d = open(12);
    EXPECT_EQ(d->height(), 345);

    d = open(99);  // an unlisted model is laid out as model 0
    EXPECT_EQ(shown_boxes(*d), (std::vector<std::string>{"GB_PROFIBUS_MASTER", "GB_Modbus_Slave", "GB_Ethernet_Prog"}));
}

TEST_F(TFpargenTest, BACnetTypeRearrangesTheWindow) {
    auto d = open(7);
    auto* type = child<QComboBox>(*d, "CB_BACnet_Type");
    EXPECT_EQ(shown_boxes(*d), (std::vector<std::string>{"GB_PROFIBUS_MASTER", "GB_BACnet_Type", "GB_BACnet"}));
    EXPECT_EQ(box(*d, "GB_BACnet")->height(), 416);

    type->setCurrentIndex(1);
    EXPECT_EQ(shown_boxes(*d),
              (std::vector<std::string>{"GB_PROFIBUS_MASTER", "GB_BACnet_Type", "GB_BACnet_Slave_Serial", "GB_BACnet"}));
    EXPECT_EQ(box(*d, "GB_BACnet")->height(), 190);
    EXPECT_EQ(box(*d, "GB_BACnet")->title().toStdString(), Lang_String(48));
    EXPECT_TRUE(child(*d, "E_BACnet_Port")->isHidden());
    EXPECT_TRUE(child(*d, "Label111")->isHidden());
    EXPECT_TRUE(d->Is_Change);

    type->setCurrentIndex(0);
    EXPECT_EQ(box(*d, "GB_BACnet")->height(), 416);
    EXPECT_EQ(box(*d, "GB_BACnet")->title().toStdString(), Lang_String(398));

    d = open(9);
    type = child<QComboBox>(*d, "CB_BACnet_Type");
    EXPECT_EQ(box(*d, "GB_BACnet_M")->height(), 312);
    type->setCurrentIndex(1);
    EXPECT_EQ(shown_boxes(*d),
              (std::vector<std::string>{"GB_PROFIBUS_MASTER", "GB_BACnet_Type", "GB_BACnet_Serial", "GB_BACnet_M"}));
    EXPECT_EQ(box(*d, "GB_BACnet_Serial")->height(), 245);
    EXPECT_EQ(box(*d, "GB_BACnet_M")->height(), 190);
    EXPECT_EQ(box(*d, "GB_BACnet_M")->title(), " Ethernet Update ");
}

TEST_F(TFpargenTest, EnablingTlsShowsItsRowsAndMovesTheNtpBox) {
    auto d = open(14);
    auto* tls = child<QCheckBox>(*d, "CB_TLS_Server_Enable");
    const int ntp_top = box(*d, "GB_NTP")->y();
    EXPECT_EQ(box(*d, "GB_TLS_Server")->height(), 56);
    EXPECT_TRUE(child(*d, "E_TLS_Server_Key")->isHidden());
    EXPECT_EQ(edit(*d, "E_IEC61850_Server_Password")->echoMode(), QLineEdit::Password);
    EXPECT_EQ(edit(*d, "E_TLS_Server_Key_Pass")->echoMode(), QLineEdit::Password);

    tls->click();
    EXPECT_EQ(box(*d, "GB_TLS_Server")->height(), 226);
    EXPECT_EQ(box(*d, "GB_NTP")->y(), ntp_top + 170);
    EXPECT_FALSE(child(*d, "E_TLS_Server_Key")->isHidden());
    EXPECT_EQ(d->height(), bottom(box(*d, "GB_NTP")) + 54);
    tls->click();
    EXPECT_EQ(box(*d, "GB_NTP")->y(), ntp_top);

    // A file with TLS on opens with the rows shown.
    dir.write("pargen.xml", "<Par_Gen><TLS_Server_Enable>01</TLS_Server_Enable></Par_Gen>");
    d->hide();
    d->show();
    EXPECT_TRUE(tls->isChecked());
    EXPECT_EQ(box(*d, "GB_TLS_Server")->height(), 226);
    EXPECT_FALSE(d->Is_Change);
}

TEST_F(TFpargenTest, DotMovesAlongTheAddressChain) {
    auto d = open(2);
    edit(*d, "E_Eth_IP1")->clear();
    edit(*d, "E_Eth_IP1")->setFocus();
    type(edit(*d, "E_Eth_IP1"), "192.168");
    EXPECT_EQ(edit(*d, "E_Eth_IP1")->text(), "192");
    EXPECT_EQ(edit(*d, "E_Eth_IP2")->text(), "168");

    edit(*d, "E_Eth_GAT4")->setFocus();
    type(edit(*d, "E_Eth_GAT4"), ".");
    EXPECT_EQ(d->focusWidget(), edit(*d, "E_Eth_Comp_IP1"));
    edit(*d, "E_Eth_Comp_IP4")->setFocus();
    type(edit(*d, "E_Eth_Comp_IP4"), ".");
    EXPECT_EQ(d->focusWidget(), edit(*d, "E_Eth_Comp_IP4"));
    EXPECT_EQ(edit(*d, "E_Eth_Comp_IP4")->text(), "6");
}

TEST_F(TFpargenTest, OkChecksThenWritesAndCancelAsksOnlyAfterAChange) {
    auto d = open(8);
    EXPECT_EQ(edit(*d, "E_ID_CANopen")->text(), "5");
    child<QPushButton>(*d, "Btn_Cancel")->click();  // nothing changed: no question
    EXPECT_TRUE(desktop.texts_of("yes_no").empty());
    EXPECT_EQ(d->ModalResult(), TFDialog::Result_Cancel);

    d->show();
    edit(*d, "E_ID_CANopen")->setText("128");
    child<QPushButton>(*d, "Btn_OK")->click();
    EXPECT_EQ(desktop.errors(), std::vector<std::string>{Lang_String(407)});
    EXPECT_FALSE(platform::file_exists(workspace().Pargen_File));

    child<QPushButton>(*d, "Btn_Cancel")->click();  // answered No: stays open
    EXPECT_EQ(desktop.texts_of("yes_no"), std::vector<std::string>{Lang_String(971)});
    EXPECT_TRUE(d->isVisible());

    edit(*d, "E_ID_CANopen")->setText("$7F");
    child<QCheckBox>(*d, "CB_Net_Ope_CANopen")->click();
    child<QPushButton>(*d, "Btn_OK")->click();
    EXPECT_EQ(d->ModalResult(), TFDialog::Result_OK);
    platform::XmlDocument doc;
    ASSERT_TRUE(doc.load_file(workspace().Pargen_File).ok());
    EXPECT_EQ(doc.root().child_text("CANopen_ID"), "$7F");
    EXPECT_EQ(doc.root().child_text("CANopen_Net_Operational"), "1");
    EXPECT_EQ(doc.root().child_text("Eth_IP1"), "192");  // the programming port
}

TEST_F(TFpargenTest, NewAndDamagedFilesShowNewProjectValues) {
    dir.write("pargen.xml", "<Par_Gen><Profi_Sync>1</Profi_Sync><Profinet_Name_Of_Station>Plant-A</Profinet_Name_Of_Station></Par_Gen>");
    auto d = open(6);
    EXPECT_TRUE(child<QCheckBox>(*d, "CB_Pro_Sync")->isChecked());
    EXPECT_EQ(edit(*d, "E_PROFINET_Name_Station")->text(), "plant-a");
    EXPECT_EQ(edit(*d, "E_PROFINET_Port")->text(), "34964");
    EXPECT_FALSE(child(*d, "E_PROFINET_Port")->isEnabled());

    dir.write("pargen.xml", "<Par_Gen><Profi_Sync>1");
    d->hide();
    d->show();
    EXPECT_EQ(desktop.errors().size(), 1u);
    EXPECT_FALSE(child<QCheckBox>(*d, "CB_Pro_Sync")->isChecked());
    EXPECT_EQ(edit(*d, "E_PROFINET_Name_Station")->text(), "devicename1");
    EXPECT_FALSE(d->Is_Change);
    // OK shows the load error again and never writes the values shown over the damaged file.
    child<QPushButton>(*d, "Btn_OK")->click();
    EXPECT_NE(d->ModalResult(), TFDialog::Result_OK);
    ASSERT_EQ(desktop.errors().size(), 2u);
    EXPECT_EQ(desktop.errors()[1], desktop.errors()[0]);
    EXPECT_EQ(dir.read("pargen.xml"), "<Par_Gen><Profi_Sync>1");

    // Typing into a lower-case name field keeps it lower case.
    edit(*d, "E_PROFINET_Name_Station")->setFocus();
    edit(*d, "E_PROFINET_Name_Station")->selectAll();
    type(edit(*d, "E_PROFINET_Name_Station"), "AB");
    EXPECT_EQ(edit(*d, "E_PROFINET_Name_Station")->text(), "ab");
}

TEST_F(TFpargenTest, AnUnknownBACnetTypeShowsNoSelectionAndTheMstpArrangement) {
    dir.write("pargen.xml", "<Par_Gen><BACnet_Type>5</BACnet_Type></Par_Gen>");
    auto d = open(7);
    EXPECT_EQ(child<QComboBox>(*d, "CB_BACnet_Type")->currentIndex(), -1);
    EXPECT_FALSE(box(*d, "GB_BACnet_Slave_Serial")->isHidden());
    EXPECT_EQ(box(*d, "GB_BACnet")->height(), 190);
    // Tab goes down the boxes as shown: the MS/TP box before the Ethernet one.
    EXPECT_EQ(child(*d, "CB_BACnet_Type")->nextInFocusChain(), child(*d, "CB_BACnet_Slave_Ser_Baud"));
}

TEST_F(TFpargenTest, AFailedSaveIsReportedAndKeepsTheWindowOpen) {
    workspace().Pargen_File = dir.file("missing/pargen.xml");
    auto d = open(12);
    child<QPushButton>(*d, "Btn_OK")->click();
    EXPECT_EQ(desktop.errors().size(), 1u);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->ModalResult(), 0);
}

TEST_F(TFpargenTest, BACnetMasterStoresItsTypeAndAddress) {
    auto d = open(9);
    child<QComboBox>(*d, "CB_BACnet_Type")->setCurrentIndex(1);
    edit(*d, "E_IP4")->setText("77");
    edit(*d, "Edit1")->setText("kept");
    child<QPushButton>(*d, "Btn_OK")->click();
    ASSERT_EQ(d->ModalResult(), TFDialog::Result_OK);
    platform::XmlDocument doc;
    ASSERT_TRUE(doc.load_file(workspace().Pargen_File).ok());
    EXPECT_EQ(doc.root().child_text("BACnet_Master_Type"), "1");
    EXPECT_EQ(doc.root().child_text("Eth_IP4"), "77");

    d->show();  // loads the type back; the other boxes keep what they held
    EXPECT_EQ(child<QComboBox>(*d, "CB_BACnet_Type")->currentIndex(), 1);
    EXPECT_EQ(box(*d, "GB_BACnet_M")->height(), 190);
    EXPECT_EQ(edit(*d, "Edit1")->text(), "kept");
}

// A stored text longer than its box is shown whole, and OK refuses it naming
// the field and its limit instead of saving it cut; typing cannot lengthen it,
// and once shortened to the limit it is saved as shown.
TEST_F(TFpargenTest, ALoadedTextLongerThanItsBoxIsKeptWholeAndRefusedOnOk) {
    struct Case {
        int model;
        const char* element;
        const char* control;
        int caption;
        int limit;
    };
    const Case cases[] = {
        {6, "Profinet_Name_Of_Station", "E_PROFINET_Name_Station", 55, 31},
        {14, "IEC61850_Server_Name_Of_Server", "E_IEC61850_Name_Of_Server", 1806, 15},
        {7, "BACnet_Ser_NAME_STA", "E_BACnet_Slave_Ser_Name_Station", 976, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        desktop.shown.clear();
        const std::string stored(size_t(c.limit) + 9, 'a');
        const std::string file =
            std::string("<Par_Gen><") + c.element + ">" + stored + "</" + c.element + "></Par_Gen>";
        dir.write("pargen.xml", file);
        auto d = open(c.model);
        QLineEdit* e = edit(*d, c.control);
        EXPECT_EQ(e->text().toStdString(), stored);
        EXPECT_FALSE(d->Is_Change);

        child<QPushButton>(*d, "Btn_OK")->click();
        ASSERT_EQ(desktop.errors().size(), 1u);
        const std::string message = desktop.errors()[0];
        EXPECT_NE(message.find("text " + std::to_string(c.caption)), std::string::npos) << message;
        EXPECT_NE(message.find(std::to_string(c.limit)), std::string::npos) << message;
        EXPECT_EQ(dir.read("pargen.xml"), file);
        EXPECT_EQ(d->ModalResult(), 0);

        e->setFocus();
        e->end(false);
        type(e, "b");
        EXPECT_EQ(e->text().toStdString(), stored);  // no room to type into
        e->setText(QString(c.limit, 'z'));
        type(e, "b");
        EXPECT_EQ(e->text(), QString(c.limit, 'z'));  // the box's own limit holds again
        child<QPushButton>(*d, "Btn_OK")->click();
        EXPECT_EQ(d->ModalResult(), TFDialog::Result_OK);
        platform::XmlDocument doc;
        ASSERT_TRUE(doc.load_file(workspace().Pargen_File).ok());
        EXPECT_EQ(doc.root().child_text(c.element), std::string(size_t(c.limit), 'z'));
    }
}

// A typed text with a character that pargen.xml cannot hold is refused by
// OK, naming the field; the file is left as it was.
TEST_F(TFpargenTest, ATextXmlCannotHoldIsRefusedNamingTheField) {
    auto d = open(14);
    edit(*d, "E_IEC61850_Server_Password")->setText(QString("pass") + QChar(1) + "word");
    child<QPushButton>(*d, "Btn_OK")->click();
    ASSERT_EQ(desktop.errors().size(), 1u);
    EXPECT_NE(desktop.errors()[0].find("text 1108"), std::string::npos) << desktop.errors()[0];
    EXPECT_EQ(desktop.errors()[0].find("word"), std::string::npos);  // a password is never shown
    EXPECT_FALSE(platform::file_exists(workspace().Pargen_File));
}

// A model value outside the list is served as model 0 everywhere else, so
// the window shows and stores model 0's groups: the compiler then finds
// every element it reads (the Modbus block and the programming port).
TEST_F(TFpargenTest, AnUnlistedModelShowsAndStoresModelZerosGroups) {
    for (int unlisted : {18, 99, -1}) {
        SCOPED_TRACE(unlisted);
        auto d = open(unlisted);
        EXPECT_EQ(shown_boxes(*d),
                  (std::vector<std::string>{"GB_PROFIBUS_MASTER", "GB_Modbus_Slave", "GB_Ethernet_Prog"}));
        child<QPushButton>(*d, "Btn_OK")->click();
        ASSERT_EQ(d->ModalResult(), TFDialog::Result_OK);
        platform::XmlDocument expected;
        Write_Pargen(Pargen_No_File_Defaults(0), 0, expected);
        EXPECT_EQ(dir.read("pargen.xml"), expected.to_string());
        platform::XmlDocument doc;
        ASSERT_TRUE(doc.load_file(workspace().Pargen_File).ok());
        EXPECT_TRUE(doc.root().child_text("Eth_IP1").has_value());
        // What the window stored is what the compiler of such a model reads.
        Device_Compiler compiler(dir.path(), unlisted);
        const platform::Status compiled = compiler.Create_Bank();
        EXPECT_TRUE(compiled.ok()) << compiled.message();
    }
}

// A check box changed without a click (the space key, an assistive tool's
// toggle) counts as a change, so Cancel asks.
TEST_F(TFpargenTest, ACheckBoxToggledWithoutAClickCountsAsAChange) {
    auto d = open(0);
    child<QCheckBox>(*d, "CB_Pro_Sync")->toggle();
    EXPECT_TRUE(d->Is_Change);
    child<QPushButton>(*d, "Btn_Cancel")->click();
    EXPECT_EQ(desktop.texts_of("yes_no"), std::vector<std::string>{Lang_String(971)});
}

}  // namespace
