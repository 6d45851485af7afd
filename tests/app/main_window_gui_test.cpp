/*
 * Tests the main window as a user meets it: where its steps stand for each model, what its titles,
 * links and icon buttons say, and what happens on closing and in the update check. Start builds
 * all the windows for a model, after which a test reads widgets directly or triggers clicks,
 * events and signals. Fakes for desktop, modal windows and HTTP record what went out. Settings are
 * read while the windows start, so a test that needs particular ones writes the file before
 * calling Start.
 */
#include <QAccessible>
#include <QCloseEvent>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <filesystem>
#include <map>

#include "app/ui/TFsaveproj.h"
#include "platform/xml_document.h"
#include "support/app_windows_fixture.h"

namespace {

// The comparison is needed for comparing whole maps of places below, where one wrong coordinate
// makes the maps differ.
struct Place {
    int left;
    int top;
    bool operator==(const Place&) const = default;
};

// What one model should show. Besides the buttons, the number of steps moves the link at the
// bottom and sets the window height, so these are given for each model as well.
struct Layout_Case {
    int model;
    std::map<std::string, Place> buttons;  // every visible step button
    int step_labels;
    int link_top;
    int client_height;
    std::string title;
};

// The steps as each model's build shows them.
const Layout_Case kLayouts[] = {
    {17,
     {{"New", {80, 112}}, {"open", {258, 112}}, {"btn_Prm_Gen", {80, 156}}, {"btn_Network", {80, 200}},
      {"Btn_LoRaWAN_Access", {80, 244}}, {"LbButton2", {80, 288}}},
     5, 304, 446, "Velmaro - Configurator CX59118 -  PROFIBUS Master /  LoRaWAN"},
    {1006,
     {{"open", {80, 112}}, {"btn_Prm_Gen", {80, 156}}, {"LbButton2", {80, 200}}},
     3, 216, 358, "Velmaro - Configurator CX59107 -  PROFINET /  PROFIBUS Master - Lite"},
    {12,
     {{"New", {80, 112}}, {"open", {258, 112}}, {"btn_Prm_Gen", {80, 156}}, {"btn_Network", {80, 200}},
      {"LbButton2", {80, 244}}, {"Btn_Update_Device_USB", {258, 244}}},
     4, 255, 402, "Velmaro - Configurator CX59113 -  PROFIBUS Master /  CAN"},
    {7,
     {{"New", {80, 112}}, {"open", {258, 112}}, {"btn_Prm_Gen", {80, 156}}, {"Btn_Ping", {258, 156}},
      {"btn_Network", {80, 200}}, {"Btn_BACnet_Access", {80, 244}}, {"Btn_BACnet_BDT_Access", {80, 286}},
      {"Btn_BACnet_Object_Map", {80, 332}}, {"LbButton2", {80, 376}}},
     7, 392, 534, "Velmaro - Configurator CX59108 -  BACnet /  PROFIBUS Master"},
    {13,
     {{"New", {80, 112}}, {"open", {258, 112}}, {"btn_Prm_Gen", {80, 156}}, {"btn_Network", {80, 200}},
      {"LbButton2", {80, 244}}},
     4, 255, 402, "Velmaro - Configurator CX59114 -  CANopen /  PROFIBUS Master"},
    {16,
     {{"New", {80, 112}}, {"open", {258, 112}}, {"btn_Prm_Gen", {80, 156}}, {"Btn_Ping", {258, 156}},
      {"btn_Network", {80, 200}}, {"Btn_PROFINET_XML", {80, 244}}, {"LbButton2", {80, 288}}},
     5, 304, 446, "Velmaro - Configurator CX59117 -  PROFINET /  PROFIBUS Master"},
    // A value outside the list: model 0's identity, four steps, Ping Device shown.
    {19,
     {{"New", {80, 112}}, {"open", {258, 112}}, {"btn_Prm_Gen", {80, 156}}, {"Btn_Ping", {258, 156}},
      {"btn_Network", {80, 200}}, {"LbButton2", {80, 244}}},
     4, 255, 402, "Velmaro - Configurator CX59101 -  PROFIBUS Master /  Modbus Slave"},
};

class Main_Window_Layout : public App_Windows_Test, public ::testing::WithParamInterface<Layout_Case> {};

TEST_P(Main_Window_Layout, ShowsTheModelsStepsAtTheirPlaces) {
    const Layout_Case& expected = GetParam();
    Start(expected.model);
    TFTessiroFirmWare& w = main_window();

    std::map<std::string, Place> visible;
    for (QPushButton* b : w.findChildren<QPushButton*>()) {
        // isHidden reads the button's own state. isVisible would be false for every button as long
        // as the window itself is not on screen.
        if (b->isHidden()) continue;
        EXPECT_EQ(b->size(), QSize(170, 36)) << b->objectName().toStdString();
        visible[b->objectName().toStdString()] = {b->x(), b->y()};
    }
    // Comparing the map as a whole also catches a button that shows but should not.
    EXPECT_EQ(visible, expected.buttons);

    for (int step = 1; step <= 7; ++step) {
        QLabel* label = w.Step_Label(step);
        EXPECT_EQ(!label->isHidden(), step <= expected.step_labels) << "step " << step;
        // Steps are 44 pixels apart and a label sits 16 below the top of its row: step 3 is at 112
        // + 88 + 16 = 216. The hidden labels are checked too, as they keep their places.
        EXPECT_EQ(label->pos(), QPoint(16, 112 + 44 * (step - 1) + 16));
    }
    EXPECT_EQ(w.Label1->pos(), QPoint(565, expected.link_top));
    EXPECT_EQ(w.size(), QSize(694, expected.client_height));
    EXPECT_EQ(w.windowTitle().toStdString(), expected.title);
    EXPECT_TRUE(w.LL_Update->isHidden());
}

INSTANTIATE_TEST_SUITE_P(Models, Main_Window_Layout, ::testing::ValuesIn(kLayouts),
                         [](const auto& info) { return "Model" + std::to_string(info.param.model); });

TEST_F(App_Windows_Test, CreatesTheWindowsInOrderMainWindowFirst) {
    const std::vector<std::string> expected = {
        "FTessiroFirmWare", "Fsaveproj", "FAbout", "Fpargen", "FBootSer", "FBootTCP", "FPROFI_Network",
        "FProfi_Dev", "FPing", "FMasterOptions", "FAddModule", "FAddUsrPrm", "FMoveModule", "FDefOffset",
        "FProfinetFileName", "FOpenConf", "FPingExecute", "FSetting", "FBACnetSetAccess", "FBACnet_Eng_Unit",
        "FSet_PDO_Access", "FSet_SDO_Client_Access", "FSet_SDO_Server_Access", "FBACnetAccess", "FBootCAN",
        "FCAN_Rec_Frames", "FRec_Info", "FCAN_Send_Frame", "F_Sen_Info", "FBoot", "FBACnet_BDT",
        "FIEC61850_Variables", "FTLS_Server_Known_Cert", "FParGen2", "FMQTT_Set_Topic", "FTopicTemplate",
        "FLoRa_Set_Access"};
    // The order matters because later windows use what the main window has set up, so a new window
    // has to be added to the list above at its proper place.
    std::vector<std::string> order;
    for (const Window_Entry& entry : Window_Creation_Order()) order.push_back(entry.instance);
    EXPECT_EQ(order, expected);

    Start(17);
    // Each window is its global instance under its own name.
    for (const Window_Entry& entry : Window_Creation_Order()) {
        // Searches by object name among the top-level widgets, which also proves that the window
        // was made without a parent that would embed it.
        QWidget* found = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == entry.instance) found = top;
        EXPECT_NE(found, nullptr) << entry.instance;
    }
    // The main window had set the workspace up before the later windows were made.
    EXPECT_EQ(Fsaveproj->findChild<QLabel*>("L_SW_Code")->text().toStdString(), "CX59118");
    // Start alone must have created these folders, as the test makes none of them.
    for (const char* folder : {"MASTER", "PROJECTS", "SETTING", "LANGUAGE"})
        EXPECT_TRUE(std::filesystem::is_directory(dir.file(folder))) << folder;

