/*
 * Starts the drawing kit before the program's first test, stops it after the last, and gives the
 * tests their helpers for files and DXF text. A saved drawing can be examined in two ways. A
 * Python script run through the shell reports on it, and the audit picks its counts out of that
 * report. Or the text is split into code and value pairs, which the lookup functions then search
 * without needing the kit. Host services exist only while the test environment is up.
 */
#include "DbTestKit.h"
#include <OdKit.h>
#include <gtest/gtest.h>
#include <array>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <unistd.h>

namespace {

class KitEnvironment : public ::testing::Environment {
public:
  void SetUp() override
  {
    OdRxSystemServicesPtr services(new OdRxObjectImpl<OdRxSystemServices>, kOdRxObjAttach);
    odInitialize(services.get());
    // Created after the kit is initialized and deleted before it is uninitialized. This class
    // ignores reference counts, so it has to be deleted by hand.
    m_services = new OdStaticRxObject<OdDbHostAppServices>;
  }
  void TearDown() override
  {
    delete m_services;
    m_services = nullptr;
    odUninitialize();
  }
  static OdDbHostAppServices* m_services;
};
OdDbHostAppServices* KitEnvironment::m_services = nullptr;
// Registers the environment during static initialization, before the tests run. GoogleTest owns
// the object and deletes it; the variable only gives the call a place to happen.
const auto* g_kit = ::testing::AddGlobalTestEnvironment(new KitEnvironment);

// Gives -1 when the key is missing. The key must include everything up to the number: with the key
// "errors": and its trailing blank, the text "errors": 3 gives 3.
int firstNumberAfter(const std::string& text, const std::string& key)
{
  const size_t at = text.find(key);
  if (at == std::string::npos)
    return -1;
  return std::atoi(text.c_str() + at + key.size());
}

} // namespace

// The pointer is null outside the environment's set-up and tear-down, so this must not be called
// from a static initializer.
OdDbHostAppServices& DbTestKit::services() { return *KitEnvironment::m_services; }

DbTestKit::TempDir::TempDir()
{
  static std::atomic<int> counter{0};
  std::random_device rd;
  // The process id separates test programs running at once, and the counter separates folders
  // within one program.
  m_dir = std::filesystem::temp_directory_path() /
          ("drawingkit-db-" + std::to_string(getpid()) + "-" + std::to_string(counter++) + "-" + std::to_string(rd()));
  std::filesystem::create_directories(m_dir);
}

DbTestKit::TempDir::~TempDir()
{
  std::error_code ec;
  // The overload with an error code is used so that a failed removal does not throw from the
  // destructor.
  std::filesystem::remove_all(m_dir, ec);
}

std::string DbTestKit::readText(const std::filesystem::path& file)
{
  std::ifstream in(file, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void DbTestKit::writeText(const std::filesystem::path& file, const std::string& text)
{
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
}

std::string DbTestKit::dxftool(const std::string& args, bool* ok)
{
  // Standard error is merged into the result, so after a failed run the returned text still holds
  // the messages.
  const std::string command = std::string("/usr/bin/python3 '") + TS_SOURCE_DIR +
                              "/tests/platform/drawingkit/db/dxftool.py' " + args + " 2>&1";
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) {
    if (ok)
      *ok = false;
    return out;
  }
  std::array<char, 4096> buf;
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0)
    out.append(buf.data(), n);
  const int rc = pclose(pipe);
  if (ok)
    *ok = rc == 0;
  return out;
}

DbTestKit::Audit DbTestKit::audit(const std::filesystem::path& file)
{
  Audit result;
  bool ok = false;
  result.text = dxftool("audit '" + file.string() + "'", &ok);
  // After a failed run both counts keep their default of -1, and the text tells why.
  if (ok) {
    result.errors = firstNumberAfter(result.text, "\"errors\": ");
    result.fixes = firstNumberAfter(result.text, "\"fixes\": ");
  }
  return result;
}

std::string DbTestKit::summary(const std::filesystem::path& file)
{
  return dxftool("summary '" + file.string() + "'");
}

OdDbDatabasePtr DbTestKit::roundTrip(OdDbDatabase* db, const std::filesystem::path& file, OdDb::DwgVersion version)
{
  db->writeFile(odPath(file), OdDb::kDxf, version);
  return services().readFile(odPath(file));
}

std::vector<DbTestKit::Pair> DbTestKit::pairs(const std::string& text)
{
  std::vector<Pair> out;
  size_t pos = 0;
  auto line = [&](std::string& into) {
    if (pos >= text.size())
      return false;
    size_t end = text.find('\n', pos);
    if (end == std::string::npos)
      end = text.size();
    into.assign(text, pos, end - pos);
    if (!into.empty() && into.back() == '\r')
      into.pop_back();
    pos = end + 1;
    return true;
  };
  std::string code, value;
  // A code left without a value line at the end of the text is dropped.
  while (line(code) && line(value))
    out.push_back(Pair{std::atoi(code.c_str()), value});
  return out;
}

std::vector<DbTestKit::Pair> DbTestKit::objectPairs(const std::vector<Pair>& all, const std::string& handle)
{
  for (size_t i = 0; i < all.size(); ++i) {
    if (all[i].code != 0)
      continue;
    size_t end = i + 1;
    while (end < all.size() && all[end].code != 0)
      ++end;
    for (size_t j = i + 1; j < end; ++j)
      if ((all[j].code == 5 || all[j].code == 105) && all[j].value == handle)
        return std::vector<Pair>(all.begin() + i, all.begin() + end);
    // The loop's increment then lands on the next type pair, so no object is scanned twice.
    i = end - 1;
  }
  return {};
}

std::map<std::string, std::string> DbTestKit::objectTypes(const std::vector<Pair>& all)
{
  std::map<std::string, std::string> out;
  std::string type;
  // The header stores its next free handle under code 5, which would otherwise be listed as an
  // object.
  bool inHeader = false;
  for (size_t i = 0; i < all.size(); ++i) {
    if (all[i].code == 2 && i > 0 && all[i - 1].code == 0 && all[i - 1].value == "SECTION")
      inHeader = all[i].value == "HEADER";
    if (all[i].code == 0) {
      type = all[i].value;
      continue;
    }
    if (!inHeader && (all[i].code == 5 || all[i].code == 105) && !type.empty()) {
      out[all[i].value] = type;
      // Clearing the type makes only the first handle after a type pair count.
      type.clear();
    }
  }
  return out;
}

std::string DbTestKit::headerValue(const std::vector<Pair>& all, const std::string& name)
{
  for (size_t i = 0; i + 1 < all.size(); ++i)
    if (all[i].code == 9 && all[i].value == name)
      return all[i + 1].value;
  return std::string();
}
