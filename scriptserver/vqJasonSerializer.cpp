#include "vqJasonSerializer.h"
#include "vqJasonUtils.h"
#include <QVector>
#include <cmath>

namespace {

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
    out.append(QString::number(v.toInt()));
    return;
  case QMetaType::LongLong:
    out.append(QString::number(v.toLongLong()));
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
