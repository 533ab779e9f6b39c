#include "CJxImageMemory.h"
#include <QImage>
#include <cstdint>
#ifdef __linux__
#include <sys/mman.h>
#endif

namespace {

#ifdef __linux__
// Older C libraries do not name it yet; kernels before it refuse it.
#ifndef MADV_COLLAPSE
#define MADV_COLLAPSE 25
#endif

constexpr std::uintptr_t kHugePage = std::uintptr_t(2) << 20;

struct Seen {
  std::uintptr_t begin = 0, end = 0;
  bool collapsed = false;
};
#endif

} // namespace

void CJxImageMemory::PreferHugePages(const QImage& image)
{
#ifdef __linux__
  if (image.isNull())
    return;
  // The whole huge pages within the image's pixels.
  const auto first = reinterpret_cast<std::uintptr_t>(image.constBits());
  const std::uintptr_t begin = (first + kHugePage - 1) & ~(kHugePage - 1);
  const std::uintptr_t end = (first + std::uintptr_t(image.sizeInBytes())) & ~(kHugePage - 1);
  if (end <= begin)
    return;
  thread_local Seen seen[4];
  thread_local int next = 0;
  for (Seen& s : seen) {
    if (s.begin != begin || s.end != end)
      continue;
    if (!s.collapsed) {
      // Drawn into again: its pages written before are made huge now
      // (refused by kernels without it, or when no huge page is free).
      s.collapsed = true;
      madvise(reinterpret_cast<void*>(begin), end - begin, MADV_COLLAPSE);
    }
    return;
  }
  seen[next] = Seen{begin, end, false};
  next = (next + 1) % 4;
  // Pages not written yet become huge as they are.
  madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#else
  (void)image;
#endif
}
