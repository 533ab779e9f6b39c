#include "vqHttpRequest.h"

#include "vqJsonScanner.h"

#include <QList>
#include <QStringList>

#include <cstring>

namespace {

bool isAscii(const char* b, int n)
{
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    quint64 word;
    std::memcpy(&word, b + i, 8);
    if (word & 0x8080808080808080ULL)
      return false;
  }
  for (; i < n; ++i)
    if (static_cast<unsigned char>(b[i]) >= 0x80)
      return false;
  return true;
}

// Where the first "\r\n\r\n" begins, or -1.
int headerEndOf(const char* b, int n)
{
  const char* at = b;
  const char* last = b + n - 4;  // the last place one can begin
  while (at <= last) {
    at = static_cast<const char*>(std::memchr(at, '\r', size_t(last - at + 1)));
    if (!at)
      return -1;
    if (at[1] == '\n' && at[2] == '\r' && at[3] == '\n')
      return int(at - b);
    ++at;
  }
  return -1;
}

// Which known header a lower-case name is, or -1.
int knownOf(std::string_view name)
{
  static const std::string_view names[vqHttpRequest::KnownCount] = {
    "host", "origin", "connection", "content-length", "transfer-encoding", "access-control-request-method",
    "access-control-request-headers"};
  for (int k = 0; k < vqHttpRequest::KnownCount; ++k)
    if (names[k] == name)
      return k;
  return -1;
}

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

// The ASCII blanks QByteArray::trimmed cuts.
bool isBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The request line's words as this reader has always taken them; the common
// ones share one copy each, so that a request costs no allocation for them.
QByteArray word(const char* b, int n)
{
  static const QByteArray known[] = {"GET", "POST", "OPTIONS", "HTTP/1.1", "HTTP/1.0", "/"};
  for (const QByteArray& k : known)
    if (k.size() == n && std::memcmp(k.constData(), b, size_t(n)) == 0)
      return k;
  return QByteArray(b, n);
}

// The number a text of decimal digits alone gives, as QByteArray::toLongLong
// reads it, or -1 when the text is anything else (a sign, blanks, more
// digits than fit safely), which that reading then decides.
qlonglong plainDigits(std::string_view text)
{
  if (text.empty() || text.size() > 18)
    return -1;
  qlonglong value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9')
      return -1;
    value = value * 10 + (c - '0');
  }
  return value;
}

} // namespace

const vqHttpRequest::Field* vqHttpRequest::find(const QString& name) const
{
  const QChar* n = name.constData();
  const int size = name.size();
  bool ascii = true;
  for (int i = 0; i < size && ascii; ++i)
    ascii = n[i].unicode() < 0x80;
  if (!ascii) {
    const QByteArray key = name.toLower().toUtf8();
    for (const Field& f : m_fields)
      if (text(f.name, f.nameSize) == std::string_view(key.constData(), size_t(key.size())))
        return &f;
    return nullptr;
  }
  for (const Field& f : m_fields) {
    if (f.nameSize != size)
      continue;
    const char* b = m_text.constData() + f.name;
    int i = 0;
    while (i < size && b[i] == lowerAscii(char(n[i].unicode())))
      ++i;
    if (i == size)
      return &f;
  }
  return nullptr;
}

bool vqHttpRequest::hasHeader(const QString& name) const
{
  return find(name) != nullptr;
}

QString vqHttpRequest::header(Known name) const
{
  const int at = m_known[name];
  return at < 0 ? QString() : QString::fromUtf8(m_text.constData() + m_fields[at].value, m_fields[at].valueSize);
}

std::optional<std::string_view> vqHttpRequest::rawHeader(Known name) const
{
  const int at = m_known[name];
  if (at < 0)
    return std::nullopt;
  return text(m_fields[at].value, m_fields[at].valueSize);
}

QString vqHttpRequest::header(const QString& name) const
{
  const Field* f = find(name);
  return f ? QString::fromUtf8(m_text.constData() + f->value, f->valueSize) : QString();
}

