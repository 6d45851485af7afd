#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <filesystem>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <functional>
#include <memory>

#include "app/model_type.h"
#include "app/text_table.h"
#include "app/workspace.h"
#include "comm_settings/lorawan_regions.h"
#include "comm_settings/pargen2_document.h"
#include "comm_settings/ui/TFParGen2.h"
#include "comm_settings/ui/category_panel.h"
#include "support/fake_desktop.h"
#include "support/temp_dir.h"

namespace {

class TFParGen2Test : public ::testing::Test {
protected:
    void SetUp() override {
        saved_model_ = Model_Type();
        saved_pargen_ = workspace().Pargen_File;
        Load_Default_Texts();
        auto& texts = Lang_Strings();
        for (size_t n = 0; n < texts.size(); ++n) texts[n] = "text " + std::to_string(n);
        texts[1870] = "Payload Size must be between 1 and %d";
        workspace().Pargen_File = dir.file("pargen.xml");
    }
    void TearDown() override {
        Set_Model_Type_For_Test(saved_model_);
        workspace().Pargen_File = saved_pargen_;
        Load_Default_Texts();
    }

    std::unique_ptr<TFParGen2> open(int model) {
        Set_Model_Type_For_Test(model);
        auto d = std::make_unique<TFParGen2>();
        d->show();
        return d;
    }

    template <class T = QWidget>
    static T* child(QWidget& d, const char* name) {
        T* w = d.findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    static int top(QWidget& d, const char* name) { return child(d, name)->y(); }
    static void click(QWidget& d, const char* name) { child<QAbstractButton>(d, name)->click(); }
    static void type(QWidget* target, const QString& text) {
        for (QChar c : text) {
            QWidget* to = target->window()->focusWidget() ? target->window()->focusWidget() : target;
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(to, &press);
        }
    }
    std::string file_text() { return dir.read("pargen.xml"); }

    Temp_Dir dir;
    Fake_Desktop desktop;

private:
    int saved_model_ = 17;
    std::string saved_pargen_;
};

std::vector<Category_Panel*> shown_panels(QWidget& d) {
    std::vector<Category_Panel*> out;
    for (Category_Panel* p : d.findChildren<Category_Panel*>())
        if (!p->isHidden()) out.push_back(p);
    std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->y() < b->y(); });
    return out;
}

void expect_stacked(const std::vector<Category_Panel*>& panels) {
    ASSERT_FALSE(panels.empty());
    EXPECT_EQ(panels[0]->y(), 0);
    for (size_t i = 1; i < panels.size(); ++i)
        EXPECT_EQ(panels[i]->y(), panels[i - 1]->y() + panels[i - 1]->height()) << panels[i]->objectName().toStdString();
}

int bottom(QWidget* w) { return w->y() + w->height(); }

TEST_F(TFParGen2Test, Model17ShowsFourNumberedPanelsAndNoEthernetDnsRow) {
    auto d = open(17);
    const auto panels = shown_panels(*d);
    ASSERT_EQ(panels.size(), 4u);
    const char* names[] = {"CP_Ethernet_Connection", "CP_PROFIBUS_Master", "CP_LoRa", "CP_Ethernet"};
    const int titles[] = {1839, 1706, 1808, 1738};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(panels[i]->objectName(), names[i]);
        EXPECT_EQ(panels[i]->Title().toStdString(), std::to_string(i + 1) + ". " + Lang_String(titles[i]));
    }
    expect_stacked(panels);
    EXPECT_TRUE(child(*d, "CB_Ethernet_DNS")->isHidden());
    EXPECT_TRUE(child(*d, "E_Ethernet_DNS4")->isHidden());
    EXPECT_EQ(panels[3]->height(), bottom(child(*d, "E_Ethernet_GAT4")) + Category_Panel::Header_Height + 12);
    EXPECT_FALSE(child(*d, "CB_EthConn_En_DHCP_WiFi")->isEnabled());
    EXPECT_EQ(d->windowTitle().toStdString(), Lang_String(1700));
}

