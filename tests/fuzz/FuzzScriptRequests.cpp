// Feeds arbitrary bytes, as what a connection brings to the script server,
// to its request scanner, the bytes arriving in pieces as the connection
// takes them, and each request cut to the JSON reader; and the bytes as one
// text to the reader. A request lies within the bytes; whatever the reader
// reads must write, and what was written must read back and write the same
// (but for what the writer cannot give back, below).
#include "FuzzFault.h"
#include "jsMessageScanner.h"
#include "vqJasonParser.h"
#include "vqJasonSerializer.h"
#include <cmath>

namespace {
// What the writer cannot give back as it was read: a key the writer escapes
// (keys are read as written, not unescaped) and a number beyond the reals
// (written as null, which reads as the text "null").
bool comesBack(const QVariant& value)
{
  switch (value.userType()) {
  case QMetaType::Double:
    return std::isfinite(value.toDouble());
  case QMetaType::QVariantList:
    for (const QVariant& v : value.toList())
      if (!comesBack(v))
        return false;
    return true;
  case QMetaType::QVariantMap: {
    const QVariantMap map = value.toMap();
    for (auto it = map.begin(); it != map.end(); ++it)
      if (vqJasonSerializer::serializeString(it.key()) != QLatin1Char('"') + it.key() + QLatin1Char('"') ||
          !comesBack(it.value()))
        return false;
    return true;
  }
  default:
    return true;
  }
}

void read(const QString& text)
{
  bool ok = false;
  const QVariant value = vqJasonParser::parse(text, &ok);
  if (!ok)
    return;
  const QString written = vqJasonSerializer::serialize(value);
  bool again = false;
  const QVariant back = vqJasonParser::parse(written, &again);
  if (!again)
    fuzzFault("a value written does not read:", written.toStdString());
  if (comesBack(value) && vqJasonSerializer::serialize(back) != written)
    fuzzFault("a value written reads back as another:", written.toStdString());
}

// The connection's loop: false once it closes.
bool take(QByteArray& buffer, jsMessageScanner& scanner, bool& skipping)
{
  for (;;) {
    switch (scanner.scan(buffer)) {
    case jsMessageScanner::NeedMore: {
      const int keepFrom = (skipping || scanner.start() < 0) ? buffer.size() : scanner.start();
      if (keepFrom > 0) {
        buffer.remove(0, keepFrom);
        scanner.shift(keepFrom);
      }
      return true;
    }
    case jsMessageScanner::Complete: {
      const int start = scanner.start();
      const int end = scanner.end();
      if (start < 0 || end <= start || end > buffer.size())
        fuzzFault("a request outside the bytes");
      scanner.restart(end);
      if (skipping) {
        skipping = false;
        continue;
      }
      read(QString::fromUtf8(buffer.mid(start, end - start)));
      continue;
    }
    case jsMessageScanner::TooDeep:
      skipping = true;
      scanner.skipDepth();
      continue;
    case jsMessageScanner::TooLarge:
    case jsMessageScanner::HasNul:
      return false;
    }
  }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size)
{
  const QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
  read(QString::fromUtf8(bytes));
  const int piece = size ? 1 + data[0] % 97 : 1;
  QByteArray buffer;
  jsMessageScanner scanner;
  bool skipping = false;
  for (int at = 0; at < bytes.size(); at += piece) {
    buffer.append(bytes.mid(at, piece));
    if (!take(buffer, scanner, skipping))
      break;
  }
  return 0;
}