std::optional<std::string_view> vqHttpRequest::rawHeader(const QString& name) const
{
  const Field* f = find(name);
  if (!f)
    return std::nullopt;
  return text(f->value, f->valueSize);
}

bool vqHttpRequest::keepAlive() const
{
  bool close = false;
  bool keep = false;
  const Field* connection = m_known[Connection] < 0 ? nullptr : &m_fields[m_known[Connection]];
  if (connection && isAscii(m_text.constData() + connection->value, connection->valueSize)) {
    const char* b = m_text.constData() + connection->value;
    const int n = connection->valueSize;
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
    for (const QString& token : header(Connection).split(QLatin1Char(','))) {
      const QString t = token.trimmed().toLower();
      close = close || t == QLatin1String("close");
      keep = keep || t == QLatin1String("keep-alive");
    }
  }
  if (close)
    return false;
  return keep || version != "HTTP/1.0";
}

bool vqHttpRequest::postKeepAlive() const
{
  const std::optional<std::string_view> value = rawHeader(Connection);
  if (!value)
    return false;
  std::string_view v = *value;
  while (!v.empty() && QChar::isSpace(uchar(v.front())))
    v.remove_prefix(1);
  while (!v.empty() && QChar::isSpace(uchar(v.back())))
    v.remove_suffix(1);
  return equalsNoCase(v.data(), int(v.size()), "keep-alive");
}