TEST_F(TFParGen2Test, Model15ShowsFivePanelsWithTheDnsRowAndMaskedPasswords) {
    auto d = open(15);
    const auto panels = shown_panels(*d);
    ASSERT_EQ(panels.size(), 5u);
    const char* names[] = {"CP_PROFIBUS_Master", "CP_MQTT", "CP_Ethernet", "CP_TLS", "CP_NTP"};
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(panels[i]->objectName(), names[i]);
    EXPECT_EQ(panels[1]->Title().toStdString(), "2. " + Lang_String(1711));
    expect_stacked(panels);
    EXPECT_EQ(panels[2]->height(), bottom(child(*d, "E_Ethernet_DNS4")) + Category_Panel::Header_Height + 12);
    EXPECT_TRUE(child(*d, "E_MQTT_ASync_Send_Time")->isHidden());
    EXPECT_TRUE(child(*d, "E_Ethernet_TCP_Port")->isHidden());
    EXPECT_EQ(child<QLineEdit>(*d, "E_MQTT_Password")->echoMode(), QLineEdit::Password);
    EXPECT_EQ(child<QLineEdit>(*d, "E_TLS_Client_Cert_Key_Pass")->echoMode(), QLineEdit::Password);
}

TEST_F(TFParGen2Test, NewLoRaWANProjectIsRefusedUntilTheDataRateSetsThePayload) {
    auto d = open(17);
    auto* band = child<QComboBox>(*d, "CB_LoRa_RF_Band");
    auto* rate = child<QComboBox>(*d, "CB_LoRa_DataRate");
    auto* payload = child<QLineEdit>(*d, "E_LoRa_Payload_Size");
    EXPECT_EQ(band->currentText(), "AS923");
    EXPECT_EQ(rate->currentIndex(), 6);
    EXPECT_EQ(payload->text(), "0");
    EXPECT_FALSE(d->Is_Change);

    click(*d, "Btn_OK");
    ASSERT_EQ(desktop.errors().size(), 1u);
    EXPECT_EQ(desktop.errors()[0], "Payload Size must be between 1 and 230");
    EXPECT_TRUE(d->isVisible());
    EXPECT_FALSE(platform::file_exists(workspace().Pargen_File));

    rate->setCurrentIndex(3);
    EXPECT_EQ(payload->text(), "123");
    EXPECT_TRUE(d->Is_Change);
    click(*d, "Btn_OK");
    EXPECT_EQ(d->ModalResult(), TFDialog::Result_OK);
    platform::XmlDocument doc;
    ASSERT_TRUE(doc.load_file(workspace().Pargen_File).ok());
    EXPECT_EQ(doc.root().element_count(), 47u);
    EXPECT_EQ(doc.root().child_text("LoRa_Payload_Size"), "123");
    EXPECT_EQ(doc.root().child_text("LoRa_DataRate"), "3\t- LoRa: SF9/125kHz 1760 [bit/s]");
}

TEST_F(TFParGen2Test, NewMQTTProjectSavesAtOnce) {
    auto d = open(15);
    click(*d, "Btn_OK");
    EXPECT_TRUE(desktop.errors().empty());
    EXPECT_EQ(d->ModalResult(), TFDialog::Result_OK);
    platform::XmlDocument doc;
    ASSERT_TRUE(doc.load_file(workspace().Pargen_File).ok());
    EXPECT_EQ(doc.root().element_count(), 42u);
    EXPECT_EQ(doc.root().child_text("Ethernet_IP4"), "10");
    EXPECT_EQ(doc.root().child_text("NTP_Poll_Time"), "1000");
}

