/*
 * Puts a Qt Widgets class behind the Desktop interface; the header itself names no Qt type, the
 * signatures carry standard strings and platform types, and both file choosers can return an empty
 * optional instead of a path.
 */
#pragma once

#include "platform/desktop.h"

namespace platform {

// Message boxes, file dialogs and the browser on Qt Widgets.
class QtDesktop final : public Desktop {
public:
    void show_error(const std::string& text) override;
    void show_warning(const std::string& text) override;
    void show_notice(const std::string& text) override;
    bool ask_yes_no(const std::string& text) override;
    Answer ask_yes_no_cancel(const std::string& text) override;
    std::optional<std::string> choose_file_to_open(const FileDialogRequest& request) override;
    std::optional<std::string> choose_file_to_save(const FileDialogRequest& request) override;
    void open_url(const std::string& url) override;
};

}  // namespace platform
