#pragma once

#include <string>

// A project of 125 slaves built from the vendor GSD files in tests/data/gsd,
// taken in turn; each slave has its file's first modules, as many as the
// file's limits allow (what "insert all" in the slave dialog gives). The
// project is made once per run in a fresh folder and is the active project of
// the workspace afterwards.
inline constexpr int Bench_Project_Model = 2;
inline constexpr int Bench_Project_Slaves = 125;

// The project's folder.
const std::string& Bench_Project();
