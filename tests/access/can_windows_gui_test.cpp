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
#include "profibus/ui/slave_access_handoff.h"
#include "support/fake_desktop.h"
#include "support/modal_driver.h"

namespace {

class CAN_Windows : public ::testing::Test {
protected:
    void SetUp() override {
        Load_Default_Texts();
        Create_Copy_Row_Buffer();
    }
    // The slave of a new case, with no message shown yet: address 12, two frames
    // each way and `bytes` slave bytes on the side the frames use.
    Device Case_Slave(bool receive, int bytes) {
        desktop.shown.clear();
        Device slave;
        slave.ID = 12;
        (receive ? slave.Num_Out : slave.Num_Inp) = bytes;
        slave.Num_Rec_Frames_CAN = slave.Num_Send_Frames_CAN = 2;
        return slave;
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

// The four windows the slave list window hands the frames to, installed for one test.
struct Frame_Windows {
    Frame_Windows() {
        FCAN_Rec_Frames = &rec_frames;
        FCAN_Send_Frame = &send_frames;
        FRec_Info = &rec_map;
        F_Sen_Info = &send_map;
    }
    ~Frame_Windows() {
        FCAN_Rec_Frames = nullptr;
        FCAN_Send_Frame = nullptr;
        FRec_Info = nullptr;
        F_Sen_Info = nullptr;
    }
    TFCAN_Rec_Frames rec_frames;
    TFCAN_Send_Frame send_frames;
    TFRec_Info rec_map;
    TF_Sen_Info send_map;
};

// OK of a window that stores byte maps: accepted without a word, or refused
// with exactly `error` (empty: accepted) and the frames as they were.
void expect_ok_outcome(const Fake_Desktop& desktop, bool accepted, const std::string& error, const Device& slave,
                       const Device& before) {
    if (error.empty()) {
        EXPECT_TRUE(accepted);
        EXPECT_TRUE(desktop.errors().empty());
        return;
    }
    EXPECT_FALSE(accepted);
    EXPECT_EQ(desktop.errors(), std::vector<std::string>{error});
    EXPECT_EQ(slave.Def_Rec_Frame_CAN, before.Def_Rec_Frame_CAN);
    EXPECT_EQ(slave.Def_Send_Frame_CAN, before.Def_Send_Frame_CAN);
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

    // A position beyond the slave's bytes shows no item and is kept, but OK refuses it until it is chosen again.
    window.Data_arr[0].PosB2 = 9;
    window.LB_CobID->setCurrentRow(0);
    EXPECT_EQ(window.CB_Byte[1]->currentIndex(), -1);
    EXPECT_EQ(window.Data_arr[0].PosB2, 9);
    window.Btn_OK->click();
    EXPECT_EQ(window.ModalResult(), 0);
    ASSERT_EQ(desktop.errors().size(), 1u);
    window.CB_Byte[1]->setCurrentIndex(2);
    emit window.CB_Byte[1]->activated(2);

    window.Btn_OK->click();
    EXPECT_EQ(window.ModalResult(), TFDialog::Result_OK);
    Store_Rec_Frames_Info(window.Data_arr, slave);
    EXPECT_EQ(slave.Def_Rec_Frame_CAN[1].Def_Byte[2], "3");
}

// A modify of the slave may lower its byte count under maps that were stored before.
TEST_F(CAN_Windows, ByteMapOKNamesTheRowOfABytePastTheSlavesBytes) {
    struct Case {
        const char* name;
        bool receive;
        int bytes;  // Num_Out for receive frames, Num_Inp for send frames
        bool read_from_device;
        // Dimension and Def_Byte of frames 1 and 2
        std::array<std::pair<const char*, std::array<std::string, 8>>, 2> frames;
        std::string error;  // empty: accepted
    };
    const std::array<std::string, 8> fits = {"1", "4", "", "", "", "", "", ""};
    const Case cases[] = {
        {"every byte in use fits", true, 4, false, {{{"2", fits}, {"1", {"4"}}}}, ""},
        {"a byte past the outputs",
         true,
         4,
         false,
         {{{"2", fits}, {"3", {"1", "0", "5"}}}},
         "Error row 2!! CAN byte 3 uses PROFIBUS byte 5, but the slave has only 4 bytes"},
        {"a byte past the frame's length is not in use", true, 4, false, {{{"2", {"1", "2", "9"}}, {"1", {"4"}}}}, ""},
        {"a send frame past the inputs",
         false,
         2,
         false,
         {{{"1", {"3"}}, {"1", {"1"}}}},
         "Error row 1!! CAN byte 1 uses PROFIBUS byte 3, but the slave has only 2 bytes"},
        {"no bytes left at all",
         false,
         0,
         false,
         {{{"1", {"0"}}, {"1", {"1"}}}},
         "Error row 2!! CAN byte 1 uses PROFIBUS byte 1, but the slave has only 0 bytes"},
        {"configuration read from the device", true, 0, true, {{{"1", {"244"}}, {"1", {"0"}}}}, ""},
    };
    Frame_Windows windows;
    Modal_Driver modals;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Device slave = Case_Slave(c.receive, c.bytes);
        slave.Mod_Conf_readed_from_Slave = c.read_from_device;
        for (size_t f = 0; f < 2; ++f) {
            slave.Def_Rec_Frame_CAN[f].Dimension = slave.Def_Send_Frame_CAN[f].Dimension = c.frames[f].first;
            slave.Def_Rec_Frame_CAN[f].Def_Byte = slave.Def_Send_Frame_CAN[f].Def_Byte = c.frames[f].second;
        }
        const Device before = slave;
        modals.actions.push_back([](QDialog& d) { d.findChild<QPushButton*>("Btn_OK")->click(); });
        const bool accepted = Edit_CAN_Byte_Map(slave, c.receive);
        expect_ok_outcome(desktop, accepted, c.error, slave, before);
    }
}

// The frame windows store the byte maps too: a row brought into use by a longer
// Dimension, or kept from before a modify lowered the slave's bytes, is refused.
TEST_F(CAN_Windows, FrameOKNamesTheRowOfAByteMapPastTheSlavesBytes) {
    struct Case {
        const char* name;
        bool receive;
        int bytes;               // Num_Out for receive frames, Num_Inp for send frames
        const char* dimension2;  // typed into row 2's Dimension, nullptr to leave it
        std::string error;       // empty: accepted
    };
    // Row 1 uses bytes 1 and 2; row 2 has Dimension 1 and names byte 3 as its second byte.
    const Case cases[] = {
        {"the byte past the length is not in use", true, 2, nullptr, ""},
        {"a longer Dimension brings it into use", true, 2, "2",
         "Error row 2!! CAN byte 2 uses PROFIBUS byte 3, but the slave has only 2 bytes"},
        {"enough bytes for the longer frame", true, 3, "2", ""},
        {"a send frame past the inputs", false, 1, nullptr,
         "Error row 1!! CAN byte 2 uses PROFIBUS byte 2, but the slave has only 1 bytes"},
    };
    Frame_Windows windows;
    Modal_Driver modals;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Device slave = Case_Slave(c.receive, c.bytes);
        slave.Def_Rec_Frame_CAN[0] = {"0x181", "2.0A (11 bits)", "2", "100", "a", {"1", "2"}};
        slave.Def_Rec_Frame_CAN[1] = {"0x182", "2.0A (11 bits)", "1", "100", "b", {"1", "3"}};
        slave.Def_Send_Frame_CAN[0] = {"0x201", "2.0A (11 bits)", "2", "On Data Change", "100", "c", {"1", "2"}};
        slave.Def_Send_Frame_CAN[1] = {"0x202", "2.0A (11 bits)", "1", "On Data Change", "100", "d", {"1", "3"}};
        const Device before = slave;
        platform::Grid* sga = c.receive ? windows.rec_frames.sga : windows.send_frames.sga;
        modals.actions.push_back([&c, sga](QDialog& d) {
            if (c.dimension2) sga->set_cell(CAN_Frame_Dimension_Col, 2, c.dimension2);
            d.findChild<QPushButton*>("Btn_OK")->click();
        });
        const bool accepted = c.receive ? Edit_CAN_Rec_Frames(slave) : Edit_CAN_Send_Frames(slave);
        expect_ok_outcome(desktop, accepted, c.error, slave, before);
    }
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