TEST_F(TFParGen2Test, BandChangeRebuildsTheDataRatesAndInsertsTheSubBandRow) {
    auto d = open(17);
    auto* band = child<QComboBox>(*d, "CB_LoRa_RF_Band");
    auto* rate = child<QComboBox>(*d, "CB_LoRa_DataRate");
    auto* payload = child<QLineEdit>(*d, "E_LoRa_Payload_Size");
    auto* lora = child<Category_Panel>(*d, "CP_LoRa");
    auto* ethernet = child<Category_Panel>(*d, "CP_Ethernet");
    EXPECT_TRUE(child(*d, "CB_LoRa_FrequencySubBand")->isHidden());
    const int network_top = top(*d, "L_LoRa_Network_Type");
    const int lnc_top = top(*d, "L_LoRa_LNCHECK");
    const int lora_height = lora->height();
    const int ethernet_top = ethernet->y();

    band->setCurrentIndex(1);  // AU915
    EXPECT_EQ(rate->count(), 13);
    EXPECT_EQ(rate->currentText(), "0  - LoRa: SF12/125kHz 250 [bit/s]");
    EXPECT_EQ(payload->text(), "51");
    EXPECT_FALSE(child(*d, "CB_LoRa_FrequencySubBand")->isHidden());
    EXPECT_EQ(top(*d, "L_LoRa_FrequencySubBand"), network_top);
    EXPECT_EQ(top(*d, "L_LoRa_Network_Type"), network_top + 28);
    EXPECT_EQ(top(*d, "L_LoRa_LNCHECK"), lnc_top + 28);
    EXPECT_EQ(lora->height(), lora_height + 28);
    EXPECT_EQ(ethernet->y(), ethernet_top + 28);

    band->setCurrentIndex(5);  // US915
    rate->setCurrentIndex(5);  // data rate 8
    EXPECT_EQ(payload->text(), "33");
    band->setCurrentIndex(6);  // US915-Hybrid: other texts, so the list starts again
    EXPECT_EQ(rate->currentIndex(), 0);
    EXPECT_EQ(rate->currentText(), "0  - LoRa: SF10/125kHz 980 [bit/s]");
    EXPECT_EQ(payload->text(), "11");
    band->setCurrentIndex(2);  // EU868 has no sub-bands
    EXPECT_TRUE(child(*d, "CB_LoRa_FrequencySubBand")->isHidden());
    EXPECT_EQ(top(*d, "L_LoRa_Network_Type"), network_top);
}

TEST_F(TFParGen2Test, ActivationMethodSwapsTheKeyRows) {
    auto d = open(17);
    EXPECT_FALSE(child(*d, "E_LoRa_Network_Session_Key")->isHidden());
    EXPECT_TRUE(child(*d, "E_LoRa_Application_Key")->isHidden());
    const int address_top = top(*d, "L_LoRa_Device_Address");
    child<QComboBox>(*d, "CB_LoRa_Activation_Method")->setCurrentIndex(1);
    EXPECT_TRUE(child(*d, "E_LoRa_Device_Address")->isHidden());
    EXPECT_TRUE(child(*d, "E_LoRa_Network_Session_Key")->isHidden());
    EXPECT_FALSE(child(*d, "E_LoRa_Application_Key")->isHidden());
    EXPECT_EQ(top(*d, "L_LoRa_Application_Key"), address_top);
    EXPECT_EQ(top(*d, "L_LoRa_FPort"), address_top + 28);
    EXPECT_EQ(child<QLineEdit>(*d, "E_LoRa_Application_Key")->maxLength(), LoRa_Key_Digits);
    EXPECT_EQ(child<QLineEdit>(*d, "E_LoRa_Device_Address")->maxLength(), LoRa_Device_Address_Digits);
    EXPECT_EQ(child<QLineEdit>(*d, "E_LoRa_JoinEUI")->maxLength(), LoRa_JoinEUI_Digits);
    EXPECT_EQ(child<QLineEdit>(*d, "E_EthConn_Device_Name")->maxLength(), 31);
}

