#pragma once

#include <optional>
#include <string>

namespace platform {

enum class Answer { Yes, No, Cancel };

struct FileDialogRequest {
    std::string title;
    std::string filter;          // "CSV files (*.csv);;All files (*)"
    std::string initial_dir;
    std::string file_name;       // proposed name
    std::string default_suffix;  // without the dot
};

// What the windows ask of the desktop: message boxes, file dialogs and the
// browser. The program installs the real one; a test installs its own, which
// answers questions without blocking and records what was shown.
// Texts are shown as plain text, exactly as given.
class Desktop {
public:
    virtual ~Desktop() = default;
    // One OK button each: an error icon, a warning icon, an information icon.
    virtual void show_error(const std::string& text) = 0;
    virtual void show_warning(const std::string& text) = 0;
    virtual void show_notice(const std::string& text) = 0;
    // Yes and No; only Yes counts as consent.
    virtual bool ask_yes_no(const std::string& text) = 0;
    // Yes, No and Cancel, before overwriting a file.
    virtual Answer ask_yes_no_cancel(const std::string& text) = 0;
    virtual std::optional<std::string> choose_file_to_open(const FileDialogRequest& request) = 0;
    virtual std::optional<std::string> choose_file_to_save(const FileDialogRequest& request) = 0;
    virtual void open_url(const std::string& url) = 0;
};

// The installed desktop. Before one is installed, a silent one answers No and
// Cancel to every question, so nothing happens without consent.
Desktop& desktop();
void set_desktop(Desktop* desktop);

}  // namespace platform
