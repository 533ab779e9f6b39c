// Custom-data trees: the extended data chain of an application read into
// nested objects between control braces, and written back to the same
// chain.
#include <vqCustomData_o.h>
#include <vqUtility.h>
#include <OdKit.h>
#include <OdResBuf.h>
#include <OdRxSystemServices.h>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A chain from a compact form: "{" and "}" are control braces (1002), a
// text "NAME:" the application name (1001), any other text a string (1000).
OdResBufPtr chainOf(QStringList const& items)
{
  OdResBufPtr head;
  OdResBuf* last = nullptr;
  for (QString const& item : items) {
    OdResBufPtr rb;
    if (item == QLatin1String("{") || item == QLatin1String("}"))
      rb = OdResBuf::newRb(1002, OdString(item.toStdWString()));
    else if (item.endsWith(QLatin1Char(':')))
      rb = OdResBuf::newRb(1001, OdString(item.chopped(1).toStdWString()));
    else
      rb = OdResBuf::newRb(1000, OdString(item.toStdWString()));
    if (last)
      last->setNext(rb.get());
    else
      head = rb;
    last = rb.get();
  }
  return head;
}

QStringList itemsOf(OdResBufPtr chain)
{
  QStringList items;
  for (OdResBuf* rb = chain.get(); rb; rb = rb->next().get()) {
    const QString text = QString::fromStdWString(rb->getString().str());
    items << (rb->restype() == 1001 ? text + QLatin1Char(':') : text);
  }
  return items;
}

// The tree as text: strings as they are, nested objects in brackets.
QString shapeOf(vqCustomData_o const* data)
{
  QStringList parts;
  for (vqResBufTreeNode const* node : *data->tree()) {
    if (node->m_pNested)
      parts << shapeOf(node->m_pNested);
    else
      parts << QString::fromStdWString(node->m_pResBuf->getString().str());
  }
  return QLatin1Char('[') + parts.join(QLatin1Char(' ')) + QLatin1Char(']');
}

struct TreeCase {
  const char* name;
  QStringList chain;
  bool skipFirst;
  const char* shape;
  // The chain written back from the tree.
  QStringList back;
};

// The items are copies made through the kit's class registry: the kit runs
// while these tests do.
class CustomDataTrees : public ::testing::TestWithParam<TreeCase>
{
protected:
  static void SetUpTestSuite() { odInitialize(&services()); }
  static void TearDownTestSuite() { odUninitialize(); }
  static OdStaticRxObject<OdRxSystemServices>& services()
  {
    static OdStaticRxObject<OdRxSystemServices> s;
    return s;
  }
};

TEST_P(CustomDataTrees, ReadAndWrittenBack)
{
  const TreeCase& c = GetParam();
  std::unique_ptr<vqCustomData_o> data(vqUtility::CreateTreeFromResBuf(chainOf(c.chain), c.skipFirst));
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(shapeOf(data.get()), QString::fromUtf8(c.shape));
  EXPECT_EQ(itemsOf(vqUtility::CreateResBufFromTree(data->tree())), c.back);
}

INSTANTIATE_TEST_SUITE_P(
  Table, CustomDataTrees,
  ::testing::Values(
    TreeCase{"NameAloneIsEmpty", {"APP:"}, true, "[]", {}},
    TreeCase{"EmptyBraces", {"{", "}"}, false, "[[]]", {"{", "}"}},
    TreeCase{"TwoLevels",
             {"APP:", "a", "{", "b", "{", "c", "}", "d", "}", "e"},
             true,
             "[a [b [c] d] e]",
             {"a", "{", "b", "{", "c", "}", "d", "}", "e"}},
    TreeCase{"BraceWithABlankIsAString", {"{ ", "x"}, false, "[{  x]", {"{ ", "x"}},
    TreeCase{"ChainEndingInsideALevel", {"{", "x"}, false, "[[x]]", {"{", "x", "}"}},
    TreeCase{"FirstKeptWithoutSkip", {"a", "b"}, false, "[a b]", {"a", "b"}}),
  [](const ::testing::TestParamInfo<TreeCase>& info) { return info.param.name; });

TEST(CustomDataTypes, ABooleanItemIsOfNoType)
{
  OdResBufPtr flag = OdResBuf::newRb(290, 1);
  for (vqCustomDataType_e type : {vqCustomDataType_Unknown, vqCustomDataType_String, vqCustomDataType_Integer16,
                                  vqCustomDataType_Integer32, vqCustomDataType_Double})
    EXPECT_FALSE(vqUtility::CheckDataType(flag, type)) << int(type);
}

} // namespace
