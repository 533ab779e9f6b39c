#include "CJxXmlSettingsFormat.h"
#include <CJxIncrementalTimer.h>
#include <QCoreApplication>
#include <QDataStream>
#include <QHash>
#include <QIODevice>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <QtDebug>
#include <vector>

namespace {

const QString kGroup = QStringLiteral("group");
const QString kSetting = QStringLiteral("setting");
const QString kName = QStringLiteral("name");
const QString kType = QStringLiteral("type");
const QString kValue = QStringLiteral("value");
const QString kEncoding = QStringLiteral("encoding");
const QString kBase64 = QStringLiteral("base64");
const QString kDataStream = QStringLiteral("qdatastream");
const QString kListElement = QStringLiteral("list_element_");
constexpr QDataStream::Version kStreamVersion = QDataStream::Qt_5_6;

// The text as UTF-16 code units, low byte first: every QString, even one
// with unpaired surrogates, comes back unchanged.
QByteArray utf16Bytes(const QString& text)
{
  QByteArray bytes;
  bytes.reserve(text.size() * 2);
  for (const QChar c : text) {
    bytes.append(char(c.unicode() & 0xff));
    bytes.append(char(c.unicode() >> 8));
  }
  return bytes;
}

QString fromUtf16Bytes(const QByteArray& bytes)
{
  QString text;
  text.reserve(bytes.size() / 2);
  for (int i = 0; i + 1 < bytes.size(); i += 2)
    text.append(QChar(ushort(uchar(bytes[i]) | (uchar(bytes[i + 1]) << 8))));
  return text;
}

// One element of the document being written. Children are found by their
// lower-case name, the first element of a name winning, as the reader of an
// earlier file would find it.
struct Node {
  QString tag;
  QString name;
  QString type;
  QString value;
  QString encoding;
  bool hasType = false;
  bool hasValue = false;
  std::vector<int> children;
  QHash<QString, int> byName;
};

class Tree {
public:
  Tree() { m_nodes.emplace_back(); m_nodes[0].tag = QStringLiteral("settings"); }

  void writeKey(int parent, const QString& key, const QVariant& value)
  {
    const QStringList steps = key.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (steps.isEmpty())
      return;
    for (const QString& step : steps) {
      if (!CJxXmlSettingsFormat::IsXmlText(step)) {
        qWarning("Settings key %s holds characters that a settings file cannot keep; it is not written.",
                 qPrintable(key.toHtmlEscaped()));
        return;
      }
    }
    int current = parent;
    for (int i = 0; i < steps.size(); ++i) {
      const QString lower = steps[i].toLower();
      auto found = m_nodes[size_t(current)].byName.constFind(lower);
      if (found != m_nodes[size_t(current)].byName.constEnd()) {
        current = found.value();
        continue;
      }
      const int index = int(m_nodes.size());
      m_nodes.emplace_back();
      Node& created = m_nodes.back();
      created.tag = (i + 1 == steps.size()) ? kSetting : kGroup;
      created.name = lower;
      m_nodes[size_t(current)].children.push_back(index);
      m_nodes[size_t(current)].byName.insert(lower, index);
      current = index;
    }
    setValue(current, value);
  }

