#include "OdDbDxfPairs.h"
#include "OdDbDxfFiler.h"
#include "OdDbDwgFiler.h"
#include "OdDbDxfText.h"
#include "OdError.h"
#include <algorithm>
#include <cstring>

void OdDbDxfPairs::append(int code, const char* text, size_t length, int tag)
{
  if (m_text.size() + length > 0xFFFFFFFFull)
    throw OdError(eOutOfMemory);
  Item it{OdInt16(code), OdInt16(tag), OdUInt32(m_text.size()), OdUInt32(length)};
  m_text.append(text, length);
  m_items.push_back(it);
}

void OdDbDxfPairs::append(const OdDbDxfPairs& from, size_t first, size_t last)
{
  last = std::min(last, from.m_items.size());
  for (size_t i = first; i < last; ++i)
    append(from.m_items[i].code, from.textData(i), from.m_items[i].length, from.m_items[i].tag);
}

void OdDbDxfPairs::replace(size_t first, size_t last, const OdDbDxfPairs& with)
{
  last = std::min(last, m_items.size());
  first = std::min(first, last);
  if (first == m_items.size()) {
    append(with, 0, with.size());
    return;
  }
  OdDbDxfPairs joined;
  joined.m_items.reserve(m_items.size() - (last - first) + with.size());
  joined.append(*this, 0, first);
  joined.append(with, 0, with.size());
  joined.append(*this, last, m_items.size());
  *this = std::move(joined);
}

bool OdDbDxfPairs::operator==(const OdDbDxfPairs& o) const
{
  if (m_items.size() != o.m_items.size())
    return false;
  for (size_t i = 0; i < m_items.size(); ++i) {
    if (m_items[i].code != o.m_items[i].code || m_items[i].length != o.m_items[i].length)
      return false;
    if (std::memcmp(textData(i), o.textData(i), m_items[i].length) != 0)
      return false;
  }
  return true;
}

void OdDbDxfPairs::dxfOut(OdDbDxfFiler* pFiler, int tag) const
{
  for (size_t i = 0; i < m_items.size(); ++i)
    if (tag < 0 || m_items[i].tag == tag)
      pFiler->wrText(m_items[i].code, std::string(textData(i), m_items[i].length));
}

void OdDbDxfPairs::dxfOutObject(OdDbDxfFiler* pFiler, const OdDbHandle& handle, OdUInt64 owner) const
{
  // The handle and the owner are among the pairs before the first subclass
  // marker; the owner is the 330 outside the application groups.
  int handleAt = -1, ownerAt = -1, depth = 0;
  for (size_t i = 0; i < m_items.size() && m_items[i].code != 100; ++i) {
    const int code = m_items[i].code;
    if (code == 102) {
      depth += (m_items[i].length > 0 && textData(i)[0] == '{') ? 1 : -1;
      if (depth < 0)
        depth = 0;
    } else if ((code == 5 || code == 105) && handleAt < 0) {
      handleAt = int(i);
    } else if (code == 330 && depth == 0 && ownerAt < 0) {
      ownerAt = int(i);
    }
  }
  auto says = [&](int i, OdUInt64 value) {
    OdUInt64 h = 0;
    return OdDbDxfText::parseHandle(std::string_view(textData(size_t(i)), m_items[size_t(i)].length), h) && h == value;
  };
  if (handleAt < 0) {
    pFiler->wrHandle(5, handle);
    if (ownerAt < 0 && owner)
      pFiler->wrHandle(330, OdDbHandle(owner));
  }
  for (size_t i = 0; i < m_items.size(); ++i) {
    const int code = m_items[i].code;
    if (int(i) == handleAt && !says(handleAt, OdUInt64(handle))) {
      pFiler->wrHandle(code, handle);
    } else if (int(i) == ownerAt && !says(ownerAt, owner)) {
      pFiler->wrHandle(330, OdDbHandle(owner));
    } else {
      pFiler->wrText(code, std::string(textData(i), m_items[i].length));
    }
    if (int(i) == handleAt && ownerAt < 0 && owner)
      pFiler->wrHandle(330, OdDbHandle(owner));
  }
}

void OdDbDxfPairs::dwgOut(OdDbDwgFiler* pFiler) const
{
  pFiler->wrInt32(OdInt32(m_items.size()));
  pFiler->wrInt32(OdInt32(m_text.size()));
  if (!m_text.empty())
    pFiler->wrBytes(m_text.data(), OdUInt32(m_text.size()));
  for (const Item& it : m_items) {
    pFiler->wrInt16(it.code);
    pFiler->wrInt16(it.tag);
    pFiler->wrInt32(OdInt32(it.offset));
    pFiler->wrInt32(OdInt32(it.length));
  }
}