    // Only some of the windows take part in a language change. A window added there must be added
    // here in the same order.
    std::vector<std::string> relabelled;
    for (TFDialog* window : Language_Change_Windows()) relabelled.push_back(window->objectName().toStdString());
    EXPECT_EQ(relabelled, (std::vector<std::string>{
                              "Fsaveproj", "Fpargen", "FParGen2", "FBootTCP", "FPROFI_Network", "FProfi_Dev",
                              "FMasterOptions", "FAddModule", "FAddUsrPrm", "FMoveModule", "FDefOffset",
                              "FProfinetFileName", "FOpenConf", "FPingExecute", "FSetting",
                              "FTLS_Server_Known_Cert", "FIEC61850_Variables", "FMQTT_Set_Topic", "FTopicTemplate",
                              "FLoRa_Set_Access"}));
}

TEST_F(App_Windows_Test, ChangeLanguageRelabelsTheMainWindowAndItsList) {
    Start(7);
    // Turns each text into "#" and its number, so the checks below show which entry a widget reads
    // and not just that its text changed.
    Number_Texts();
    main_window().Change_Language();
    EXPECT_EQ(button("New")->text(), "#11");
    EXPECT_EQ(button("LbButton2")->text(), "#17");
    EXPECT_EQ(button("Btn_BACnet_BDT_Access")->text(), "#1103");
    // This caption and "Step 6" below do not come from the table, so they keep their wording when
    // the language changes.
    EXPECT_EQ(button("Btn_BACnet_Access")->text(), "BACnet Access");
    EXPECT_EQ(main_window().Step_Label(5)->text(), "#7");
    EXPECT_EQ(main_window().Step_Label(6)->text(), "Step 6");
    EXPECT_EQ(main_window().btn_Exit->toolTip(), "#20");
    EXPECT_EQ(main_window().L_Name_Conf->text(), "#8");
    EXPECT_EQ(main_window().L_Name_Conf_L2->text(), "#9");
    // The call on the main window must reach the other windows as well.
    EXPECT_EQ(Fsaveproj->windowTitle(), "#22");
}

}  // namespace

