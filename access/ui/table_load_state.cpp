#include "access/ui/table_load_state.h"

#include "app/text_table.h"
#include "platform/desktop.h"

namespace {

constexpr int Rows_Not_Shown_Text = 1606;
constexpr int Rows_Not_Saved_Text = 1607;

}  // namespace

void Table_Load_State::reset() {
    load_error_.clear();
    rows_left_out_ = 0;
}

void Table_Load_State::load_failed(std::string message) {
    load_error_ = std::move(message);
    platform::desktop().show_error(load_error_);
}

void Table_Load_State::rows_not_shown(int count) {
    if (count <= 0) return;
    rows_left_out_ += count;
    // A warning: the table opens with what it can show, and OK will say why it refuses.
    platform::desktop().show_notice(Lang_String(Rows_Not_Shown_Text) + std::to_string(count));
}

bool Table_Load_State::allows_save() const {
    if (!load_error_.empty()) {
        // The same words as at the load: the file is still the one that could not be read.
        platform::desktop().show_error(load_error_);
        return false;
    }
    if (rows_left_out_ > 0) {
        platform::desktop().show_error(Lang_String(Rows_Not_Saved_Text) + std::to_string(rows_left_out_));
        return false;
    }
    return true;
}
