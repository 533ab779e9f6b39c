#include "vqJasonSerializer.h"
#include "jsReplyLists.h"
#include "vqJasonUtils.h"
#include <QVector>
#include <cmath>

namespace {

void appendInteger(QString& out, qlonglong value)
{
  char digits[24];
  int at = sizeof digits;
  unsigned long long v = value < 0 ? 0ull - (unsigned long long)value : (unsigned long long)value;
  do {
    digits[--at] = char('0' + v % 10);
    v /= 10;
  } while (v);
  if (value < 0)
    digits[--at] = '-';
  out.append(QLatin1String(digits + at, int(sizeof digits) - at));
}

void writeReferences(QString& out, jsObjectReferences const& list)
{
  // What follows the id is the same for every object of a type.
  QVector<QString> tails(list.classNames.size() + 1);
  out.reserve(out.size() + list.references.size() * 48);
  out.append(QLatin1Char('['));
  bool first = true;
  for (jsObjectReferences::Reference const& ref : list.references) {
    if (!first)
      out.append(QLatin1Char(','));
    first = false;
    out.append(QLatin1String("{\"id\":"));
    appendInteger(out, ref.id);
    const int type = ref.type >= 0 && ref.type < list.classNames.size() ? ref.type : list.classNames.size();
    QString& tail = tails[type];
    if (tail.isEmpty()) {
      tail = QStringLiteral(",\"macroId\":");
      appendInteger(tail, list.macroId);
      tail.append(QLatin1String(",\"type\":\""));
      vqJasonUtils::appendEscaped(tail, list.classNames.value(type));
      tail.append(QLatin1String("\"}"));
    }
    out.append(tail);
  }
  out.append(QLatin1Char(']'));
}

void writeLongs(QString& out, jsLongList const& list)
{
  out.append(QLatin1Char('['));
  for (int i = 0; i < list.values.size(); ++i) {
    if (i)
      out.append(QLatin1Char(','));
    appendInteger(out, list.values.at(i));
  }
  out.append(QLatin1Char(']'));
}

// One open container of the writer: a copy of it (implicitly shared) keeps
// its iterators valid while its elements are written.
struct Frame
{
  bool isMap = false;
  bool first = true;
  QVariantMap map;
  QVariantMap::const_iterator mapAt;
  QVariantList list;
  int listAt = 0;
};

// Writes a scalar to out, or opens a container on the stack.
void writeValue(QString& out, QVector<Frame>& stack, QVariant const& v)
{
  switch (v.userType()) {
  case QMetaType::Bool:
    out.append(v.toBool() ? QLatin1String("true") : QLatin1String("false"));
    return;
  case QMetaType::Int:
    appendInteger(out, v.toInt());
    return;
  case QMetaType::LongLong:
    appendInteger(out, v.toLongLong());
    return;
  case QMetaType::Double:
    out.append(vqJasonSerializer::serializeDouble(v.toDouble()));
    return;
  case QMetaType::QString:
    out.append(QLatin1Char('"'));
    vqJasonUtils::appendEscaped(out, v.toString());
    out.append(QLatin1Char('"'));
    return;
  case QMetaType::QVariantMap: {
    out.append(QLatin1Char('{'));
    Frame f;
    f.isMap = true;
    f.map = v.toMap();
    stack.append(f);
    stack.last().mapAt = stack.last().map.constBegin();
    return;
  }
  case QMetaType::QVariantList: {
    out.append(QLatin1Char('['));
    Frame f;
    f.list = v.toList();
    stack.append(f);
    return;
  }
  default:
    if (v.userType() == qMetaTypeId<jsObjectReferences>())
      writeReferences(out, *static_cast<jsObjectReferences const*>(v.constData()));
    else if (v.userType() == qMetaTypeId<jsLongList>())
      writeLongs(out, *static_cast<jsLongList const*>(v.constData()));
    else
      out.append(QLatin1String("null"));
    return;
  }
}

} // namespace

QString vqJasonSerializer::serialize(QVariant const& value)
{
  QString out;
  QVector<Frame> stack;
  writeValue(out, stack, value);
  while (!stack.isEmpty()) {
    Frame& f = stack.last();
    if (f.isMap) {
      if (f.mapAt == f.map.constEnd()) {
        out.append(QLatin1Char('}'));
        stack.removeLast();
        continue;
      }
      if (!f.first)
        out.append(QLatin1Char(','));
      f.first = false;
      out.append(QLatin1Char('"'));
      vqJasonUtils::appendEscaped(out, f.mapAt.key());
      out.append(QLatin1String("\":"));
      const QVariant child = f.mapAt.value();
      ++f.mapAt;
      writeValue(out, stack, child);
    } else {
      if (f.listAt == f.list.size()) {
        out.append(QLatin1Char(']'));
        stack.removeLast();
        continue;
      }
      if (f.listAt > 0)
        out.append(QLatin1Char(','));
      const QVariant child = f.list.at(f.listAt++);
      writeValue(out, stack, child);
    }
  }
  return out;
}

QString vqJasonSerializer::serializeMap(QMap<QString, QVariant> const& map)
{
  return serialize(QVariant(map));
}

QString vqJasonSerializer::serializeArray(QList<QVariant> const& list)
{
  return serialize(QVariant(list));
}

QString vqJasonSerializer::serializeString(QString const& text)
{
  return vqJasonUtils::sanitizeString(text);
}

QString vqJasonSerializer::serializeBool(bool value)
{
  return value ? QStringLiteral("true") : QStringLiteral("false");
}

QString vqJasonSerializer::serializeDouble(double value)
{
  if (!std::isfinite(value))
    return QStringLiteral("null");
  return QString::number(value, 'g', 17);
}

QString vqJasonSerializer::serializeInt(int value)
{
  return QString::number(value);
}

QString vqJasonSerializer::serializeLongLong(long long value)
{
  return QString::number(value);
}