// Qt's platform windows (X11, Wayland, Windows) pass every title through this
// before the window manager gets it; Qt exports it for its platform plugins.
class QPlatformWindow {
public:
    // Only this static member is declared, and its signature must match Qt's exactly, because the
    // linker finds the function by it. The class has to stay outside the unnamed namespace, where
    // it would be a different class with no definition.
    static QString formatWindowTitle(const QString& title, const QString& separator);
};

namespace {

TEST_F(App_Windows_Test, TitleBarsShowEachWindowsOwnTitle) {
    // Must come before Start here, since the test is about how the application's name affects the
    // titles.
    Name_The_Application();
    Start(17);
    int titled = 0;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        // Windows without a title are passed over, as there is nothing to compare.
        if (top->windowTitle().isEmpty()) continue;
        ++titled;
        top->winId();  // the native window, as showing makes it
        ASSERT_NE(top->windowHandle(), nullptr);
        const QString bar = QPlatformWindow::formatWindowTitle(top->windowHandle()->title(), " \u2014 ");
        // Qt adds the application's display name to a title when one is set. Equal texts mean that
        // nothing was added.
        EXPECT_EQ(bar.toStdString(), top->windowTitle().toStdString()) << top->objectName().toStdString();
    }
    // Keeps the loop from passing with few or no titled windows.
    EXPECT_GE(titled, 30);
    EXPECT_EQ(main_window().windowTitle().toStdString(),
              "Velmaro - Configurator CX59118 -  PROFIBUS Master /  LoRaWAN");
    // The application name itself must still be set, so clearing it is no way to get clean titles.
    EXPECT_EQ(QApplication::applicationName().toStdString(), "Firmware Tessiro");
}

