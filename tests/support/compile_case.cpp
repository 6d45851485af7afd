/*
 * Loads compile cases from disk and runs them for the tests. Scan_Compile_Cases turns each case
 * folder into a Compile_Case, and Run_Compile_Case compiles a copy of its project, so the case
 * folder itself is not written to. Read_Folder then returns the resulting bin files as bytes keyed
 * by name.
 */
#include "support/compile_case.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "compiler/device_compiler.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

std::string Compile_Cases_Dir() { return (fs::path(Test_Data_Dir()).parent_path() / "compiler" / "cases").string(); }

std::vector<Compile_Case> Scan_Compile_Cases() {
    std::vector<Compile_Case> cases;
    for (const fs::directory_entry& entry : fs::directory_iterator(Compile_Cases_Dir())) {
        if (!entry.is_directory()) continue;
        Compile_Case c;
        c.name = entry.path().filename().string();
        c.folder = entry.path().string();
        std::ifstream in(entry.path() / "case.txt");
        std::string word;
        // Reads word by word and skips unknown words; without case.txt the defaults stay. "model
        // 6" sets model to 6, while "error" takes the rest of its line, spaces included.
        while (in >> word) {
            if (word == "model")
                in >> c.model;
            else if (word == "no_bin")
                c.make_bin = false;
            else if (word == "error")
                std::getline(in >> std::ws, c.error);
        }
        cases.push_back(c);
    }
    // Directory iteration has no fixed order, so sorting keeps the case order the same between
    // runs.
    std::sort(cases.begin(), cases.end(), [](const Compile_Case& a, const Compile_Case& b) { return a.name < b.name; });
    return cases;
}

std::map<std::string, std::string> Read_Folder(const std::string& folder) {
    std::map<std::string, std::string> files;
    // A missing folder gives an empty map; the iterator below would throw.
    if (!fs::is_directory(folder)) return files;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        files[entry.path().filename().string()] = bytes.str();
    }
    return files;
}

Compile_Outcome Run_Compile_Case(const Compile_Case& c, const std::string& project_dir) {
    const fs::path source = fs::path(c.folder) / "project";
    if (fs::exists(source)) fs::copy(source, project_dir, fs::copy_options::recursive);
    if (c.make_bin) fs::create_directories(fs::path(project_dir) / "bin");

    // The order of Update Device.
    Device_Compiler compiler(project_dir, c.model);
    Compile_Outcome outcome;
    // Each later step runs only if the previous one succeeded, so status keeps the first failure.
    outcome.status = (c.model == 11 || c.model == 12) ? compiler.Create_Bank_CAN() : compiler.Create_Bank();
    if (outcome.status) outcome.status = compiler.Create_Bank_MK64();
    if (outcome.status) outcome.status = compiler.Save_Bank_Files();
    if (outcome.status) outcome.status = compiler.Save_Bank_Files_MK64();
    outcome.images = Read_Folder((fs::path(project_dir) / "bin").string());
    return outcome;
}