void OdDbDxfPairs::dwgIn(OdDbDwgFiler* pFiler)
{
  clear();
  const OdInt32 n = pFiler->rdInt32();
  const OdInt32 textSize = pFiler->rdInt32();
  if (n < 0 || textSize < 0)
    throw OdError(eInvalidFiler);
  m_text.resize(size_t(textSize));
  if (textSize)
    pFiler->rdBytes(&m_text[0], OdUInt32(textSize));
  m_items.resize(size_t(n));
  for (Item& it : m_items) {
    it.code = pFiler->rdInt16();
    it.tag = pFiler->rdInt16();
    it.offset = OdUInt32(pFiler->rdInt32());
    it.length = OdUInt32(pFiler->rdInt32());
    if (OdUInt64(it.offset) + it.length > m_text.size())
      throw OdError(eInvalidFiler);
  }
}

namespace {
std::string_view viewOf(const OdDbDxfPairs& p, size_t i) { return std::string_view(p.textData(i), p.textLength(i)); }

double numberOf(const OdDbDxfPairs& p, size_t i)
{
  double v = 0;
  OdDbDxfText::parseDouble(viewOf(p, i), v);
  return v;
}

} // namespace

OdResBufPtr OdDbDxfPairs::toResBuf(size_t first, size_t last) const
{
  OdResBufPtr head, tail;
  last = std::min(last, m_items.size());
  for (size_t i = first; i < last; ++i) {
    const int code = m_items[i].code;
    OdResBufPtr rb = OdResBuf::newRb(code);
    if (odDxfIsPointCode(code)) {
      OdGePoint3d p(numberOf(*this, i), 0, 0);
      if (i + 1 < m_items.size() && m_items[i + 1].code == code + 10) {
        p.y = numberOf(*this, ++i);
        if (i + 1 < m_items.size() && m_items[i + 1].code == code + 20)
          p.z = numberOf(*this, ++i);
      }
      rb->setPoint3d(p);
    } else {
      const std::string_view t = viewOf(*this, i);
      OdInt64 n = 0;
      switch (odDxfCodeType(code)) {
      case kDxfDouble: rb->setDouble(numberOf(*this, i)); break;
      case kDxfInt8:
      case kDxfInt16: OdDbDxfText::parseInt(t, n); rb->setInt16(OdInt16(n)); break;
      case kDxfInt32: OdDbDxfText::parseInt(t, n); rb->setInt32(OdInt32(n)); break;
      case kDxfInt64: OdDbDxfText::parseInt(t, n); rb->setInt64(n); break;
      case kDxfBool: OdDbDxfText::parseInt(t, n); rb->setBool(n != 0); break;
      case kDxfHandle: {
        OdUInt64 h = 0;
        OdDbDxfText::parseHandle(t, h);
        rb->setHandle(h);
        break;
      }
      case kDxfBinary: rb->setBinaryChunk(OdDbDxfText::bytesOfHex(OdDbDxfText::trim(t))); break;
      default: rb->setString(OdString::fromUtf8(t.data(), int(t.size()))); break;
      }
    }
    if (head.isNull())
      head = tail = rb;
    else
      tail = tail->setNext(rb.get());
  }
  return head;
}

void OdDbDxfPairs::fromResBuf(const OdResBuf* rb, int tag)
{
  char buf[48];
  for (; rb; rb = rb->next().get()) {
    const int code = rb->restype();
    switch (rb->kind()) {
    case OdResBuf::kPoint: {
      const OdGePoint3d p = rb->getPoint3d();
      append(code, buf, OdDbDxfText::formatDouble(buf, p.x, 16), tag);
      if (odDxfIsPointCode(code)) {
        append(code + 10, buf, OdDbDxfText::formatDouble(buf, p.y, 16), tag);
        append(code + 20, buf, OdDbDxfText::formatDouble(buf, p.z, 16), tag);
      }
      break;
    }
    case OdResBuf::kDouble: append(code, buf, OdDbDxfText::formatDouble(buf, rb->getDouble(), 16), tag); break;
    case OdResBuf::kInt16:
    case OdResBuf::kInt32:
    case OdResBuf::kInt64:
    case OdResBuf::kBool: append(code, buf, OdDbDxfText::formatInt(buf, rb->getInt64()), tag); break;
    case OdResBuf::kHandle: append(code, buf, OdDbDxfText::formatHandle(buf, rb->getHandle()), tag); break;
    case OdResBuf::kBinary: {
      static const char digits[] = "0123456789ABCDEF";
      std::string hex;
      for (OdUInt8 b : rb->getBinaryChunk()) {
        hex += digits[b >> 4];
        hex += digits[b & 15];
      }
      append(code, hex, tag);
      break;
    }
    case OdResBuf::kString: append(code, rb->getString().toUtf8(), tag); break;
    default: append(code, "", 0, tag); break;
    }
  }
}
