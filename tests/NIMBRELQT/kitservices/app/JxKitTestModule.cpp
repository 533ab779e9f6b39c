// A kit module for the kit services tests. The name it reports is that of
// JX_TEST_MODULE_NAME when set ("%" in it stands for the name it was loaded
// by), else the name it was loaded by; with JX_TEST_MODULE_SINGLE set every
// creation while it lives answers the same object. Each object it makes
// carries the number of its creation (counted in $TMPDIR, which outlives
// the library) as its system data.
#include <OdRxModule.h>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

int nextCreation()
{
  const char* tmp = std::getenv("TMPDIR");
  const std::string path = std::string(tmp ? tmp : "/tmp") + "/jxkittestmodule.created";
  int count = 0;
  if (FILE* in = std::fopen(path.c_str(), "r")) {
    if (std::fscanf(in, "%d", &count) != 1)
      count = 0;
    std::fclose(in);
  }
  ++count;
  if (FILE* out = std::fopen(path.c_str(), "w")) {
    std::fprintf(out, "%d\n", count);
    std::fclose(out);
  }
  return count;
}

class TestModule : public OdRxModule {
public:
  TestModule(const OdString& name, int creation) : m_name(name), m_creation(creation) {}
  void initApp() override {}
  void uninitApp() override {}
  OdString moduleName() const override { return m_name; }
  void* sysData() override { return &m_creation; }
  void deleteModule() override;
  void addRef() override {}
  void release() override {}
  long numRefs() const override { return 1; }

private:
  OdString m_name;
  int m_creation;
};

TestModule* g_single = nullptr;

void TestModule::deleteModule()
{
  if (g_single == this)
    g_single = nullptr;
  delete this;
}

} // namespace

extern "C" __attribute__((visibility("default"))) OdRxModule* odrxCreateModuleObject(void*, const OdChar* name)
{
  if (g_single)
    return g_single;
  std::string reported = OdString(name).toUtf8();
  if (const char* wanted = std::getenv("JX_TEST_MODULE_NAME")) {
    std::string pattern(wanted);
    const size_t at = pattern.find('%');
    reported = at == std::string::npos ? pattern : pattern.replace(at, 1, reported);
  }
  TestModule* module = new TestModule(OdString::fromUtf8(reported.c_str()), nextCreation());
  if (std::getenv("JX_TEST_MODULE_SINGLE"))
    g_single = module;
  return module;
}
