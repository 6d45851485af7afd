/*
 * Opens the About box of the running application under two model numbers and checks the values it
 * shows, the page it opens and the result it closes with. Start has to come first, since it brings
 * up the windows that the tests then use.
 */
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>

#include "app/ui/TFAbout.h"
#include "support/app_windows_fixture.h"

namespace {

TEST_F(App_Windows_Test, AboutBoxOfModel1006ShowsModel6sValuesAndOpensItsProductPage) {
    Start(1006);
    TFAbout& about = *FAbout;
    EXPECT_EQ(about.windowTitle(), "About...");
    EXPECT_EQ(about.Label2->text(), "PROFINET / PROFIBUS Master - Converter");
    EXPECT_EQ(about.Label9->text(), "CX59107");
    EXPECT_EQ(about.Label10->text(), "1.114");
    EXPECT_EQ(about.Label12->text(), "RQ59107");

    const std::string product = "http://www.velmaro.com/HOME/default.asp?frompg=CX59107";
    emit about.Label4->linkActivated(QString::fromStdString(product));
    const QPointF inside(2, 2);
    QMouseEvent release(QEvent::MouseButtonRelease, inside, about.Image2->mapToGlobal(inside), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(about.Image2, &release);
    // The address is expected twice, once from the link in the label and once from the mouse
    // release on the image.
    EXPECT_EQ(desktop.texts_of("url"), (std::vector<std::string>{product, product}));
}

TEST_F(App_Windows_Test, AboutBoxKeepsItsEnglishTextsAndClosesWithOk) {
    Start(99);
    Number_Texts();
    main_window().Change_Language();
    int result = 0;
    // Queued before Btn_Info is clicked, because the box is handled while that click is still
    // running.
    modals.actions.push_back([&](QDialog& dialog) {
        auto& about = static_cast<TFAbout&>(dialog);
        EXPECT_EQ(about.findChild<QLabel*>("Label6")->text(), "Software Code : ");
        EXPECT_EQ(about.Label9->text(), "CX59101");
        about.LbButton1->click();
        result = about.ModalResult();
    });
    main_window().Btn_Info->click();
    EXPECT_EQ(result, TFDialog::Result_OK);
    emit FAbout->Label4->linkActivated("");
    EXPECT_EQ(desktop.texts_of("url"),
              std::vector<std::string>{"http://www.velmaro.com/HOME/default.asp?frompg=CX59101"});
}

}  // namespace
