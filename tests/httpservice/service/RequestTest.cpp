// Cutting requests and replies out of a byte stream: where a JSON value
// ends, and where an HTTP request's header block and body end.
#include "vqHttpRequest.h"
#include "vqJsonScanner.h"

#include <gtest/gtest.h>

namespace {

TEST(JsonScannerTest, EndsWhereTheTopLevelValueCloses)
{
  const struct {
    const char* bytes;
    vqJsonScanner::Result result;
    int end;
  } cases[] = {
    {"{}", vqJsonScanner::Complete, 2},
    {"  {\"a\":[1,{\"b\":2}]}GET", vqJsonScanner::Complete, 19},
    {"{\"s\":\"{\"}", vqJsonScanner::Complete, 9},
    {"{\"s\":\"}\"", vqJsonScanner::Incomplete, 0},
    {"{\"s\":\"\\\"}\"}", vqJsonScanner::Complete, 11},
    {"{\"s\":\"\\\\\"}", vqJsonScanner::Complete, 10},
    {"[[]", vqJsonScanner::Incomplete, 0},
    {"[1,2]x", vqJsonScanner::Complete, 5},
    {"\"a{b\"", vqJsonScanner::Complete, 5},
    {"null", vqJsonScanner::Complete, 4},
    {"-1.5e+3 ", vqJsonScanner::Complete, 7},
    {"", vqJsonScanner::Incomplete, 0},
    {"   ", vqJsonScanner::Incomplete, 0},
    {"}", vqJsonScanner::Invalid, 0},
    {"<html>", vqJsonScanner::Invalid, 0},
  };
  for (const auto& c : cases) {
    int end = 0;
    EXPECT_EQ(vqJsonScanner::scan(QByteArray(c.bytes), 0, &end), c.result) << c.bytes;
    if (c.result == vqJsonScanner::Complete) {
      EXPECT_EQ(end, c.end) << c.bytes;
    }
  }
}

struct Parsed {
  vqHttpRequest::Status status;
  vqHttpRequest request;
  int consumed = 0;
};

Parsed parse(const QByteArray& bytes, vqHttpRequest::Progress* progress = nullptr,
             vqHttpRequest::Limits limits = vqHttpRequest::Limits())
{
  vqHttpRequest::Progress own;
  Parsed p;
  p.status = vqHttpRequest::parse(bytes, limits, progress ? progress : &own, &p.request, &p.consumed);
  return p;
}

TEST(HttpRequestTest, BodyIsContentLengthBytes)
{
  const QByteArray head = "POST / HTTP/1.1\r\nHost: localhost:1\r\nContent-Length: 7\r\n\r\n";
  EXPECT_EQ(parse(head + "{\"a\":").status, vqHttpRequest::Incomplete);
  const Parsed p = parse(head + "{\"a\":1}GET / HTTP/1.1\r\n");
  ASSERT_EQ(p.status, vqHttpRequest::Complete);
  EXPECT_EQ(p.request.body, QByteArray("{\"a\":1}"));
  EXPECT_EQ(p.consumed, head.size() + 7);
  EXPECT_EQ(p.request.method, QByteArray("POST"));
  EXPECT_EQ(p.request.target, QByteArray("/"));
}

TEST(HttpRequestTest, WithoutLengthABodyBegunWithTheHeadersEndsWhereItsJsonCloses)
{
  const QByteArray head = "POST / HTTP/1.1\r\nHost: localhost:1\r\n\r\n";
  vqHttpRequest::Progress progress;
  EXPECT_EQ(parse(head + "{\"s\":\"}", &progress).status, vqHttpRequest::Incomplete);
  const Parsed p = parse(head + "{\"s\":\"}\"}{\"next\":1}", &progress);
  ASSERT_EQ(p.status, vqHttpRequest::Complete);
  EXPECT_EQ(p.request.body, QByteArray("{\"s\":\"}\"}"));
  // A header block that came alone has no body.
  const Parsed alone = parse(head);
  ASSERT_EQ(alone.status, vqHttpRequest::Complete);
  EXPECT_TRUE(alone.request.body.isEmpty());
  EXPECT_EQ(alone.consumed, head.size());
}

TEST(HttpRequestTest, HeaderNamesInAnyCaseTheLastLineWinning)
{
  const Parsed p = parse("POST / HTTP/1.1\r\norigin: http://a\r\nORIGIN: http://b\r\nno colon here\r\n"
                         "Access-Control-Request-Headers:  content-type \r\n\r\n");
  ASSERT_EQ(p.status, vqHttpRequest::Complete);
  EXPECT_EQ(p.request.header(QStringLiteral("Origin")), QStringLiteral("http://b"));
  EXPECT_EQ(p.request.header(QStringLiteral("access-control-request-headers")), QStringLiteral("content-type"));
  EXPECT_FALSE(p.request.hasHeader(QStringLiteral("Connection")));
}

TEST(HttpRequestTest, HeaderTextIsReadAsUtf8WithBlanksAndCarriageReturnsCut)
{
  const Parsed p = parse("POST /caf\xc3\xa9 HTTP/1.1\r\nX-Name: \t\xc3\xa9t\xc3\xa9 d\r\xc3\xa9j\xc3\xa0 \r\n"
                         "X-Spaced:\xc2\xa0 both \xc2\xa0\r\n  X-Indented : yes\r\nContent-Length:  2 \r\n\r\n{}");
  ASSERT_EQ(p.status, vqHttpRequest::Complete);
  EXPECT_EQ(p.request.header(QStringLiteral("x-name")), QString::fromUtf8("\xc3\xa9t\xc3\xa9 d\xc3\xa9j\xc3\xa0"));
  // Blanks beyond ASCII are cut as well.
  EXPECT_EQ(p.request.header(QStringLiteral("X-Spaced")), QStringLiteral("both"));
  EXPECT_EQ(p.request.header(QStringLiteral("X-INDENTED")), QStringLiteral("yes"));
  EXPECT_EQ(p.request.body, QByteArray("{}"));
  // The request line's target is kept as Latin-1 of its text, as ever.
  EXPECT_EQ(p.request.target, QByteArray("/caf\xe9"));
}

TEST(HttpRequestTest, KeepAliveByConnectionHeaderAndVersion)
{
  const struct {
    const char* version;
    const char* connection;
    bool keepAlive;
  } cases[] = {
    {"HTTP/1.1", nullptr, true},     {"HTTP/1.1", "Keep-Alive", true}, {"HTTP/1.1", "close", false},
    {"HTTP/1.1", "keep-alive, Upgrade", true}, {"HTTP/1.1", "Close", false}, {"HTTP/1.0", nullptr, false},
    {"HTTP/1.0", "keep-alive", true},
  };
  for (const auto& c : cases) {
    QByteArray bytes = QByteArray("GET / ") + c.version + "\r\n";
    if (c.connection)
      bytes += QByteArray("Connection: ") + c.connection + "\r\n";
    const Parsed p = parse(bytes + "\r\n");
    ASSERT_EQ(p.status, vqHttpRequest::Complete);
    EXPECT_EQ(p.request.keepAlive(), c.keepAlive) << c.version << " " << (c.connection ? c.connection : "-");
  }
}

TEST(HttpRequestTest, FaultyAndOversizedRequestsAreRefused)
{
  vqHttpRequest::Limits small;
  small.maxHeaderBytes = 100;
  small.maxBodyBytes = 10;
  const struct {
    QByteArray bytes;
    vqHttpRequest::Status status;
  } cases[] = {
    {"GARBAGE\r\n\r\n", vqHttpRequest::Malformed},
    {"POST / HTTP/1.1\r\nContent-Length: 2\r\nContent-Length: 3\r\n\r\n{}", vqHttpRequest::Malformed},
    {"POST / HTTP/1.1\r\nContent-Length: -1\r\n\r\n", vqHttpRequest::Malformed},
    {"POST / HTTP/1.1\r\nContent-Length: 11\r\n\r\n", vqHttpRequest::TooLarge},
    {"POST / HTTP/1.1\r\n\r\n{\"a\":\"0123456789", vqHttpRequest::TooLarge},
    {"GET /" + QByteArray(200, 'a'), vqHttpRequest::TooLarge},
    {"POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n2\r\n{}\r\n0\r\n\r\n", vqHttpRequest::Unsupported},
    {"POST / HTTP/1.1\r\n\r\n<xml/>", vqHttpRequest::Malformed},
  };
  for (const auto& c : cases)
    EXPECT_EQ(parse(c.bytes, nullptr, small).status, c.status) << c.bytes.constData();
}

} // namespace