TEST_F(TFParGen2Test, WillFlagShowsItsFourRowsAndMovesTheUserRows) {
    auto d = open(15);
    const int topic_top = top(*d, "L_MQTT_Will_TopicName");
    EXPECT_TRUE(child(*d, "E_MQTT_Will_TopicName")->isHidden());
    EXPECT_EQ(top(*d, "L_MQTT_Username"), topic_top);

    click(*d, "CB_MQTT_WillFlag");
    for (const char* name : {"E_MQTT_Will_TopicName", "E_MQTT_Will_Message", "CB_MQTT_Will_Retained", "CB_MQTT_Will_QoS"})
        EXPECT_FALSE(child(*d, name)->isHidden()) << name;
    EXPECT_EQ(top(*d, "L_MQTT_Username"), top(*d, "L_MQTT_Will_QoS") + 28);
    EXPECT_EQ(top(*d, "L_MQTT_Password"), top(*d, "L_MQTT_Username") + 28);
    EXPECT_EQ(child(*d, "E_MQTT_Password")->y(), top(*d, "L_MQTT_Password") - 3);
    expect_stacked(shown_panels(*d));

    click(*d, "CB_MQTT_WillFlag");
    EXPECT_TRUE(child(*d, "CB_MQTT_Will_QoS")->isHidden());
    EXPECT_EQ(top(*d, "L_MQTT_Username"), topic_top);
}

TEST_F(TFParGen2Test, TlsRowsFollowTheirCheckBoxes) {
    auto d = open(15);
    EXPECT_TRUE(child(*d, "CB_TLS_En_Server_Auth")->isHidden());
    click(*d, "CB_TLS_Enable");
    click(*d, "CB_TLS_En_Client_Auth");
    const int server_auth = top(*d, "CB_TLS_En_Server_Auth");
    const int client_auth = top(*d, "CB_TLS_En_Client_Auth");
    EXPECT_TRUE(child(*d, "E_TLS_Server_Cert")->isHidden());
    EXPECT_EQ(client_auth, server_auth + 28);
    EXPECT_EQ(top(*d, "L_TLS_Client_Cert"), client_auth + 28);
    EXPECT_EQ(top(*d, "L_TLS_Client_Cert_Key"), client_auth + 56);
    EXPECT_EQ(top(*d, "L_TLS_Client_Cert_Key_Pass"), client_auth + 84);
    EXPECT_EQ(child(*d, "E_TLS_Client_Cert_Key_Pass")->y(), client_auth + 81);

    click(*d, "CB_TLS_En_Server_Auth");
    EXPECT_FALSE(child(*d, "E_TLS_Server_Cert")->isHidden());
    EXPECT_EQ(top(*d, "CB_TLS_En_Client_Auth"), child(*d, "E_TLS_Server_Cert")->y() + 28);

    auto* tls = child<Category_Panel>(*d, "CP_TLS");
    click(*d, "CB_TLS_Enable");
    EXPECT_TRUE(child(*d, "CB_TLS_En_Client_Auth")->isHidden());
    EXPECT_EQ(tls->height(), bottom(child(*d, "CB_TLS_Enable")) + Category_Panel::Header_Height + 12);
}

TEST_F(TFParGen2Test, CancelAsksOnlyAfterAChange) {
    auto d = open(17);
    click(*d, "Btn_Cancel");
    EXPECT_TRUE(desktop.shown.empty());
    EXPECT_EQ(d->ModalResult(), TFDialog::Result_Cancel);

    d->show();
    child<QLineEdit>(*d, "E_PROFIBUS_Master_ID_Device")->setText("99");
    desktop.answers = {platform::Answer::No};
    click(*d, "Btn_Cancel");
    ASSERT_EQ(desktop.texts_of("yes_no").size(), 1u);
    EXPECT_EQ(desktop.texts_of("yes_no")[0], Lang_String(1805));
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(child<QLineEdit>(*d, "E_PROFIBUS_Master_ID_Device")->text(), "99");

    desktop.answers = {platform::Answer::Yes};
    click(*d, "Btn_Cancel");
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(d->ModalResult(), TFDialog::Result_Cancel);
    EXPECT_FALSE(platform::file_exists(workspace().Pargen_File));

    // The next opening starts again from the file (here: none).
    d->show();
    EXPECT_EQ(child<QLineEdit>(*d, "E_PROFIBUS_Master_ID_Device")->text(), "20");
    EXPECT_FALSE(d->Is_Change);

    // Escape is the Cancel button and asks; the close box leaves without asking.
    child<QLineEdit>(*d, "E_Ethernet_IP1")->setText("1");
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(d.get(), &escape);
    EXPECT_EQ(desktop.texts_of("yes_no").size(), 3u);
    EXPECT_TRUE(d->isVisible());
    d->close();
    EXPECT_EQ(desktop.texts_of("yes_no").size(), 3u);
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(d->ModalResult(), TFDialog::Result_Cancel);
}

