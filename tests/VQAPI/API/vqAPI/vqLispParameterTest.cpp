// LISP values over the host's result buffers: their types, what reads them
// and what replaces them, with the buffers made and freed by a host stub.
#include "vqLispParameter_o.h"
#include <CJxAPI.h>
#include <gtest/gtest.h>
#include <cstdlib>

namespace {

// The host's result-buffer allocator, counting what is still out.
class HostStub : public CJxAPI {
public:
  krt_resbufW* krt_newrbW(int code) override
  {
    // Zeroed memory leaves rbnext and rstring null, so a 5005 buffer that was given no string can
    // still be released: free does nothing with null.
    auto* rb = static_cast<krt_resbufW*>(std::calloc(1, sizeof(krt_resbufW)));
    rb->restype = short(code);
    ++live;
    return rb;
  }
  int krt_relrbW(krt_resbufW* chain) override
  {
    while (chain) {
      krt_resbufW* next = chain->rbnext;
      // A string belongs to its buffer and goes with it. It must come from krt_strmallocW, whose
      // calloc matches this free.
      if (chain->restype == 5005)
        std::free(chain->resval.rstring);
      std::free(chain);
      --live;
      chain = next;
    }
    return 5100;
  }
  // One character more than asked for, zeroed, so n characters are followed by a terminator.
  wchar_t* krt_strmallocW(int n) override { return static_cast<wchar_t*>(std::calloc(size_t(n) + 1, sizeof(wchar_t))); }
  int krti_notify(int, const wchar_t*) override { return 5100; }
  int krti_notify_short(int, int) override { return 5100; }
  // Strings are not counted, just buffers.
  int live = 0;
};

TEST(LispParameter, TypesOfTheFirstItem)
{
  struct Case { int code; vqLispParameterType_e type; };
  // Several codes share a type: 5001, 5004 and 5008 are all doubles to get_Type, though GetDouble
  // refuses a 5004 in the next test.
  const Case cases[] = {{5001, vqLispParameterType_Double}, {5004, vqLispParameterType_Double},
                        {5008, vqLispParameterType_Double}, {5002, vqLispParameterType_Point},
                        {5009, vqLispParameterType_Point},  {5003, vqLispParameterType_Integer},
                        {5010, vqLispParameterType_Integer}, {5005, vqLispParameterType_String},
                        {5006, vqLispParameterType_Handle}, {5014, vqLispParameterType_Void},
                        {5016, vqLispParameterType_List},   {5019, vqLispParameterType_Nil},
                        {5021, vqLispParameterType_True}};
  HostStub host;
  for (const Case& c : cases) {
    // Each parameter ends with its round and frees its buffer, so the count after the loop is 0.
    vqLispParameter_o parameter(nullptr, &host, host.krt_newrbW(c.code));
    vqLispParameterType_e type = vqLispParameterType_None;
    EXPECT_TRUE(parameter.get_Type(&type));
    EXPECT_EQ(type, c.type) << c.code;
  }
  EXPECT_EQ(host.live, 0);
  vqLispParameter_o empty(nullptr, &host, nullptr);
  // Starts as Nil so that the None of an empty parameter must have been written.
  vqLispParameterType_e type = vqLispParameterType_Nil;
  EXPECT_TRUE(empty.get_Type(&type));
  EXPECT_EQ(type, vqLispParameterType_None);
  EXPECT_FALSE(empty.get_Type(nullptr));
}

TEST(LispParameter, ReadersTakeOnlyTheirOwnKinds)
{
  HostStub host;
  {
    krt_resbufW* angle = host.krt_newrbW(5004);
    angle->resval.rreal = 1.5;
    vqLispParameter_o parameter(nullptr, &host, angle);
    double value = 0;
    // The type of a 5004 is Double, yet its value is not handed out as one: the readers go by the
    // code and are narrower than get_Type.
    EXPECT_FALSE(parameter.GetDouble(&value));
    long number = 0;
    EXPECT_FALSE(parameter.GetInteger(&number));
    krt_resbufW* small = host.krt_newrbW(5003);
    // A 5003 keeps its number in rint, where a 5010 uses rlong. GetInteger reads it into a long
    // with its sign kept.
    small->resval.rint = -7;
    vqLispParameter_o integer(nullptr, &host, small);
    EXPECT_TRUE(integer.GetInteger(&number));
    EXPECT_EQ(number, -7);
  }
  EXPECT_EQ(host.live, 0);
}

TEST(LispParameter, SettingReplacesTheValueAndFreesTheOldOne)
{
  HostStub host;
  {
    vqLispParameter_o parameter(nullptr, &host, nullptr);
    ASSERT_TRUE(parameter.SetToString(QStringLiteral("Plan é")));
    QString text;
    EXPECT_TRUE(parameter.GetString(&text));
    EXPECT_EQ(text, QStringLiteral("Plan é"));
    // 70000 doesn't fit in 16 bits: cut to them it would come back as 4464.
    ASSERT_TRUE(parameter.SetToInteger(70000));
    long number = 0;
    EXPECT_TRUE(parameter.GetInteger(&number));
    EXPECT_EQ(number, 70000);
    ASSERT_TRUE(parameter.SetToDouble(2.5));
    double value = 0;
    EXPECT_TRUE(parameter.GetDouble(&value));
    EXPECT_EQ(value, 2.5);
    vqLispParameterType_e type = vqLispParameterType_None;
    ASSERT_TRUE(parameter.SetToTrue());
    parameter.get_Type(&type);
    EXPECT_EQ(type, vqLispParameterType_True);
    ASSERT_TRUE(parameter.SetToNil());
    parameter.get_Type(&type);
    EXPECT_EQ(type, vqLispParameterType_Nil);
    ASSERT_TRUE(parameter.SetToVoid());
    // Six values were set one after the other and one buffer is left, so each setter freed the one
    // before. Void has a buffer too, unlike an empty parameter.
    EXPECT_EQ(host.live, 1);
  }
  EXPECT_EQ(host.live, 0);
  // Without a host interface nothing can be made, and nothing changes.
  vqLispParameter_o orphan(nullptr, nullptr, nullptr);
  EXPECT_FALSE(orphan.SetToTrue());
  EXPECT_EQ(orphan.GetResbuf(), nullptr);
}

} // namespace
