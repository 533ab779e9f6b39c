#pragma once
// One fuzz input as a file of the name given in the run's private temporary
// folder (tests/support/JxTestPrivateHome.cpp, linked into every target),
// for readers that take a path; removed again, with whatever the reader
// wrote beside it, when the input is done.
#include <cstdio>
#include <cstdlib>
#include <ftw.h>
#include <string>
#include <sys/stat.h>

class FuzzInputFile {
public:
  FuzzInputFile(const char* name, const unsigned char* data, size_t size)
  {
    const char* temp = std::getenv("TMPDIR");
    m_folder = std::string(temp && temp[0] == '/' ? temp : "/tmp") + "/fuzz-input";
    ::mkdir(m_folder.c_str(), 0700);
    m_path = m_folder + "/" + name;
    if (std::FILE* f = std::fopen(m_path.c_str(), "wb")) {
      if (size && std::fwrite(data, 1, size, f) != size)
        fail();
      if (std::fclose(f) != 0)
        fail();
    } else {
      fail();
    }
  }
  ~FuzzInputFile() { ::nftw(m_folder.c_str(), removeEntry, 16, FTW_DEPTH | FTW_PHYS); }
  FuzzInputFile(const FuzzInputFile&) = delete;
  FuzzInputFile& operator=(const FuzzInputFile&) = delete;

  const std::string& path() const { return m_path; }
  const std::string& folder() const { return m_folder; }

private:
  static int removeEntry(const char* path, const struct stat*, int, struct FTW*)
  {
    std::remove(path);
    return 0;
  }
  void fail() const
  {
    std::perror(m_path.c_str());
    std::abort();
  }
  std::string m_folder;
  std::string m_path;
};
