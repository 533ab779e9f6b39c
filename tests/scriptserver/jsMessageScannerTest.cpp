// Where request messages end in a connection's bytes: by their JSON values,
// read piece by piece as they arrive.
#include "jsMessageScanner.h"
#include <QList>
#include <gtest/gtest.h>

namespace {

// Feeds the chunks one after the other and cuts out every complete message.
QList<QByteArray> Messages(QList<QByteArray> const& chunks, jsMessageScanner::Result* last = nullptr)
{
  jsMessageScanner scanner;
  QByteArray data;
  QList<QByteArray> messages;
  jsMessageScanner::Result r = jsMessageScanner::NeedMore;
  for (const QByteArray& chunk : chunks) {
    data += chunk;
    while ((r = scanner.scan(data)) == jsMessageScanner::Complete) {
      messages.append(data.mid(scanner.start(), scanner.end() - scanner.start()));
      scanner.restart(scanner.end());
    }
    if (r != jsMessageScanner::NeedMore)
      break;
  }
  if (last)
    *last = r;
  return messages;
}

TEST(jsMessageScanner, MessagesEndWithTheirTopLevelValue)
{
  const struct
  {
    QList<QByteArray> chunks;
    QList<QByteArray> messages;
  } cases[] = {
      {{"{}"}, {"{}"}},
      {{"null"}, {"null"}},
      {{"not json"}, {"not json"}},
      {{"[]"}, {"[]"}},
      {{"{\"f\":\"{\"}"}, {"{\"f\":\"{\"}"}},
      {{"{\"f\":\"\\\"}\"}"}, {"{\"f\":\"\\\"}\"}"}},
      {{"{\"a\":1}{\"b\":[2]}"}, {"{\"a\":1}", "{\"b\":[2]}"}},
      {{"{\"a\":", "[1,", "2]}"}, {"{\"a\":[1,2]}"}},
      {{"\r\n\t {}\n"}, {"{}"}},
      {{"\"a{b\" [1]"}, {"\"a{b\"", "[1]"}},
      {{"{\"a\":\"\\", "\"}\"}"}, {"{\"a\":\"\\\"}\"}"}},
      {{"{\"a\":\"\xc3\xa9\"}"}, {"{\"a\":\"\xc3\xa9\"}"}},
      {{"{\"a\":\"{\"", "}"}, {"{\"a\":\"{\"}"}},
      {{"  "}, {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Messages(c.chunks), c.messages) << c.chunks.join("|").toStdString();
}

TEST(jsMessageScanner, DepthAndSizeLimits)
{
  const int limit = jsMessageScanner::maxDepth;
  jsMessageScanner::Result r;
  EXPECT_EQ(Messages({QByteArray(limit, '[') + QByteArray(limit, ']')}, &r).size(), 1);
  EXPECT_EQ(r, jsMessageScanner::NeedMore);
  EXPECT_TRUE(Messages({QByteArray(limit + 1, '{')}, &r).isEmpty());
  EXPECT_EQ(r, jsMessageScanner::TooDeep);

  // Past the depth the rest of the message is passed over to its end.
  jsMessageScanner scanner;
  const QByteArray deep = QByteArray(100000, '[') + QByteArray(100000, ']') + "{}";
  ASSERT_EQ(scanner.scan(deep), jsMessageScanner::TooDeep);
  scanner.skipDepth();
  ASSERT_EQ(scanner.scan(deep), jsMessageScanner::Complete);
  EXPECT_EQ(scanner.end(), 200000);

  const QByteArray big = "\"" + QByteArray(int(jsMessageScanner::maxSize), 'a');
  EXPECT_TRUE(Messages({big.left(1000), big.mid(1000), "\""}, &r).isEmpty());
  EXPECT_EQ(r, jsMessageScanner::TooLarge);
  EXPECT_EQ(Messages({"\"" + QByteArray(int(jsMessageScanner::maxSize) - 2, 'a') + "\""}, &r).size(), 1);
}

// A NUL byte is part of no JSON text: wherever it falls, what was complete
// before it is a message, and the stream stops at it.
TEST(jsMessageScanner, ANulByteStopsTheStream)
{
  const struct
  {
    QByteArray data;
    QList<QByteArray> messages;
    int nul;
  } cases[] = {
      {QByteArray("{}\0{}", 5), {"{}"}, 2},
      {QByteArray(" \0{}", 4), {}, 1},
      {QByteArray("{\"a\":\"x\0y\"}", 11), {}, 7},
      {QByteArray("[1,\0 2]", 7), {}, 3},
      {QByteArray("\"a\0\"", 4), {}, 2},
      {QByteArray("nu\0ll", 5), {}, 2},
      {QByteArray("{\"a\":\"\\\0\"}", 10), {}, 7},
  };
  for (const auto& c : cases) {
    jsMessageScanner scanner;
    QList<QByteArray> messages;
    jsMessageScanner::Result r;
    while ((r = scanner.scan(c.data)) == jsMessageScanner::Complete) {
      messages.append(c.data.mid(scanner.start(), scanner.end() - scanner.start()));
      scanner.restart(scanner.end());
    }
    EXPECT_EQ(r, jsMessageScanner::HasNul) << c.data.toStdString();
    EXPECT_EQ(messages, c.messages) << c.data.toStdString();
    EXPECT_EQ(scanner.nul(), c.nul) << c.data.toStdString();
  }
}

TEST(jsMessageScanner, ShiftKeepsItsPlace)
{
  jsMessageScanner scanner;
  QByteArray data = "  {\"a\":";
  ASSERT_EQ(scanner.scan(data), jsMessageScanner::NeedMore);
  EXPECT_EQ(scanner.start(), 2);
  data.remove(0, 2);
  scanner.shift(2);
  data += "1}";
  ASSERT_EQ(scanner.scan(data), jsMessageScanner::Complete);
  EXPECT_EQ(data.mid(scanner.start(), scanner.end() - scanner.start()), QByteArray("{\"a\":1}"));
}

} // namespace
