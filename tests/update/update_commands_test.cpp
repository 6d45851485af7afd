/*
 * Checks the values that the update windows hand on: updater command lines, option words, parsed
 * IP addresses, the proposed ping address and the verdict over several echoes. The command tests
 * compare whole lines, so a moved or missing argument fails them. Tests that depend on files build
 * them in a temporary folder, and the echo tests use a scripted pinger, so no device or network is
 * needed.
 */
#include "update/update_commands.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"
#include "update/echo_rounds.h"
#include "update/ping_address.h"

namespace {

using namespace update;

// The folders of the programs, the firmware and the project, in that order. With no matching files
// there, names come back in the case the code spells them, such as sim59103.sim for Ethernet and
// Sim59111.sim for CAN.
const Update_Folders Folders{"/opt/t", "/opt/t/MASTER", "/p/Plant"};

// Puts the program before its arguments, so one comparison covers the name, the values and their
// order.
std::vector<std::string> Line(const Program_Call& call) {
    std::vector<std::string> line{call.program};
    line.insert(line.end(), call.arguments.begin(), call.arguments.end());
    return line;
}

// Models 2, 5 and 11 lead to 59103, 59106 and 59112, which is the model plus 59101, but model 9
// leads to 59101. The last argument differs too: models 2 and 9 get bank.bin itself, models 5 and
// 11 the bin folder.
TEST(UpdateCommandsTest, EthernetDialogPerModel) {
    Update_Options fw_and_conf;
    // Writing stays on by default, so clearing both read flags gives FW NO PW NO.
    fw_and_conf.read_firmware = fw_and_conf.read_configuration = false;
    struct Case {
        int model;
        Update_Options options;
        std::vector<std::string> line;
    } cases[] = {
        {2,
         fw_and_conf,
         {"/opt/t/TCP_59103_Update.exe", "192.168.2.205", "2007", "FW", "NO", "PW", "NO", "/opt/t/MASTER/sim59103.sim",
          "/p/Plant/bin/bank.bin"}},
        {5,
         {},
         {"/opt/t/TCP_59106_Update.exe", "192.168.2.205", "2007", "FW", "FR", "PW", "PR", "/opt/t/MASTER/sim59106.sim",
          "/p/Plant/bin"}},
        {11,
         {},
         {"/opt/t/TCP_59112_Update.exe", "192.168.2.205", "2007", "FW", "FR", "PW", "PR", "/opt/t/MASTER/sim59112.sim",
          "/p/Plant/bin"}},
        {9,
         {},
         {"/opt/t/TCP_59101_Update.exe", "192.168.2.205", "2007", "FW", "FR", "PW", "PR", "/opt/t/MASTER/sim59101.sim",
          "/p/Plant/bin/bank.bin"}},
        {7, {}, {"/opt/t/Ethernet_Update.exe"}},
        {1006, {}, {"/opt/t/Ethernet_Update.exe"}},
    };
    for (const auto& c : cases) {
        const Ethernet_Update_Plan plan = Plan_Ethernet_Update(c.model, "192.168.2.205", c.options, Folders);
        EXPECT_EQ(Line(plan.call), c.line) << "model " << c.model;
        // A line of one entry is a program without arguments. Such a plan must name a job writer,
        // and a plan with arguments must not.
        EXPECT_EQ(plan.job_writer.has_value(), c.line.size() == 1) << "model " << c.model;
    }
}

// The baud rate travels as an index, here 0 and 11, written as decimal text after the port.
TEST(UpdateCommandsTest, CANUpdatePassesPortAndBaudIndex) {
    EXPECT_EQ(Line(*CAN_Update_Call(10, "/dev/ttyUSB0", 0, {}, Folders)),
              (std::vector<std::string>{"/opt/t/CAN_59111_Update.exe", "/dev/ttyUSB0", "0", "FW", "FR", "PW", "PR",
                                        "/opt/t/MASTER/Sim59111.sim", "/p/Plant/bin/"}));
    Update_Options conf_only;
    // Firmware words become NO while the configuration words stay, so the number of arguments does
    // not change.
    conf_only.firmware = conf_only.read_firmware = false;
    EXPECT_EQ(Line(*CAN_Update_Call(12, "/dev/ttyACM1", 11, conf_only, Folders)),
              (std::vector<std::string>{"/opt/t/CAN_59113_Update.exe", "/dev/ttyACM1", "11", "NO", "NO", "PW", "PR",
                                        "/opt/t/MASTER/Sim59113.sim", "/p/Plant/bin/"}));
    // A model without a CAN updater gives an empty result, which callers must test before they
    // dereference it.
    EXPECT_FALSE(CAN_Update_Call(13, "/dev/ttyUSB0", 0, {}, Folders));
}

TEST(UpdateCommandsTest, USBAndSerialUpdates) {
    // Choice 2 with reading back gives NO NO PW PR.
    const auto words = Option_Words(Boot_Dialog_Options(2, true));
    EXPECT_EQ(Line(*Boot_Update_Call(Boot_Port_Kind::USB, 13, "/dev/ttyACM0", words, Folders)),
              (std::vector<std::string>{"/opt/t/USB_59114_Update.exe", "/dev/ttyACM0", "NO", "NO", "PW", "PR",
                                        "/opt/t/MASTER/sim59114.sim", "/p/Plant/bin/"}));
    // An empty word list adds no arguments at all, not four times NO, while an empty port still
    // keeps its place as the first argument.
    EXPECT_EQ(Boot_Update_Call(Boot_Port_Kind::USB, 12, "", {}, Folders)->arguments,
              (std::vector<std::string>{"", "/opt/t/MASTER/sim59113.sim", "/p/Plant/bin/"}));
    EXPECT_FALSE(Boot_Update_Call(Boot_Port_Kind::USB, 10, "/dev/ttyACM0", words, Folders));
    // The serial dialog has its own numbering: model 5 leads to 59132 here, but to 59106 in the
    // Ethernet dialog.
    EXPECT_EQ(Boot_Update_Call(Boot_Port_Kind::Serial, 5, "/dev/ttyS0", words, Folders)->program,
              "/opt/t/Ser_59132_Update.exe");
    EXPECT_FALSE(Boot_Update_Call(Boot_Port_Kind::Serial, 13, "/dev/ttyS0", words, Folders));
    EXPECT_EQ(Line(Serial_Wizard_Call("/dev/ttyS1", {}, Folders)),
              (std::vector<std::string>{"/opt/t/Ser_59103_Update.exe", "/dev/ttyS1", "FW", "FR", "PW", "PR",
                                        "/opt/t/MASTER/sim59103.sim", "/p/Plant/bin/"}));
}

// One model's two dialogs name one firmware file in two letter cases; the
// files are found as they are on disk, and their real names are passed on.
TEST(UpdateCommandsTest, ProgramsAndFirmwareAreFoundInAnyLetterCase) {
    Temp_Dir dir;
    const Update_Folders folders{dir.path(), dir.file("MASTER"), dir.file("P")};
    dir.write("MASTER/SIM59113.SIM", "fw");
    dir.write("can_59113_update.exe", "");
    dir.write("Usb_59113_Update.EXE", "");
    dir.write("ethernet_update.exe", "");
    dir.write("MASTER/sim59118.sim", "fw");
    EXPECT_EQ(Line(*CAN_Update_Call(12, "/dev/ttyUSB0", 0, {}, folders)),
              (std::vector<std::string>{dir.file("can_59113_update.exe"), "/dev/ttyUSB0", "0", "FW", "FR", "PW", "PR",
                                        dir.file("MASTER/SIM59113.SIM"), dir.file("P/bin/")}));
    const Program_Call usb = *Boot_Update_Call(Boot_Port_Kind::USB, 12, "/dev/ttyACM0", {}, folders);
    EXPECT_EQ(usb.program, dir.file("Usb_59113_Update.EXE"));
    // With no option words the port is argument 0 and the firmware file argument 1.
    EXPECT_EQ(usb.arguments[1], dir.file("MASTER/SIM59113.SIM"));
    EXPECT_EQ(Ethernet_Update_Program(folders).program, dir.file("ethernet_update.exe"));
    // Nothing of that name in any case: the name as given, for the runner to report.
    EXPECT_EQ(Boot_Update_Call(Boot_Port_Kind::USB, 13, "", {}, folders)->arguments[1],
              dir.file("MASTER/sim59114.sim"));

    // The job asks for Sim59118.sim and must find sim59118.sim. Firmware is on by default and
    // comes before the images, so it is the first step.
    const Ethernet_Job job = Build_Ethernet_Job({Job_Writer::New_Boot, 17, "10.0.0.1", {}, 0, folders});
    ASSERT_FALSE(job.steps.empty());
    EXPECT_EQ(job.steps.front().file_name, dir.file("MASTER/sim59118.sim"));
}

// The first value selects both parts (0), firmware alone (1) or configuration alone (2). The flag
// asks for reading back, but only of selected parts: 1 with true gives FW FR NO NO.
TEST(UpdateCommandsTest, BootDialogOptionWords) {
    using W = std::vector<std::string>;
    EXPECT_EQ(Option_Words(Boot_Dialog_Options(0, true)), (W{"FW", "FR", "PW", "PR"}));
    EXPECT_EQ(Option_Words(Boot_Dialog_Options(0, false)), (W{"FW", "NO", "PW", "NO"}));
    EXPECT_EQ(Option_Words(Boot_Dialog_Options(1, false)), (W{"FW", "NO", "NO", "NO"}));
    EXPECT_EQ(Option_Words(Boot_Dialog_Options(1, true)), (W{"FW", "FR", "NO", "NO"}));
    EXPECT_EQ(Option_Words(Boot_Dialog_Options(2, false)), (W{"NO", "NO", "PW", "NO"}));
}

TEST(UpdateCommandsTest, ValidIP) {
    std::string a, b, c, d;
    // Blanks around the numbers and dots are accepted, and the four parts come back without them.
    EXPECT_TRUE(Valid_IP(" 192 . 168.2. 205 ", a, b, c, d));
    EXPECT_EQ(std::vector<std::string>({a, b, c, d}), (std::vector<std::string>{"192", "168", "2", "205"}));
    // In turn: an octet missing, one above 255, one that is no number, no text at all, and a
    // negative octet.
    for (const char* bad : {"192.168.2", "192.168.2.256", "192.168.x.1", "", "1.2.3.-1"}) {
        std::string p1, p2, p3, p4;
        EXPECT_FALSE(Valid_IP(bad, p1, p2, p3, p4)) << bad;
    }
}

TEST(PingAddressTest, ProposedAddressFromPargen) {
    Temp_Dir dir;
    // Without a pargen.xml each octet is 255, and this counts as success.
    EXPECT_EQ(*Proposed_Ping_Address(dir.path()), "255.255.255.255");
    dir.write("pargen.xml",
              "<ParGen><Eth_IP1>192</Eth_IP1><Eth_IP2>168</Eth_IP2><Eth_IP3>0</Eth_IP3>"
              "<Eth_IP4>5</Eth_IP4></ParGen>");
    EXPECT_EQ(*Proposed_Ping_Address(dir.path()), "192.168.0.5");
    // Octets are found by element name, so their order in the file does not matter. An element
    // that is present but empty leaves its octet empty, while the absent Eth_IP4 becomes 255.
    dir.write("pargen.xml", "<ParGen><Eth_IP2>168</Eth_IP2><Eth_IP1>10</Eth_IP1><Eth_IP3/></ParGen>");
    EXPECT_EQ(*Proposed_Ping_Address(dir.path()), "10.168..255");
    // A file that exists but cannot be parsed is an error and does not fall back to 255.
    dir.write("pargen.xml", "<ParGen><Eth_IP1>1</Eth_IP1");
    EXPECT_FALSE(Proposed_Ping_Address(dir.path()).ok());
}

// The settings window accepts an octet in every form of the shared conversion,
// and the converter gets the number that conversion reads; the address pinged is
// that one, not the text as a resolver reads it ("010" would be octal 8 there).
TEST(PingAddressTest, ProposedAddressIsTheOneTheConverterGets) {
    Temp_Dir dir;
    // A leading zero stays decimal, so 010 is 10; 0x10 is 16, the blank before 5 is dropped, and
    // $FF is 255.
    dir.write("pargen.xml",
              "<ParGen><Eth_IP1>010</Eth_IP1><Eth_IP2>0x10</Eth_IP2><Eth_IP3> 5</Eth_IP3>"
              "<Eth_IP4>$FF</Eth_IP4></ParGen>");
    EXPECT_EQ(*Proposed_Ping_Address(dir.path()), "10.16.5.255");
    // What is no octet stays as written, so the ping names it in its error.
    dir.write("pargen.xml",
              "<ParGen><Eth_IP1>300</Eth_IP1><Eth_IP2>a</Eth_IP2><Eth_IP3>-1</Eth_IP3><Eth_IP4>1</Eth_IP4></ParGen>");
    EXPECT_EQ(*Proposed_Ping_Address(dir.path()), "300.a.-1.1");
}

// Answers from a script, one outcome per echo; the last one repeats.
class Scripted_Pinger : public Pinger {
public:
    explicit Scripted_Pinger(std::vector<Echo_Outcome> outcomes) : outcomes_(std::move(outcomes)) {}
    Echo_Result Echo(const std::string& host, int timeout_ms, const std::function<void()>&) override {
        hosts.push_back(host);
        timeouts.push_back(timeout_ms);
        // The current host is already in the list, so the first echo reads index 0. With two
        // outcomes the third echo takes min(2, 1) = 1, the last one. The script must hold at least
        // one outcome.
        const size_t i = std::min(hosts.size() - 1, outcomes_.size() - 1);
        return {outcomes_[i], ""};
    }
    std::vector<std::string> hosts;
    std::vector<int> timeouts;

private:
    std::vector<Echo_Outcome> outcomes_;
};

TEST(EchoRoundsTest, TwoAnswersPassAndTheLastEchoDecides) {
    using O = Echo_Outcome;
    // The unanswered first echo does not count towards the two answers, so three echoes are sent.
    Scripted_Pinger answered({O::No_Reply, O::Reply, O::Reply});
    const auto passed = Send_Echo_Rounds(answered, "10.0.0.9", {});
    EXPECT_TRUE(passed.passed);
    EXPECT_EQ(answered.hosts.size(), 3u);
    EXPECT_EQ(answered.timeouts[0], 400);

    // One answer followed by silence never reaches two, so the 100 ms limit ends the loop, and the
    // last echo leaves ping_res at 2.
    Scripted_Pinger silent({O::Reply, O::No_Reply});
    const auto failed = Send_Echo_Rounds(silent, "10.0.0.9", {}, 100);
    EXPECT_FALSE(failed.passed);
    EXPECT_EQ(failed.ping_res, 2);

    Scripted_Pinger broken({O::Error});
    EXPECT_FALSE(Send_Echo_Rounds(broken, "nowhere", {}).passed);
    // An error is not tried again: the first one ends the rounds.
    EXPECT_EQ(broken.hosts.size(), 1u);
}

}  // namespace
