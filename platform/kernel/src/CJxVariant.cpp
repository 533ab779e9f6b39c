/*
 * Holds one value of a given kind and turns it into bytes and back. A value is stored as its kind
 * number followed by its payload, and a collection stores its elements' values and tags through
 * the same routines, so write and read recurse in step. Save runs write on a new byte array, and
 * Load accepts bytes only if read uses them to the end. The layout carries no version mark, so a
 * change in write needs the same change in read.
 */
#include "CJxVariant.h"
#include <QDataStream>

namespace {
// One shared empty collection lets GetCollection return a reference for variants of other kinds.
const CJxVariantCollection& emptyCollection()
{
  static const CJxVariantCollection empty;
  return empty;
}
}

// The collection is copied into an object of the variant's own, so the variant does not refer to
// the caller's.
CJxVariant::CJxVariant(const CJxVariantCollection& value)
  : m_kind(kCollection), m_collection(std::make_shared<const CJxVariantCollection>(value))
{
}

const CJxVariantCollection& CJxVariant::GetCollection() const
{
  return m_kind == kCollection && m_collection ? *m_collection : emptyCollection();
}

bool CJxVariant::operator==(const CJxVariant& o) const
{
  // Kinds are not converted: the integer 1 and the double 1.0 are unequal. Doubles and points
  // compare exactly, without a tolerance.
  if (m_kind != o.m_kind)
    return false;
  switch (m_kind) {
  case kEmpty: return true;
  case kInt32: return m_int == o.m_int;
  case kDouble: return m_double == o.m_double;
  case kString: return m_string == o.m_string;
  case kPoint3d: return m_point.x == o.m_point.x && m_point.y == o.m_point.y && m_point.z == o.m_point.z;
  case kCollection: return GetCollection() == o.GetCollection();
  }
  return false;
}

void CJxVariant::write(QDataStream& out) const
{
  out << qint32(m_kind);
  switch (m_kind) {
  case kEmpty: break;
  case kInt32: out << qint32(m_int); break;
  case kDouble: out << m_double; break;
  case kString: out << m_string.toQString(); break;
  case kPoint3d: out << m_point.x << m_point.y << m_point.z; break;
  case kCollection: {
    const CJxVariantCollection& c = GetCollection();
    out << qint32(c.GetIndex()) << quint32(c.GetCount());
    for (const CJxVariantCollectionElement& e : c.GetElements()) {
      e.GetValue().write(out);
      e.GetTag().write(out);
    }
    break;
  }
  }
}

// The variant is emptied first, and every return of false leaves it empty.
bool CJxVariant::read(QDataStream& in, int depth)
{
  *this = CJxVariant();
  qint32 kind = 0;
  in >> kind;
  if (in.status() != QDataStream::Ok)
    return false;
  switch (kind) {
  case kEmpty: return true;
  case kInt32: { qint32 v = 0; in >> v; *this = CJxVariant(OdInt32(v)); break; }
  case kDouble: { double v = 0; in >> v; *this = CJxVariant(v); break; }
  case kString: {
    // Qt's string form; its byte count is checked against what is left so
    // that a crafted count allocates nothing.
    quint32 bytes = 0;
    in >> bytes;
    if (in.status() != QDataStream::Ok)
      return false;
    QString text;
    // Qt marks a null string with this length and writes no characters after it.
    if (bytes != 0xFFFFFFFFu) {
      // The characters are UTF-16 units of two bytes, so an odd count is refused and 6 bytes make
      // three units.
      if (bytes % 2 || qint64(bytes) > in.device()->bytesAvailable())
        return false;
      text.resize(int(bytes / 2));
      for (int i = 0; i < text.size(); ++i) {
        quint16 unit = 0;
        in >> unit;
        text[i] = QChar(unit);
      }
    }
    *this = CJxVariant(CJxString(text));
    break;
  }
  case kPoint3d: {
    double x = 0, y = 0, z = 0;
    in >> x >> y >> z;
    *this = CJxVariant(OdGePoint3d(x, y, z));
    break;
  }
  case kCollection: {
    // Load starts at depth 0 and each nested collection adds one, so this limit also bounds the
    // recursion on the stack.
    if (depth >= kMaxDepth)
      return false;
    qint32 index = 0;
    quint32 count = 0;
    in >> index >> count;
    // Each element takes at least its two kinds' eight bytes.
    if (in.status() != QDataStream::Ok || qint64(count) * 8 > in.device()->bytesAvailable())
      return false;
    CJxVariantCollection c;
    c.SetIndex(index);
    for (quint32 i = 0; i < count; ++i) {
      CJxVariant value, tag;
      if (!value.read(in, depth + 1) || !tag.read(in, depth + 1))
        return false;
      c.Append(CJxVariantCollectionElement(value, tag));
    }
    *this = CJxVariant(c);
    break;
  }
  default: return false;
  }
  // The payload reads above do not check themselves; a stream that ends early is caught here.
  if (in.status() != QDataStream::Ok) {
    *this = CJxVariant();
    return false;
  }
  return true;
}

QByteArray CJxVariant::Save() const
{
  QByteArray bytes;
  QDataStream out(&bytes, QIODevice::WriteOnly);
  write(out);
  return bytes;
}

bool CJxVariant::Load(const QByteArray& bytes, CJxDocument*)
{
  QDataStream in(bytes);
  // Bytes left over after a complete value count as a failure too.
  if (!read(in, 0) || !in.atEnd()) {
    *this = CJxVariant();
    return false;
  }
  return true;
}
