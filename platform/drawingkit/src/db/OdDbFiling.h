/*
 * The type of each field selects the filer call, so a field's declared type fixes its binary
 * layout. These functions write no names or type marks, which means that a class's wrAll and rdAll
 * lists must agree in both type and order. Changing a field's type, or one overload without its
 * partner, shifts everything read after it.
 */
#pragma once
// Field-by-field binary filing of the kit's classes: wrAll(filer, a, b, c)
// and rdAll(filer, a, b, c) file the fields in the order given.
#include "OdDbDwgFiler.h"
#include "OdCmColor.h"
#include "OdGeScale3d.h"
#include "OdGeVector2d.h"
#include "OdError.h"
#include "OdPackedString.h"
#include <vector>

namespace OdDbFiling {

inline void wr(OdDbDwgFiler* f, double v) { f->wrDouble(v); }
inline void wr(OdDbDwgFiler* f, bool v) { f->wrBool(v); }
inline void wr(OdDbDwgFiler* f, OdInt8 v) { f->wrInt8(v); }
inline void wr(OdDbDwgFiler* f, OdUInt8 v) { f->wrUInt8(v); }
inline void wr(OdDbDwgFiler* f, OdInt16 v) { f->wrInt16(v); }
// Unsigned values travel through the signed call and are cast back on reading: 65535 goes out as
// -1 and returns as 65535.
inline void wr(OdDbDwgFiler* f, OdUInt16 v) { f->wrInt16(OdInt16(v)); }
inline void wr(OdDbDwgFiler* f, OdInt32 v) { f->wrInt32(v); }
inline void wr(OdDbDwgFiler* f, OdUInt32 v) { f->wrInt32(OdInt32(v)); }
inline void wr(OdDbDwgFiler* f, OdInt64 v) { f->wrInt64(v); }
inline void wr(OdDbDwgFiler* f, const OdString& v) { f->wrString(v); }
inline void wr(OdDbDwgFiler* f, const OdPackedString& v) { f->wrString(v.str()); }
inline void wr(OdDbDwgFiler* f, const OdGePoint2d& v) { f->wrPoint2d(v); }
inline void wr(OdDbDwgFiler* f, const OdGePoint3d& v) { f->wrPoint3d(v); }
inline void wr(OdDbDwgFiler* f, const OdGeVector2d& v) { f->wrVector2d(v); }
inline void wr(OdDbDwgFiler* f, const OdGeVector3d& v) { f->wrVector3d(v); }
inline void wr(OdDbDwgFiler* f, const OdGeScale3d& v) { f->wrDouble(v.sx); f->wrDouble(v.sy); f->wrDouble(v.sz); }
// Ids handled here are filed as hard pointers; a class that needs another kind of reference must
// call the filer itself.
inline void wr(OdDbDwgFiler* f, const OdDbObjectId& v) { f->wrHardPointerId(v); }
inline void wr(OdDbDwgFiler* f, const OdCmColor& v)
{
  f->wrInt32(OdInt32(v.color()));
  f->wrInt16(v.colorIndex());
  f->wrString(v.colorName());
  f->wrString(v.bookName());
}
template <class T> void wr(OdDbDwgFiler* f, const std::vector<T>& v)
{
  // The count goes first, so an empty vector still takes one number.
  f->wrInt32(OdInt32(v.size()));
  for (const T& x : v)
    wr(f, x);
}

inline void rd(OdDbDwgFiler* f, double& v) { v = f->rdDouble(); }
inline void rd(OdDbDwgFiler* f, bool& v) { v = f->rdBool(); }
inline void rd(OdDbDwgFiler* f, OdInt8& v) { v = f->rdInt8(); }
inline void rd(OdDbDwgFiler* f, OdUInt8& v) { v = f->rdUInt8(); }
inline void rd(OdDbDwgFiler* f, OdInt16& v) { v = f->rdInt16(); }
inline void rd(OdDbDwgFiler* f, OdUInt16& v) { v = OdUInt16(f->rdInt16()); }
inline void rd(OdDbDwgFiler* f, OdInt32& v) { v = f->rdInt32(); }
inline void rd(OdDbDwgFiler* f, OdUInt32& v) { v = OdUInt32(f->rdInt32()); }
inline void rd(OdDbDwgFiler* f, OdInt64& v) { v = f->rdInt64(); }
inline void rd(OdDbDwgFiler* f, OdString& v) { v = f->rdString(); }
inline void rd(OdDbDwgFiler* f, OdPackedString& v) { v = f->rdString(); }
inline void rd(OdDbDwgFiler* f, OdGePoint2d& v) { v = f->rdPoint2d(); }
inline void rd(OdDbDwgFiler* f, OdGePoint3d& v) { v = f->rdPoint3d(); }
inline void rd(OdDbDwgFiler* f, OdGeVector2d& v) { v = f->rdVector2d(); }
inline void rd(OdDbDwgFiler* f, OdGeVector3d& v) { v = f->rdVector3d(); }
inline void rd(OdDbDwgFiler* f, OdGeScale3d& v) { v.sx = f->rdDouble(); v.sy = f->rdDouble(); v.sz = f->rdDouble(); }
inline void rd(OdDbDwgFiler* f, OdDbObjectId& v) { v = f->rdHardPointerId(); }
inline void rd(OdDbDwgFiler* f, OdCmColor& v)
{
  v.setColor(OdUInt32(f->rdInt32()));
  // Read whatever the kind of colour, to keep the stream in step, though only a true colour uses
  // it.
  const OdInt16 index = f->rdInt16();
  if (v.isByColor()) {
    // The RGB value is saved before the index is set and put back afterwards, so the index cannot
    // displace it. The casts keep the low byte of each shift: 0x102030 splits into 0x10, 0x20 and
    // 0x30.
    const OdUInt32 rgb = v.rgb();
    v.setColorIndex(index);
    v.setRGB(OdUInt8(rgb >> 16), OdUInt8(rgb >> 8), OdUInt8(rgb));
  }
  const OdString name = f->rdString();
  const OdString book = f->rdString();
  v.setNames(name, book);
}
// The elements are bound as T&, so a vector of bool does not compile here.
template <class T> void rd(OdDbDwgFiler* f, std::vector<T>& v)
{
  const OdInt32 n = f->rdInt32();
  // The count is checked before memory is taken: a negative one, or one above 268435456, throws
  // instead of resizing.
  if (n < 0 || n > (1 << 28))
    throw OdError(eInvalidFiler);
  v.resize(size_t(n));
  for (T& x : v)
    rd(f, x);
}

// The comma fold runs strictly from left to right, which is what makes the argument order the
// filing order. A new overload in this namespace must stand above the templates that call it, or
// they will not find it for a type from another namespace.
template <class... T> void wrAll(OdDbDwgFiler* f, const T&... v) { (wr(f, v), ...); }
template <class... T> void rdAll(OdDbDwgFiler* f, T&... v) { (rd(f, v), ...); }

} // namespace OdDbFiling
