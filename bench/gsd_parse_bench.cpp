// Parsing time of the vendors' GSD files: one benchmark per file, decoding
// from disk as the slave dialog and the image compiler do.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "profibus/gsd_file.h"

namespace {

void BM_Decode_File(benchmark::State& state, const std::string& path) {
    for (auto _ : state) {
        TGSD_File gsd;
        gsd.NameFile_GSD = path;
        platform::Status status = gsd.Decode_File();
        if (!status) {
            state.SkipWithError(status.message().c_str());
            break;
        }
        benchmark::DoNotOptimize(gsd.Modules_List.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(std::filesystem::file_size(path)));
}

const bool registered = [] {
    const std::filesystem::path folder = std::filesystem::path(TESSIRO_TESTDATA_DIR) / "gsd";
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() == ".md") continue;
        const std::string path = entry.path().string();
        benchmark::RegisterBenchmark(("Decode_File/" + entry.path().filename().string()).c_str(), BM_Decode_File, path)
            ->Unit(benchmark::kMicrosecond);
    }
    return true;
}();

}  // namespace
