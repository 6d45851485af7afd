#pragma once

#include <exception>
#include <string>

// What the last filling of a table window leaves for its OK. A file that
// could not be read, or rows that the grids could not hold, must never be
// written back as if the table were whole: OK then says why and writes
// nothing, and the file stays as it is.
//
// Kept apart from the window frames so that every table window carries it the
// same way, whichever frame it is built on.
class Table_Load_State {
public:
    // Before every filling: nothing failed, every row shown.
    void reset();
    // The file could not be read: shows the error now and keeps it for OK.
    void load_failed(std::string message);
    // Rows of the file (or of the primed list) that the grids could not show:
    // warns the user how many, once; nothing when there are none.
    void rows_not_shown(int count);

    // Runs a window's load; an exception leaving it counts as a failed load.
    template <class Load>
    void run(Load&& load) {
        try {
            load();
        } catch (const std::exception& e) {
            load_failed(e.what());
        } catch (...) {
            load_failed("An unexpected error ended the reading of the file.");
        }
    }

    // At OK: true when the table may be saved; otherwise shows why not.
    bool allows_save() const;

    bool failed() const { return !load_error_.empty(); }
    int rows_left_out() const { return rows_left_out_; }

private:
    std::string load_error_;
    int rows_left_out_ = 0;
};