  void write(QXmlStreamWriter& writer, int index) const
  {
    const Node& node = m_nodes[size_t(index)];
    if (node.children.empty())
      writer.writeEmptyElement(node.tag);
    else
      writer.writeStartElement(node.tag);
    if (index != 0)
      writer.writeAttribute(kName, node.name);
    if (node.hasType)
      writer.writeAttribute(kType, node.type);
    if (node.hasValue)
      writer.writeAttribute(kValue, node.value);
    if (!node.encoding.isEmpty())
      writer.writeAttribute(kEncoding, node.encoding);
    if (node.children.empty())
      return;
    for (int child : node.children)
      write(writer, child);
    writer.writeEndElement();
  }

private:
  void setValue(int index, const QVariant& value)
  {
    const int type = value.userType();
    {
      Node& node = m_nodes[size_t(index)];
      node.hasType = true;
      node.type = QString::fromLatin1(value.typeName());
      node.encoding.clear();
    }
    if (type == QMetaType::QVariantList) {
      m_nodes[size_t(index)].hasValue = false;
      const QVariantList list = value.toList();
      for (int i = 0; i < list.size(); ++i)
        writeKey(index, kListElement + QString::number(i), list[i]);
      return;
    }
    Node& node = m_nodes[size_t(index)];
    node.hasValue = true;
    if (type == QMetaType::QByteArray) {
      node.value = QString::fromLatin1(value.toByteArray().toBase64());
      return;
    }
    QString text;
    if (!textFormKeeps(value, text)) {
      QByteArray bytes;
      QDataStream stream(&bytes, QIODevice::WriteOnly);
      stream.setVersion(kStreamVersion);
      stream << value;
      node.value = QString::fromLatin1(bytes.toBase64());
      node.encoding = kDataStream;
      return;
    }
    if (CJxXmlSettingsFormat::IsXmlText(text)) {
      node.value = text;
    } else {
      node.value = QString::fromLatin1(utf16Bytes(text).toBase64());
      node.encoding = kBase64;
    }
  }

  // Whether the value's text form reads back as the same value.
  static bool textFormKeeps(const QVariant& value, QString& text)
  {
    switch (value.userType()) {
    case QMetaType::QString:
      text = value.toString();
      return true;
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
      text = value.toString();
      return true;
    default:
      break;
    }
    if (!value.isValid() || !value.canConvert(QMetaType::QString))
      return false;
    text = value.toString();
    QVariant back(text);
    if (!back.convert(value.userType()))
      return false;
    return back == value;
  }

  std::vector<Node> m_nodes;
};

QVariant decodeValue(int type, const QString& valueText, const QString& encoding)
{
  if (encoding == kDataStream) {
    const QByteArray bytes = QByteArray::fromBase64(valueText.toLatin1());
    QDataStream stream(bytes);
    stream.setVersion(kStreamVersion);
    QVariant value;
    stream >> value;
    if (stream.status() == QDataStream::Ok)
      return value;
    return QVariant(valueText);
  }
  if (type == QMetaType::QByteArray)
    return QByteArray::fromBase64(valueText.toLatin1());
  const QString text = (encoding == kBase64) ? fromUtf16Bytes(QByteArray::fromBase64(valueText.toLatin1()))
                                             : valueText;
  if (type == QMetaType::QString)
    return text;
  QVariant value(text);
  if (type != QMetaType::UnknownType && value.canConvert(type))
    value.convert(type);
  return value;
}

} // namespace

QStringList CJxXmlSettingsFormat::GetXMLWarning()
{
  static const char* const lines[] = {
    QT_TRANSLATE_NOOP("XML-Warning", "Warning!"),
    QT_TRANSLATE_NOOP("XML-Warning", "Manually altering this file can generate unpredictable behavior in the "
                                     "application. You can lose customization and migration functionality."),
    QT_TRANSLATE_NOOP("XML-Warning", "If you need to change information in the file, use the appropriate "
                                     "commands and dialog boxes in the software.")};
  QStringList result;
  for (const char* line : lines)
    result << QLatin1Char(' ') + QCoreApplication::translate("XML-Warning", line) + QLatin1Char(' ');
  return result;
}

bool CJxXmlSettingsFormat::IsXmlText(const QString& text)
{
  const int n = text.size();
  const QChar* data = text.constData();
  for (int i = 0; i < n; ++i) {
    const ushort c = data[i].unicode();
    if (c >= 0x20 && c < 0xD800)
      continue;
    if (c == 0x9 || c == 0xA || c == 0xD)
      continue;
    if (c < 0x20)
      return false;
    if (QChar::isHighSurrogate(c)) {
      if (i + 1 < n && QChar::isLowSurrogate(data[i + 1].unicode())) {
        ++i;
        continue;
      }
      return false;
    }
    if (QChar::isLowSurrogate(c) || c == 0xFFFE || c == 0xFFFF)
      return false;
  }
  return true;
}

