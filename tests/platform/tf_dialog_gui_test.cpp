#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>

#include "app/ui/TFsaveproj.h"
#include "app/workspace.h"
#include "support/fake_desktop.h"
#include "support/temp_dir.h"

namespace {

// A dialog shown without ShowModal (as a test or a caller holding the window
// does) starts each showing without a result: an OK of an earlier showing
// must not make a refused OK look accepted.
TEST(TFDialog_Result, EveryShowingStartsWithoutAResult) {
    Temp_Dir dir;
    Fake_Desktop desktop;
    const Workspace saved = workspace();
    workspace().Projects_Dir = dir.path();
    {
        TFsaveproj dialog;
        dialog.show();
        dialog.E_New_Proj->setText("Plant");
        dialog.Btn_OK->click();
        EXPECT_EQ(dialog.ModalResult(), TFDialog::Result_OK);
        EXPECT_FALSE(dialog.isVisible());

        dialog.show();
        EXPECT_EQ(dialog.ModalResult(), 0);
        dialog.E_New_Proj->setText("Plant");  // exists now: refused, the dialog stays open
        dialog.Btn_OK->click();
        EXPECT_EQ(desktop.errors().size(), 1u);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.ModalResult(), 0);
    }
    workspace() = saved;
}

}  // namespace
