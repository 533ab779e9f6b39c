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

// A NUL byte is part of no JSON text: a message's text ends before it, the
// message still ends where it would have (its rest never becomes a message
// of its own), and what came with the NUL after it is dropped; a NUL between
// messages is dropped with what came with it. The chunks come one after the
// other, as reads do; the texts are what the connection hands on.
TEST(jsMessageScanner, ANulByteEndsTheTextOfItsMessage)
{
  const struct
  {
    QList<QByteArray> chunks;
    QList<QByteArray> texts;
  } cases[] = {
      {{QByteArray("{}\0{}", 5)}, {"{}"}},
      {{QByteArray(" \0{}", 4)}, {}},
      {{"{}", QByteArray("\0", 1), "{}"}, {"{}", "{}"}},
      {{QByteArray("{\"a\":\"x\0y\"}", 11)}, {"{\"a\":\"x"}},
      {{QByteArray("[1,\0 2]", 7)}, {"[1,"}},
      {{QByteArray("\"a\0\"", 4)}, {"\"a"}},
      {{QByteArray("nu\0ll", 5)}, {"nu"}},
      {{QByteArray("{\"a\":\"\\\0\"}", 10)}, {"{\"a\":\"\\"}},
      {{QByteArray("{\"a\":\"x\0", 8), "y\"}", "{}"}, {"{\"a\":\"x", "{}"}},
      {{QByteArray("{\"a\":\0", 6), "1}{}"}, {"{\"a\":"}},
      {{QByteArray("{\"a\":\"}\0{\"", 10), "}"}, {"{\"a\":\"}"}},
  };
  for (const auto& c : cases) {
    jsMessageScanner scanner;
    QByteArray data;
    QList<QByteArray> texts;
    for (const QByteArray& chunk : c.chunks) {
      data += chunk;
      for (;;) {
        const jsMessageScanner::Result r = scanner.scan(data);
        if (r == jsMessageScanner::Complete) {
          texts.append(data.mid(scanner.start(), scanner.textEnd() - scanner.start()));
          scanner.restart(scanner.nul() >= 0 ? data.size() : scanner.end());
        } else if (r == jsMessageScanner::HasNul) {
          EXPECT_EQ(data.at(scanner.nul()), '\0');
          scanner.restart(data.size());
        } else {
          EXPECT_EQ(r, jsMessageScanner::NeedMore);
          break;
        }
      }
    }
    EXPECT_EQ(texts, c.texts) << c.chunks.join("|").toStdString();
    EXPECT_FALSE(scanner.begun()) << c.chunks.join("|").toStdString();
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