bool CJxXmlSettingsFormat::WriteXmlFile(QIODevice& device, const QSettings::SettingsMap& map)
{
  CJxIncrementalTimerHelper timer(CJxString(L"CJxSettingsImpl::WriteXmlFile"));
  Tree tree;
  for (auto it = map.constBegin(); it != map.constEnd(); ++it)
    tree.writeKey(0, it.key(), it.value());

  QByteArray bytes;
  QXmlStreamWriter writer(&bytes);
  writer.setCodec("UTF-8");
  writer.setAutoFormatting(true);
  writer.setAutoFormattingIndent(4);
  for (const QString& line : GetXMLWarning()) {
    // A comment that XML cannot hold (a translation with "--") is left out.
    if (line.contains(QLatin1String("--")) || line.endsWith(QLatin1Char('-')) || !IsXmlText(line))
      continue;
    writer.writeComment(line);
  }
  tree.write(writer, 0);
  writer.writeEndDocument();
  // Each node on its own line: no blank line before the first, one line
  // feed after the last.
  int start = 0;
  while (start < bytes.size() && bytes[start] == '\n')
    ++start;
  int end = bytes.size();
  while (end > start && bytes[end - 1] == '\n')
    --end;
  const QByteArray text = bytes.mid(start, end - start) + '\n';
  return !writer.hasError() && device.write(text) == text.size();
}

QVariant CJxXmlSettingsFormat::ReadElement(QXmlStreamReader& reader, const QString& prefix,
                                           QSettings::SettingsMap& map)
{
  const QXmlStreamAttributes attributes = reader.attributes();
  auto childPath = [&prefix](const QXmlStreamReader& r) {
    const QString name = r.attributes().value(kName).toString();
    return prefix.isEmpty() ? name : prefix + QLatin1Char('/') + name;
  };
  if (!attributes.hasAttribute(kType)) {
    while (reader.readNextStartElement())
      ReadElement(reader, childPath(reader), map);
    return QVariant();
  }
  const int type = QMetaType::type(attributes.value(kType).toLatin1());
  QVariant value;
  if (type == QMetaType::QVariantList) {
    QVariantList list;
    while (reader.readNextStartElement()) {
      const QVariant element = ReadElement(reader, prefix + QLatin1Char('/') + reader.attributes().value(kName).toString(), map);
      if (element.isValid())
        list.append(element);
    }
    value = list;
  } else {
    value = decodeValue(type, attributes.value(kValue).toString(), attributes.value(kEncoding).toString());
    while (reader.readNextStartElement())
      ReadElement(reader, prefix + QLatin1Char('/') + reader.attributes().value(kName).toString(), map);
  }
  if (!prefix.isEmpty())
    map.insert(prefix.toLower(), value);
  return value;
}

bool CJxXmlSettingsFormat::ReadXmlFile(QIODevice& device, QSettings::SettingsMap& map)
{
  CJxIncrementalTimerHelper timer(CJxString(L"CJxSettingsImpl::ReadXmlFile"));
  QXmlStreamReader reader(&device);
  reader.setNamespaceProcessing(false);
  QSettings::SettingsMap read;
  bool hasRoot = false;
  while (!reader.atEnd()) {
    reader.readNext();
    if (reader.isStartElement()) {
      if (hasRoot) {
        reader.raiseError(QStringLiteral("more than one root element"));
        break;
      }
      hasRoot = true;
      ReadElement(reader, QString(), read);
    }
  }
  if (reader.hasError() || !hasRoot)
    return false;
  map = read;
  return true;
}
