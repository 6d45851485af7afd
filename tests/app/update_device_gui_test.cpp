#include <stdexcept>

#include "compiler/compile_driver.h"
#include "update/ui/TFBoot.h"
#include "update/ui/TFBootTCP.h"
#include "support/app_windows_fixture.h"

namespace {

// Records the compiler's steps into the same log as the windows shown; one step may fail or throw.
class Recording_Compiler final : public Device_Image_Compiler {
public:
    // Registers itself as the compiler that the program calls. It keeps a reference to the log, so
    // the log must outlive it.
    explicit Recording_Compiler(std::vector<std::string>& log) : log_(log) { set_image_compiler(this); }
    // Unregisters, so that the program is not left with a pointer to a destroyed object when the
    // next test begins.
    ~Recording_Compiler() override { set_image_compiler(nullptr); }

    // Holds the name of the step that returns a failure, while throwing_step names the one that
    // throws. Left empty they match no step, and all steps succeed.
    std::string failing_step;
    std::string throwing_step;

    platform::Status Create_Bank() override { return step("Create_Bank"); }
    platform::Status Create_Bank_CAN() override { return step("Create_Bank_CAN"); }
    platform::Status Create_Bank_MK64() override { return step("Create_Bank_MK64"); }
    platform::Status Save_Bank_Files() override { return step("Save_Bank_Files"); }
    platform::Status Save_Bank_Files_MK64() override { return step("Save_Bank_Files_MK64"); }

private:
    platform::Status step(const std::string& name) {
        // Logged before the step can fail or throw, so the failing step itself is the last entry
        // in the log.
        log_.push_back(name);
        if (name == throwing_step) throw std::runtime_error("broken " + name);
        if (name == failing_step) return platform::Status::failure("failed " + name);
        return {};
    }
    std::vector<std::string>& log_;
};

class Update_Device : public App_Windows_Test {
protected:
    // Starts the program as the given model and from then on logs the windows shown, for example
    // "show FBootTCP BACnetType 1".
    void Start_Model(int model) {
        Start(model);
        // The update windows go into the same log, with what they were primed with.
        modals.describe = [this](QDialog& d) {
            std::string primed;
            // The value is read at the moment the window is shown, so it proves that the caller
            // set it before opening the window.
            if (&d == FBoot) primed = " Form_Type " + std::to_string(FBoot->Form_Type);
            if (&d == FBootTCP) primed = " BACnetType " + std::to_string(FBootTCP->BACnetType);
            log.push_back("show " + d.objectName().toStdString() + primed);
            return primed;
        };
    }

