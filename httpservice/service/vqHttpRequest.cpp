#include "vqHttpRequest.h"

#include "vqJsonScanner.h"

#include <QList>
#include <QStringList>

#include <cstring>

namespace {

bool isAscii(const char* b, int n)
{
  for (int i = 0; i < n; ++i)
    if (static_cast<unsigned char>(b[i]) >= 0x80)
      return false;
  return true;
}

bool isAscii(const QByteArray& bytes) { return isAscii(bytes.constData(), bytes.size()); }

char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

// Whether the ASCII bytes equal the word (lower case) without regard to case.
bool equalsNoCase(const char* b, int n, const char* word)
{
  int i = 0;
  for (; i < n && word[i]; ++i)
    if (lowerAscii(b[i]) != word[i])
      return false;
  return i == n && !word[i];
}

// A header name (in lower case) or value as the text of the request would
// give it: blanks around it cut the way QString does, which for text beyond
// ASCII knows more blanks than ASCII has.
QByteArray trimmedText(const char* b, int n, bool lower)
{
  if (!isAscii(b, n)) {
    const QString text = QString::fromUtf8(b, n).trimmed();
    return (lower ? text.toLower() : text).toUtf8();
  }
  while (n > 0 && QChar::isSpace(uchar(*b))) {
    ++b;
    --n;
  }
  while (n > 0 && QChar::isSpace(uchar(b[n - 1])))
    --n;
  QByteArray out(b, n);
  if (lower)
    for (char& c : out)
      c = lowerAscii(c);
  return out;
}

} // namespace

const QByteArray* vqHttpRequest::find(const QString& name) const
{
  const QChar* n = name.constData();
  const int size = name.size();
  bool ascii = true;
  for (int i = 0; i < size && ascii; ++i)
    ascii = n[i].unicode() < 0x80;
  if (!ascii) {
    const QByteArray key = name.toLower().toUtf8();
    for (const auto& h : m_headers)
      if (h.first == key)
        return &h.second;
    return nullptr;
  }
  for (const auto& h : m_headers) {
    if (h.first.size() != size)
      continue;
    const char* b = h.first.constData();
    int i = 0;
    while (i < size && b[i] == lowerAscii(char(n[i].unicode())))
      ++i;
    if (i == size)
      return &h.second;
  }
  return nullptr;
}

bool vqHttpRequest::hasHeader(const QString& name) const
{
  return find(name) != nullptr;
}

QString vqHttpRequest::header(const QString& name) const
{
  const QByteArray* value = find(name);
  return value ? QString::fromUtf8(*value) : QString();
}

bool vqHttpRequest::keepAlive() const
{
  bool close = false;
  bool keep = false;
  const QByteArray* connection = find(QStringLiteral("Connection"));
  if (connection && isAscii(*connection)) {
    const char* b = connection->constData();
    const int n = connection->size();
    for (int from = 0; from <= n;) {
      int to = from;
      while (to < n && b[to] != ',')
        ++to;
      int first = from, last = to;
      while (first < last && QChar::isSpace(uchar(b[first])))
        ++first;
      while (last > first && QChar::isSpace(uchar(b[last - 1])))
        --last;
      close = close || equalsNoCase(b + first, last - first, "close");
      keep = keep || equalsNoCase(b + first, last - first, "keep-alive");
      from = to + 1;
    }
  } else if (connection) {
    for (const QString& token : QString::fromUtf8(*connection).split(QLatin1Char(','))) {
      const QString t = token.trimmed().toLower();
      close = close || t == QLatin1String("close");
      keep = keep || t == QLatin1String("keep-alive");
    }
  }
  if (close)
    return false;
  return keep || version != "HTTP/1.0";
}

