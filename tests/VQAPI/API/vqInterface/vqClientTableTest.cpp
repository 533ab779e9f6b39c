// Every client wrapper and every forwarded operation of the catalogue, from
// the generated table, against the recording implementation objects: the
// values reach the implementation converted (texts as UTF-16 with their
// characters above U+FFFF as pairs, lists in order, object arguments as
// their implementation objects) and come back into the caller's value types;
// a wrapper whose object is gone answers 2 (object out-pointers null, texts
// and text and number lists empty, object lists as they were); null and gone
// object arguments and empty lists as the wrapper, its private part and the
// interface object each decide. And every event of the seven families: two
// hooks of the event's own form, called newest first with client values.
#include "vqClientCase.h"
#include "vqInterfaceTestSupport.h"

#include <vqCatalogueInfo.h>

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

const std::vector<vqClientRow>& rows()
{
  static const std::vector<vqClientRow> all = vqClientRows();
  return all;
}

std::vector<const vqClientRow*> rowsOf(vqObjectType_e type)
{
  std::vector<const vqClientRow*> out;
  for (const vqClientRow& r : rows())
    if (r.type == type)
      out.push_back(&r);
  return out;
}

TEST(ClientTable, HoldsEveryForwardedOperationOfTheCatalogueOnce)
{
  EXPECT_EQ(rows().size(), 3062u);
  std::map<std::pair<int, unsigned>, int> seen;
  for (const vqClientRow& r : rows()) {
    ASSERT_GE(r.type, 1);
    ASSERT_LE(r.type, 121);
    const vqCatalogueClass& c = vqCatalogueClasses[r.type - 1];
    ASSERT_LE(r.slot, c.methodCount);
    EXPECT_STREQ(c.methods[r.slot - 1].name, r.method);
    EXPECT_EQ(++seen[std::make_pair(int(r.type), r.slot)], 1);
  }
}

class ClientTable : public vqConnectedTest, public ::testing::WithParamInterface<int>
{
};

TEST_P(ClientTable, EveryOperationOfTheWrapper)
{
  const auto ours = rowsOf(static_cast<vqObjectType_e>(GetParam()));
  const vqCatalogueClass& c = vqCatalogueClasses[GetParam() - 1];
  ASSERT_EQ(ours.size(), c.methodCount - 1 - (c.events ? 2 : 0));
  for (const vqClientRow* r : ours) {
    SCOPED_TRACE(std::string(r->cls) + "_c::" + r->method);
    {
      SCOPED_TRACE("normal");
      vqClientCase k(*r, face, vqClientRunKind::Normal);
      r->run(k);
    }
    {
      SCOPED_TRACE("the object is gone");
      vqClientCase k(*r, face, vqClientRunKind::Gone);
      r->run(k);
    }
    for (const vqClientArgRule& rule : r->rules) {
      const std::string at = " (argument " + std::to_string(rule.arg) + ")";
      if (rule.kind == vqClientArgKind::ObjectList) {
        {
          SCOPED_TRACE("an empty list" + at);
          vqClientCase k(*r, face, vqClientRunKind::EmptyList, rule.arg);
          r->run(k);
        }
        if (rule.noneAnswers0) {
          SCOPED_TRACE("a list holding entries that are none" + at);
          vqClientCase k(*r, face, vqClientRunKind::NoneInList, rule.arg);
          r->run(k);
        }
        continue;
      }
      {
        SCOPED_TRACE("null" + at);
        vqClientCase k(*r, face, vqClientRunKind::NullArgument, rule.arg);
        r->run(k);
      }
      if (rule.kind == vqClientArgKind::Object) {
        SCOPED_TRACE("the argument's object is gone" + at);
        vqClientCase k(*r, face, vqClientRunKind::GoneArgument, rule.arg);
        r->run(k);
      }
    }
    if (HasFatalFailure() || HasNonfatalFailure())
      return; // one operation's failures are enough to read
  }
}

INSTANTIATE_TEST_SUITE_P(Catalogue, ClientTable, ::testing::Range(1, 122),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::string(vqCatalogueClasses[info.param - 1].name);
                         });

// ------------------------------------------------------------------ events

TEST(ClientEventRows, HoldsEveryNotificationOfTheSevenFamilies)
{
  const auto all = vqClientEventRows();
  EXPECT_EQ(all.size(), 38u);
  std::set<std::string> families;
  for (const vqClientEventRow& r : all)
    families.insert(r.events);
  EXPECT_EQ(families.size(), 7u);
}

class ClientEventTable : public vqConnectedTest
{
};

TEST_F(ClientEventTable, EveryNotificationCallsBothHooksNewestFirstWithClientValues)
{
  for (const vqClientEventRow& r : vqClientEventRows()) {
    SCOPED_TRACE(std::string(r.events) + "::" + r.name);
    vqClientEventCase k(r, face);
    r.run(k);
  }
}

} // namespace
