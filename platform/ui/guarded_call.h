#pragma once

#include <exception>
#include <utility>

#include "platform/desktop.h"

// Runs a button handler so that an exception leaving it (a failed conversion,
// a file that cannot be made, a parser error) ends only that handler: it is
// shown in an error box and the window stays usable.
template <class Handler>
void Guarded_Call(Handler&& handler) {
    try {
        std::forward<Handler>(handler)();
    } catch (const std::exception& e) {
        platform::desktop().show_error(e.what());
    } catch (...) {
        platform::desktop().show_error("An unexpected error ended the command.");
    }
}