TEST_F(TFParGen2Test, ReopeningAStoredFileAndPressingOkWritesItBackWithWiFiDhcpCleared) {
    ParGen2_Settings s = ParGen2_No_File_Defaults(17);
    s.Eth_Conn_DHCP_WiFi = true;
    s.Eth_Conn_Device_Name = "gw";
    s.LoRa_RF_Band = "EU868";
    s.LoRa_DataRate = "6 - LoRa: SF7/250kHz 11000 [bit/s]";
    s.LoRa_Payload_Size = "100";
    s.LoRa_Activation_Method = "Over-the-Air Activation [OTAA]";
    s.LoRa_Application_Key = "00112233445566778899aabbccddeeff";
    s.LoRa_Frequency_SubBand = "3";
    s.Profi_Baud = 4;
    ASSERT_TRUE(Save_ParGen2_File(workspace().Pargen_File, s, 17).ok());

    auto d = open(17);
    EXPECT_FALSE(d->Is_Change);
    EXPECT_EQ(child<QComboBox>(*d, "CB_LoRa_DataRate")->currentText().toStdString(), s.LoRa_DataRate);
    EXPECT_EQ(child<QLineEdit>(*d, "E_LoRa_Payload_Size")->text(), "100");  // shown as stored, not recomputed
    EXPECT_FALSE(child<QCheckBox>(*d, "CB_EthConn_En_DHCP_WiFi")->isChecked());
    click(*d, "Btn_OK");
    EXPECT_EQ(d->ModalResult(), TFDialog::Result_OK);

    s.Eth_Conn_DHCP_WiFi = false;
    Temp_Dir expected;
    ASSERT_TRUE(Save_ParGen2_File(expected.file("pargen.xml"), s, 17).ok());
    EXPECT_EQ(file_text(), expected.read("pargen.xml"));
}

TEST_F(TFParGen2Test, Model15RoundTripThroughTheControls) {
    ParGen2_Settings s = ParGen2_No_File_Defaults(15);
    s.MQTT_WillFlag = true;
    s.MQTT_Will_QoS = 2;
    s.MQTT_Password = "s3cr&t <x>";
    s.TLS_Enable = true;
    s.TLS_En_Client_Auth = true;
    s.TLS_Client_Auth_Key = "-----BEGIN PRIVATE KEY-----\nAAAA\n-----END PRIVATE KEY-----";
    s.Ethernet_EN_DNS = true;
    s.Ethernet_DNS = {"1", "1", "1", "1"};
    ASSERT_TRUE(Save_ParGen2_File(workspace().Pargen_File, s, 15).ok());
    auto d = open(15);
    EXPECT_EQ(d->Settings_From_Controls(), s);
    EXPECT_FALSE(child(*d, "E_MQTT_Will_TopicName")->isHidden());
    EXPECT_FALSE(child(*d, "E_TLS_Client_Cert_Key")->isHidden());
}

