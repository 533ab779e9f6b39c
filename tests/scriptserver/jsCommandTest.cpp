// The request record: its owner, the typed argument readers and the
// argument error.
#include "ScriptServerTestKit.h"
#include "jsCommand.h"
#include "jsDepotManager.h"
#include "jsObjectDepot.h"
#include "myApplication.h"
#include "vqJasonParser.h"
#include <gtest/gtest.h>
#include <vqByteArray.h>
#include <vqDoubleArray.h>
#include <vqLongArray.h>
#include <vqObjectPtrArray.h>
#include <vqString.h>
#include <vqStringArray.h>

// A test wrapper stands for the client wrapper of lines.
template <>
struct jsObjectTypeOf<jsTest::Wrapper>
{
  // A circle held in the same C++ class does not match, so reading it as a line gives null.
  static bool matches(vqObjectType_e type) { return type == vqLineType; }
  // This name ends the argument error, as in "arguments[5], Line, should be type vqLine".
  static const char* name() { return "vqLine"; }
};

namespace {

// Connects the add-in afresh for each test and fills one depot with a line and a circle. Requests
// are written as JSON text and parsed, so the tests cover the parser's value types together with
// the readers of jsCommand.
class jsCommandTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    jsTest::WriteConfig(0, 0);
    ASSERT_TRUE(jsTest::Connect());
    m_depotId = getDepotManager()->createDepot();
    m_depot = getDepotManager()->getDepot(m_depotId);
    // addObject returns the id by which requests name the object; the tests do not delete these
    // wrappers themselves.
    m_line = m_depot->addObject(new jsTest::Wrapper(vqLineType));
    m_circle = m_depot->addObject(new jsTest::Wrapper(vqCircleType));
  }
  // GoogleTest calls this even after a failed ASSERT in SetUp, so it may run without a connection.
  void TearDown() override { jsDisconnectAddin(); }

  // A negative depot stands for the fixture's own, which leaves 0 free to be passed as a real
  // number. With depot 3, Ref(7) gives type vqLine, macroId 3, id 7.
  QString Ref(int id, char const* type = "vqLine", int depot = -1) const
  {
    return QStringLiteral("{\"type\":\"%1\",\"macroId\":%2,\"id\":%3}")
        .arg(QLatin1String(type))
        .arg(depot < 0 ? m_depotId : depot)
        .arg(id);
  }
  // A request on the line with these argument texts.
  QVariant Request(QString const& args, QString const& owner = QString()) const
  {
    // Both texts go into one arg() call, which fills the places in a single pass, so a percent
    // sign inside the owner's text is not taken for a place.
    return vqJasonParser::parse(QStringLiteral("{\"functionName\":\"put_Thing\",\"owner\":%1,\"args\":%2}")
                                    .arg(owner.isEmpty() ? Ref(m_line) : owner, args),
                                nullptr);
  }
  // The command remembers its last failed read, so call this right after the read under test.
  static QString Message(jsCommand& c) { return c.getArgumentError().toMap().value(QStringLiteral("message")).toString(); }

  int m_depotId = 0;
  jsObjectDepot* m_depot = nullptr;
  int m_line = 0;
  int m_circle = 0;
};

TEST_F(jsCommandTest, FindsTheOwnerOnlyInItsDepotAndClass)
{
  QVariant r = Request(QStringLiteral("[]"));
  EXPECT_EQ(jsCommand(r).getObject(), m_depot->getObject(m_line));
  // In turn: a circle named as a line, a line named as a circle, a name in the wrong case, another
  // depot, an unknown id, and null.
  for (const QString& owner : {Ref(m_circle), Ref(m_line, "vqCircle"), Ref(m_line, "vqline"), Ref(m_line, "vqLine", 0),
                               Ref(987654, "vqLine"), QStringLiteral("null")}) {
    QVariant q = Request(QStringLiteral("[]"), owner);
    EXPECT_EQ(jsCommand(q).getObject(), nullptr) << owner.toStdString();
  }
  QVariant noOwner = vqJasonParser::parse(QStringLiteral("{\"functionName\":\"x\"}"), nullptr);
  EXPECT_EQ(jsCommand(noOwner).getObject(), nullptr);
}

