#include "vqHttpRequest.h"

#include "vqJsonScanner.h"

#include <QStringList>

bool vqHttpRequest::hasHeader(const QString& name) const
{
  return m_headers.contains(name.toLower());
}

QString vqHttpRequest::header(const QString& name) const
{
  return m_headers.value(name.toLower());
}

bool vqHttpRequest::keepAlive() const
{
  bool close = false;
  bool keep = false;
  for (const QString& token : header(QStringLiteral("Connection")).split(QLatin1Char(','))) {
    const QString t = token.trimmed().toLower();
    close = close || t == QLatin1String("close");
    keep = keep || t == QLatin1String("keep-alive");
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

  const QString text = QString::fromUtf8(r.headerBlock);
  const QStringList lines = text.split(QLatin1Char('\n'));
  const QStringList requestLine = lines.first().trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
  if (requestLine.size() != 3 || !requestLine.at(2).startsWith(QLatin1String("HTTP/")))
    return Malformed;
  r.method = requestLine.at(0).toLatin1();
  r.target = requestLine.at(1).toLatin1();
  r.version = requestLine.at(2).toLatin1();

  QString contentLength;
  bool lengthSeen = false;
  for (int i = 1; i < lines.size(); ++i) {
    QString line = lines.at(i);
    line.remove(QLatin1Char('\r'));
    if (line.trimmed().isEmpty())
      continue;
    const int colon = line.indexOf(QLatin1Char(':'));
    if (colon <= 0)
      continue;
    const QString name = line.left(colon).trimmed().toLower();
    const QString value = line.mid(colon + 1).trimmed();
    if (name == QLatin1String("content-length")) {
      // Two lengths that disagree leave the end of the body in doubt.
      if (lengthSeen && value != contentLength)
        return Malformed;
      lengthSeen = true;
      contentLength = value;
    }
    r.m_headers[name] = value;
  }
  if (r.hasHeader(QStringLiteral("Transfer-Encoding")))
    return Unsupported;

  int bodyEnd = headerEnd;
  if (lengthSeen) {
    bool ok = false;
    const qlonglong length = contentLength.toLongLong(&ok);
    if (!ok || length < 0 || contentLength.startsWith(QLatin1Char('+')))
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
  *request = r;
  *consumed = bodyEnd;
  *progress = Progress();
  return Complete;
}