vqHttpRequest::Status vqHttpRequest::parse(const QByteArray& bytes, const Limits& limits, Progress* progress,
                                           vqHttpRequest* request, int* consumed)
{
  if (progress->headerEnd < 0) {
    const int end = bytes.indexOf("\r\n\r\n");
    if (end < 0)
      return bytes.size() > limits.maxHeaderBytes ? TooLarge : Incomplete;
    if (end + 4 > limits.maxHeaderBytes)
      return TooLarge;
    progress->headerEnd = end + 4;
    progress->bodyBegun = bytes.size() > progress->headerEnd;
  }
  const int headerEnd = progress->headerEnd;
  vqHttpRequest r;
  r.headerBlock = bytes.left(headerEnd);

  // The block line by line, as bytes: names, values and the request line
  // are ASCII but for the rare request, whose text beyond ASCII is read as
  // UTF-8 the way a whole decoded block would give it.
  const char* block = r.headerBlock.constData();
  const int blockSize = r.headerBlock.size();
  int lineEnd = r.headerBlock.indexOf('\n');
  if (lineEnd < 0)
    lineEnd = blockSize;
  const QByteArray firstLine = QByteArray::fromRawData(block, lineEnd);
  QList<QByteArray> requestLine;
  if (isAscii(firstLine)) {
    for (const QByteArray& word : firstLine.trimmed().split(' '))
      if (!word.isEmpty())
        requestLine.append(word);
  } else {
    for (const QString& word :
         QString::fromUtf8(firstLine).trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts))
      requestLine.append(word.toLatin1());
  }
  if (requestLine.size() != 3 || !requestLine.at(2).startsWith("HTTP/"))
    return Malformed;
  r.method = requestLine.at(0);
  r.target = requestLine.at(1);
  r.version = requestLine.at(2);

  QByteArray contentLength;
  bool lengthSeen = false;
  QByteArray line;
  for (int at = lineEnd + 1; at < blockSize;) {
    int next = r.headerBlock.indexOf('\n', at);
    if (next < 0)
      next = blockSize;
    // Carriage returns go, wherever they stand in the line.
    const char* b = block + at;
    int n = next - at;
    if (n > 0 && b[n - 1] == '\r')
      --n;
    if (std::memchr(b, '\r', size_t(n))) {
      line.resize(0);
      for (int i = 0; i < n; ++i)
        if (b[i] != '\r')
          line += b[i];
      b = line.constData();
      n = line.size();
    }
    at = next + 1;
    const char* colonAt = static_cast<const char*>(std::memchr(b, ':', size_t(n)));
    const int colon = colonAt ? int(colonAt - b) : -1;
    if (colon <= 0)
      continue;
    const QByteArray name = trimmedText(b, colon, true);
    const QByteArray value = trimmedText(b + colon + 1, n - colon - 1, false);
    if (name == "content-length") {
      // Two lengths that disagree leave the end of the body in doubt.
      if (lengthSeen && value != contentLength)
        return Malformed;
      lengthSeen = true;
      contentLength = value;
    }
    bool replaced = false;
    for (auto& h : r.m_headers) {
      if (h.first == name) {
        h.second = value;
        replaced = true;
        break;
      }
    }
    if (!replaced)
      r.m_headers.emplace_back(name, value);
  }
  if (r.hasHeader(QStringLiteral("Transfer-Encoding")))
    return Unsupported;

  int bodyEnd = headerEnd;
  if (lengthSeen) {
    bool ok = false;
    const qlonglong length = contentLength.toLongLong(&ok);
    if (!ok || length < 0 || contentLength.startsWith('+'))
      return Malformed;
    if (length > limits.maxBodyBytes)
      return TooLarge;
    if (bytes.size() < headerEnd + length)
      return Incomplete;
    bodyEnd = headerEnd + int(length);
  } else if (progress->bodyBegun && r.method != "GET") {
    int end = 0;
    switch (vqJsonScanner::scan(bytes, headerEnd, &end)) {
    case vqJsonScanner::Complete:
      bodyEnd = end;
      break;
    case vqJsonScanner::Incomplete:
      return bytes.size() - headerEnd > limits.maxBodyBytes ? TooLarge : Incomplete;
    case vqJsonScanner::Invalid:
      return Malformed;
    }
  }
  r.body = bytes.mid(headerEnd, bodyEnd - headerEnd);
  *request = std::move(r);
  *consumed = bodyEnd;
  *progress = Progress();
  return Complete;
}