TEST_F(TFParGen2Test, DamagedFileShowsTheErrorAndTheDefaults) {
    {
        ParGen2_Settings s = ParGen2_No_File_Defaults(15);
        s.Profi_ID = "77";
        ASSERT_TRUE(Save_ParGen2_File(workspace().Pargen_File, s, 15).ok());
    }
    auto d = open(15);
    EXPECT_EQ(child<QLineEdit>(*d, "E_PROFIBUS_Master_ID_Device")->text(), "77");
    d->hide();

    dir.write("pargen.xml", "<Par_Gen><Profi_ID>7</Profi_");
    d->show();
    ASSERT_EQ(desktop.errors().size(), 1u);
    EXPECT_NE(desktop.errors()[0].find("pargen.xml"), std::string::npos);
    EXPECT_EQ(child<QLineEdit>(*d, "E_PROFIBUS_Master_ID_Device")->text(), "20");
    // OK shows the load error again and leaves the damaged file as it is.
    click(*d, "Btn_OK");
    EXPECT_NE(d->ModalResult(), TFDialog::Result_OK);
    ASSERT_EQ(desktop.errors().size(), 2u);
    EXPECT_EQ(desktop.errors()[1], desktop.errors()[0]);
    EXPECT_EQ(dir.read("pargen.xml"), "<Par_Gen><Profi_ID>7</Profi_");

    // A file that reads again lets OK store as before.
    d->hide();
    std::filesystem::remove(workspace().Pargen_File);
    d->show();
    click(*d, "Btn_OK");
    EXPECT_EQ(d->ModalResult(), TFDialog::Result_OK);
    platform::XmlDocument doc;
    ASSERT_TRUE(doc.load_file(workspace().Pargen_File).ok());
    EXPECT_EQ(doc.root().element_count(), 42u);
}

TEST_F(TFParGen2Test, FailedCheckNamesThePartAndWritesNothing) {
    auto d = open(15);
    child<QLineEdit>(*d, "E_Ethernet_IP3")->setText("256");
    click(*d, "Btn_OK");
    ASSERT_EQ(desktop.errors().size(), 1u);
    EXPECT_EQ(desktop.errors()[0], Lang_String(1788));
    EXPECT_TRUE(d->isVisible());
    EXPECT_FALSE(platform::file_exists(workspace().Pargen_File));
}

TEST_F(TFParGen2Test, FailedWriteIsShownAndKeepsTheDialogOpen) {
    auto d = open(15);
    workspace().Pargen_File = dir.file("gone/pargen.xml");
    click(*d, "Btn_OK");
    EXPECT_EQ(desktop.errors().size(), 1u);
    EXPECT_TRUE(d->isVisible());
}

TEST_F(TFParGen2Test, DotsMoveAlongTheAddressBoxes) {
    auto d = open(15);
    for (const char* name : {"E_Ethernet_IP1", "E_Ethernet_IP2", "E_Ethernet_IP3", "E_Ethernet_IP4"})
        child<QLineEdit>(*d, name)->clear();
    auto* first = child<QLineEdit>(*d, "E_Ethernet_IP1");
    first->setFocus();
    type(first, "10.1.22.3");
    EXPECT_EQ(first->text(), "10");
    EXPECT_EQ(child<QLineEdit>(*d, "E_Ethernet_IP2")->text(), "1");
    EXPECT_EQ(child<QLineEdit>(*d, "E_Ethernet_IP3")->text(), "22");
    EXPECT_EQ(child<QLineEdit>(*d, "E_Ethernet_IP4")->text(), "3");
    type(first, ".");  // on to the mask, whose text is selected
    EXPECT_EQ(d->focusWidget(), child(*d, "E_Ethernet_SM1"));
}

TEST_F(TFParGen2Test, LastVisibleAddressBoxKeepsTheFocus) {
    auto d = open(17);  // the DNS row after the gateway is hidden in this model
    auto* gateway = child<QLineEdit>(*d, "E_Ethernet_GAT4");
    gateway->setFocus();
    type(gateway, "1.");
    EXPECT_EQ(d->focusWidget(), gateway);
    EXPECT_EQ(gateway->text(), "11");  // the digit went in, the dot did not
}

TEST_F(TFParGen2Test, KeyBoxesTakeOnlyHexDigitsAndEditingCodes) {
    auto d = open(17);
    auto* key = child<QLineEdit>(*d, "E_LoRa_Network_Session_Key");
    key->clear();
    key->setFocus();
    type(key, "gx-a F.9");
    EXPECT_EQ(key->text(), "a F9");
    auto* name = child<QLineEdit>(*d, "E_EthConn_Device_Name");
    name->clear();
    name->setFocus();
    type(name, "gx-");
    EXPECT_EQ(name->text(), "gx-");
}

