#include "CJxXmlSettingsFormat.h"
#include <CJxIncrementalTimer.h>
#include <QCoreApplication>
#include <QDataStream>
#include <QHash>
#include <QSet>
#include <QIODevice>
#include <CJxXmlReader.h>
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

// A name in lower case, the key by which the writer finds an element of
// that name in any case; names that are lower case already are shared, not
// copied.
QString lowered(const QString& name)
{
  for (const QChar c : name)
    if (c.unicode() >= 0x80 || (c.unicode() >= 'A' && c.unicode() <= 'Z'))
      return name.toLower();
  return name;
}

// Whether two names are one without regard to case.
bool sameName(const QString& a, const QString& b) { return a == b || lowered(a) == lowered(b); }

// The file's bytes, written as they come: text of ASCII alone (nearly all a
// settings file holds) goes in as it is, other text as its UTF-8, so that
// the document is never held as UTF-16 text besides its bytes.
class Utf8Out {
public:
  explicit Utf8Out(int reserve) { m_bytes.reserve(reserve); }

  void ascii(QLatin1String text) { m_bytes.append(text.data(), text.size()); }
  void ascii(char c) { m_bytes.append(c); }
  void spaces(int n) { m_bytes.append(n, ' '); }
  void text(const QString& text)
  {
    const int n = text.size();
    const QChar* data = text.constData();
    const int start = m_bytes.size();
    m_bytes.resize(start + n);
    char* out = m_bytes.data() + start;
    for (int i = 0; i < n; ++i) {
      const ushort u = data[i].unicode();
      if (u >= 0x80) {
        m_bytes.resize(start);
        m_bytes.append(text.toUtf8());
        return;
      }
      out[i] = char(u);
    }
  }
  void escaped(const QString& text)
  {
    for (const QChar c : text) {
      const ushort u = c.unicode();
      if (u == '&' || u == '<' || u == '>' || u == '"' || u == '\n' || u == '\r' || u == '\t') {
        this->text(escapedCopy(text));
        return;
      }
    }
    this->text(text);
  }
  const QByteArray& bytes() const { return m_bytes; }

private:
  static QString escapedCopy(const QString& text)
  {
    QString out;
    out.reserve(text.size() + 16);
    for (const QChar c : text) {
      switch (c.unicode()) {
      case '&': out += QLatin1String("&amp;"); break;
      case '<': out += QLatin1String("&lt;"); break;
      case '>': out += QLatin1String("&gt;"); break;
      case '"': out += QLatin1String("&quot;"); break;
      case '\n': out += QLatin1String("&#10;"); break;
      case '\r': out += QLatin1String("&#13;"); break;
      case '\t': out += QLatin1String("&#9;"); break;
      default: out += c; break;
      }
    }
    return out;
  }

  QByteArray m_bytes;
};

// One element of the document being written, its name as the first key
// that reached it spelt it. Children are found by their name without regard
// to case, the first element of a name winning.
struct Node {
  bool isSetting = false;
  bool hasType = false;
  bool hasValue = false;
  QString name;
  QString type;
  QString value;
  QString encoding;
  std::vector<int> children;
  QHash<QString, int> byName;
};

class Tree {
public:
  // Elements with this many children find them through an index; a group
  // of fewer (as most are) is searched, which costs less than its index.
  static constexpr size_t kIndexedChildren = 40;

  // Room for the nodes of about so many keys, each with a group or two of
  // its own at most.
  explicit Tree(int keys)
  {
    m_nodes.reserve(size_t(keys) * 2 + 1);
    m_nodes.emplace_back();
  }

  // Keys of a map arrive sorted, so most keys lie in the group of the key
  // before; that group is not looked up again.
  void writeTopKey(const QString& key, const QVariant& value)
  {
    const int slash = key.lastIndexOf(QLatin1Char('/'));
    if (slash > 0 && slash + 1 < key.size() && m_lastGroupNode >= 0 &&
        QStringRef(&key, 0, slash) == m_lastGroup) {
      const QString name = key.mid(slash + 1);
      if (!CJxXmlSettingsFormat::IsXmlText(name)) {
        warnUnwritable(key);
        return;
      }
      setValue(child(m_lastGroupNode, name, true), value);
      return;
    }
    QStringList steps;
    if (!splitKey(key, steps))
      return;
    const int group = walk(0, steps, 0, steps.size() - 1);
    if (slash > 0 && slash + 1 < key.size()) {
      m_lastGroup = key.left(slash);
      m_lastGroupNode = group;
    } else {
      m_lastGroupNode = -1;
    }
    setValue(child(group, steps.last(), true), value);
  }