TEST_F(App_Windows_Test, IconButtonsAreNamedByTheirHintsForScreenReaders) {
    Start(17);
    const auto spoken = [](QWidget* w) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
        return a ? a->text(QAccessible::Name).toStdString() : std::string("<none>");
    };
    TFTessiroFirmWare& w = main_window();
    EXPECT_EQ(spoken(w.Btn_Info), "Information");
    EXPECT_EQ(spoken(w.Btn_Opz), "Options");
    EXPECT_EQ(spoken(w.btn_Exit), "Close Configurator");

    Number_Texts();
    // The spoken name has to follow the hint when the language changes, or screen readers would
    // keep the old language.
    w.Change_Language();
    EXPECT_EQ(spoken(w.Btn_Info), "#18");
    EXPECT_EQ(spoken(w.Btn_Opz), "#19");
    EXPECT_EQ(spoken(w.btn_Exit), "#20");
}

TEST_F(App_Windows_Test, EveryTitleBandHasTheSameShape) {
    Start(17);
    const struct {
        const char* window;
        int band_height;
    } cases[] = {
        {"FIEC61850_Variables", 69},
        {"FTLS_Server_Known_Cert", 69},
        {"FMQTT_Set_Topic", 69},
        {"FLoRa_Set_Access", 69},
        {"FMasterOptions", 69},
        {"FBACnetSetAccess", 69},
        {"FCAN_Rec_Frames", 69},
        {"FSet_PDO_Access", 69},
        {"FBACnet_BDT", 69},
        {"FSetting", 63},  // the options dialog's band is lower; its lines stand where the others' do
    };
    for (const auto& c : cases) {
        QWidget* window = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == c.window) window = top;
        ASSERT_NE(window, nullptr) << c.window;
        // A layout normally sets sizes only when the window is shown. Activating it applies them
        // now, so the band's width can be compared with the window's. Windows without a layout
        // have fixed places and need nothing.
        if (window->layout()) window->layout()->activate();
        auto* band = window->findChild<QWidget*>("P_Title");
        ASSERT_NE(band, nullptr) << c.window;
        auto* code = band->findChild<QLabel*>("L_SW_Code");
        auto* description = band->findChild<QLabel*>("L_SW_Desc");
        // Both labels are used through their pointers below, so a missing one has to end the test.
        ASSERT_TRUE(code && description) << c.window;
        // The band starts in the top left corner and spans the full width, whatever the width of
        // the window.
        EXPECT_EQ(band->geometry(), QRect(0, 0, window->width(), c.band_height)) << c.window;
        EXPECT_EQ(code->pos(), QPoint(16, 8)) << c.window;
        EXPECT_EQ(code->font().pixelSize(), 32) << c.window;
        EXPECT_EQ(code->text().toStdString(), "CX59118") << c.window;
        EXPECT_EQ(description->pos(), QPoint(16, 42)) << c.window;
        EXPECT_TRUE(description->font().bold()) << c.window;
    }
}

// Follows the element names down from the root and returns the text of the last. The two markers
// differ from any value the tests expect, and they tell a file that failed to load from an element
// without text.
std::string settings_value(const std::string& path, std::initializer_list<const char*> elements) {
    platform::XmlDocument doc;
    if (!doc.load_file(path)) return "<unreadable>";
    platform::XmlNode node = doc.root();
    for (const char* name : elements) node = node.child(name);
    return node.text_or("<missing>");
}

