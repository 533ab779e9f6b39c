#include "OdDbMappedText.h"
#include <atomic>
#include <cstdint>
#include <csignal>
#include <mutex>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#ifndef MADV_POPULATE_READ
#define MADV_POPULATE_READ 22
#endif

namespace {
// How far ahead the pages are brought in, and how much is kept behind the
// reader (the object being read and the one before it lie there; a page
// given back and read again comes back from the file). Both count in the
// peak of a large drawing's reading.
const size_t kAhead = size_t(2) << 20;
const size_t kBehind = size_t(1) << 20;

size_t pageSize()
{
  static const size_t size = size_t(::sysconf(_SC_PAGESIZE));
  return size;
}
// The mappings being read, for the handler of SIGBUS; set and cleared
// under the lock, read by the handler.
struct Guarded {
  std::atomic<char*> begin{nullptr};
  std::atomic<char*> end{nullptr};
  std::atomic<bool> cut{false};
};
const int kGuarded = 8;
Guarded g_guarded[kGuarded];
std::mutex g_guardLock;
int g_guardUsers = 0;
struct sigaction g_previous;

void onBusError(int sig, siginfo_t* info, void* context)
{
  char* at = static_cast<char*>(info->si_addr);
  for (Guarded& g : g_guarded) {
    char* begin = g.begin.load(std::memory_order_acquire);
    char* end = g.end.load(std::memory_order_acquire);
    if (!begin || at < begin || at >= end)
      continue;
    // The rest of the mapping, from the page that faulted, reads as zeros.
    char* page = reinterpret_cast<char*>(reinterpret_cast<std::uintptr_t>(at) & ~std::uintptr_t(pageSize() - 1));
    if (::mmap(page, size_t(end - page), PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0) != MAP_FAILED) {
      g.cut.store(true, std::memory_order_release);
      return;
    }
  }
  // Not a mapping of ours: as it would have been without the kit.
  if (g_previous.sa_flags & SA_SIGINFO) {
    g_previous.sa_sigaction(sig, info, context);
  } else if (g_previous.sa_handler != SIG_DFL && g_previous.sa_handler != SIG_IGN) {
    g_previous.sa_handler(sig);
  } else {
    // The fault comes again with the action it had, and ends the program.
    ::sigaction(SIGBUS, &g_previous, nullptr);
  }
}

int guard(char* begin, size_t length)
{
  std::lock_guard<std::mutex> lock(g_guardLock);
  for (int i = 0; i < kGuarded; ++i) {
    if (g_guarded[i].begin.load())
      continue;
    if (g_guardUsers++ == 0) {
      struct sigaction action = {};
      action.sa_sigaction = onBusError;
      action.sa_flags = SA_SIGINFO | SA_NODEFER;
      sigemptyset(&action.sa_mask);
      ::sigaction(SIGBUS, &action, &g_previous);
    }
    g_guarded[i].cut.store(false);
    g_guarded[i].end.store(begin + length);
    g_guarded[i].begin.store(begin, std::memory_order_release);
    return i;
  }
  return -1;
}

void unguard(int slot)
{
  std::lock_guard<std::mutex> lock(g_guardLock);
  g_guarded[slot].begin.store(nullptr, std::memory_order_release);
  g_guarded[slot].end.store(nullptr);
  if (--g_guardUsers == 0)
    ::sigaction(SIGBUS, &g_previous, nullptr);
}

} // namespace

OdDbMappedText::~OdDbMappedText()
{
  if (m_map)
    ::munmap(m_map, m_mapLength);
  if (m_guard >= 0)
    unguard(m_guard);
}

bool OdDbMappedText::wasCut() const
{
  return m_guard >= 0 && g_guarded[m_guard].cut.load(std::memory_order_acquire);
}

bool OdDbMappedText::map(int fd, OdUInt64 length, OdUInt64 start)
{
  struct stat st;
  if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || OdUInt64(st.st_size) != length || start >= length)
    return false;
  void* p = ::mmap(nullptr, size_t(length), PROT_READ, MAP_PRIVATE, fd, 0);
  if (p == MAP_FAILED)
    return false;
  // Without a slot for the handler the file is not mapped (it is copied).
  m_guard = guard(static_cast<char*>(p), size_t(length));
  if (m_guard < 0) {
    ::munmap(p, size_t(length));
    return false;
  }
  m_map = p;
  m_mapLength = size_t(length);
  m_data = static_cast<const char*>(p) + start;
  m_size = size_t(length - start);
  ::madvise(m_map, m_mapLength, MADV_SEQUENTIAL);
  m_released = 0;
  m_requested = 0;
  m_next = 0;
  advance(0);
  return true;
}

void OdDbMappedText::advance(size_t offset)
{
  const size_t page = pageSize();
  const size_t at = size_t(m_data - static_cast<const char*>(m_map)) + offset;
  // Ahead: the pages are mapped in one call rather than fault by fault
  // (kernels without MADV_POPULATE_READ take the faults instead).
  const size_t want = at + kAhead < m_mapLength ? at + kAhead : m_mapLength;
  if (want > m_requested) {
    const size_t from = m_requested / page * page;
    if (::madvise(static_cast<char*>(m_map) + from, want - from, MADV_POPULATE_READ) != 0)
      ::madvise(static_cast<char*>(m_map) + from, want - from, MADV_WILLNEED);
    m_requested = want;
  }
  // Behind: what lies more than kBehind back goes, in whole pages.
  if (at > kBehind) {
    const size_t upTo = (at - kBehind) / page * page;
    if (upTo > m_released) {
      ::madvise(static_cast<char*>(m_map) + m_released, upTo - m_released, MADV_DONTNEED);
      m_released = upTo;
    }
  }
  m_next = offset + kAhead / 2;
}