  void writeKey(int parent, const QString& key, const QVariant& value)
  {
    QStringList steps;
    if (!splitKey(key, steps))
      return;
    setValue(walk(parent, steps, 0, steps.size()), value);
  }

  void write(Utf8Out& out, int index, int depth) const
  {
    const Node& node = m_nodes[size_t(index)];
    const QLatin1String tag = index == 0 ? QLatin1String("settings")
                                         : (node.isSetting ? QLatin1String("setting") : QLatin1String("group"));
    out.spaces(depth * 4);
    out.ascii('<');
    out.ascii(tag);
    if (index != 0) {
      out.ascii(QLatin1String(" name=\""));
      out.escaped(node.name);
      out.ascii('"');
    }
    if (node.hasType) {
      out.ascii(QLatin1String(" type=\""));
      out.escaped(node.type);
      out.ascii('"');
    }
    if (node.hasValue) {
      out.ascii(QLatin1String(" value=\""));
      out.escaped(node.value);
      out.ascii('"');
    }
    if (!node.encoding.isEmpty()) {
      out.ascii(QLatin1String(" encoding=\""));
      out.text(node.encoding);
      out.ascii('"');
    }
    if (node.children.empty()) {
      out.ascii(QLatin1String("/>\n"));
      return;
    }
    out.ascii(QLatin1String(">\n"));
    for (int child : node.children)
      write(out, child, depth + 1);
    out.spaces(depth * 4);
    out.ascii(QLatin1String("</"));
    out.ascii(tag);
    out.ascii(QLatin1String(">\n"));
  }

private:
  static void warnUnwritable(const QString& key)
  {
    qWarning("Settings key %s holds characters that a settings file cannot keep; it is not written.",
             qPrintable(key.toHtmlEscaped()));
  }

  static bool splitKey(const QString& key, QStringList& steps)
  {
    steps = key.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (steps.isEmpty())
      return false;
    for (QString& step : steps) {
      if (!CJxXmlSettingsFormat::IsXmlText(step)) {
        warnUnwritable(key);
        return false;
      }
    }
    return true;
  }

  // Follows (and makes) the elements of steps [first, end) from current.
  int walk(int current, const QStringList& steps, int first, int end)
  {
    for (int i = first; i < end; ++i)
      current = child(current, steps[i], i + 1 == steps.size());
    return current;
  }

  int child(int parent, const QString& name, bool last)
  {
    {
      const Node& node = m_nodes[size_t(parent)];
      if (node.children.size() < kIndexedChildren) {
        for (int index : node.children)
          if (sameName(m_nodes[size_t(index)].name, name))
            return index;
      } else {
        auto found = node.byName.constFind(lowered(name));
        if (found != node.byName.constEnd())
          return found.value();
      }
    }
    const int index = int(m_nodes.size());
    m_nodes.emplace_back();
    m_nodes.back().isSetting = last;
    m_nodes.back().name = name;
    Node& node = m_nodes[size_t(parent)];
    node.children.push_back(index);
    if (node.children.size() == kIndexedChildren) {
      for (int i : node.children)
        node.byName.insert(lowered(m_nodes[size_t(i)].name), i);
    } else if (node.children.size() > kIndexedChildren) {
      node.byName.insert(lowered(name), index);
    }
    return index;
  }