TEST_F(App_Windows_Test, ClosingWritesTheSettingsWhateverClosesIt) {
    Start(17);
    Workspace& ws = workspace();
    // The C++ literal holds a single backslash, and the file must give it back unchanged.
    ws.Project_Name = "\\Demo";
    ws.Device_IP = "10.1.2.3";
    ws.Enable_Internet = true;
    main_window().show();
    // As the window manager asks: a close event, not our Close button.
    QCloseEvent close;
    // sendEvent runs the handler at once, so the file can be read right after it. It also bypasses
    // the Close button's click handler, which shows that the saving hangs on the close event.
    QApplication::sendEvent(&main_window(), &close);
    EXPECT_TRUE(close.isAccepted());

    const std::string file = dir.file("Tessiro_PROFIm2Eth.xml");
    EXPECT_EQ(settings_value(file, {"lastproj", "projectname"}), "\\Demo");
    EXPECT_EQ(settings_value(file, {"Settings", "IP_ADDRESS"}), "10.1.2.3");
    EXPECT_EQ(settings_value(file, {"Settings", "LANGUAGE"}), "English");
    EXPECT_EQ(settings_value(file, {"Settings", "INTERNET", "ENABLE_INTERNET"}), "1");
    // Never set in this test, so this is the default, and it is written out as "0" and not left
    // out.
    EXPECT_EQ(settings_value(file, {"Settings", "INTERNET", "ENABLE_UPDATE"}), "0");
    EXPECT_TRUE(desktop.errors().empty());

    // The second round goes through the button, which has to end in a closed window too.
    main_window().show();
    main_window().btn_Exit->click();
    EXPECT_FALSE(main_window().isVisible());
}

TEST_F(App_Windows_Test, AnUnwritableSettingsFileIsShownAndTheWindowStillCloses) {
    Start(17);
    // A folder in the file's place cannot be replaced by the file.
    std::filesystem::create_directory(dir.file("Tessiro_PROFIm2Eth.xml"));
    main_window().show();
    // close returns true only if the close event was accepted, so a failed save must not hold the
    // window open.
    EXPECT_TRUE(main_window().close());
    EXPECT_FALSE(main_window().isVisible());
    // ASSERT, because the next line reads the first error and would be out of range if there were
    // none.
    ASSERT_EQ(desktop.errors().size(), 1u);
    EXPECT_NE(desktop.errors()[0].find("Tessiro_PROFIm2Eth.xml"), std::string::npos);
}

TEST_F(App_Windows_Test, OptionsOpenTheDialogAndStoreTheSettings) {
    Start(17);
    main_window().Btn_Opz->click();
    EXPECT_EQ(modals.shown, std::vector<std::string>{"FSetting"});
    // No settings file was written beforehand, so it can only come from the options button.
    EXPECT_TRUE(std::filesystem::exists(dir.file("Tessiro_PROFIm2Eth.xml")));
}

TEST_F(App_Windows_Test, Model4OptionsOnlyShowAMessage) {
    Start(4);
    Number_Texts();
    main_window().Btn_Opz->click();
    EXPECT_TRUE(modals.shown.empty());
    EXPECT_EQ(desktop.texts_of("notice"), std::vector<std::string>{"#712"});
    // With no dialog there is nothing to store, so the file must not appear either.
    EXPECT_FALSE(std::filesystem::exists(dir.file("Tessiro_PROFIm2Eth.xml")));
}

// The target and the visible text of a link label.
struct Shown_Link {
    // Empty when the label holds no link.
    std::string target;
    std::string text;
};

// Takes a label's rich text apart. The pattern captures what stands between the quotes of href,
// and QTextDocument drops the markup, leaving what the user sees.
Shown_Link Link_Of(const QLabel* label) {
    const QRegularExpressionMatch href = QRegularExpression("<a href=\"([^\"]*)\"").match(label->text());
    QTextDocument document;
    document.setHtml(label->text());
    return {href.hasMatch() ? href.captured(1).toStdString() : "", document.toPlainText().toStdString()};
}

TEST_F(App_Windows_Test, LinksOpenTheMakersPages) {
    Start(1006);
    const Shown_Link product = Link_Of(main_window().Label1);
    EXPECT_EQ(product.target, "http://www.velmaro.com/HOME/default.asp?frompg=CX59107");
    EXPECT_EQ(product.text, "www.velmaro.com");
    // Emits the signal that a click on the link would raise, so no mouse position has to be worked
    // out. The fake desktop records the address instead of opening a browser.
    emit main_window().Label1->linkActivated(QString::fromStdString(product.target));
    EXPECT_EQ(desktop.texts_of("url"),
              std::vector<std::string>{"http://www.velmaro.com/HOME/default.asp?frompg=CX59107"});
    // Model 1006 shows one code in the window title, but the download page's anchor uses a
    // different first letter.
    EXPECT_EQ(Link_Of(main_window().LL_Update).target, "http://www.velmaro.com/Home/download/download.asp#DX59107");
}