TEST_F(TFParGen2Test, WidthSnapsBackAndTheWheelScrollsThePanels) {
    auto d = open(17);
    d->resize(600, 650);
    EXPECT_EQ(d->width(), TFParGen2::Client_Width);
    EXPECT_EQ(d->height(), 650);

    auto* cpg = child<QScrollArea>(*d, "CPG");
    QApplication::processEvents();
    ASSERT_GT(cpg->verticalScrollBar()->maximum(), 0);
    QWidget* inside = child(*d, "E_EthConn_Device_Name");
    const QPointF local(5, 5);
    const QPointF global = inside->mapToGlobal(local);
    QWheelEvent down(local, global, QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(inside, &down);
    EXPECT_GT(cpg->verticalScrollBar()->value(), 0);
}

TEST_F(TFParGen2Test, HeaderClickCollapsesAPanelAndTheOthersMoveUp) {
    auto d = open(17);
    auto* lora = child<Category_Panel>(*d, "CP_LoRa");
    auto* ethernet = child<Category_Panel>(*d, "CP_Ethernet");
    const int expanded = lora->height();
    QWidget* header = lora->findChild<QWidget*>("Header");
    ASSERT_NE(header, nullptr);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, 10), header->mapToGlobal(QPointF(10, 10)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(header, &press);
    EXPECT_TRUE(lora->Is_Collapsed());
    EXPECT_EQ(lora->height(), Category_Panel::Header_Height);
    EXPECT_EQ(ethernet->y(), lora->y() + Category_Panel::Header_Height);

    // A relayout while collapsed keeps it collapsed and remembers the new height.
    child<QComboBox>(*d, "CB_LoRa_RF_Band")->setCurrentIndex(1);
    EXPECT_EQ(lora->height(), Category_Panel::Header_Height);
    QApplication::sendEvent(header, &press);
    EXPECT_EQ(lora->height(), expanded + 28);
    expect_stacked(shown_panels(*d));
}

TEST_F(TFParGen2Test, LanguageChangeRelabelsRowsButKeepsPanelTitles) {
    auto d = open(17);
    const QString title = child<Category_Panel>(*d, "CP_LoRa")->Title();
    Lang_Strings()[1809] = "Banda RF";
    Lang_Strings()[1810] = "Seleziona & <b>";
    Lang_Strings()[1808] = "LoRaWAN (it)";
    d->Set_Lang();
    EXPECT_EQ(child<QLabel>(*d, "L_LoRa_RF_Band")->text(), "Banda RF");
    EXPECT_EQ(child<Category_Panel>(*d, "CP_LoRa")->Title(), title);
    EXPECT_TRUE(child(*d, "CB_LoRa_RF_Band")->toolTip().contains("&lt;b&gt;"));
}

ParGen2_Settings stored_lorawan_settings() {
    ParGen2_Settings s = ParGen2_No_File_Defaults(17);
    s.LoRa_RF_Band = "EU868";
    s.LoRa_DataRate = "6 - LoRa: SF7/250kHz 11000 [bit/s]";
    s.LoRa_Payload_Size = "100";
    return s;
}

// Stored texts longer than their boxes are shown whole and refused on OK,
// naming the field and its limit; the file keeps them until the user decides.
TEST_F(TFParGen2Test, ALoadedTextLongerThanItsBoxIsKeptWholeAndRefusedOnOk) {
    struct Case {
        std::string ParGen2_Settings::*member;
        const char* control;
        int caption;
        int limit;
        char fill;
    };
    const Case cases[] = {
        {&ParGen2_Settings::Eth_Conn_Device_Name, "E_EthConn_Device_Name", 1840, 31, 'g'},
        {&ParGen2_Settings::LoRa_JoinEUI, "E_LoRa_JoinEUI", 1817, 16, 'a'},
        {&ParGen2_Settings::LoRa_Device_Address, "E_LoRa_Device_Address", 1815, 8, 'b'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        desktop.shown.clear();
        ParGen2_Settings s = stored_lorawan_settings();
        s.*c.member = std::string(size_t(c.limit) + 4, c.fill);
        ASSERT_TRUE(Save_ParGen2_File(workspace().Pargen_File, s, 17).ok());
        const std::string before = file_text();

        auto d = open(17);
        auto* e = child<QLineEdit>(*d, c.control);
        EXPECT_EQ(e->text().toStdString(), s.*c.member);
        EXPECT_EQ(d->Settings_From_Controls().*c.member, s.*c.member);
        click(*d, "Btn_OK");
        ASSERT_EQ(desktop.errors().size(), 1u);
        EXPECT_NE(desktop.errors()[0].find("text " + std::to_string(c.caption)), std::string::npos)
            << desktop.errors()[0];
        EXPECT_NE(desktop.errors()[0].find(std::to_string(c.limit)), std::string::npos) << desktop.errors()[0];
        EXPECT_EQ(file_text(), before);

        e->setText(QString(c.limit, QChar(c.fill)));
        click(*d, "Btn_OK");
        EXPECT_EQ(d->ModalResult(), TFDialog::Result_OK);
        auto saved = Load_ParGen2_File(workspace().Pargen_File, 17);
        ASSERT_TRUE(saved.ok());
        EXPECT_EQ((*saved).*c.member, std::string(size_t(c.limit), c.fill));
    }
}

TEST_F(TFParGen2Test, ATextXmlCannotHoldIsRefusedNamingTheField) {
    auto d = open(15);
    child<QLineEdit>(*d, "E_MQTT_Password")->setText(QString("se") + QChar(0x1B) + "cret");
    click(*d, "Btn_OK");
    ASSERT_EQ(desktop.errors().size(), 1u);
    EXPECT_NE(desktop.errors()[0].find("text 1734"), std::string::npos) << desktop.errors()[0];
    EXPECT_EQ(desktop.errors()[0].find("cret"), std::string::npos);
    EXPECT_FALSE(platform::file_exists(workspace().Pargen_File));
}

void press_space(QWidget* w) {
    w->setFocus();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, " ");
    QApplication::sendEvent(w, &press);
    QApplication::sendEvent(w, &release);
}

void accessible_toggle(QWidget* w) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(a->actionInterface(), nullptr);
    a->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
}

