#pragma once

#include <QAbstractButton>
#include <gtest/gtest.h>
#include <memory>
#include <string>

#include "app/model_type.h"
#include "app/text_table.h"
#include "app/ui/application_windows.h"
#include "app/ui/main_window.h"
#include "app/workspace.h"
#include "support/fake_desktop.h"
#include "support/fake_http.h"
#include "support/modal_driver.h"
#include "support/temp_dir.h"

// The program's windows for one model, created in a fresh folder, with the
// desktop, the network and every modal window answered by the test.
class App_Windows_Test : public ::testing::Test {
protected:
    void TearDown() override {
        windows.reset();
        Set_Model_Type_For_Test(TESSIRO_MODEL_TYPE);
    }

    void Start(int model = 17) {
        Set_Model_Type_For_Test(model);
        windows = std::make_unique<Application_Windows>(dir.path());
    }

    // Gives every text its own number ("#28"), so a test can tell which text was shown.
    static void Number_Texts() {
        auto& texts = Lang_Strings();
        for (size_t n = 0; n < texts.size(); ++n) texts[n] = "#" + std::to_string(n);
    }

    TFTessiroFirmWare& main_window() { return windows->main_window(); }
    QAbstractButton* button(const char* name) { return main_window().findChild<QAbstractButton*>(name); }
    std::string projects() const { return dir.path() + "/PROJECTS"; }

    Temp_Dir dir;
    Fake_Desktop desktop;
    Fake_Http http;
    Modal_Driver modals;
    std::unique_ptr<Application_Windows> windows;
};
