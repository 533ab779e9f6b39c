// Helpers of the value-type tests: a run with the address space capped, so
// that a real allocation fails inside the library.
#ifndef VQLIBRARYTESTSUPPORT_H
#define VQLIBRARYTESTSUPPORT_H

#include <sys/resource.h>

#include <cstdio>

// Caps the address space of this (death-test) process at what it uses now
// plus headroom bytes; false when the limit can't be set.
inline bool capAddressSpace(unsigned long headroom)
{
  unsigned long pages = 0;
  std::FILE* f = std::fopen("/proc/self/statm", "r");
  if (!f)
    return false;
  const bool read = std::fscanf(f, "%lu", &pages) == 1;
  std::fclose(f);
  if (!read)
    return false;
  struct rlimit limit;
  limit.rlim_cur = limit.rlim_max = pages * 4096UL + headroom;
  return ::setrlimit(RLIMIT_AS, &limit) == 0;
}

#endif