TEST_F(jsCommandTest, ScalarReadersTakeOnlyTheirTypes)
{
  QVariant r = Request(QStringLiteral("[TRUE,\"true\",3.0,1e3,3000000000,-2147483648,2,null,5,9007199254740993]"));
  jsCommand c(r);
  bool b = false;
  EXPECT_TRUE(c.getArgumentBool(0, QStringLiteral("b"), b) && b);
  EXPECT_FALSE(c.getArgumentBool(1, QStringLiteral("b"), b));
  long l = 0;
  // 3.0 and 1e3 are whole numbers but written as reals, and 3000000000 is above 2147483647; all
  // three are refused.
  for (int i : {2, 3, 4}) {
    EXPECT_FALSE(c.getArgumentLong(i, QStringLiteral("NewVal"), l)) << i;
    EXPECT_EQ(Message(c), QStringLiteral("vqLine.put_Thing: arguments[%1], NewVal, should be type long").arg(i));
  }
  EXPECT_TRUE(c.getArgumentLong(5, QStringLiteral("v"), l));
  EXPECT_EQ(l, -2147483648L);
  long long ll = 0;
  EXPECT_FALSE(c.getArgumentLongLong(2, QStringLiteral("v"), ll));
  EXPECT_EQ(Message(c), QStringLiteral("vqLine.put_Thing: arguments[2], v, should be type long long"));
  // Both values fit in 64 bits and are refused all the same, while -2147483648 is taken below.
  for (int i : {4, 9}) {
    EXPECT_FALSE(c.getArgumentLongLong(i, QStringLiteral("v"), ll)) << i;
    EXPECT_EQ(Message(c), QStringLiteral("vqLine.put_Thing: arguments[%1], v, should be type long long").arg(i));
  }
  EXPECT_TRUE(c.getArgumentLongLong(5, QStringLiteral("v"), ll));
  EXPECT_EQ(ll, -2147483648LL);
  double d = 0;
  // An integer is accepted where a double is wanted; the reverse, 3.0 as a long, was refused
  // above.
  EXPECT_TRUE(c.getArgumentDouble(6, QStringLiteral("v"), d));
  EXPECT_EQ(d, 2.0);
  EXPECT_FALSE(c.getArgumentDouble(0, QStringLiteral("v"), d));
  QString s;
  // A null argument reads as the text "null", whereas the number 5 at index 8 is refused as a
  // string.
  EXPECT_TRUE(c.getArgumentString(7, QStringLiteral("v"), s));
  EXPECT_EQ(s, QStringLiteral("null"));
  vqString ws;
  EXPECT_FALSE(c.getArgumentString(8, QStringLiteral("Name"), ws));
  EXPECT_EQ(Message(c), QStringLiteral("vqLine.put_Thing: arguments[8], Name, should be type String"));
  // The arguments end at index 9; a missing one gives the same error as one of the wrong type.
  EXPECT_FALSE(c.getArgumentDouble(10, QStringLiteral("Past"), d));
  EXPECT_EQ(Message(c), QStringLiteral("vqLine.put_Thing: arguments[10], Past, should be type double"));
  const QVariantMap error = c.getArgumentError().toMap();
  EXPECT_EQ(error.value(QStringLiteral("name")).toString(), QStringLiteral("vqJServerError"));
  EXPECT_EQ(error.size(), 2);

  QVariant none = vqJasonParser::parse(QStringLiteral("{\"functionName\":\"f\",\"owner\":%1}").arg(Ref(m_line)), nullptr);
  jsCommand noArgs(none);
  EXPECT_FALSE(noArgs.getArgumentBool(0, QStringLiteral("NewVal"), b));
  EXPECT_EQ(Message(noArgs), QStringLiteral("vqLine.f: arguments[0], NewVal, should be type bool"));
}

TEST_F(jsCommandTest, StringsAndArraysConvert)
{
  QVariant r = Request(QStringLiteral("[\"a\\u00e9\\ud83d\\ude00\",[257,2],[-1,7],[1,\"x\"],[\"p\",3]]"));
  jsCommand c(r);
  vqString ws;
  ASSERT_TRUE(c.getArgumentString(0, QStringLiteral("s"), ws));
  // The surrogate pair d83d de00 becomes the single character U+1F600, so three wide characters
  // are expected.
  EXPECT_EQ(std::wstring(static_cast<wchar_t*>(ws)), std::wstring(L"a\u00e9\U0001F600"));
  vqByteArray bytes;
  ASSERT_TRUE(c.getArgumentByteArray(1, QStringLiteral("b"), bytes));
  ASSERT_EQ(bytes.getSize(), 2u);
  // 257 does not fit in a byte and keeps its low eight bits: 257 - 256 = 1.
  EXPECT_EQ(bytes[0], 1);
  EXPECT_EQ(bytes[1], 2);
  vqLongArray longs;
  // An entry put in beforehand moves the converted ones up: 99 is at 0, -1 at 1 and 7 at 2.
  longs.add(99);
  ASSERT_TRUE(c.getArgumentLongArray(2, QStringLiteral("l"), longs));
  ASSERT_EQ(longs.getSize(), 3u); // appended, not replaced
  EXPECT_EQ(longs[1], -1L);
  vqDoubleArray doubles;
  ASSERT_TRUE(c.getArgumentDoubleArray(3, QStringLiteral("d"), doubles));
  // The text "x" is no number and becomes 0.0; it does not make the array fail.
  EXPECT_EQ(doubles[1], 0.0);
  vqStringArray texts;
  ASSERT_TRUE(c.getArgumentStringArray(4, QStringLiteral("t"), texts));
  // Inside an array the number 3 is turned into text, although the single string reader refuses a
  // number.
  EXPECT_EQ(std::wstring(static_cast<wchar_t*>(texts[1])), std::wstring(L"3"));
  EXPECT_FALSE(c.getArgumentDoubleArray(0, QStringLiteral("d"), doubles));
  EXPECT_EQ(Message(c), QStringLiteral("vqLine.put_Thing: arguments[0], d, should be type vqDoubleArray"));
}

