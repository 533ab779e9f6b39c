// The answers of the host interface's generated defaults, called one by one
// on an interface that fills nothing: each says "not available" in the
// meaning of its own result, and none is an answer a caller would take for
// the user's (a cancel, a keyword, Enter alone, a user break) or a success.
#include <CJxAPI.h>
#include <gtest/gtest.h>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <type_traits>

namespace {

struct JxDefaultAnswer {
  enum Kind { kInt, kDouble, kPointer, kBool, kUnsignedShort, kNone } kind = kNone;
  long long integer = 0;
  double real = 0;
  bool null = true;

  static JxDefaultAnswer of(int v) { return make(kInt, v); }
  static JxDefaultAnswer of(bool v) { return make(kBool, v ? 1 : 0); }
  static JxDefaultAnswer of(unsigned short v) { return make(kUnsignedShort, v); }
  static JxDefaultAnswer of(double v)
  {
    JxDefaultAnswer a = make(kDouble, 0);
    a.real = v;
    return a;
  }
  template <class T> static JxDefaultAnswer of(T* p)
  {
    JxDefaultAnswer a = make(kPointer, 0);
    a.null = p == nullptr;
    return a;
  }
  static JxDefaultAnswer none() { return JxDefaultAnswer(); }

private:
  static JxDefaultAnswer make(Kind kind, long long v)
  {
    JxDefaultAnswer a;
    a.kind = kind;
    a.integer = v;
    return a;
  }
};

struct JxDefaultCall {
  int slot;
  const char* name;
  const char* result;
  const char* unfilled;
  JxDefaultAnswer (*call)(CJxAPI&);
};

#include "CJxAPISlotDefaultCalls.inc"

// An interface that fills nothing: every operation keeps the kernel's answer.
class Bare : public CJxAPI {};

// Answers a caller reads as the user's or as success, from the result codes.
const std::map<long long, const char*> kUsersAnswers = {
  {5100, "success"}, {5000, "Enter alone"}, {-5002, "cancel (Escape)"}, {-5003, "rejected"}, {-5005, "a keyword"},
};

// The operations whose int result is no result code, with what their callers
// read as "not available".
const std::map<std::string, long long> kNoResultCode = {
  // yes or no: 0 is no (no user break pending, not of the class)
  {"krt_usrbrk", 0}, {"krt_isalpha", 0}, {"krt_isupper", 0}, {"krt_islower", 0}, {"krt_isdigit", 0},
  {"krt_isxdigit", 0}, {"krt_isspace", 0}, {"krt_ispunct", 0}, {"krt_isalnum", 0}, {"krt_isprint", 0},
  {"krt_isgraph", 0}, {"krt_iscntrl", 0},
  // a mode, a mask or a value: none
  {"krt_entmod_type", 0}, {"krt_ismousehook", 0}, {"krt_getconfintA", 0}, {"krt_getconfintW", 0},
  // a packed colour: no colour (a packed value is never negative)
  {"krt_getrgb", -1},
  // a mapped character: the argument itself (0 here)
  {"krt_toupper", 0}, {"krt_tolower", 0},
};

TEST(HostInterfaceDefaults, NoGeneratedDefaultAnswersForTheUser)
{
  Bare bare;
  std::set<std::string> seen;
  int results = 0;
  for (const JxDefaultCall& c : kJxDefaultCalls) {
    SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(c.slot));
    const JxDefaultAnswer a = c.call(bare);
    const std::string result = c.result;
    if (result == "int") {
      ASSERT_EQ(a.kind, JxDefaultAnswer::kInt);
      const auto special = kNoResultCode.find(c.name);
      if (special != kNoResultCode.end()) {
        seen.insert(c.name);
        EXPECT_EQ(a.integer, special->second) << "its callers would read another answer as given";
        EXPECT_STRNE(c.unfilled, "-") << "the table names no answer of its own";
      } else {
        ++results;
        const auto users = kUsersAnswers.find(a.integer);
        EXPECT_TRUE(users == kUsersAnswers.end()) << "answers " << a.integer << ", read as " << users->second;
        EXPECT_EQ(a.integer, -5001) << "a result code of nothing done is the error";
        EXPECT_STREQ(c.unfilled, "-") << "a result code keeps the common answer";
      }
    } else if (result == "double") {
      ASSERT_EQ(a.kind, JxDefaultAnswer::kDouble);
      EXPECT_TRUE(std::isnan(a.real)) << "answers " << a.real << ", a value that could be true";
    } else if (result == "bool") {
      ASSERT_EQ(a.kind, JxDefaultAnswer::kBool);
      EXPECT_EQ(a.integer, 0);
    } else if (result == "unsigned short") {
      ASSERT_EQ(a.kind, JxDefaultAnswer::kUnsignedShort);
      EXPECT_EQ(a.integer, 0);
    } else if (result == "void") {
      EXPECT_EQ(a.kind, JxDefaultAnswer::kNone);
    } else {
      ASSERT_EQ(a.kind, JxDefaultAnswer::kPointer) << result;
      EXPECT_TRUE(a.null);
    }
  }
  EXPECT_EQ(seen.size(), kNoResultCode.size()) << "an operation named here has no generated default";
  EXPECT_GT(results, 500);
}

TEST(HostInterfaceDefaults, ALoopThatAsksForAUserBreakRunsOn)
{
  Bare bare;
  // What the LISP engine and add-ins ask while they loop.
  for (int i = 0; i < 3; ++i)
    EXPECT_FALSE(bare.krt_usrbrk());
  // Mapped characters keep their code; classes answer no.
  EXPECT_EQ(bare.krt_toupper('a'), 'a');
  EXPECT_EQ(bare.krt_tolower('Q'), 'Q');
  EXPECT_EQ(bare.krt_isalpha('a'), 0);
  // The variadic entries reach the list forms' defaults.
  EXPECT_EQ(bare.krt_commandW(5005, L"_LINE", 0), -5001);
  EXPECT_EQ(bare.krt_buildlistW(5003, 1, 0), nullptr);
}

} // namespace
