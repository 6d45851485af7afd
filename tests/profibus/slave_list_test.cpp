/*
 * Covers the slave list without its window: the texts of the tree, the checks made on the whole
 * list, removal by index, and copying a GSD file into the project. check_IDs returns nothing for a
 * good list and otherwise the text of the error, and the model number decides which of its rules
 * apply. The copy tests run in a temporary folder and answer the overwrite question through a
 * callback that counts how often it was asked.
 */
#include "profibus/slave_list.h"

#include <gtest/gtest.h>

#include "numbered_texts.h"
#include "profibus/gsd_test_support.h"
#include "support/temp_dir.h"

namespace {

// The Modbus ID defaults to 1 for each slave. Two default slaves would therefore clash in models 0
// and 1, so tests of those models pass their own IDs.
Device slave(int id, const std::string& model, int id_modbus = 1) {
    Device d;
    d.ID = id;
    d.Model_N = model;
    d.ID_Modbus = id_modbus;
    return d;
}

class Slave_List : public ::testing::Test {
protected:
    Numbered_Texts texts;
};

TEST_F(Slave_List, RootNamesTheModelsHardwareAndMasterKind) {
    EXPECT_EQ(Slave_Root_Text(17), "DX59118 " + T(186));
    EXPECT_EQ(Slave_Root_Text(3), "DX59104 " + T(187));
    EXPECT_EQ(Slave_Root_Text(42), "DX59101 " + T(186));
}

TEST_F(Slave_List, NodeAndItsNineDetails) {
    Device d = slave(7, "\"Valve\"", 12);
    d.Vendor_N = "ACME";
    d.Index_N = 0xAB;
    d.Prm_Data = {0, 0x1F, 0x80};
    d.Num_Inp = 3;
    d.Num_Out = 4;
    d.Mod_Conf_readed_from_Slave = true;
    d.Nome_GDS = "valve.gsd";
    const auto node = Slave_Node_Of(d, 0);
    EXPECT_EQ(node.node, "\"Valve\"" + T(174) + "7" + T(175) + "12");
    // The order is fixed, as the tree shows the details by position. The ident number is padded to
    // four hex digits (0xAB gives 00AB), and the count in the fourth entry is the number of bytes
    // in Prm_Data.
    const std::array<std::string, 9> expected = {
        T(176) + "\"Valve\"", T(177) + "ACME", T(178) + "00AB", T(179) + "3", T(180) + "0x00,0x1F,0x80",
        T(181) + "3",         T(182) + "4",    T(183),           T(977) + "valve.gsd"};
    EXPECT_EQ(node.details, expected);

    // Only models 0 and 1 show the Modbus ID; no parameter bytes give 0 and an empty list.
    d.Prm_Data.clear();
    d.Mod_Conf_readed_from_Slave = false;
    // The two optional texts replace the stored IDs in the node. "007" appears as typed, while "x"
    // is dropped because model 17 shows no Modbus ID.
    const auto other = Slave_Node_Of(d, 17, "007", "x");
    EXPECT_EQ(other.node, "\"Valve\"" + T(174) + "007");
    EXPECT_EQ(other.details[3], T(179) + "0");
    EXPECT_EQ(other.details[4], T(180));
    EXPECT_EQ(other.details[7], T(184));
}

TEST_F(Slave_List, DuplicateAddressNamesTheFirstRepeatAndItsPartner) {
    const std::vector<Device> devices = {slave(3, "X"), slave(5, "A"), slave(5, "B")};
    EXPECT_EQ(check_IDs(devices, 17), T(188) + "\"A\"" + T(189) + "\"B\"");
}

TEST_F(Slave_List, ModbusIdsCountInModelsZeroAndOneOnly) {
    // The PROFIBUS addresses differ, so the address rule passes and the equal Modbus IDs are what
    // gets reported.
    const std::vector<Device> devices = {slave(3, "A", 9), slave(4, "B", 9)};
    EXPECT_EQ(check_IDs(devices, 0), T(190) + "\"A\"" + T(191) + "\"B\"");
    EXPECT_EQ(check_IDs(devices, 1), T(190) + "\"A\"" + T(191) + "\"B\"");
    EXPECT_EQ(check_IDs(devices, 2), std::nullopt);
}

TEST_F(Slave_List, AModbusIdOutsideTheConvertersAddressMapIsRefused) {
    // -1 and 256 lie just outside the accepted range, one on each side. Slave "A" is valid, so the
    // message has to name "B".
    for (int id : {-1, 256, 300}) {
        const std::vector<Device> devices = {slave(3, "A", 1), slave(4, "B", id)};
        EXPECT_EQ(check_IDs(devices, 0), T(190) + "\"B\"" + T(1191)) << id;
        EXPECT_EQ(check_IDs(devices, 2), std::nullopt) << id;  // no Modbus side
    }
    // Both ends of the range, 0 and 255, are accepted.
    EXPECT_EQ(check_IDs({slave(3, "A", 0), slave(4, "B", 255)}, 1), std::nullopt);
}

TEST_F(Slave_List, OneSlaveAtMostSendsInBroadcast) {
    std::vector<Device> devices = {slave(3, "A"), slave(4, "B")};
    devices[0].Send_in_Broadcast = true;
    // One broadcasting slave is fine; the second one set below makes the list fail.
    EXPECT_EQ(check_IDs(devices, 17), std::nullopt);
    devices[1].Send_in_Broadcast = true;
    EXPECT_EQ(check_IDs(devices, 17), T(877));
}

TEST_F(Slave_List, Model14CountsEnabledServerRulesOverAllSlaves) {
    auto with_rules = [](int id, int count, const std::string& enable) {
        Device d = slave(id, "S");
        d.IEC61850_Server_List.emplace(count);
        for (auto& r : *d.IEC61850_Server_List) r.Enable = enable;
        return d;
    };
    // 30 + 20 gives 50 enabled rules, the most that passes, and the 40 disabled ones add nothing.
    // One more, 30 + 21 = 51, is refused in the next check.
    EXPECT_EQ(check_IDs({with_rules(1, 30, "Y"), with_rules(2, 20, "Y"), with_rules(3, 40, "N")}, 14), std::nullopt);
    EXPECT_EQ(check_IDs({with_rules(1, 30, "Y"), with_rules(2, 21, "Y")}, 14), T(1132));
    // Counted as the image takes Enable: a "y" row is not compiled, so it does not count.
    EXPECT_EQ(check_IDs({with_rules(1, 30, "Y"), with_rules(2, 21, "y")}, 14), std::nullopt);
    EXPECT_EQ(check_IDs({with_rules(1, 51, "Y")}, 15), std::nullopt);  // other models do not count
}

TEST_F(Slave_List, RemoveKeepsTheOthersInOrder) {
    std::vector<Device> devices = {slave(1, "A"), slave(2, "B"), slave(3, "C")};
    // Marks "C", so the test sees that its CAN data moves along with it when it takes the place of
    // "B".
    devices[2].Num_Rec_Frames_CAN = 2;
    Remove_Slave(devices, 1);
    ASSERT_EQ(devices.size(), 2u);
    EXPECT_EQ(devices[0].Model_N, "A");
    EXPECT_EQ(devices[1].Model_N, "C");
    EXPECT_EQ(devices[1].Num_Rec_Frames_CAN, 2);
    // Two slaves are left, so index 2 is one past the end. This and -1 must leave the list alone.
    Remove_Slave(devices, 2);
    Remove_Slave(devices, -1);
    EXPECT_EQ(devices.size(), 2u);
}

// The project folder is not created here, so a copy into an empty project also has to make Demo
// and GSD_File.
class GSD_Copy : public ::testing::Test {
protected:
    std::string project() const { return dir.path() + "/Demo"; }
    std::string copy_dir() const { return project() + "/GSD_File"; }

