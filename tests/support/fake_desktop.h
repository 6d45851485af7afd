#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/desktop.h"

// Answers questions from a script and records every box and dialog, so a
// window under test never blocks. Installs itself while it lives.
class Fake_Desktop final : public platform::Desktop {
public:
    struct Shown {
        std::string kind;  // "error", "warning", "notice", "yes_no", "yes_no_cancel", "open", "save", "url"
        std::string text;
    };

    Fake_Desktop() { platform::set_desktop(this); }
    ~Fake_Desktop() override { platform::set_desktop(nullptr); }

    std::vector<Shown> shown;
    std::deque<platform::Answer> answers;                    // next answers to questions (default No / Cancel)
    std::deque<std::string> file_names;                      // next files chosen in dialogs (default: cancelled)
    std::vector<platform::FileDialogRequest> file_requests;  // every open and save dialog, in order

    void show_error(const std::string& text) override { shown.push_back({"error", text}); }
    void show_warning(const std::string& text) override { shown.push_back({"warning", text}); }
    void show_notice(const std::string& text) override { shown.push_back({"notice", text}); }
    bool ask_yes_no(const std::string& text) override {
        shown.push_back({"yes_no", text});
        return next_answer(platform::Answer::No) == platform::Answer::Yes;
    }
    platform::Answer ask_yes_no_cancel(const std::string& text) override {
        shown.push_back({"yes_no_cancel", text});
        return next_answer(platform::Answer::Cancel);
    }
    std::optional<std::string> choose_file_to_open(const platform::FileDialogRequest& r) override {
        shown.push_back({"open", r.title});
        file_requests.push_back(r);
        return next_file();
    }
    std::optional<std::string> choose_file_to_save(const platform::FileDialogRequest& r) override {
        shown.push_back({"save", r.title});
        file_requests.push_back(r);
        return next_file();
    }
    void open_url(const std::string& url) override { shown.push_back({"url", url}); }

    std::vector<std::string> errors() const { return texts_of("error"); }
    std::vector<std::string> texts_of(const std::string& kind) const {
        std::vector<std::string> out;
        for (const auto& s : shown)
            if (s.kind == kind) out.push_back(s.text);
        return out;
    }

private:
    platform::Answer next_answer(platform::Answer fallback) {
        if (answers.empty()) return fallback;
        auto a = answers.front();
        answers.pop_front();
        return a;
    }
    std::optional<std::string> next_file() {
        if (file_names.empty()) return std::nullopt;
        auto f = file_names.front();
        file_names.pop_front();
        return f;
    }
};
