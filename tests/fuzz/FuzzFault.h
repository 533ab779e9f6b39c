#pragma once
// A broken promise of a reader: said on standard error, then the run stops
// as at a crash, so that libFuzzer keeps the input.
#include <cstdio>
#include <cstdlib>
#include <string>

[[noreturn]] inline void fuzzFault(const char* what, const std::string& detail = std::string())
{
  std::fprintf(stderr, "%s%s%s\n", what, detail.empty() ? "" : " ", detail.c_str());
  std::abort();
}
