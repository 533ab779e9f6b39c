// Conversion between the kit's result buffers and the host interface's
// chains, both decided item by item by the kind of value of the group code.
#include "CJxAPIImpl.h"
#include "CKRTSelectionSets.h"
#include "JxResBufItems.h"
#include <JxResBufChain.h>
#include <CJxDatabase.h>
#include <OdDbDxfFiler.h>
#include <OdDbHandle.h>

namespace {
// The kind of value a group code (or a type code used as one) carries.
enum class Kind { Unknown, String, Bool, Int8, Int16, Int32, Int64, Double, Point, Binary, Handle, ObjectId };

// Type codes are sorted out first, then negative codes, and only the remaining group codes reach
// the kit's tables. The result decides which accessor is used on a kit item, so it must match the
// value the item really holds.
Kind kindOf(int c)
{
  switch (c) {
  case kRtReal:
  case kRtAngle:
  case kRtOrientation:
    return Kind::Double;
  case kRtPoint2d:
  case kRtPoint3d:
    return Kind::Point;
  case kRtShort:
    return Kind::Int16;
  case kRtString:
    return Kind::String;
  case kRtEntName:
    return Kind::ObjectId;
  case kRtLong:
    return Kind::Int32;
  case kRtBinary:
    return Kind::Binary;
  default:
    break;
  }
  if (c >= kRtNone)
    return Kind::Unknown;
  if (c == -4 || c == -5)
    return Kind::String;
  if (c < 0)
    return Kind::Unknown;
  // Tested before the kit's tables, so these codes count as object ids whatever the tables say:
  // 330 gives ObjectId.
  if ((c >= 320 && c <= 369) || (c >= 390 && c <= 399) || c == 480 || c == 481)
    return Kind::ObjectId;
  if (odDxfIsPointCode(c))
    return Kind::Point;
  switch (odDxfCodeType(c)) {
  case kDxfString: return Kind::String;
  case kDxfDouble: return Kind::Double;
  case kDxfInt8: return Kind::Int8;
  case kDxfInt16: return Kind::Int16;
  case kDxfInt32: return Kind::Int32;
  case kDxfInt64: return Kind::Int64;
  case kDxfBool: return Kind::Bool;
  case kDxfHandle: return Kind::Handle;
  case kDxfBinary: return Kind::Binary;
  }
  return Kind::Unknown;
}

bool isXDataCode(int c) { return c >= 1001 && c <= 1999; }
} // namespace

int CJxAPIImpl::GetResBufKRTW(OdResBufPtr chain, resbuf_iW** out, bool includeXData, bool addXDataMarker)
{
  // A null chain returns before out is touched; the caller's pointer keeps its old value.
  if (chain.isNull())
    return kRtError;
  if (!out)
    return kRtError;
  *out = nullptr;
  // Starts as true when no marker is wanted, which switches the insertion below off.
  bool markerWritten = !addXDataMarker;
  JxResBufChain<krt_resbufW> list(this);
  CJxDatabase* database = GetJxDatabase();
  auto link = [&](resbuf_iW* written) {
    if (written)
      list.append(&written->item);
  };

  for (OdResBufPtr rb = chain; !rb.isNull(); rb = rb->next()) {
    const int c = rb->restype();
    if (isXDataCode(c)) {
      // Ends the whole conversion, so items behind the first extended data item are dropped too.
      if (!includeXData)
        break;
      // The marker goes in once, before the first extended data item: with both flags set, the
      // codes 0, 8, 1001, 1000 become 0, 8, -3, 1001, 1000.
      if (!markerWritten) {
        resbuf_iW* marker = nullptr;
        if (WriteIntW(-3, 0, &marker) == 0)
          link(marker);
        markerWritten = true;
      }
    }
    if (c == -3 && !includeXData)
      break;
    // Each writer starts from an empty slot, so each item gets a group record of its own and the
    // list only links the items together.
    resbuf_iW* written = nullptr;
    int rc = -1;
    switch (kindOf(c)) {
    case Kind::String:
      rc = WriteStringW(c, rb->getString().c_str(), &written);
      break;
    // The host chain has no boolean member; the value travels as a short of 1 or 0.
    case Kind::Bool:
      rc = WriteIntW(c, rb->getBool() ? 1 : 0, &written);
      break;
    case Kind::Int8:
    case Kind::Int16:
      rc = WriteIntW(c, rb->getInt16(), &written);
      break;
    case Kind::Int32:
      rc = WriteLongW(c, rb->getInt32(), &written);
      break;
    case Kind::Double:
      rc = WriteDoubleW(c, rb->getDouble(), &written);
      break;
    case Kind::Point: {
      const OdGePoint3d& p = rb->getPoint3d();
      rc = WritePointW(c, p.x, p.y, p.z, &written);
      break;
    }
    case Kind::Binary: {
      const std::vector<OdUInt8>& bytes = rb->getBinaryChunk();
      rc = WriteChunkW(c, reinterpret_cast<const char*>(bytes.data()), int(bytes.size()), &written);
      break;
    }
    case Kind::Handle: {
      // A handle is passed on as text, whether the kit item stores it as a string or as a number.
      const OdString text = rb->kind() == OdResBuf::kString ? rb->getString() : OdDbHandle(rb->getHandle()).ascii();
      rc = WriteStringW(c, text.c_str(), &written);
      break;
    }
    case Kind::ObjectId: {
      OdDbObjectId id = rb->getObjectId();
      // An item that holds a handle instead of an id is resolved in this interface's drawing;
      // without a drawing the id stays null.
      if (id.isNull() && rb->kind() == OdResBuf::kHandle && database)
        id = database->getOdDbObjectId(OdDbHandle(rb->getHandle()));
      krt_name name = {0, 0};
      CJxAPI::GetADSName(id, name);
      rc = WriteEnameW(c, name, &written);
      break;
    }
    // Items whose kind has no case above keep their code but carry no value.
    default:
      rc = WriteRestype(c, &written);
      break;
    }
    // A writer that failed leaves its item out.
    if (rc == 0)
      link(written);
  }
  *out = reinterpret_cast<resbuf_iW*>(list.release());
  // Items that were left out do not change the return code.
  return kRtNormal;
}