vqHttpRequest::Status vqHttpRequest::parse(const QByteArray& bytes, const Limits& limits, Progress* progress,
                                           vqHttpRequest* request, int* consumed)
{
  if (progress->headerEnd < 0) {
    const int end = headerEndOf(bytes.constData(), bytes.size());
    if (end < 0)
      return bytes.size() > limits.maxHeaderBytes ? TooLarge : Incomplete;
    if (end + 4 > limits.maxHeaderBytes)
      return TooLarge;
    progress->headerEnd = end + 4;
    progress->bodyBegun = bytes.size() > progress->headerEnd;
  }
  const int headerEnd = progress->headerEnd;
  vqHttpRequest r;
  // The block is read from the caller's bytes; names are lowered in the
  // request's own copy, at the same places, and rewritten texts follow it.
  const char* block = bytes.constData();
  const int blockSize = headerEnd;
  r.m_text = QByteArray(block, blockSize);
  const bool asciiBlock = isAscii(block, blockSize);

  // The block line by line, as bytes: names, values and the request line
  // are ASCII but for the rare request, whose text beyond ASCII is read as
  // UTF-8 the way a whole decoded block would give it.
  const char* newline = static_cast<const char*>(std::memchr(block, '\n', size_t(blockSize)));
  const int lineEnd = newline ? int(newline - block) : blockSize;
  if (asciiBlock || isAscii(block, lineEnd)) {
    int from = 0, to = lineEnd;
    while (from < to && isBlank(block[from]))
      ++from;
    while (to > from && isBlank(block[to - 1]))
      --to;
    int words[3][2];
    int count = 0;
    for (int at = from; at < to;) {
      while (at < to && block[at] == ' ')
        ++at;
      if (at == to)
        break;
      const int begin = at;
      while (at < to && block[at] != ' ')
        ++at;
      if (count == 3)
        return Malformed;
      words[count][0] = begin;
      words[count][1] = at - begin;
      ++count;
    }
    if (count != 3)
      return Malformed;
    r.method = word(block + words[0][0], words[0][1]);
    r.target = word(block + words[1][0], words[1][1]);
    r.version = word(block + words[2][0], words[2][1]);
  } else {
    QList<QByteArray> requestLine;
    for (const QString& w : QString::fromUtf8(block, lineEnd).trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts))
      requestLine.append(w.toLatin1());
    if (requestLine.size() != 3)
      return Malformed;
    r.method = requestLine.at(0);
    r.target = requestLine.at(1);
    r.version = requestLine.at(2);
  }
  if (!r.version.startsWith("HTTP/"))
    return Malformed;

  // A name or value of a line read in place: cut of its blanks where it
  // stands (a name lowered there in the request's copy).
  auto inPlace = [block, &r](int from, int n, bool lower, int* at, int* size) {
    int to = from + n;
    while (from < to && QChar::isSpace(uchar(block[from])))
      ++from;
    while (to > from && QChar::isSpace(uchar(block[to - 1])))
      --to;
    *at = from;
    *size = to - from;
    if (lower) {
      char* own = r.m_text.data();
      for (int i = from; i < to; ++i)
        own[i] = lowerAscii(own[i]);
    }
  };
  // One with text beyond ASCII, or of a line rewritten: made anew and kept
  // behind the block.
  auto madeAnew = [&r](const char* b, int n, bool lower, int* at, int* size) {
    const QByteArray made = trimmedText(b, n, lower);
    *at = r.m_text.size();
    *size = made.size();
    r.m_text += made;
  };

  Field length{};
  bool lengthSeen = false;
  QByteArray line;
  for (int at = lineEnd + 1; at < blockSize;) {
    const char* nl = static_cast<const char*>(std::memchr(block + at, '\n', size_t(blockSize - at)));
    const int next = nl ? int(nl - block) : blockSize;
    // Carriage returns go, wherever they stand in the line.
    const char* b = block + at;
    int n = next - at;
    if (n > 0 && b[n - 1] == '\r')
      --n;
    const bool rewritten = std::memchr(b, '\r', size_t(n)) != nullptr;
    if (rewritten) {
      line.resize(0);
      for (int i = 0; i < n; ++i)
        if (b[i] != '\r')
          line += b[i];
      b = line.constData();
      n = line.size();
    }
    const int lineAt = at;
    at = next + 1;
    const char* colonAt = static_cast<const char*>(std::memchr(b, ':', size_t(n)));
    const int colon = colonAt ? int(colonAt - b) : -1;
    if (colon <= 0)
      continue;
    Field field;
    const int valueFrom = colon + 1;
    if (!rewritten && (asciiBlock || isAscii(b, colon)))
      inPlace(lineAt, colon, true, &field.name, &field.nameSize);
    else
      madeAnew(b, colon, true, &field.name, &field.nameSize);
    if (!rewritten && (asciiBlock || isAscii(b + valueFrom, n - valueFrom)))
      inPlace(lineAt + valueFrom, n - valueFrom, false, &field.value, &field.valueSize);
    else
      madeAnew(b + valueFrom, n - valueFrom, false, &field.value, &field.valueSize);
    const std::string_view name = r.text(field.name, field.nameSize);
    if (name == "content-length") {
      // Two lengths that disagree leave the end of the body in doubt.
      if (lengthSeen && r.text(field.value, field.valueSize) != r.text(length.value, length.valueSize))
        return Malformed;
      lengthSeen = true;
      length = field;
    }
    bool replaced = false;
    for (Field& f : r.m_fields) {
      if (r.text(f.name, f.nameSize) == name) {
        f.value = field.value;
        f.valueSize = field.valueSize;
        replaced = true;
        break;
      }
    }
    if (!replaced) {
      const int known = knownOf(name);
      if (known >= 0)
        r.m_known[known] = r.m_fields.size();
      r.m_fields.append(field);
    }
  }
  if (r.m_known[TransferEncoding] >= 0)
    return Unsupported;

  int bodyEnd = headerEnd;
  if (lengthSeen) {
    const std::string_view lengthText = r.text(length.value, length.valueSize);
    qlonglong bodySize = plainDigits(lengthText);
    if (bodySize < 0) {
      const QByteArray text(lengthText.data(), int(lengthText.size()));
      bool ok = false;
      bodySize = text.toLongLong(&ok);
      if (!ok || bodySize < 0 || text.startsWith('+'))
        return Malformed;
    }
    if (bodySize > limits.maxBodyBytes)
      return TooLarge;
    if (bytes.size() < headerEnd + bodySize)
      return Incomplete;
    bodyEnd = headerEnd + int(bodySize);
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
