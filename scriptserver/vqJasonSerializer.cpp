#include "vqJasonSerializer.h"
#include "jsReplyLists.h"
#include "vqJasonUtils.h"
#include <QVector>
#include <cmath>

namespace {

// The writer's two outputs: text, and its UTF-8 bytes written directly (a
// long reply is never held as text too). The same characters either way.
struct TextOut
{
  QString out;
  void latin1(const char* s, int n) { out.append(QLatin1String(s, n)); }
  void latin1(QLatin1String s) { out.append(s); }
  void ch(char c) { out.append(QLatin1Char(c)); }
  void escaped(QString const& text) { vqJasonUtils::appendEscaped(out, text); }
  void text(QString const& text) { out.append(text); }
  void reserve(int more) { out.reserve(out.size() + more); }
};

struct Utf8Out
{
  QByteArray out;
  void latin1(const char* s, int n) { out.append(s, n); }
  void latin1(QLatin1String s) { out.append(s.data(), s.size()); }
  void ch(char c) { out.append(c); }
  void escaped(QString const& text)
  {
    QString e;
    vqJasonUtils::appendEscaped(e, text);
    out.append(e.toUtf8());
  }
  void text(QString const& text) { out.append(text.toUtf8()); }
  void reserve(int more) { out.reserve(out.size() + more); }
};

template <class Out>
void appendInteger(Out& out, qlonglong value)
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
  out.latin1(digits + at, int(sizeof digits) - at);
}

// The characters of a whole number as appendInteger writes it.
int integerLength(qlonglong value)
{
  unsigned long long v = value < 0 ? 0ull - (unsigned long long)value : (unsigned long long)value;
  int n = value < 0 ? 2 : 1;
  for (; v >= 10; v /= 10)
    ++n;
  return n;
}

template <class Out>
void writeReferences(Out& out, jsObjectReferences const& list)
{
  // What follows the id is the same for every object of a type. The list's
  // length is counted first, so that a long list is written into room made
  // once.
  const QLatin1String head("{\"id\":");
  QVector<Out> tails(list.classNames.size() + 1);
  long long length = 2;
  for (jsObjectReferences::Reference const& ref : list.references) {
    const int type = ref.type >= 0 && ref.type < list.classNames.size() ? ref.type : list.classNames.size();
    Out& tail = tails[type];
    if (tail.out.isEmpty()) {
      tail.latin1(QLatin1String(",\"macroId\":"));
      appendInteger(tail, list.macroId);
      tail.latin1(QLatin1String(",\"type\":\""));
      tail.escaped(list.classNames.value(type));
      tail.latin1(QLatin1String("\"}"));
    }
    length += 1 + head.size() + integerLength(ref.id) + tail.out.size();
  }
  if (length < 0x7fffffff)
    out.reserve(int(length));
  out.ch('[');
  bool first = true;
  for (jsObjectReferences::Reference const& ref : list.references) {
    if (!first)
      out.ch(',');
    first = false;
    out.latin1(head);
    appendInteger(out, ref.id);
    const int type = ref.type >= 0 && ref.type < list.classNames.size() ? ref.type : list.classNames.size();
    out.out.append(tails[type].out);
  }
  out.ch(']');
}

template <class Out>
void writeLongs(Out& out, jsLongList const& list)
{
  long long length = 2;
  for (qlonglong v : list.values)
    length += 1 + integerLength(v);
  if (length < 0x7fffffff)
    out.reserve(int(length));
  out.ch('[');
  for (int i = 0; i < list.values.size(); ++i) {
    if (i)
      out.ch(',');
    appendInteger(out, list.values.at(i));
  }
  out.ch(']');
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
template <class Out>
void writeValue(Out& out, QVector<Frame>& stack, QVariant const& v)
{
  switch (v.userType()) {
  case QMetaType::Bool:
    out.latin1(v.toBool() ? QLatin1String("true") : QLatin1String("false"));
    return;
  case QMetaType::Int:
    appendInteger(out, v.toInt());
    return;
  case QMetaType::LongLong:
    appendInteger(out, v.toLongLong());
    return;
  case QMetaType::Double:
    out.text(vqJasonSerializer::serializeDouble(v.toDouble()));
    return;
  case QMetaType::QString:
    out.ch('"');
    out.escaped(v.toString());
    out.ch('"');
    return;
  case QMetaType::QVariantMap: {
    out.ch('{');
    Frame f;
    f.isMap = true;
    f.map = v.toMap();
    stack.append(f);
    stack.last().mapAt = stack.last().map.constBegin();
    return;
  }
  case QMetaType::QVariantList: {
    out.ch('[');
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
      out.latin1(QLatin1String("null"));
    return;
  }
}

template <class Out>
void write(Out& out, QVariant const& value)
{
  QVector<Frame> stack;
  writeValue(out, stack, value);
  while (!stack.isEmpty()) {
    Frame& f = stack.last();
    if (f.isMap) {
      if (f.mapAt == f.map.constEnd()) {
        out.ch('}');
        stack.removeLast();
        continue;
      }
      if (!f.first)
        out.ch(',');
      f.first = false;
      out.ch('"');
      out.escaped(f.mapAt.key());
      out.latin1(QLatin1String("\":"));
      const QVariant child = f.mapAt.value();
      ++f.mapAt;
      writeValue(out, stack, child);
    } else {
      if (f.listAt == f.list.size()) {
        out.ch(']');
        stack.removeLast();
        continue;
      }
      if (f.listAt > 0)
        out.ch(',');
      const QVariant child = f.list.at(f.listAt++);
      writeValue(out, stack, child);
    }
  }
}

} // namespace

QString vqJasonSerializer::serialize(QVariant const& value)
{
  TextOut out;
  write(out, value);
  return out.out;
}

QByteArray vqJasonSerializer::serializeUtf8(QVariant const& value)
{
  // The bytes of the thread's last reply are written over by its next one
  // once nothing holds them any more (the socket copies what it keeps): a
  // large reply then finds its memory in hand instead of taking fresh pages
  // from the system, more of them the larger it is. Up to kKeptBytes.
  constexpr int kKeptBytes = 64 * 1024 * 1024;
  thread_local QByteArray kept;
  Utf8Out out;
  if (kept.capacity() > 0 && kept.isDetached()) {
    out.out.swap(kept);
    // Reserved, the capacity outlives the emptying.
    out.out.reserve(out.out.capacity());
    out.out.resize(0);
  }
  write(out, value);
  if (out.out.capacity() <= kKeptBytes)
    kept = out.out;
  else
    kept = QByteArray();
  return out.out;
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