int CJxAPIImpl::GetResBufKRTW(OdResBufPtr chain, krt_resbufW** out, bool includeXData, bool addXDataMarker)
{
  resbuf_iW* built = nullptr;
  const int rc = GetResBufKRTW(chain, &built, includeXData, addXDataMarker);
  // The null test keeps a member address from being formed on a missing item. After a failed
  // conversion the caller gets null here, as built was never set.
  if (out)
    *out = built ? &built->item : nullptr;
  return rc;
}

int CJxAPIImpl::GetResBufHVW(const krt_resbufW* chain, OdResBufPtr& out, int count)
{
  JxResBufChain<OdResBuf> kit;
  int n = 0;
  // A count of zero or less converts the whole chain. Items of code 999 are skipped without being
  // counted: for 0, 999, 8 and a count of 2, both 0 and 8 are converted.
  for (const krt_resbufW* p = chain; p && (count <= 0 || n < count); p = p->rbnext) {
    const int c = p->restype;
    if (c == 999)
      continue;
    ++n;
    // The normalised type tells which member of the host value is filled, the kind tells what the
    // kit expects for the code, and a value is taken over only when the two agree. Code 330
    // normalises to kRtEntName and has the kind ObjectId, so its name is read and stored as an id.
    const int t = krt_norm_dxfcode(c);
    if (jxResBufValueless(t)) {
      kit.add(c);
      continue;
    }
    const Kind kind = kindOf(c);
    OdResBufPtr rb;
    switch (t) {
    case kRtReal:
    case kRtAngle:
    case kRtOrientation:
      if (kind == Kind::Double)
        rb = OdResBuf::newRb(c, p->resval.rreal);
      break;
    // Reached only by the type code itself, since group codes for points normalise to kRtPoint3d.
    // The third coordinate is not read.
    case kRtPoint2d:
      if (kind == Kind::Point) {
        rb = OdResBuf::newRb(c);
        rb->setPoint2d(OdGePoint2d(p->resval.rpoint[0], p->resval.rpoint[1]));
      }
      break;
    // The host keeps a short here, which is stored as a boolean, as 16 bits or widened to 32 bits,
    // depending on the code's kind.
    case kRtShort:
      if (kind == Kind::Bool) {
        rb = OdResBuf::newRb(c);
        rb->setBool(p->resval.rint != 0);
      } else if (kind == Kind::Int8 || kind == Kind::Int16) {
        rb = OdResBuf::newRb(c);
        rb->setInt16(p->resval.rint);
      } else if (kind == Kind::Int32) {
        rb = OdResBuf::newRb(c);
        rb->setInt32(p->resval.rint);
      }
      break;
    case kRtString:
      // A handle arrives as text and stays text in the kit item; a null string becomes an empty
      // one.
      if (kind == Kind::String || kind == Kind::Handle)
        rb = OdResBuf::newRb(c, OdString(p->resval.rstring ? p->resval.rstring : L""));
      break;
    case kRtEntName:
      if (kind == Kind::ObjectId) {
        OdDbObjectId id;
        CJxAPI::GetObjectId(p->resval.rlname, id);
        rb = OdResBuf::newRb(c);
        rb->setObjectId(id);
      }
      break;
    case kRtPickSet:
      // A set this interface handed out; the kit item carries the set.
      if (CKRTSelectionSets* sets = GetKRTSelectionSets())
        if (CJxSelectionSet* set = sets->GetSS(p->resval.rlname)) {
          rb = OdResBuf::newRb(c);
          // The item holds the set's address as an integer, not a copy, so it is usable only as
          // long as the set exists. A name that matches no set leaves the item out.
          rb->setInt64(OdInt64(reinterpret_cast<std::intptr_t>(set)));
        }
      break;
    case kRtPoint3d:
      if (kind == Kind::Point)
        rb = OdResBuf::newRb(c, OdGePoint3d(p->resval.rpoint[0], p->resval.rpoint[1], p->resval.rpoint[2]));
      break;
    case kRtLong:
      if (kind == Kind::Int32) {
        rb = OdResBuf::newRb(c);
        rb->setInt32(p->resval.rlong);
      }
      break;
    case kRtBinary:
      // A binary item of any binary group code becomes the kit's binary
      // chunk, code 1004.
      if (kind == Kind::Binary) {
        rb = OdResBuf::newRb(1004);
        const short length = p->resval.rbinary.clen;
        const char* bytes = p->resval.rbinary.buf;
        std::vector<OdUInt8> data;
        // A negative length or a null pointer gives an empty chunk.
        if (length > 0 && bytes)
          data.assign(reinterpret_cast<const OdUInt8*>(bytes), reinterpret_cast<const OdUInt8*>(bytes) + length);
        rb->setBinaryChunk(data);
      }
      break;
    default:
      // An unsupported type abandons the conversion; out is assigned only after the loop, so it
      // keeps its former value.
      return kRtError;
    }
    // A value that does not fit its group code is left out.
    kit.append(rb);
  }
  out = kit.release();
  return kRtNormal;
}
