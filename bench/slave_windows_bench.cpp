// What a user waits for around the 125-slave project: the slave list window
// opening on it, and the slave dialog opening on its largest slave (an ET 200S
// with 63 modules). Each window is made once and shown again per iteration,
// as the program keeps its windows.

#include <benchmark/benchmark.h>

#include <QApplication>

#include "app/text_table.h"
#include "app/workspace.h"
#include "bench_project.h"
#include "bench_qt_app.h"
#include "profibus/network_files.h"
#include "profibus/slave_edit.h"
#include "profibus/ui/TFAddModule.h"
#include "profibus/ui/TFAddUsrPrm.h"
#include "profibus/ui/TFMoveModule.h"
#include "profibus/ui/TFPROFI_Network.h"
#include "profibus/ui/TFProfi_Dev.h"

namespace {

void BM_Open_Slave_List_125_Slaves(benchmark::State& state) {
    Bench_Qt_App();
    Bench_Project();
    Load_Default_Texts();
    TFPROFI_Network window;
    for (auto _ : state) {
        window.show();
        QApplication::processEvents();
        state.PauseTiming();
        if (window.Devices.size() != Bench_Project_Slaves) state.SkipWithError("the slaves were not loaded");
        window.hide();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Open_Slave_List_125_Slaves)->Unit(benchmark::kMillisecond);

void BM_Open_Slave_Dialog_Largest_Slave(benchmark::State& state) {
    Bench_Qt_App();
    Bench_Project();
    Load_Default_Texts();
    Profibus_Network network;
    const platform::Status loaded =
        Carica_XML(Network_Files_Of(workspace(), Bench_Project_Model), Bench_Project_Model, network);
    if (!loaded) {
        state.SkipWithError(loaded.message().c_str());
        return;
    }
    size_t largest = 0;
    for (size_t i = 0; i < network.Devices.size(); ++i) {
        if (network.Devices[i].Mod_Sel.size() > network.Devices[largest].Mod_Sel.size()) largest = i;
    }
    auto values = Prime_For_Modify(network.Devices[largest], workspace().Project_Dir, Bench_Project_Model);
    if (!values) {
        state.SkipWithError(values.message().c_str());
        return;
    }
    TFAddModule add_module;
    TFAddUsrPrm add_usr_prm;
    TFMoveModule move_module;
    FAddModule = &add_module;
    FAddUsrPrm = &add_usr_prm;
    FMoveModule = &move_module;
    TFProfi_Dev dialog;
    for (auto _ : state) {
        // Primed as the slave list window primes it for Modify.
        dialog.File_GSD = values->File_GSD;
        dialog.New_Dev = values->New_Dev;
        dialog.List_Mod_Sel = values->List_Mod_Sel;
        dialog.Lista_Prm_Data_Mod = values->Lista_Prm_Data_Mod;
        dialog.Array_Prm_Data = values->Array_Prm_Data;
        dialog.Array_Prm_Data_Modify = values->Array_Prm_Data_Modify;
        dialog.show();
        QApplication::processEvents();
        state.PauseTiming();
        if (dialog.GSDFile.Selected_Modules.size() != values->List_Mod_Sel.size()) {
            state.SkipWithError("the modules were not loaded");
        }
        dialog.hide();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    FAddModule = nullptr;
    FAddUsrPrm = nullptr;
    FMoveModule = nullptr;
}
BENCHMARK(BM_Open_Slave_Dialog_Largest_Slave)->Unit(benchmark::kMillisecond);

}  // namespace
