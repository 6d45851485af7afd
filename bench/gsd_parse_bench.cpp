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

// The same on the file's bytes read once beforehand: the parser's own share,
// without opening and reading the file each time.
void BM_Decode_File_Contents(benchmark::State& state, const std::string& path) {
    platform::Result<std::string> bytes = Read_GSD_File(path);
    if (!bytes) {
        state.SkipWithError(bytes.message().c_str());
        return;
    }
    for (auto _ : state) {
        TGSD_File gsd;
        gsd.NameFile_GSD = path;
        platform::Status status = gsd.Decode_File_Contents(*bytes);
        if (!status) {
            state.SkipWithError(status.message().c_str());
            break;
        }
        benchmark::DoNotOptimize(gsd.Modules_List.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes->size()));
}

const bool registered = [] {
    const std::filesystem::path folder = std::filesystem::path(TESSIRO_TESTDATA_DIR) / "gsd";
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() == ".md") continue;
        const std::string path = entry.path().string();
        const std::string name = entry.path().filename().string();
        benchmark::RegisterBenchmark(("Decode_File/" + name).c_str(), BM_Decode_File, path)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("Decode_File_Contents/" + name).c_str(), BM_Decode_File_Contents, path)
            ->Unit(benchmark::kMicrosecond);
    }
    return true;
}();

}  // namespace
