/*
 * Types watchdog factors into the options dialog and checks the displayed time, the OK button and
 * the redraw after a language change.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "numbered_texts.h"
#include "profibus/ui/TFMasterOptions.h"

namespace {

TEST(Master_Options, TimeFollowsTheFactorsAndOkWaitsForAValidOne) {
    Numbered_Texts texts;
    TFMasterOptions options;
    options.show();
    options.E_Fact1->setText("0x1E");
    options.E_Fact2->setText("0x0A");
    EXPECT_EQ(options.Label12->text().toStdString(), "3000" + T(201));

    auto* ok = options.findChild<QPushButton*>("Btn_OK");
    options.E_Fact2->setText("1");
    // Factors 1 and 1 give no valid time, so OK must leave the dialog open; with 1 and 2 it closes
    // with result 1.
    options.E_Fact1->setText("1");
    EXPECT_EQ(options.Label12->text().toStdString(), T(202));
    ok->click();
    EXPECT_TRUE(options.isVisible());

    options.E_Fact2->setText("2");
    EXPECT_EQ(options.Label12->text().toStdString(), "20" + T(201));
    ok->click();
    EXPECT_EQ(options.ModalResult(), 1);
}

TEST(Master_Options, LanguageChangeRedrawsTheTime) {
    Numbered_Texts texts;
    TFMasterOptions options;
    // The factor is no number, so the invalid text is showing; Set_Lang must fetch it anew.
    options.E_Fact1->setText("word");
    Lang_Strings()[202] = "Ungueltig";
    options.Set_Lang();
    EXPECT_EQ(options.Label12->text().toStdString(), "Ungueltig");
}

}  // namespace
