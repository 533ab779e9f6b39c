#pragma once
#include <QByteArray>
#include <QString>
#include <QVarLengthArray>

#include <optional>
#include <string_view>

// One HTTP request cut from the front of a connection's bytes: the request
// line, the header table (names compared without regard to case, a later
// line replacing an earlier one) and the body. The body is Content-Length
// bytes; without that header, a body whose first bytes came with the header
// block ends where its JSON value closes, and otherwise there is none.
class vqHttpRequest {
public:
  enum Status { Incomplete, Complete, Malformed, TooLarge, Unsupported };

  struct Limits {
    int maxHeaderBytes = 64 * 1024;
    int maxBodyBytes = 16 * 1024 * 1024;
  };

  // What a connection remembers between two arrivals of bytes for the
  // request being read.
  struct Progress {
    int headerEnd = -1;  // offset behind "\r\n\r\n", once seen
    bool bodyBegun = false;  // bytes followed the header block when it was seen
  };

  // Parses the request at the front of bytes. On Complete, *consumed is the
  // number of bytes it took; progress is reset for the next request.
  static Status parse(const QByteArray& bytes, const Limits& limits, Progress* progress, vqHttpRequest* request,
                      int* consumed);

  QByteArray method;
  QByteArray target;
  QByteArray version;
  QByteArray body;

  // The headers asked about for every request, found once as the block is
  // read.
  enum Known { Host, Origin, Connection, ContentLength, TransferEncoding, RequestMethod, RequestHeaders, KnownCount };

  bool hasHeader(const QString& name) const;
  QString header(const QString& name) const;
  QString header(Known name) const;
  // The value as it came (UTF-8, the blanks around it cut); none when the
  // header is missing. It lives as long as the request.
  std::optional<std::string_view> rawHeader(const QString& name) const;
  std::optional<std::string_view> rawHeader(Known name) const;
  // Whether the connection stays open after the reply, by the Connection
  // header and the protocol version.
  bool keepAlive() const;
  // Whether a posted request's connection stays open after its reply: only
  // when it asks for that alone, by the Connection value keep-alive (in any
  // case); no Connection header, or keep-alive with further options, closes.
  bool postKeepAlive() const;

private:
  // A name (in lower case) and its value, as places in m_text.
  struct Field {
    int name, nameSize, value, valueSize;
  };
  const Field* find(const QString& name) const;
  std::string_view text(int at, int size) const { return std::string_view(m_text.constData() + at, size_t(size)); }

  // The header block, its names lowered where they stand, followed by the
  // names and values of lines that had to be rewritten (text beyond ASCII,
  // carriage returns inside a line).
  QByteArray m_text;
  // By lower-case name, each once, in the order first seen.
  QVarLengthArray<Field, 16> m_fields;
  // Where the known headers are in m_fields, -1 for those missing.
  int m_known[KnownCount] = {-1, -1, -1, -1, -1, -1, -1};
};
