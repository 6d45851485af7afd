#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <deque>
#include <string>
#include <vector>

#include "app/model_type.h"
#include "app/text_table.h"
#include "app/workspace.h"
#include "platform/program_runner.h"
#include "support/fake_desktop.h"
#include "support/temp_dir.h"
#include "update/icmp_ping.h"

// Answers echoes from a script (default: no reply) and records the hosts asked.
class Fake_Pinger final : public update::Pinger {
public:
    Fake_Pinger() { update::set_pinger(this); }
    ~Fake_Pinger() override { update::set_pinger(nullptr); }

    std::deque<update::Echo_Outcome> outcomes;
    std::vector<std::string> hosts;

    update::Echo_Result Echo(const std::string& host, int, const std::function<void()>&) override {
        hosts.push_back(host);
        if (outcomes.empty()) return {update::Echo_Outcome::No_Reply, ""};
        const auto outcome = outcomes.front();
        if (outcomes.size() > 1) outcomes.pop_front();
        return {outcome, "scripted"};
    }
};

// An update window's surroundings: the workspace folders in a fresh folder,
// stand-in updaters that record their arguments, a scripted pinger and desktop.
class Update_Window_Test : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = workspace();
        saved_texts_ = Lang_Strings();
        Load_Default_Texts();
        workspace().App_Dir = dir.path();
        workspace().Master_Dir = dir.path() + "/MASTER";
        workspace().Project_Dir = dir.path() + "/PROJECTS/Plant";
        platform::set_program_time_limit_ms(5000);
    }
    void TearDown() override {
        workspace() = saved_;
        Lang_Strings() = saved_texts_;
        platform::set_program_time_limit_ms(150000);
        Set_Model_Type_For_Test(TESSIRO_MODEL_TYPE);
    }

    // A stand-in updater under `name` in the executable's folder; each run
    // appends one line to name + ".args": its arguments, each in [brackets].
    void Stand_In(const std::string& name) {
        const std::string path = dir.write(name,
                                           "#!/bin/sh\nline=''\nfor a in \"$@\"; do line=\"$line[$a]\"; done\n"
                                           "printf '%s\\n' \"$line\" >> \"$0.args\"\n");
        ::chmod(path.c_str(), 0755);
    }
    // The recorded runs of a stand-in, one line per run ("" when it never ran).
    std::string Runs(const std::string& name) const {
        return std::filesystem::exists(dir.file(name + ".args")) ? dir.read(name + ".args") : "";
    }

    static void Type_Key(QWidget* box, const QString& text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text);
        QApplication::sendEvent(box, &press);
    }

    std::string master(const std::string& file) const { return dir.path() + "/MASTER/" + file; }
    std::string bin() const { return dir.path() + "/PROJECTS/Plant/bin"; }

    Temp_Dir dir;
    Fake_Desktop desktop;
    Fake_Pinger pings;

private:
    Workspace saved_;
    std::vector<std::string> saved_texts_;
};