    // The result has two layers: an error means the copy failed, while success without a value
    // means the user declined. That is why the tests dereference twice to get the path.
    platform::Result<std::optional<std::string>> bring(const std::string& source, bool answer) {
        return Copy_GSD_Into_Project(project(), source, [&] {
            ++asked;
            return answer;
        });
    }

    Temp_Dir dir;
    int asked = 0;
};

TEST_F(GSD_Copy, NewFileIsCopiedIntoTheFolderItMakes) {
    const std::string source = dir.write("elsewhere/valve.gsd", "new");
    auto result = bring(source, false);
    ASSERT_TRUE(result.ok()) << result.message();
    EXPECT_EQ(**result, copy_dir() + "/valve.gsd");
    EXPECT_EQ(dir.read("Demo/GSD_File/valve.gsd"), "new");
    EXPECT_EQ(asked, 0);
}

TEST_F(GSD_Copy, PipeChosenAsGsdFileIsRefusedAtOnce) {
    std::filesystem::create_directories(dir.path() + "/elsewhere");
    const std::string fifo = dir.file("elsewhere/pipe.gsd");
    // Opening a pipe for reading normally blocks until a writer appears, so the refusal must come
    // before such a read. The message has to name the file.
    auto result = Read_Fifo_At_Once(fifo, [&] { return bring(fifo, true); });
    ASSERT_FALSE(result.ok());
    EXPECT_NE(result.message().find(fifo), std::string::npos) << result.message();
    EXPECT_FALSE(std::filesystem::exists(copy_dir() + "/pipe.gsd"));
}

TEST_F(GSD_Copy, FileOfTheFolderItselfIsUsedWithoutQuestion) {
    const std::string source = dir.write("Demo/GSD_File/valve.gsd", "same");
    // The answer is set to No, so a question asked by mistake would give an empty result instead
    // of the path.
    auto result = bring(source, false);
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(**result, source);
    EXPECT_EQ(asked, 0);
}

TEST_F(GSD_Copy, NameTakenInAnyLetterCaseIsAskedAndKeptOnNo) {
    dir.write("Demo/GSD_File/A.GSD", "old");
    const std::string source = dir.write("x/a.gsd", "new");
    auto declined = bring(source, false);
    ASSERT_TRUE(declined.ok());
    EXPECT_FALSE(declined->has_value());
    EXPECT_EQ(dir.read("Demo/GSD_File/A.GSD"), "old");

    auto accepted = bring(source, true);
    ASSERT_TRUE(accepted.ok());
    EXPECT_EQ(**accepted, copy_dir() + "/A.GSD");  // the copy keeps its name for the slaves that use it
    EXPECT_EQ(dir.read("Demo/GSD_File/A.GSD"), "new");
    // Once for each of the two calls: an earlier No is not remembered.
    EXPECT_EQ(asked, 2);
    // Where names are case-sensitive, a second file beside A.GSD would show up here.
    EXPECT_FALSE(platform::file_exists(copy_dir() + "/a.gsd"));
}

TEST_F(GSD_Copy, MissingSourceIsAnError) {
    EXPECT_FALSE(bring(dir.file("none.gsd"), true).ok());
}

TEST(GSD_Copy_Of, OnlyASingleNameNamesACopy) {
    EXPECT_EQ(*GSD_Copy_Of("/p", "valve.gsd"), "/p/GSD_File/valve.gsd");
    // The backslash is refused as well, although it is an ordinary character in a file name on
    // POSIX systems.
    for (const char* bad : {"../x.gsd", "a/b.gsd", "a\\b.gsd", "..", ""}) EXPECT_FALSE(GSD_Copy_Of("/p", bad).ok()) << bad;
}

}  // namespace