// A check box changed by the keyboard, by an assistive tool's toggle action
// or by its own toggle slot has the effects of a click: its rows follow, and
// the change counts, so Cancel asks before dropping it.
TEST_F(TFParGen2Test, ACheckBoxToggledWithoutTheMouseActsLikeAClick) {
    const std::pair<const char*, std::function<void(QCheckBox*)>> ways[] = {
        {"space key", [](QCheckBox* c) { press_space(c); }},
        {"accessible toggle action", [](QCheckBox* c) { accessible_toggle(c); }},
        {"toggle slot", [](QCheckBox* c) { c->toggle(); }},
    };
    for (const auto& [way, change] : ways) {
        SCOPED_TRACE(way);
        desktop.shown.clear();
        auto d = open(15);
        auto* will = child<QCheckBox>(*d, "CB_MQTT_WillFlag");
        ASSERT_FALSE(will->isChecked());
        ASSERT_TRUE(child(*d, "E_MQTT_Will_TopicName")->isHidden());
        change(will);
        EXPECT_TRUE(will->isChecked());
        EXPECT_FALSE(child(*d, "E_MQTT_Will_TopicName")->isHidden());
        EXPECT_TRUE(d->Is_Change);
        click(*d, "Btn_Cancel");
        EXPECT_EQ(desktop.texts_of("yes_no"), std::vector<std::string>{Lang_String(1805)});
        EXPECT_TRUE(d->isVisible());
    }
}

}  // namespace
