// Custom-data trees: the extended data chain of an application read into
// nested objects between control braces, and written back to the same
// chain.
#include <vqCustomData_o.h>
#include <vqUtility.h>
#include <OdKit.h>
#include <OdResBuf.h>
#include <OdRxSystemServices.h>
#include <QStringList>
#include <QVector>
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
    TreeCase{"FirstKeptWithoutSkip", {"a", "b"}, false, "[a b]", {"a", "b"}},
    // A closing item outside any level is an item like any other.
    TreeCase{"ClosingItemsAtTheTopAreStrings",
             {"a", "}", "b", "{", "x", "}", "}"},
             false,
             "[a } b [x] }]",
             {"a", "}", "b", "{", "x", "}", "}"}}),
  [](const ::testing::TestParamInfo<TreeCase>& info) { return info.param.name; });

// The data type of an item by the kind of value its group code holds: a
// text "{" of any text code opens a level, the closing control string is a
// string; layer names of either code; angles, object ids and flags are of
// no type.
TEST(CustomDataTypes, ByTheValueKindOfTheGroupCode)
{
  struct Case {
    int code;
    const wchar_t* text; // null: a number
    vqCustomDataType_e type;
  };
  const Case cases[] = {
    {1001, L"APP", vqCustomDataType_String},      {1000, L"a", vqCustomDataType_String},
    {1000, L"{", vqCustomDataType_CustomData},    {1002, L"{", vqCustomDataType_CustomData},
    {1002, L"}", vqCustomDataType_String},        {1000, L"{ ", vqCustomDataType_String},
    {1, L"{", vqCustomDataType_CustomData},       {2, L"{", vqCustomDataType_String},
    {8, L"0", vqCustomDataType_LayerName},        {1003, L"0", vqCustomDataType_LayerName},
    {1005, L"1F", vqCustomDataType_Handle},       {5, L"1F", vqCustomDataType_Handle},
    {320, L"1F", vqCustomDataType_Handle},        {330, L"1F", vqCustomDataType_Unknown},
    {340, L"1F", vqCustomDataType_Unknown},       {360, L"1F", vqCustomDataType_Unknown},
    {1004, nullptr, vqCustomDataType_BinaryData}, {1070, nullptr, vqCustomDataType_Integer16},
    {1071, nullptr, vqCustomDataType_Integer32},  {1040, nullptr, vqCustomDataType_Double},
    {40, nullptr, vqCustomDataType_Double},       {50, nullptr, vqCustomDataType_Unknown},
    {1010, nullptr, vqCustomDataType_Point},      {10, nullptr, vqCustomDataType_Point},
    {280, nullptr, vqCustomDataType_Integer8},    {160, nullptr, vqCustomDataType_Integer64},
    {290, nullptr, vqCustomDataType_Unknown},
  };
  for (Case const& c : cases) {
    OdResBufPtr rb = OdResBuf::newRb(c.code);
    if (c.text)
      rb->setString(OdString(c.text));
    EXPECT_EQ(vqUtility::GetDataType(rb), c.type) << c.code << " " << (c.text ? QString::fromWCharArray(c.text).toStdString() : "");
  }
}

TEST(CustomDataTypes, ABooleanItemIsOfNoType)
{
  OdResBufPtr flag = OdResBuf::newRb(290, 1);
  for (vqCustomDataType_e type : {vqCustomDataType_Unknown, vqCustomDataType_String, vqCustomDataType_Integer16,
                                  vqCustomDataType_Integer32, vqCustomDataType_Double})
    EXPECT_FALSE(vqUtility::CheckDataType(flag, type)) << int(type);
}

// The operations beyond the interface: items with the caller's marker, and
// 8-bit and 64-bit integers, each refused for a marker of another kind.
TEST(CustomDataTypes, ItemsOfEveryWidthAndMarker)
{
  // The items' buffers are made through the kit's class registry.
  static OdStaticRxObject<OdRxSystemServices> services;
  odInitialize(&services);
  struct Kit {
    ~Kit() { odUninitialize(); }
  } kit;
  vqCustomData_o data(nullptr);
  const QList<unsigned char> bytes{1, 2, 3};
  const QList<unsigned char> tooMany = QList<unsigned char>::fromVector(QVector<unsigned char>(128, 7));
  struct Case {
    const char* name;
    int answer;
    int made;
  };
  const Case cases[] = {
    {"8 bits", data.InsertInteger8Data(0, 280, 200), 1},
    {"8 bits, a 16-bit marker", data.InsertInteger8Data(0, 1070, 1), 0},
    {"64 bits", data.InsertInteger64Data(1, 160, 1LL << 40), 1},
    {"64 bits, a text marker", data.InsertInteger64Data(1, 1000, 1), 0},
    {"handle with a marker", data.InsertHandle(2, 320, QStringLiteral("1F")), 1},
    {"handle, a text marker", data.InsertHandle(2, 1000, QStringLiteral("1F")), 0},
    {"bytes with a marker", data.InsertByteData(3, 310, bytes), 1},
    {"bytes, a text marker", data.InsertByteData(3, 1000, bytes), 0},
    {"128 bytes", data.InsertByteData(3, 310, tooMany), 0},
    {"past the end", data.InsertInteger8Data(5, 280, 1), 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.answer, c.made) << c.name;
  long count = 0;
  ASSERT_TRUE(data.GetDataCount(&count));
  EXPECT_EQ(count, 4);
  const long markers[] = {280, 160, 320, 310};
  const vqCustomDataType_e types[] = {vqCustomDataType_Integer8, vqCustomDataType_Integer64, vqCustomDataType_Handle,
                                      vqCustomDataType_BinaryData};
  for (long i = 0; i < 4; ++i) {
    long marker = 0;
    vqCustomDataType_e type = vqCustomDataType_Unknown;
    ASSERT_TRUE(data.GetDataMarker(i, &marker));
    ASSERT_TRUE(data.GetDataType(i, &type));
    EXPECT_EQ(marker, markers[i]) << i;
    EXPECT_EQ(type, types[i]) << i;
  }
  long small = 0;
  long long wide = 0;
  ASSERT_TRUE(data.GetInteger8Data(0, &small));
  EXPECT_EQ(small, -56) << "200 in 8 bits";
  ASSERT_TRUE(data.GetInteger64Data(1, &wide));
  EXPECT_EQ(wide, 1LL << 40);
  EXPECT_TRUE(data.SetInteger8Data(0, 300));
  ASSERT_TRUE(data.GetInteger8Data(0, &small));
  EXPECT_EQ(small, 44) << "the low 8 bits of 300";
  EXPECT_TRUE(data.SetInteger64Data(1, -7));
  ASSERT_TRUE(data.GetInteger64Data(1, &wide));
  EXPECT_EQ(wide, -7);
  // The wrong kind: refused, the output cleared, nothing changed.
  small = 9;
  wide = 9;
  EXPECT_FALSE(data.GetInteger8Data(1, &small));
  EXPECT_EQ(small, 0);
  EXPECT_FALSE(data.GetInteger64Data(0, &wide));
  EXPECT_EQ(wide, 0);
  EXPECT_FALSE(data.SetInteger8Data(1, 1));
  EXPECT_FALSE(data.SetInteger64Data(0, 1));
  EXPECT_FALSE(data.GetInteger8Data(0, nullptr));
  EXPECT_FALSE(data.GetInteger64Data(1, nullptr));
  QString handle;
  ASSERT_TRUE(data.GetHandleData(2, &handle));
  EXPECT_EQ(handle, QStringLiteral("1F"));
}

} // namespace
