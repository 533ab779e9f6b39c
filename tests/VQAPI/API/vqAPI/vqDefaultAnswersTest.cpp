// No method of the automation interface answers from its class's generated
// default base (vqXxx_d, 0 from every method) unless the method's answer is
// that one: the implementation objects' tables of virtual functions, read
// from the module, each entry named by its symbol. A method found here names
// in the table below why 0 is its answer; every other one is a method an
// add-in or a script calls and the system does not carry.
#include <vqCatalogueInfo.h>

#include <gtest/gtest.h>

#include <cxxabi.h>
#include <cstdlib>
#include <dlfcn.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// The methods whose answer is the default's 0, with the words that give it.
const std::map<std::pair<std::string, std::string>, const char*> kZeroIsTheAnswer = {
};

// The module, loaded for its symbols.
void* module()
{
  static void* handle = dlopen(VQAPI_MODULE_FILE, RTLD_NOW | RTLD_LOCAL);
  return handle;
}

// The table of virtual functions of a class the module exports ("_ZTV"
// and the class's name), from its address point; null when it exports none.
void* const* vtableOf(const std::string& className)
{
  const std::string symbol = "_ZTV" + std::to_string(className.size()) + className;
  void* const* table = module() ? static_cast<void* const*>(dlsym(module(), symbol.c_str())) : nullptr;
  return table ? table + 2 : nullptr;
}

// The class and member a function's address names, as "vqLine_d::GetNormal".
std::string nameAt(void* function)
{
  Dl_info info;
  if (!dladdr(function, &info) || !info.dli_sname || info.dli_saddr != function)
    return std::string();
  int status = 0;
  char* plain = abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status);
  std::string name = status == 0 && plain ? plain : info.dli_sname;
  std::free(plain);
  return name.substr(0, name.find('('));
}

// The names of the generated default bases, vqXxx_d.
const std::set<std::string>& defaultBases()
{
  static const std::set<std::string> names = [] {
    std::set<std::string> all;
    for (const vqCatalogueClass& c : vqCatalogueClasses)
      all.insert(std::string(c.name) + "_d");
    return all;
  }();
  return names;
}

struct DefaultAnswer {
  std::string cls, method;
};

// The methods of the class answered by its generated default base in the
// implementation class's table (slot s follows vqObject's two destructor
// entries).
std::vector<DefaultAnswer> defaultsOf(const vqCatalogueClass& c, void* const* implementation)
{
  std::vector<DefaultAnswer> found;
  for (unsigned s = 1; s <= c.methodCount; ++s) {
    // A default folded with another of equal code may bear that one's name.
    const std::string name = nameAt(implementation[s + 1]);
    const size_t scope = name.rfind("_d::");
    if (scope != std::string::npos && name.find('<') == std::string::npos &&
        defaultBases().count(name.substr(0, scope + 2)))
      found.push_back({c.name, c.methods[s - 1].name});
  }
  return found;
}

TEST(DefaultAnswers, TheImplementationClassesAreFoundInTheModule)
{
  ASSERT_TRUE(module()) << dlerror();
  unsigned implemented = 0;
  for (const vqCatalogueClass& c : vqCatalogueClasses)
    if (vtableOf(std::string(c.name) + "_o"))
      ++implemented;
  // Most classes are carried by an object of their own name; the others by
  // templates over their default base.
  EXPECT_GT(implemented, 100u);
  // Slot 1 of every class is IsSame: the entries are read where the
  // catalogue's slots are (the compiler may fold a few functions of equal
  // code into one, named by one of them).
  unsigned isSame = 0;
  for (const vqCatalogueClass& c : vqCatalogueClasses)
    if (void* const* table = vtableOf(std::string(c.name) + "_o")) {
      const std::string name = nameAt(table[2]);
      isSame += name.size() > 8 && name.compare(name.size() - 8, 8, "::IsSame") == 0;
    }
  EXPECT_GT(isSame, 100u);
}

TEST(DefaultAnswers, NoMethodIsLeftToTheGeneratedDefaultUnlessZeroIsItsAnswer)
{
  ASSERT_TRUE(module()) << dlerror();
  std::set<std::pair<std::string, std::string>> seen;
  for (const vqCatalogueClass& c : vqCatalogueClasses) {
    void* const* implementation = vtableOf(std::string(c.name) + "_o");
    if (!implementation)
      continue;
    for (const DefaultAnswer& d : defaultsOf(c, implementation)) {
      seen.insert({d.cls, d.method});
      EXPECT_TRUE(kZeroIsTheAnswer.count({d.cls, d.method}))
        << d.cls << "::" << d.method << " answers the generated default's 0";
    }
  }
  for (const auto& row : kZeroIsTheAnswer)
    EXPECT_TRUE(seen.count(row.first)) << row.first.first << "::" << row.first.second
                                       << " is carried now: its row goes";
}

} // namespace
