/*
 * Joins two language texts, the row number and the tail into one failure status.
 */
#include "access/row_error.h"

#include "app/text_table.h"

platform::Status Row_Error(int prefix_text, int row, int message_text, std::string_view tail) {
    return platform::Status::failure(Lang_String(prefix_text) + std::to_string(row) + Lang_String(message_text) +
                                     std::string(tail));
}