TEST_F(App_Windows_Test, UpdateCheckRunsOnlyWithBothOptionsAndRearmsForTwoHours) {
    dir.write("Tessiro_PROFIm2Eth.xml",
              "<Conf_Settings><Settings><INTERNET><ENABLE_INTERNET>1</ENABLE_INTERNET>"
              "<ENABLE_UPDATE>1</ENABLE_UPDATE></INTERNET></Settings></Conf_Settings>");
    Start(17);
    QTimer* timer = main_window().Timer_Update;
    EXPECT_TRUE(timer->isActive());
    // The first check waits one minute, given in milliseconds. After it has run, the interval is
    // 7200000, which is two hours.
    EXPECT_EQ(timer->interval(), 60000);
    // Called directly, so the test does not wait for the timer.
    main_window().Timer_UpdateTimer();  // no network: no newer version
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 7200000);
    EXPECT_TRUE(main_window().LL_Update->isHidden());
}

TEST_F(App_Windows_Test, ANewerVersionShowsTheLinkToTheDownloadPage) {
    dir.write("Tessiro_PROFIm2Eth.xml",
              "<Conf_Settings><Settings><INTERNET><ENABLE_INTERNET>1</ENABLE_INTERNET>"
              "<ENABLE_UPDATE>1</ENABLE_UPDATE></INTERNET></Settings></Conf_Settings>");
    Start(17);
    // Replies are used in order, one for each check. The first is above the running version and
    // shows the link; the second equals it and hides the link again.
    http.replies = {std::string("VER. 1.001"), std::string("VER. 1.000")};
    main_window().Timer_UpdateTimer();
    // Has to stop here on failure, because the next line reads the first request.
    ASSERT_EQ(http.requests.size(), 1u);
    EXPECT_EQ(http.requests[0].url, "http://www.velmaro.com/home/download/GetversionSW.asp?nomesw=CX59118");
    QLabel* link = main_window().LL_Update;
    EXPECT_FALSE(link->isHidden());
    const Shown_Link shown = Link_Of(link);
    EXPECT_EQ(shown.text, "New Version Available. Click Here for more Details");
    EXPECT_EQ(shown.target, "http://www.velmaro.com/Home/download/download.asp#DX59118");
    emit link->linkActivated(QString::fromStdString(shown.target));
    EXPECT_EQ(desktop.texts_of("url"),
              std::vector<std::string>{"http://www.velmaro.com/Home/download/download.asp#DX59118"});
    // Finding a newer version does not end the checks; the timer is set again as it is when none
    // is found.
    EXPECT_TRUE(main_window().Timer_Update->isActive());
    EXPECT_EQ(main_window().Timer_Update->interval(), 7200000);

    // The same version again: the link goes away.
    main_window().Timer_UpdateTimer();
    // The link must be hidden again and not just left as the last check set it.
    EXPECT_TRUE(link->isHidden());
}

TEST_F(App_Windows_Test, UpdateCheckStaysOffWithOneOption) {
    dir.write("Tessiro_PROFIm2Eth.xml",
              "<Conf_Settings><Settings><INTERNET><ENABLE_INTERNET>1</ENABLE_INTERNET>"
              "<ENABLE_UPDATE>true</ENABLE_UPDATE></INTERNET></Settings></Conf_Settings>");
    Start(17);
    // The update option holds "true" and not "1", and only "1" switches it on, so just the
    // internet option counts and the timer never starts.
    EXPECT_FALSE(main_window().Timer_Update->isActive());
}

}  // namespace