  void setValue(int index, const QVariant& value)
  {
    const int type = value.userType();
    {
      Node& node = m_nodes[size_t(index)];
      node.hasType = true;
      auto name = m_typeNames.constFind(type);
      if (name == m_typeNames.constEnd())
        name = m_typeNames.insert(type, QString::fromLatin1(value.typeName()));
      node.type = name.value();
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
    case QMetaType::Double: {
      const double d = value.toDouble();
      text = value.toString();
      return d == d;
    }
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
  QString m_lastGroup;
  int m_lastGroupNode = -1;
  QHash<int, QString> m_typeNames;
};

// The key step an element names, as the file spells it. The empty steps of a name
// holding slashes (a hand-edited file: "/x", "a//b") are none, as the next
// save writes it.
QString keyName(const QXmlStreamAttributes& attributes)
{
  QString name = attributes.value(kName).toString();
  if (name.contains(QLatin1Char('/')))
    name = name.split(QLatin1Char('/'), Qt::SkipEmptyParts).join(QLatin1Char('/'));
  return name;
}

// Adds the keys of a list's elements, numbered as the writer numbers them,
// and of the elements of the lists among them.
void addElementKeys(QSettings::SettingsMap& map, QSet<QString>& lists, const QString& key, const QVariantList& list)
{
  lists.insert(key);
  for (int i = 0; i < list.size(); ++i) {
    const QString element = key + QLatin1Char('/') + kListElement + QString::number(i);
    map.insert(element, list[i]);
    if (list[i].userType() == QMetaType::QVariantList)
      addElementKeys(map, lists, element, list[i].toList());
  }
}

// The map read, with the keys of every list's elements as the list itself
// gives them. The writer writes a list's elements from the list and passes
// over every key named as an element beneath a list, so the keys a file
// names so (elements out of their order or numbered with gaps, or a setting
// elsewhere in the file naming the same key) would not come back; the keys
// of the elements come from the list instead, element i as list_element_i.
QSettings::SettingsMap withElementKeys(const QSettings::SettingsMap& read)
{
  QSettings::SettingsMap map;
  QSet<QString> lists;
  for (auto it = read.constBegin(); it != read.constEnd(); ++it) {
    const QString& key = it.key();
    if (!lists.isEmpty()) {
      const int slash = key.lastIndexOf(QLatin1Char('/'));
      if (slash > 0 && key.midRef(slash + 1).startsWith(kListElement, Qt::CaseInsensitive) && lists.contains(key.left(slash)))
        continue;
    }
    map.insert(map.constEnd(), key, it.value());
    if (it.value().userType() == QMetaType::QVariantList)
      addElementKeys(map, lists, key, it.value().toList());
  }
  return map;
}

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
  bool ok = false;
  switch (type) {
  case QMetaType::QString:
    return text;
  case QMetaType::Int: {
    const int v = text.toInt(&ok);
    return ok ? QVariant(v) : QVariant(QVariant::Int);
  }
  case QMetaType::Double: {
    const double v = text.toDouble(&ok);
    return ok ? QVariant(v) : QVariant(QVariant::Double);
  }
  case QMetaType::Short:
  case QMetaType::UShort:
  case QMetaType::SChar:
  case QMetaType::UChar:
  case QMetaType::UInt: {
    // As Qt turns text into these types: a number beyond the type keeps its
    // low bits, text that is no number gives 0 of the type.
    QVariant value(text);
    if (!value.convert(type))
      return QVariant(QVariant::Type(type));
    return value;
  }
  case QMetaType::Bool:
    return QVariant(!(text.isEmpty() || text == QLatin1String("0") ||
                      text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0));
  default:
    break;
  }
  QVariant value(text);
  if (type != QMetaType::UnknownType && value.canConvert(type))
    value.convert(type);
  return value;
}

// A key of more steps than a file nests elements (the root is one level, a
// list's elements one more) would make a file that does not read at all:
// the writer leaves it out, and the reader leaves out one it met in a form
// of fewer levels, so that what is read is what a file can hold.
bool nestedTooDeep(const QString& key, const QVariant& value)
{
  const int extra = value.userType() == QMetaType::QVariantList ? 2 : 1;
  if (key.count(QLatin1Char('/')) + 1 + extra <= CJxXmlReader::kMaxDepth)
    return false;
  return key.split(QLatin1Char('/'), Qt::SkipEmptyParts).size() + extra > CJxXmlReader::kMaxDepth;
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
  // A list writes its elements itself; the element keys a read left in the
  // map may be older than the list (QSettings keeps them when the list is
  // set anew), and written too they would take the list back.
  QSet<QString> lists;
  for (auto it = map.constBegin(); it != map.constEnd(); ++it)
    if (it.value().userType() == QMetaType::QVariantList)
      lists.insert(it.key().toLower());
  auto isListElement = [&lists](const QString& key) {
    if (lists.isEmpty())
      return false;
    const int slash = key.lastIndexOf(QLatin1Char('/'));
    return slash > 0 && key.midRef(slash + 1).startsWith(kListElement, Qt::CaseInsensitive) &&
           lists.contains(key.left(slash).toLower());
  };
  Tree tree(map.size());
  for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
    if (isListElement(it.key()))
      continue;
    if (nestedTooDeep(it.key(), it.value())) {
      qWarning("Settings key %s is nested deeper than a settings file can keep; it is not written.",
               qPrintable(it.key().left(200).toHtmlEscaped()));
      continue;
    }
    tree.writeTopKey(it.key(), it.value());
  }

  Utf8Out out(map.size() * 96 + 1024);
  for (const QString& line : GetXMLWarning()) {
    // A comment that XML cannot hold (a translation with "--") is left out.
    if (line.contains(QLatin1String("--")) || line.endsWith(QLatin1Char('-')) || !IsXmlText(line))
      continue;
    out.ascii(QLatin1String("<!--"));
    out.text(line);
    out.ascii(QLatin1String("-->\n"));
  }
  tree.write(out, 0, 0);
  const QByteArray& bytes = out.bytes();
  return device.write(bytes) == bytes.size();
}

