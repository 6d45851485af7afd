/*
 * Drives the options dialog through its real widgets and checks the effect on the widgets, the
 * workspace, the settings file and the main window's update timer. Some tests show FSetting
 * directly, without a modal loop, and look at its pages; others open it from the main window's
 * Options button, so that closing it with OK or Cancel runs the full path back. Questions to the
 * user, opened links and web replies go through the fixture's desktop and http objects, whose
 * queues must be filled before the click that uses them. Language files and flags are written to
 * the test's own folder before the language page is entered, because entering it is what reads
 * them.
 */
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <filesystem>
#include <string>

#include "app/ui/TFSetting.h"
#include "app/ui/lang_text.h"
#include "support/app_windows_fixture.h"

namespace {

// Labels have no click() of their own, so a left-button release is sent to them directly.
// sendEvent delivers it synchronously, which means the handler has finished when this returns. The
// held-buttons argument is NoButton because nothing is still pressed after a release.
void click(QWidget* widget) {
    const QPointF inside(2, 2);
    QMouseEvent release(QEvent::MouseButtonRelease, inside, widget->mapToGlobal(inside), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

// Builds the expected counter from the current language texts, so it must be called after any
// language change the test makes.
QString page_counter(int page, int pages) {
    return Lang(372) + QString::number(page) + Lang(373) + QString::number(pages);
}

// Starts every test as model 17, which is why the tests below expect CX59118, DX59118 and the
// Tessiro_PROFIm2Eth settings file.
class Options_Dialog : public App_Windows_Test {
protected:
    void SetUp() override { Start(17); }
    void TearDown() override {
        // Several tests leave the dialog shown; it is hidden before the base class takes the
        // windows down. The pointer is checked because TearDown also runs when SetUp failed.
        if (FSetting) FSetting->hide();
        App_Windows_Test::TearDown();
    }

    std::string language_file(const std::string& name, const std::string& text = "STR1 = x\n") {
        return dir.write("LANGUAGE/" + name, text);
    }
    // Writes a solid bitmap whose width serves as its identity: tests recognise the picture shown
    // by its pixel width. The ASSERT leaves only this helper, so the calling test continues after
    // a failed save.
    void flag(const std::string& name, int width) {
        QImage image(width, 10, QImage::Format_RGB32);
        image.fill(Qt::red);
        ASSERT_TRUE(image.save(QString::fromStdString(dir.file("LANGUAGE/" + name)), "BMP"));
    }
    // Shows the dialog without a modal loop, on its language page.
    void Open_Language_Page() {
        FSetting->show();
        FSetting->Btn_Language->click();
    }
    // isVisible is false while a parent is hidden, so this counts slots only when the dialog is
    // shown and its language page is current.
    int shown_slots() const {
        int shown = 0;
        for (QLabel* name : FSetting->L_L) shown += name->isVisible() ? 1 : 0;
        return shown;
    }
    // Runs the action inside the dialog opened by the main window's Options button.
    void With_Options_Dialog(std::function<void(TFSetting&)> action) {
        modals.actions.push_back([action](QDialog& dialog) { action(static_cast<TFSetting&>(dialog)); });
        main_window().Btn_Opz->click();
    }
    std::string settings_file() const { return dir.read("Tessiro_PROFIm2Eth.xml"); }
};

TEST_F(Options_Dialog, SevenLanguagesFillTwoPages) {
    // Seven files against six slots give two pages. The mixed case checks the sort order: ignoring
    // case, "b" comes second and "G" last, whereas a plain byte order would put "C" second and "f"
    // last.
    for (const char* name : {"A", "b", "C", "d", "E", "f", "G"}) language_file(std::string(name) + ".lng");
    Open_Language_Page();
    TFSetting& s = *FSetting;
    EXPECT_EQ(s.Pages->currentWidget(), s.P_Lang);
    EXPECT_TRUE(s.Btn_Home->isVisible());
    EXPECT_EQ(s.L_SW_Desc->text(), Lang(390));
    EXPECT_EQ(s.Label1->text(), Lang(371) + "English");
    EXPECT_EQ(s.Label7->text(), page_counter(1, 2));
    EXPECT_EQ(shown_slots(), 6);
    EXPECT_EQ(s.L_L[1]->text(), "b");
    EXPECT_FALSE(s.Btn_Prev->isVisible());
    EXPECT_TRUE(s.Btn_Next->isVisible());

    s.Btn_Next->click();
    EXPECT_EQ(s.Label7->text(), page_counter(2, 2));
    EXPECT_EQ(shown_slots(), 1);
    EXPECT_EQ(s.L_L[0]->text(), "G");
    EXPECT_TRUE(s.Btn_Prev->isVisible());
    EXPECT_FALSE(s.Btn_Next->isVisible());
    s.Btn_NextClick(s.Btn_Next);  // past the last page: stays
    EXPECT_EQ(s.Show_Page, 2);
    s.Btn_Prev->click();
    EXPECT_EQ(s.Show_Page, 1);

    s.Btn_Home->click();
    EXPECT_EQ(s.Pages->currentWidget(), s.P_Main);
    EXPECT_FALSE(s.Btn_Home->isVisible());
    EXPECT_EQ(s.L_SW_Desc->text(), Lang(368));
}

TEST_F(Options_Dialog, SixLanguagesFitOnePageAndNoneShowNothingToTurn) {
    for (const char* name : {"A", "B", "C", "D", "E", "F"}) language_file(std::string(name) + ".lng");
    Open_Language_Page();
    EXPECT_EQ(FSetting->Label7->text(), page_counter(1, 1));
    EXPECT_EQ(shown_slots(), 6);
    EXPECT_FALSE(FSetting->Btn_Prev->isVisible());
    EXPECT_FALSE(FSetting->Btn_Next->isVisible());

    // The folder is emptied while the dialog is open. Going Home and back makes the page read it
    // again, and with no files the counter is blank instead of showing a page number.
    std::filesystem::remove_all(dir.file("LANGUAGE"));
    std::filesystem::create_directory(dir.file("LANGUAGE"));
    FSetting->Btn_Home->click();
    FSetting->Btn_Language->click();
    EXPECT_EQ(shown_slots(), 0);
    EXPECT_FALSE(FSetting->Btn_Prev->isVisible());
    EXPECT_FALSE(FSetting->Btn_Next->isVisible());
    EXPECT_TRUE(FSetting->Label7->text().isEmpty());
    FSetting->I_L1Click(1);  // no language there: nothing is asked
    EXPECT_TRUE(desktop.shown.empty());
}

TEST_F(Options_Dialog, FlagsFallBackToTheDefaultPictureThenToTheNameAlone) {
    language_file("Deutsch.lng");
    language_file("English.lng");
    // Only Deutsch gets its own flag. English has none and there is no default yet, so slot 1
    // shows its name without a picture.
    flag("Deutsch.bmp", 20);
    Open_Language_Page();
    EXPECT_TRUE(FSetting->I_L[0]->isVisible());
    EXPECT_EQ(FSetting->I_L[0]->pixmap().width(), 20);
    EXPECT_FALSE(FSetting->I_L[1]->isVisible());
    EXPECT_TRUE(FSetting->L_L[1]->isVisible());

    // The new default applies on re-entering the page. Width 30 proves slot 1 shows the default
    // and not the Deutsch flag, which is 20 wide.
    flag("DefaultFlag.bmp", 30);
    FSetting->Btn_Home->click();
    FSetting->Btn_Language->click();
    EXPECT_TRUE(FSetting->I_L[1]->isVisible());
    EXPECT_EQ(FSetting->I_L[1]->pixmap().width(), 30);
}

TEST_F(Options_Dialog, AChosenLanguageIsInForceAtOnceAndSurvivesCancel) {
    language_file("Deutsch.lng", "STR2 = Beginnen\nSTR368 = Optionen\nSTR371 = Sprache:\n");
    language_file("English.lng");
    // Built before the dialog opens, while the English texts are in force, since answering Yes
    // replaces the language strings.
    const std::string question = Lang_String(384) + "English" + Lang_String(385) + "Deutsch" + Lang_String(386);
    desktop.answers = {platform::Answer::Yes};
    int result = 0;
    With_Options_Dialog([&](TFSetting& s) {
        s.Btn_Language->click();
        click(s.L_L[0]);
        EXPECT_EQ(s.Label1->text(), "Sprache:Deutsch");
        EXPECT_EQ(s.L_SW_Desc->text(), "Optionen");  // re-applied by the language change, page title or not
        // Applying the new language resets the counter to the bare text 372, without the numbers
        // that page_counter would add.
        EXPECT_EQ(s.Label7->text(), Lang(372));
        s.Btn_Cancel->click();
        result = s.ModalResult();
    });
    EXPECT_EQ(result, TFDialog::Result_Cancel);
    EXPECT_EQ(desktop.texts_of("yes_no"), std::vector<std::string>{question});
    EXPECT_EQ(workspace().Language_Name, "Deutsch");
    EXPECT_EQ(Lang_String(2), "Beginnen");
    // The choice is already on disk although the dialog was cancelled: Cancel does not undo a
    // language change.
    EXPECT_NE(settings_file().find("<LANGUAGE>Deutsch</LANGUAGE>"), std::string::npos) << settings_file();
}

// The question comes even for the language already in use. No answer is queued, and the file's
// STR368 must then stay unloaded.
TEST_F(Options_Dialog, AskingAgainForTheCurrentLanguageAndAnsweringNoChangesNothing) {
    language_file("English.lng", "STR368 = Replaced\n");
    Open_Language_Page();
    // Clicks the picture if there is one, otherwise the name; both lead to the same question.
    click(FSetting->I_L[0]->isVisible() ? FSetting->I_L[0] : FSetting->L_L[0]);
    EXPECT_EQ(desktop.texts_of("yes_no").size(), 1u);
    EXPECT_EQ(workspace().Language_Name, "English");
    EXPECT_NE(Lang_String(368), "Replaced");
}

// The connection page is never opened here, so OK must not take values from its check boxes. One
// option is on and the other off, so forcing both to the same value would be noticed.
TEST_F(Options_Dialog, OkAtOnceKeepsTheInternetOptions) {
    workspace().Enable_Internet = true;
    workspace().Enable_Update = false;
    With_Options_Dialog([](TFSetting& s) { s.Btn_OK->click(); });
    EXPECT_TRUE(workspace().Enable_Internet);
    EXPECT_FALSE(workspace().Enable_Update);
    EXPECT_FALSE(main_window().Timer_Update->isActive());
}

TEST_F(Options_Dialog, SwitchingTheInternetOffKeepsTheSecondMarkAndStopsTheUpdateTimer) {
    workspace().Enable_Internet = true;
    workspace().Enable_Update = true;
    // Started by hand so that finding it inactive at the end proves OK stopped it.
    main_window().Timer_Update->start();
    With_Options_Dialog([](TFSetting& s) {
        s.Btn_Conn_Opz->click();
        EXPECT_TRUE(s.CB_Update->isEnabled());
        EXPECT_TRUE(s.Btn_Check_Update->isEnabled());
        s.CB_En_Con->click();
        EXPECT_FALSE(s.CB_Update->isEnabled());
        // The box is disabled but keeps its mark, and OK stores that mark, so the update choice is
        // still there when the internet is switched on again.
        EXPECT_TRUE(s.CB_Update->isChecked());
        EXPECT_FALSE(s.Btn_Check_Update->isEnabled());
        s.Btn_OK->click();
    });
    EXPECT_FALSE(workspace().Enable_Internet);
    EXPECT_TRUE(workspace().Enable_Update);
    EXPECT_FALSE(main_window().Timer_Update->isActive());
    EXPECT_NE(settings_file().find("<ENABLE_INTERNET>0</ENABLE_INTERNET>"), std::string::npos) << settings_file();
}

TEST_F(Options_Dialog, BothOptionsOnStartTheUpdateTimerAndCancelStoresNothing) {
    With_Options_Dialog([](TFSetting& s) {
        s.Btn_Conn_Opz->click();
        // The order matters: CB_Update is disabled while the internet option is off, and click()
        // does nothing on a disabled button.
        s.CB_En_Con->click();
        s.CB_Update->click();
        s.Btn_Cancel->click();
    });
    EXPECT_FALSE(workspace().Enable_Internet);
    EXPECT_FALSE(main_window().Timer_Update->isActive());
    With_Options_Dialog([](TFSetting& s) {
        s.Btn_Conn_Opz->click();
        // The cancelled marks must be gone, otherwise the two clicks that follow would switch the
        // options off instead of on.
        EXPECT_FALSE(s.CB_En_Con->isChecked());
        s.CB_En_Con->click();
        s.CB_Update->click();
        s.Btn_OK->click();
    });
    EXPECT_TRUE(workspace().Enable_Internet && workspace().Enable_Update);
    EXPECT_TRUE(main_window().Timer_Update->isActive());
    // In milliseconds, so the timer fires once a minute.
    EXPECT_EQ(main_window().Timer_Update->interval(), 60000);
}

TEST_F(Options_Dialog, ReenteringTheConnectionPageShowsTheStoredOptions) {
    workspace().Enable_Internet = true;
    FSetting->show();
    FSetting->Btn_Conn_Opz->click();
    EXPECT_EQ(FSetting->L_SW_Desc->text(), Lang(391));
    // Marks the box without OK. Leaving for Home and returning refills the page from the
    // workspace, where the update option was never set, so the mark is lost.
    FSetting->CB_Update->click();
    FSetting->Btn_Home->click();
    FSetting->Btn_Conn_Opz->click();
    EXPECT_TRUE(FSetting->CB_En_Con->isChecked());
    EXPECT_FALSE(FSetting->CB_Update->isChecked());
}

TEST_F(Options_Dialog, TheCheckButtonShowsADownloadLinkOrNoUpdate) {
    // Markup characters in the text show that it is escaped before being placed in the link: it
    // must appear literally, not as bold.
    Lang_Strings()[388] = "New <b>version</b> & more";
    workspace().Enable_Internet = workspace().Enable_Update = true;
    // The running version is 1.000, so the first reply is newer and gives a link, and the second
    // is equal and gives the no-update text.
    http.replies = {std::string("VER. 1.001"), std::string("VER. 1.000")};
    FSetting->show();
    FSetting->Btn_Conn_Opz->click();
    EXPECT_FALSE(FSetting->LL_Check_Update->isVisible());

    FSetting->Btn_Check_Update->click();
    QLabel* link = FSetting->LL_Check_Update;
    EXPECT_TRUE(link->isVisible());
    EXPECT_EQ(link->text(),
              "<a href=\"http://www.velmaro.com/Home/download/download.asp#DX59118\">"
              "New &lt;b&gt;version&lt;/b&gt; &amp; more</a>");
    // Emits the signal a user's click would cause; the desktop object records the address instead
    // of opening a browser.
    emit link->linkActivated("http://www.velmaro.com/Home/download/download.asp#DX59118");
    EXPECT_EQ(desktop.texts_of("url"),
              std::vector<std::string>{"http://www.velmaro.com/Home/download/download.asp#DX59118"});

    FSetting->Btn_Check_Update->click();
    EXPECT_EQ(link->text(), Lang(389));
    // The label held rich text for the link, so its format must be switched back for the plain
    // message.
    EXPECT_EQ(link->textFormat(), Qt::PlainText);
    FSetting->Btn_Check_Update->click();  // no reply left: the request fails
    EXPECT_EQ(link->text(), Lang(389));
    // ASSERT protects the index below. The count of three also shows that the failed check did
    // send its request.
    ASSERT_EQ(http.requests.size(), 3u);
    EXPECT_NE(http.requests[0].url.find("nomesw=CX59118"), std::string::npos);

    FSetting->Btn_Home->click();
    FSetting->Btn_Conn_Opz->click();
    EXPECT_FALSE(link->isVisible());
}

// Calls the timer's handler directly instead of waiting a minute. The older version in the second
// reply must hide the link again, not leave it from the first call. isHidden looks at the label's
// own state, so the result does not depend on the main window being shown.
TEST_F(Options_Dialog, TheUpdateTimerShowsTheMainWindowsLinkForANewerVersion) {
    http.replies = {std::string("VER. 1.001"), std::string("VER. 0.000")};
    main_window().Timer_UpdateTimer();
    EXPECT_FALSE(main_window().LL_Update->isHidden());
    main_window().Timer_UpdateTimer();
    EXPECT_TRUE(main_window().LL_Update->isHidden());
    EXPECT_EQ(http.requests.size(), 2u);
}

}  // namespace
