// The large demo the benchmark measures on: orvantik-demogen's files for a first branch of n
// employees ending on 15 May 2024, loaded into the stack's four databases (replacing their rows).
#pragma once

#include <string>

class BenchStack;

namespace scaledata {

inline const char* kMid = "DEMO";
inline const char* kHcode = "GANGNAM";
inline const char* kBranchPassword = "gangnam1"; // the demo generator's, as its credentials.txt gives it
inline const char* kToday = "20240515";

// Seconds taken to generate and load.
double load(const BenchStack& stack, int employees);

} // namespace scaledata
