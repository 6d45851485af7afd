#include <benchmark/benchmark.h>

#include <QTableView>
#include <memory>
#include <string>
#include <vector>

#include "app/grid_rows.h"
#include "bench_qt_app.h"
#include "platform/ui/grid.h"

using platform::Grid;
using platform::GridEditor;

namespace {

// A table window's grid as the windows build it at program start: headers,
// editors, widths and the row numbers in column 0.
std::unique_ptr<Grid> make_table(QWidget* parent, int data_rows, int cols) {
    auto grid = std::make_unique<Grid>(cols, data_rows + 1, parent);
    for (int c = 0; c < cols; ++c) {
        grid->set_header(c, "Column " + std::to_string(c));
        grid->set_hint(c, "Hint of column " + std::to_string(c));
        grid->set_col_width(c, 64);
    }
    grid->set_editor(1, GridEditor::CheckBox);
    if (cols > 3) grid->set_editor(3, GridEditor::DropDownList, {"Int", "Float", "Digital (Bit)"});
    if (cols > 5) grid->hide_column(5);
    for (int r = 1; r <= data_rows; ++r) grid->set_cell(0, r, std::to_string(r));
    return grid;
}

// Ten grids of one size, under one window, as several windows hold them.
void create_grids(benchmark::State& state, int data_rows, int cols) {
    Bench_Qt_App();
    for (auto _ : state) {
        QWidget window;
        std::vector<std::unique_ptr<Grid>> grids;
        for (int i = 0; i < 10; ++i) grids.push_back(make_table(&window, data_rows, cols));
        benchmark::DoNotOptimize(grids.data());
    }
}

void BM_Create_10_Grids_2000x9(benchmark::State& state) { create_grids(state, 2000, 9); }
void BM_Create_10_Grids_1024x19(benchmark::State& state) { create_grids(state, 1024, 19); }

// The first show and paint of a large grid.
void BM_Show_Grid_1024x19(benchmark::State& state) {
    QApplication& app = Bench_Qt_App();
    for (auto _ : state) {
        auto grid = make_table(nullptr, 1024, 19);
        grid->resize(800, 400);
        grid->show();
        grid->view()->viewport()->repaint();
        app.processEvents();
    }
}

// Deleting the first row of a full, shown grid moves every row below it.
void BM_Delete_First_Row_2000x9(benchmark::State& state) {
    Bench_Qt_App();
    auto grid = make_table(nullptr, 2000, 9);
    grid->resize(800, 400);
    grid->show();
    for (int r = 1; r <= 2000; ++r)
        for (int c = 1; c < 9; ++c) grid->set_cell(c, r, std::to_string(r * 10 + c));
    for (auto _ : state) Grid_Delete_Row(1, grid->cells());
}

}  // namespace

BENCHMARK(BM_Create_10_Grids_2000x9)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Create_10_Grids_1024x19)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Show_Grid_1024x19)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Delete_First_Row_2000x9)->Unit(benchmark::kMillisecond);
