#include "OdDbMappedText.h"
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#ifndef MADV_POPULATE_READ
#define MADV_POPULATE_READ 22
#endif

namespace {
// How far ahead the pages are brought in, and how much is kept behind the
// reader (the object being read and the one before it lie there).
const size_t kAhead = size_t(4) << 20;
const size_t kBehind = size_t(2) << 20;

size_t pageSize()
{
  static const size_t size = size_t(::sysconf(_SC_PAGESIZE));
  return size;
}
} // namespace

OdDbMappedText::~OdDbMappedText()
{
  if (m_map)
    ::munmap(m_map, m_mapLength);
}

bool OdDbMappedText::map(int fd, OdUInt64 length, OdUInt64 start)
{
  struct stat st;
  if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || OdUInt64(st.st_size) != length || start >= length)
    return false;
  void* p = ::mmap(nullptr, size_t(length), PROT_READ, MAP_PRIVATE, fd, 0);
  if (p == MAP_FAILED)
    return false;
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
