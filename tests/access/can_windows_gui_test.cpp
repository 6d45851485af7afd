#include <gtest/gtest.h>

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "access/can/ui/TFCAN_Rec_Frames.h"
#include "access/can/ui/TFCAN_Send_Frame.h"
#include "access/can/ui/TFRec_Info.h"
#include "access/can/ui/TF_Sen_Info.h"
#include "app/grid_rows.h"
#include "app/text_table.h"
#include "platform/ui/grid.h"
#include "support/fake_desktop.h"

namespace {

class CAN_Windows : public ::testing::Test {
protected:
    void SetUp() override {
        Load_Default_Texts();
        Create_Copy_Row_Buffer();
    }
    Fake_Desktop desktop;
};

Device slave_with_frames() {
    Device slave;
    slave.ID = 12;
    slave.Num_Out = 4;
    slave.Num_Rec_Frames_CAN = 2;
    slave.Def_Rec_Frame_CAN[0] = {"0x181", "2.0A (11 bits)", "2", "100", "a", {"1", "2", "", "", "", "", "", ""}};
    slave.Def_Rec_Frame_CAN[1] = {"0x182", "2.0A (11 bits)", "3", "100", "b", {"4", "", "", "", "", "", "", ""}};
    return slave;
}

TEST_F(CAN_Windows, FrameGridTakesTheTablesTextsAndChoices) {
    TFCAN_Send_Frame window;
    EXPECT_EQ(window.windowTitle().toStdString(), Lang_String(1037));
    EXPECT_EQ(window.Btn_PasteRow->text().toStdString(), Lang_String(1044));
    EXPECT_EQ(window.sga->cell(5, 0), Lang_String(1050));
    EXPECT_EQ(window.sga->cells().column(4).items, CAN_Send_Type_Items());
    EXPECT_EQ(window.sga->cells().visible_col_count(), 7);
    EXPECT_EQ(window.sga->row_count(), 51);
}

TEST_F(CAN_Windows, OKShowsTheFirstErrorAndStaysOpen) {
    TFCAN_Rec_Frames window;
    Device slave = slave_with_frames();
    Put_Rec_Frames(slave, window.sga->cells());
    window.sga->set_cell(3, 2, "9");
    window.Btn_OK->click();
    EXPECT_EQ(desktop.errors(), (std::vector<std::string>{Lang_String(1004) + "2" + Lang_String(1008)}));
    EXPECT_EQ(window.ModalResult(), 0);

    window.sga->set_cell(3, 2, "8");
    window.Btn_OK->click();
    EXPECT_EQ(window.ModalResult(), TFDialog::Result_OK);
}

TEST_F(CAN_Windows, RowButtonsMoveFramesWithTheirByteMaps) {
    TFCAN_Rec_Frames window;
    window.show();
    const Device slave = slave_with_frames();
    Put_Rec_Frames(slave, window.sga->cells());

    window.Btn_PasteRow->click();  // nothing copied in this showing
    EXPECT_EQ(desktop.errors(), (std::vector<std::string>{Lang_String(1013)}));

    window.sga->set_current_cell(1, 2);
    window.Btn_CopyRow->click();
    EXPECT_TRUE(window.Do_Copy);
    window.sga->set_current_cell(1, 4);
    window.Btn_PasteRow->click();
    EXPECT_EQ(window.sga->cells().row_texts(4, 1), window.sga->cells().row_texts(2, 1));

    window.sga->set_current_cell(1, 1);
    desktop.answers = {platform::Answer::Yes};
    window.Btn_DelRow->click();
    EXPECT_EQ(desktop.texts_of("yes_no").back(), Lang_String(1010) + "1");
    Device back = slave;
    Take_Rec_Frames(window.sga->cells(), back);
    // Row 2 moved up; the empty row 2 (former 3) ends the frames.
    ASSERT_EQ(back.Num_Rec_Frames_CAN, 1);
    EXPECT_EQ(back.Def_Rec_Frame_CAN[0], slave.Def_Rec_Frame_CAN[1]);

    window.hide();
    window.show();
    EXPECT_FALSE(window.Do_Copy);
}

TEST_F(CAN_Windows, ByteMapShowsTheChosenFrameAndStoresChoices) {
    TFRec_Info window;
    Device slave = slave_with_frames();
    window.Data_arr = Rec_Info_Of_Rec_Frames(slave);
    for (QComboBox* box : window.CB_Byte) {
        box->clear();
        for (const std::string& item : Byte_Choice_Items(Byte_Choice_Count(slave, true)))
            box->addItem(QString::fromStdString(item));
    }
    window.LB_CobID->clear();
    for (int i = 0; i < slave.Num_Rec_Frames_CAN; ++i)
        window.LB_CobID->addItem(QString::fromStdString(slave.Def_Rec_Frame_CAN[i].Cob_ID));
    window.show();

    // The first frame (Dimension 2) is shown at once.
    EXPECT_EQ(window.CB_Byte[1]->currentText(), "2");
    EXPECT_TRUE(window.Panel[1]->isEnabled());
    EXPECT_FALSE(window.Panel[2]->isEnabled());
    EXPECT_TRUE(window.L_NotInUse_Byte[2]->isVisibleTo(&window));
    EXPECT_FALSE(window.L_NotInUse_Byte[0]->isVisibleTo(&window));
    EXPECT_EQ(window.CB_Byte[0]->count(), 5);

    window.LB_CobID->setCurrentRow(1);  // Dimension 3
    EXPECT_TRUE(window.Panel[2]->isEnabled());
    EXPECT_FALSE(window.Panel[3]->isEnabled());
    EXPECT_EQ(window.CB_Byte[3]->currentIndex(), 0);
    EXPECT_EQ(window.CB_Byte[0]->currentText(), "4");
    window.CB_Byte[2]->setCurrentIndex(3);
    emit window.CB_Byte[2]->activated(3);
    EXPECT_EQ(window.Data_arr[1].PosB3, 3);
    EXPECT_EQ(window.Data_arr[0].PosB3, 0);

    // A position beyond the slave's bytes shows no item and is kept.
    window.Data_arr[0].PosB2 = 9;
    window.LB_CobID->setCurrentRow(0);
    EXPECT_EQ(window.CB_Byte[1]->currentIndex(), -1);
    EXPECT_EQ(window.Data_arr[0].PosB2, 9);

    window.Btn_OK->click();
    EXPECT_EQ(window.ModalResult(), TFDialog::Result_OK);
    Store_Rec_Frames_Info(window.Data_arr, slave);
    EXPECT_EQ(slave.Def_Rec_Frame_CAN[1].Def_Byte[2], "3");
}

TEST_F(CAN_Windows, ByteMapWithoutFramesChangesNothing) {
    TF_Sen_Info window;
    EXPECT_EQ(window.findChild<QLabel*>("ST_CAN_Byte8")->text().toStdString(), Lang_String(1072));
    window.LB_CobID->clear();
    window.Data_arr.clear();
    window.show();
    EXPECT_FALSE(window.Panel[0]->isEnabled());
    window.CB_ByteChange(1);  // no frame chosen: ignored
    EXPECT_TRUE(window.Data_arr.empty());
}

}  // namespace
