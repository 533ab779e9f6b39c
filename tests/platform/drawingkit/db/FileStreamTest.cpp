// The file stream's writes, small and large (a large one is sent on to the
// disk as it is written): the file holds every byte where it was put, the
// position follows, a seek back replaces what is there, and reading after
// writing sees the new bytes.
#include "DbTestKit.h"
#include <OdFileStreamBuf.h>
#include <OdError.h>
#include <gtest/gtest.h>
#include <chrono>
#include <filesystem>
#include <future>
#include <sys/stat.h>
#include <string>
#include <vector>

namespace {

using Kit = DbTestKit;

// Bytes that differ from one place to the next, so a piece out of place shows.
std::string bytes(size_t n, unsigned seed)
{
  std::string s(n, '\0');
  for (size_t i = 0; i < n; ++i) {
    seed = seed * 1103515245u + 12345u;
    s[i] = char(seed >> 16);
  }
  return s;
}

TEST(FileStream, WritesOfEverySizeLandWhereTheyArePut)
{
  struct Case {
    const char* what;
    std::vector<size_t> pieces;   // written one after the other
    size_t seekTo;                // then a piece of the last size written here
  };
  const Case cases[] = {
      {"small pieces", {10, 4000, 70000}, 5},
      {"pieces about the size sent on at once", {512 * 1024 - 1, 512 * 1024, 512 * 1024 + 1}, 100},
      {"large pieces after a small one", {3, 1 << 20, 3 << 20}, 1 << 19},
      {"one large piece over the end", {1 << 20, 700 * 1024}, (1 << 20) + 1000},
  };
  Kit::TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const OdString path = Kit::odPath(dir.path("stream.bin"));
    std::string expected;
    {
      OdStreamBufPtr s = OdFileStreamBuf::open(path, Oda::kFileWrite, Oda::kCreateAlways);
      unsigned seed = 1;
      for (size_t n : c.pieces) {
        const std::string piece = bytes(n, seed++);
        s->putBytes(piece.data(), OdUInt32(n));
        expected += piece;
        EXPECT_EQ(s->tell(), OdUInt64(expected.size()));
      }
      static_cast<OdFileStreamBuf*>(s.get())->close();
    }
    {
      // Opened again for both: a piece written over what is there and past
      // it, then read back through the same stream.
      OdStreamBufPtr s = OdFileStreamBuf::open(path, Oda::FileAccessMode(Oda::kFileRead | Oda::kFileWrite),
                                               Oda::kOpenExisting);
      const std::string piece = bytes(c.pieces.back(), 99);
      s->seek(OdInt64(c.seekTo), OdStreamBuf::kSeekFromStart);
      s->putBytes(piece.data(), OdUInt32(piece.size()));
      EXPECT_EQ(s->tell(), OdUInt64(c.seekTo + piece.size()));
      if (expected.size() < c.seekTo + piece.size())
        expected.resize(c.seekTo + piece.size());
      expected.replace(c.seekTo, piece.size(), piece);
      s->seek(0, OdStreamBuf::kSeekFromStart);
      std::string back(expected.size(), '\0');
      s->getBytes(&back[0], OdUInt32(back.size()));
      EXPECT_TRUE(back == expected) << "read through the stream";
      static_cast<OdFileStreamBuf*>(s.get())->close();
    }
    const std::string onDisk = Kit::readText(dir.path("stream.bin"));
    EXPECT_EQ(onDisk.size(), expected.size());
    EXPECT_TRUE(onDisk == expected) << "the file's bytes";
  }
}

// Only a regular file is opened, never waited for: a named pipe at the name
// is refused at once for reading and for writing, and a link that names
// nothing makes nothing where it points.
TEST(FileStream, WhatIsNoRegularFileIsRefusedAtOnce)
{
  Kit::TempDir dir;
  const std::filesystem::path pipe = dir.path("pipe.dxf");
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const std::filesystem::path dangling = dir.path("dangling.dxf");
  std::filesystem::create_symlink(dir.path("nowhere.dxf"), dangling);
  const struct {
    std::filesystem::path at;
    Oda::FileAccessMode access;
    Oda::FileCreationDisposition disposition;
  } cases[] = {
    {pipe, Oda::kFileRead, Oda::kOpenExisting},
    {pipe, Oda::kFileWrite, Oda::kCreateAlways},
    {pipe, Oda::FileAccessMode(Oda::kFileRead | Oda::kFileWrite), Oda::kOpenAlways},
    {dangling, Oda::kFileWrite, Oda::kCreateAlways},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.at.string() + " " + std::to_string(int(c.access)));
    auto opened = std::async(std::launch::async, [&] {
      try {
        OdFileStreamBuf::open(Kit::odPath(c.at), c.access, c.disposition);
        return true;
      } catch (const OdError&) {
        return false;
      }
    });
    ASSERT_EQ(opened.wait_for(std::chrono::seconds(10)), std::future_status::ready) << "the open waited on the pipe";
    EXPECT_FALSE(opened.get());
  }
  EXPECT_FALSE(std::filesystem::exists(dir.path("nowhere.dxf")));
}

} // namespace

