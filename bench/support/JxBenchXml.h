#pragma once
// The bare read of an XML file that references of the benchmarks share:
// the least any reader of the file does.
#include <QFile>
#include <QString>
#include <QXmlStreamReader>
#include <vector>

namespace JxBench {

// Reads the file at path through, each token taken by QXmlStreamReader and
// the attributes' texts kept; answers the tokens read, 0 when the file
// cannot be read or is not well-formed.
inline long ReadXmlTokens(const QString& path)
{
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return 0;
  QXmlStreamReader reader(&file);
  std::vector<QString> texts;
  long tokens = 0;
  while (!reader.atEnd()) {
    reader.readNext();
    ++tokens;
    for (const QXmlStreamAttribute& a : reader.attributes())
      texts.push_back(a.value().toString());
  }
  return reader.hasError() ? 0 : tokens;
}

} // namespace JxBench
