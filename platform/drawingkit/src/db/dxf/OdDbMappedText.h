#pragma once
// The text of a drawing file read through a mapping of its open descriptor
// rather than a copy. The pages the reader has gone past are given back as
// it goes (they come back from the file should they be read again), so a
// large drawing never takes its file's size in memory besides its objects.
// A file cut short by another program while it is mapped would make its
// pages beyond the new end fault (SIGBUS): they read as zeros instead, and
// wasCut() says so.
#include "OdTypes.h"
#include <cstddef>

class OdDbMappedText {
public:
  OdDbMappedText() = default;
  ~OdDbMappedText();
  OdDbMappedText(const OdDbMappedText&) = delete;
  OdDbMappedText& operator=(const OdDbMappedText&) = delete;

  // Maps the bytes from start to the end of the file; false (nothing
  // mapped) when the descriptor is no regular file of the given length or
  // the mapping fails.
  bool map(int fd, OdUInt64 length, OdUInt64 start);
  const char* data() const { return m_data; }
  // The file was cut short while it was mapped: what was read is not the
  // file.
  bool wasCut() const;
  size_t size() const { return m_size; }
  // The reader stands at the offset (from data()): the pages well behind it
  // are given back, and the stretch ahead is asked for.
  void readAt(size_t offset)
  {
    if (offset >= m_next)
      advance(offset);
  }

private:
  void advance(size_t offset);
  int m_guard = -1;          // the slot of the mapping among those guarded
  void* m_map = nullptr;
  size_t m_mapLength = 0;
  const char* m_data = nullptr;
  size_t m_size = 0;
  size_t m_next = 0;        // offset of the next call of advance
  size_t m_released = 0;    // bytes of the mapping given back, from its start
  size_t m_requested = 0;   // bytes of the mapping asked for, from its start
};