    // Must stay declared above the compiler, which binds to it on construction. Members are
    // destroyed in reverse order, so the log also goes last.
    std::vector<std::string> log;
    Recording_Compiler compiler{log};
};

// One model, the button to click and the complete log expected from that click.
struct Update_Case {
    int model;
    const char* button;
    std::vector<std::string> expected;
};

const std::vector<std::string> kBank = {"Create_Bank", "Create_Bank_MK64", "Save_Bank_Files", "Save_Bank_Files_MK64"};
// Differs from kBank in the first step alone; models 11 and 12 take this path.
const std::vector<std::string> kBankCan = {"Create_Bank_CAN", "Create_Bank_MK64", "Save_Bank_Files",
                                           "Save_Bank_Files_MK64"};

// Takes the steps by value, so appending the window leaves the shared kBank and kBankCan
// unchanged.
std::vector<std::string> then(std::vector<std::string> steps, const std::string& shown) {
    steps.push_back(shown);
    return steps;
}

class Update_Device_By_Model : public Update_Device, public ::testing::WithParamInterface<Update_Case> {};

TEST_P(Update_Device_By_Model, CompilesWritesThenOpensTheModelsUpdateWindow) {
    Start_Model(GetParam().model);
    button(GetParam().button)->click();
    EXPECT_EQ(log, GetParam().expected);
    EXPECT_TRUE(desktop.errors().empty());
}

// Model 12 appears twice because its two buttons open different windows. The test name therefore
// joins model and button, as in Model12_LbButton2; the model alone would give two tests the same
// name, which GoogleTest rejects.
INSTANTIATE_TEST_SUITE_P(
    Models, Update_Device_By_Model,
    ::testing::Values(Update_Case{17, "LbButton2", then(kBank, "show FBootTCP BACnetType 0")},
                      Update_Case{1006, "LbButton2", then(kBank, "show FBootTCP BACnetType 0")},
                      Update_Case{10, "LbButton2", then(kBank, "show FBootCAN")},
                      Update_Case{11, "LbButton2", then(kBankCan, "show FBootTCP BACnetType 0")},
                      Update_Case{12, "LbButton2", then(kBankCan, "show FBootCAN")},
                      Update_Case{12, "Btn_Update_Device_USB", then(kBankCan, "show FBoot Form_Type 2")},
                      Update_Case{13, "LbButton2", then(kBank, "show FBoot Form_Type 2")}),
    [](const auto& info) { return "Model" + std::to_string(info.param.model) + "_" + info.param.button; });

TEST_F(Update_Device, AFailedStepEndsItBeforeAnythingLaterRuns) {
    Start_Model(17);
    for (const char* failing : {"Create_Bank", "Save_Bank_Files"}) {
        // Both logs are emptied for each round, otherwise the error from the first failing step
        // would still be counted in the second.
        log.clear();
        desktop.shown.clear();
        compiler.failing_step = failing;
        button("LbButton2")->click();
        EXPECT_EQ(log.back(), failing);  // nothing after it, no update window
        EXPECT_EQ(desktop.errors(), std::vector<std::string>{std::string("failed ") + failing});
    }
    EXPECT_TRUE(modals.shown.empty());
}

TEST_F(Update_Device, AnExceptionIsShownAndTheWindowStaysUsable) {
    Start_Model(17);
    compiler.throwing_step = "Create_Bank_MK64";
    button("LbButton2")->click();
    EXPECT_EQ(desktop.errors(), std::vector<std::string>{"broken Create_Bank_MK64"});
    EXPECT_TRUE(modals.shown.empty());

    // The same window is clicked again without a restart: a full run shows that the exception left
    // no state behind that blocks the button.
    compiler.throwing_step.clear();
    log.clear();
    button("LbButton2")->click();
    EXPECT_EQ(log, then(kBank, "show FBootTCP BACnetType 0"));
}

TEST_F(Update_Device, Model7HandsTheBACnetTypeOfPargenToTheUpdateWindow) {
    Start_Model(7);
    const std::string pargen = workspace().Pargen_File;
    struct Case {
        const char* file;  // nullptr: no pargen.xml
        const char* shown;
    };
    // A missing file, a missing element and a value that is not a number all fall back to type 0;
    // the plain 1 is handed on.
    for (const Case& c : {Case{nullptr, "show FBootTCP BACnetType 0"},
                          Case{"<PARGEN><BACnet_Type>1</BACnet_Type></PARGEN>", "show FBootTCP BACnetType 1"},
                          Case{"<PARGEN><Other>1</Other></PARGEN>", "show FBootTCP BACnetType 0"},
                          Case{"<PARGEN><BACnet_Type>MS/TP</BACnet_Type></PARGEN>", "show FBootTCP BACnetType 0"}}) {
        // Does nothing if the file is absent, and keeps the file of one case from leaking into the
        // next.
        std::filesystem::remove(pargen);
        if (c.file) dir.write("PROJECTS/pargen.xml", c.file);
        log.clear();
        button("LbButton2")->click();
        EXPECT_EQ(log, then(kBank, c.shown)) << (c.file ? c.file : "no file");
    }
}

TEST_F(Update_Device, Model7StopsOnAPargenThatIsNotXml) {
    Start_Model(7);
    // The BACnet_Type element is never closed, so the document is not well formed.
    dir.write("PROJECTS/pargen.xml", "<PARGEN><BACnet_Type>1</PARGEN>");
    button("LbButton2")->click();
    // All four compile steps have run by then, so the file is read after them and the error holds
    // back just the window.
    EXPECT_EQ(log, kBank);
    ASSERT_EQ(desktop.errors().size(), 1u);
    EXPECT_NE(desktop.errors()[0].find("pargen.xml"), std::string::npos);
}

TEST_F(Update_Device, WithoutACompilerNoUpdateWindowOpens) {
    Start_Model(17);
    // Takes away the compiler that the fixture registered, leaving the program with none to call.
    set_image_compiler(nullptr);
    button("LbButton2")->click();
    EXPECT_EQ(desktop.errors().size(), 1u);
    EXPECT_TRUE(modals.shown.empty());
}

}  // namespace