TEST_F(jsCommandTest, ObjectArgumentsNameObjectsOrNull)
{
  // Leaves an id whose depot no longer exists, for the references below.
  const int released = getDepotManager()->createDepot();
  const int gone = getDepotManager()->getDepot(released)->addObject(new jsTest::Wrapper(vqLineType));
  getDepotManager()->deleteDepot(released);
  QVariant r = Request(QStringLiteral("[%1,%2,{\"type\":\"\",\"macroId\":%3,\"id\":%4},null,%5]")
                           .arg(Ref(m_line), Ref(m_circle, "vqCircle"))
                           .arg(m_depotId)
                           .arg(m_line)
                           .arg(Ref(gone, "vqLine", released)));
  jsCommand c(r);
  // Asked for the base class, the reader takes an object of another kind, here the circle.
  vqObject* any = nullptr;
  ASSERT_TRUE(c.getArgumentVQObject(1, QStringLiteral("o"), &any));
  EXPECT_EQ(any, m_depot->getObject(m_circle));
  jsTest::Wrapper* line = nullptr;
  ASSERT_TRUE(c.getArgumentVQObject(0, QStringLiteral("o"), &line));
  EXPECT_EQ(line, m_depot->getObject(m_line));
  for (int i : {1, 2, 3, 4}) {
    // A pointer that is not null and is never followed: it shows that the reader itself writes the
    // null.
    line = reinterpret_cast<jsTest::Wrapper*>(1);
    // A reference that names no matching line still counts as read: the result is true with a null
    // pointer, even for the released depot.
    ASSERT_TRUE(c.getArgumentVQObject(i, QStringLiteral("o"), &line));
    EXPECT_EQ(line, nullptr) << i;
  }
  EXPECT_FALSE(c.getArgumentVQObject(5, QStringLiteral("Line"), &line));
  EXPECT_EQ(Message(c), QStringLiteral("vqLine.put_Thing: arguments[5], Line, should be type vqLine"));

  QVariant arrays = Request(QStringLiteral("[[%1,%2],[%3,%4]]")
                                .arg(Ref(m_line), Ref(555555))
                                .arg(Ref(m_circle), Ref(gone, "vqLine", released)));
  jsCommand a(arrays);
  vqObjectPtrArray objects;
  // An unknown id in a living depot keeps its place as a null entry, so the array still has two.
  ASSERT_TRUE(a.getArgumentObjectPtrArray(0, QStringLiteral("l"), objects));
  ASSERT_EQ(objects.getSize(), 2u);
  EXPECT_EQ(objects[1], nullptr);
  // The reader appends, so without this the count below would include the two earlier entries.
  objects.clear();
  // A released depot fails the whole array, unlike the single reference above, which gave null.
  EXPECT_FALSE(a.getArgumentObjectPtrArray(1, QStringLiteral("l"), objects));
  EXPECT_EQ(objects.getSize(), 1u); // what came before the released depot stays
  EXPECT_EQ(Message(a), QStringLiteral("vqLine.put_Thing: arguments[1], l, should be type vqObjectPtrArray"));
}

TEST_F(jsCommandTest, ReleasingTheOwnerAndItsDepot)
{
  QVariant r = Request(QStringLiteral("[]"));
  jsCommand c(r);
  EXPECT_TRUE(c.deleteObject());
  EXPECT_FALSE(c.deleteObject());
  // The depot can still be deleted through the owner's reference after the owner itself is gone; a
  // second try of either finds nothing and returns false.
  EXPECT_TRUE(c.deleteDepot());
  EXPECT_FALSE(c.deleteDepot());
  EXPECT_EQ(getDepotManager()->getDepot(m_depotId), nullptr);
}

} // namespace
