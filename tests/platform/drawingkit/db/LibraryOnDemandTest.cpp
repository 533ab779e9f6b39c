// Libraries beside the kit's own loaded on their first use: nothing of
// them (nor of the outside library they link) is in the process before,
// the symbol asked for is found after and is the same on every call, and a
// library or symbol that is not there answers nullptr instead of failing.
#include "OdLibraryOnDemand.h"
#include <gtest/gtest.h>
#include <link.h>
#include <string>

namespace {

bool isLoaded(const char* prefix)
{
  struct Search {
    std::string prefix;
    bool found = false;
  } search{prefix};
  dl_iterate_phdr(
    [](dl_phdr_info* info, size_t, void* data) {
      auto* s = static_cast<Search*>(data);
      const std::string path = info->dlpi_name ? info->dlpi_name : "";
      const std::string file = path.substr(path.rfind('/') + 1);
      if (file.compare(0, s->prefix.size(), s->prefix) == 0)
        s->found = true;
      return 0;
    },
    &search);
  return search.found;
}

TEST(LibraryOnDemand, IsLoadedOnTheFirstCallAndKept)
{
  ASSERT_FALSE(isLoaded("libodolefunctions.so"));
  ASSERT_FALSE(isLoaded("libgsf-1.so"));
  void* entry = odLibraryOnDemandSymbol("libodolefunctions.so", "odDbOleFunctions");
  ASSERT_NE(entry, nullptr);
  EXPECT_TRUE(isLoaded("libodolefunctions.so"));
  EXPECT_TRUE(isLoaded("libgsf-1.so"));
  EXPECT_EQ(odLibraryOnDemandSymbol("libodolefunctions.so", "odDbOleFunctions"), entry);
}

struct Missing {
  const char* name;
  const char* library;
  const char* symbol;
};

void PrintTo(const Missing& m, std::ostream* os) { *os << m.name; }

const Missing kMissing[] = {
  {"NoSuchLibrary", "libjxnosuchlibrary.so", "anything"},
  {"NoSuchSymbol", "libodolefunctions.so", "noSuchFunction"},
  {"APathOutOfTheFolderIsNoName", "../libodolefunctions.so", "odDbOleFunctions"},
};

class LibraryOnDemandMissing : public ::testing::TestWithParam<Missing> {};

TEST_P(LibraryOnDemandMissing, AnswersNullptrEveryTime)
{
  const Missing& m = GetParam();
  EXPECT_EQ(odLibraryOnDemandSymbol(m.library, m.symbol), nullptr);
  EXPECT_EQ(odLibraryOnDemandSymbol(m.library, m.symbol), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, LibraryOnDemandMissing, ::testing::ValuesIn(kMissing),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
