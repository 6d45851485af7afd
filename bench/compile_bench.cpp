// Update Device's four compile steps on the 125-slave project, as the update
// button runs them: compile, MK64 images, then both image writes into bin.

#include <benchmark/benchmark.h>

#include "bench_project.h"
#include "compiler/device_compiler.h"

namespace {

void BM_Update_Device_Compile_125_Slaves(benchmark::State& state) {
    const std::string& project = Bench_Project();
    for (auto _ : state) {
        Device_Compiler compiler(project, Bench_Project_Model);
        platform::Status status = compiler.Create_Bank();
        if (status) status = compiler.Create_Bank_MK64();
        if (status) status = compiler.Save_Bank_Files();
        if (status) status = compiler.Save_Bank_Files_MK64();
        if (!status) {
            state.SkipWithError(status.message().c_str());
            break;
        }
    }
}
BENCHMARK(BM_Update_Device_Compile_125_Slaves)->Unit(benchmark::kMillisecond);

}  // namespace
