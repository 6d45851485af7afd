#pragma once

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "platform/result.h"

// One folder of tests/compiler/cases: the project files under project/, the
// images Update Device must write under expected/, and case.txt with the model
// ("model 6") and, for a broken project, the start of the error ("error ...").
struct Compile_Case {
    std::string name;
    std::string folder;
    int model = 0;
    std::string error;     // empty: the compile must succeed
    bool make_bin = true;  // "no_bin": the project has no bin folder
};

std::string Compile_Cases_Dir();
std::vector<Compile_Case> Scan_Compile_Cases();

// Copies the case's project into project_dir and runs the steps of Update
// Device on it; the files the steps wrote under bin, by name.
struct Compile_Outcome {
    platform::Status status;
    std::map<std::string, std::string> images;
};
Compile_Outcome Run_Compile_Case(const Compile_Case& c, const std::string& project_dir);

std::map<std::string, std::string> Read_Folder(const std::string& folder);

// Test names show the case folder, not the object's bytes.
inline void PrintTo(const Compile_Case& c, std::ostream* out) { *out << c.name; }