QVariant CJxXmlSettingsFormat::ReadElement(CJxXmlReader& reader, const QString& parent, bool root,
                                           QSettings::SettingsMap& map, QHash<QString, QString>& spelt)
{
  const QXmlStreamAttributes attributes = reader.attributes();
  QString path;
  if (!root) {
    const QString name = keyName(attributes);
    // An element without a name (a hand-edited file) names no key: taken as
    // one, it would end in a slash, and the next save would merge it into
    // its group and lose the group's other keys.
    if (name.isEmpty()) {
      reader.skipCurrentElement();
      return QVariant();
    }
    // Names differing only in case are one key, spelt as the first of them
    // (as the writer makes them one element), step by step of a name that
    // holds slashes.
    path = parent;
    for (const QString& step : name.split(QLatin1Char('/'))) {
      const QString next = path.isEmpty() ? step : path + QLatin1Char('/') + step;
      const QString folded = lowered(next);
      auto first = spelt.constFind(folded);
      if (first == spelt.constEnd()) {
        spelt.insert(folded, next);
        path = next;
      } else {
        path = first.value();
      }
    }
    // A key of more steps than a file nests elements (the root holds the
    // first) would be written as a file that does not read: it is none.
    if (path.count(QLatin1Char('/')) + 1 >= CJxXmlReader::kMaxDepth) {
      reader.skipCurrentElement();
      return QVariant();
    }
  }
  if (!attributes.hasAttribute(kType)) {
    while (reader.readNextStartElement())
      ReadElement(reader, path, false, map, spelt);
    return QVariant();
  }
  const int type = QMetaType::type(attributes.value(kType).toLatin1());
  QVariant value;
  if (type == QMetaType::QVariantList) {
    // Its elements are the settings named as the writer names them; any
    // other setting beneath a list is a key of its own (a list holding both
    // elements and sub-keys), as the next save writes it, not one more
    // element.
    QVariantList list;
    while (reader.readNextStartElement()) {
      const QString name = keyName(reader.attributes());
      const bool element = name.startsWith(kListElement, Qt::CaseInsensitive) && !name.contains(QLatin1Char('/'));
      const QVariant read = ReadElement(reader, path, false, map, spelt);
      if (element && read.isValid())
        list.append(read);
    }
    value = list;
  } else {
    value = decodeValue(type, attributes.value(kValue).toString(), attributes.value(kEncoding).toString());
    while (reader.readNextStartElement())
      ReadElement(reader, path, false, map, spelt);
  }
  if (!path.isEmpty())
    map.insert(map.constEnd(), path, value);
  return value;
}

bool CJxXmlSettingsFormat::ReadXmlFile(QIODevice& device, QSettings::SettingsMap& map)
{
  CJxIncrementalTimerHelper timer(CJxString(L"CJxSettingsImpl::ReadXmlFile"));
  // The reader refuses document type declarations, entities and groups
  // nested beyond its limit, so the recursion below stays shallow.
  CJxXmlReader reader(&device);
  QSettings::SettingsMap read;
  bool hasRoot = false;
  while (!reader.atEnd()) {
    reader.readNext();
    if (reader.isStartElement()) {
      if (hasRoot) {
        reader.raiseError(QStringLiteral("more than one root element"));
        break;
      }
      // The root is read whatever its name: its children are the settings.
      hasRoot = true;
      QHash<QString, QString> spelt;
      ReadElement(reader, QString(), true, read, spelt);
    }
  }
  if (reader.hasError() || !hasRoot) {
    qWarning("A settings file could not be read: %s (line %lld).",
             qPrintable(hasRoot || reader.hasError() ? reader.errorString() : QStringLiteral("no root element")),
             reader.lineNumber());
    return false;
  }
  for (auto it = read.begin(); it != read.end();) {
    if (nestedTooDeep(it.key(), it.value())) {
      qWarning("Settings key %s is nested deeper than a settings file can keep; it is not read.",
               qPrintable(it.key().left(200).toHtmlEscaped()));
      it = read.erase(it);
    } else {
      ++it;
    }
  }
  bool hasList = false;
  for (auto it = read.constBegin(); it != read.constEnd() && !hasList; ++it)
    hasList = it.value().userType() == QMetaType::QVariantList;
  map = hasList ? withElementKeys(read) : read;
  return true;
}
