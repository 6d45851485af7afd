/*
 * Keeps one pointer for the whole program to the desktop in use, starting with a built-in one that
 * shows nothing. The pointer is never null, so desktop() can dereference it unchecked.
 */
#include "platform/desktop.h"

namespace platform {
namespace {

class SilentDesktop final : public Desktop {
public:
    void show_error(const std::string&) override {}
    void show_warning(const std::string&) override {}
    void show_notice(const std::string&) override {}
    bool ask_yes_no(const std::string&) override { return false; }
    Answer ask_yes_no_cancel(const std::string&) override { return Answer::Cancel; }
    std::optional<std::string> choose_file_to_open(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<std::string> choose_file_to_save(const FileDialogRequest&) override { return std::nullopt; }
    void open_url(const std::string&) override {}
};

SilentDesktop silent_desktop;
Desktop* installed = &silent_desktop;

}  // namespace

Desktop& desktop() { return *installed; }
// Null brings the silent desktop back. The object is not owned and must outlive its use here.
void set_desktop(Desktop* d) { installed = d ? d : &silent_desktop; }

}  // namespace platform
