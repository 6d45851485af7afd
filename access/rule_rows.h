#pragma once

#include <span>
#include <string>
#include <vector>

#include "app/trim.h"
#include "platform/grid_cells.h"

// The rows of the per-slave rule tables: each text field of a rule in its
// own grid column, rule k in row k + 1.

template <class Rule>
struct Field_Column {
    int col;
    std::string Rule::*field;
};

template <class Rule>
void Put_Rule_Row(platform::GridCells& grid, int row, const Rule& rule, std::span<const Field_Column<Rule>> fields) {
    for (const auto& f : fields) grid.set_cell(f.col, row, rule.*(f.field));
}

// Rules beyond the table's last row are not shown; gives how many.
template <class Rule>
int Put_Rule_Rows(platform::GridCells& grid, const std::vector<Rule>& rules,
                  std::span<const Field_Column<Rule>> fields) {
    platform::GridCells::Batch batch(grid);
    size_t k = 0;
    for (; k < rules.size() && grid.is_data_row(static_cast<int>(k) + 1); ++k)
        Put_Rule_Row(grid, static_cast<int>(k) + 1, rules[k], fields);
    return static_cast<int>(rules.size() - k);
}

// Rows 1, 2, ... up to the first row whose key cell is blank, which is where
// the table's check ends too: no row is taken back that went unchecked.
template <class Rule>
std::vector<Rule> Rules_From_Rows(const platform::GridCells& grid, std::span<const Field_Column<Rule>> fields,
                                  int key_col) {
    std::vector<Rule> rules;
    for (int r = 1; r < grid.row_count() && !Is_Blank(grid.cell(key_col, r)); ++r) {
        Rule rule;
        for (const auto& f : fields) rule.*(f.field) = grid.cell(f.col, r);
        rules.push_back(std::move(rule));
    }
    return rules;
}
