/*
 * Looks up, compares, files, checks and assigns the header variables of a drawing, driven by the
 * rows of g_odDbHeaderVars. A typed setter copies the current OdDbHeaderValue, changes it, passes
 * it through odDbHvValidate and hands it to odDbHvAssign, which fires the events, records undo and
 * stores it. Result buffers are the other way in and out: odDbHvToResBuf wraps a typed value, and
 * odDbHvFromResBuf unwraps one or raises OdError_InvalidSysvarValue. The name maps and the parsed
 * defaults are shared by all drawings, built on first use and not changed afterwards.
 */
#include "OdDbHeaderVarAccess.h"
#include "OdDbDxfText.h"
#include "OdDbDwgFiler.h"
#include "OdDbObject.h"
#include "OdDbSymbolTable.h"
#include "OdDbLayerTableRecord.h"
#include "OdDbLinetypeTableRecord.h"
#include "OdDbTextStyleTableRecord.h"
#include "OdDbDimStyleTableRecord.h"
#include "OdDbUCSTableRecord.h"
#include "OdDbBlockTableRecord.h"
#include "OdDbDictionary.h"
#include "OdCharMapper.h"
#include <cmath>
#include <cstring>
#include <mutex>
#include <unordered_map>

namespace {

// Indexed by the numeric value of OdCodePageId, so the order must follow that enum. Entries are in
// upper case because odDbCodePageByName compares them with an upper-cased name.
const char* const kCodePageNames[CP_CNT] = {
  "", "ASCII", "ISO8859-1", "ISO8859-2", "ISO8859-3", "ISO8859-4", "ISO8859-5", "ISO8859-6", "ISO8859-7", "ISO8859-8",
  "ISO8859-9", "DOS437", "DOS850", "DOS852", "DOS855", "DOS857", "DOS860", "DOS861", "DOS863", "DOS864", "DOS865",
  "DOS869", "DOS932", "MACINTOSH", "BIG5", "KSC5601", "JOHAB", "DOS866", "ANSI_1250", "ANSI_1251", "ANSI_1252",
  "GB2312", "ANSI_1253", "ANSI_1254", "ANSI_1255", "ANSI_1256", "ANSI_1257", "ANSI_874", "ANSI_932", "ANSI_936",
  "ANSI_949", "ANSI_950", "ANSI_1361", "ANSI_1200", "ANSI_1258"};

// Changes a to z alone and leaves other characters as they are, so the result does not depend on
// the locale and keeps its length.
OdString upperAscii(const OdString& s)
{
  OdString r(s);
  for (int i = 0; i < r.getLength(); ++i) {
    const OdChar c = r[i];
    if (c >= L'a' && c <= L'z')
      r.setAt(i, OdChar(c - 32));
  }
  return r;
}

// Both maps hold upper-cased keys, so a lookup must fold its key in the same way or it finds
// nothing. emplace keeps the first entry of a key, so if two rows shared a name the earlier row
// would win.
struct NameIndex {
  std::unordered_map<std::wstring, int> byName;
  std::unordered_map<std::string, int> byDxfName;
  NameIndex()
  {
    for (int i = 0; i < kHvCount; ++i) {
      byName.emplace(upperAscii(OdString(g_odDbHeaderVars[i].name)).str(), i);
      // A negative code marks a variable that is not in files; it can be found by its name but not
      // by its DXF name.
      if (g_odDbHeaderVars[i].code >= 0) {
        std::string dxf = g_odDbHeaderVars[i].dxfName;
        for (char& c : dxf)
          if (c >= 'a' && c <= 'z') c = char(c - 32);
        byDxfName.emplace(dxf, i);
      }
    }
  }
};
const NameIndex& nameIndex()
{
  // Built at the first call, and the language guarantees that concurrent first callers wait for
  // one construction.
  static const NameIndex index;
  return index;
}

// Reads up to n comma-separated numbers into out. Slots the text has no number for keep what the
// caller put there: with n = 3, "1,2.5" sets out[0] and out[1] and leaves out[2] alone. Numbers
// after the n-th are ignored.
void parseNumbers(const char* text, double* out, int n)
{
  std::string_view rest(text);
  for (int k = 0; k < n; ++k) {
    const size_t comma = rest.find(',');
    // Without a comma the length is npos, which substr cuts down to the rest of the text, so the
    // last number needs no case of its own.
    OdDbDxfText::parseDouble(rest.substr(0, comma), out[k]);
    if (comma == std::string_view::npos)
      break;
    rest = rest.substr(comma + 1);
  }
}

// Turns the default text of a table row into a value according to the row's type. Fields the type
// does not use stay zero, null or empty, as OdDbHeaderValue initialises them.
OdDbHeaderValue parseDefault(int index, const char* text)
{
  OdDbHeaderValue v;
  const OdDbHeaderVarDef& def = g_odDbHeaderVars[index];
  // The table spells an empty text as two quote characters, which must not end up in the value.
  const std::string t = std::strcmp(text, "\"\"") == 0 ? std::string() : std::string(text);
  OdInt64 n = 0;
  switch (def.type) {
  case kHvBool: case kHvInt8: case kHvInt16: case kHvInt32: case kHvInt64: case kHvLineWeight:
    OdDbDxfText::parseInt(t, n);
    v.i = n;
    break;
  // The table gives a colour index, while the value holds the packed colour, so the number goes
  // through OdCmColor and is not stored as it is.
  case kHvColor: {
    OdDbDxfText::parseInt(t, n);
    v.i = OdInt64(OdCmColor::fromIndex(OdInt16(n)).color());
    break;
  }
  case kHvDouble: OdDbDxfText::parseDouble(t, v.d[0]); break;
  case kHvPoint2d: parseNumbers(t.c_str(), v.d, 2); break;
  case kHvPoint3d: case kHvVector3d: parseNumbers(t.c_str(), v.d, 3); break;
  case kHvCodePage: v.i = odDbCodePageByName(OdString(t.c_str())); break;
  // A named id starts with its name alone; id stays null here because the defaults belong to no
  // drawing and there is no record to point at.
  case kHvString: case kHvNamedId: v.s = OdString::fromUtf8(t.c_str()); break;
  default: break;   // dates, handles, references start empty
  }
  return v;
}

} // namespace

int odDbHeaderVarIndex(const OdString& name)
{
  const auto& idx = nameIndex().byName;
  auto it = idx.find(upperAscii(name).str());
  return it == idx.end() ? -1 : it->second;
}

// Takes a length, so the name may be a piece of a longer buffer without a terminating zero. Gives
// -1 for an unknown name and for a variable that is not in files.
int odDbHeaderVarIndexByDxfName(const char* dxfName, size_t length)
{
  std::string key(dxfName, length);
  for (char& c : key)
    if (c >= 'a' && c <= 'z') c = char(c - 32);
  const auto& idx = nameIndex().byDxfName;
  auto it = idx.find(key);
  return it == idx.end() ? -1 : it->second;
}

// Asks OdCharMapper first and falls back on the local names. The result is empty when neither has
// a name, which includes a number outside the enum.
OdString odDbCodePageName(OdCodePageId cp)
{
  const OdString mapped = OdCharMapper::codepageIdToName(cp);
  if (!mapped.isEmpty())
    return mapped;
  return (cp > CP_UNDEFINED && cp < CP_CNT) ? OdString(kCodePageNames[cp]) : OdString();
}

// The mapper sees the name as given; the fallback ignores the case of ASCII letters. CP_UNDEFINED
// is the answer for an unknown name, so callers must test for it.
OdCodePageId odDbCodePageByName(const OdString& name)
{
  const OdCodePageId mapped = OdCharMapper::nameToCodepageId(name);
  if (mapped != CP_UNDEFINED)
    return mapped;
  const OdString up = upperAscii(name);
  for (int i = 1; i < CP_CNT; ++i)
    if (up == OdString(kCodePageNames[i]))
      return OdCodePageId(i);
  return CP_UNDEFINED;
}

// The reference stays valid for the rest of the program, since the vectors are filled once and
// then left alone. The index is not checked and must lie in 0 to kHvCount - 1.
const OdDbHeaderValue& odDbHvDefault(int index, OdDb::MeasurementValue measurement)
{
  static std::vector<OdDbHeaderValue> defaults[2];
  static std::once_flag once;
  // Fills both sets in one go, English in slot 0 and metric in slot 1; call_once keeps threads
  // from reading a half-filled vector.
  std::call_once(once, [] {
    for (int m = 0; m < 2; ++m) {
      defaults[m].reserve(kHvCount);
      for (int i = 0; i < kHvCount; ++i)
        defaults[m].push_back(parseDefault(i, m == 0 ? g_odDbHeaderVars[i].defEnglish : g_odDbHeaderVars[i].defMetric));
    }
  });
  // A measurement other than kMetric gets the English defaults.
  return defaults[measurement == OdDb::kMetric ? 1 : 0][size_t(index)];
}

// Compares just the fields the type uses. Numbers are compared exactly, without a tolerance, so
// the smallest change of a double counts as a change in odDbHvAssign.
bool odDbHvEqual(int type, const OdDbHeaderValue& a, const OdDbHeaderValue& b)
{
  switch (type) {
  case kHvDouble: return a.d[0] == b.d[0];
  case kHvPoint2d: return a.d[0] == b.d[0] && a.d[1] == b.d[1];
  case kHvPoint3d: case kHvVector3d: return a.d[0] == b.d[0] && a.d[1] == b.d[1] && a.d[2] == b.d[2];
  case kHvString: return a.s == b.s;
  case kHvDate: return a.i == b.i && a.j == b.j;
  case kHvCodePage: return a.i == b.i && a.s == b.s;
  // The same non-null id settles it whatever the names say. With both ids null the names decide,
  // so two different unresolved names are different values.
  case kHvNamedId: return a.id == b.id && (a.id || a.s == b.s);
  case kHvRef: return a.id == b.id;
  default: return a.i == b.i;
  }
}

// The fields and their order must mirror odDbHvRead for each type, because nothing in the stream
// tells the type. odDbHvAssign uses this layout for its undo records.
void odDbHvWrite(OdDbDwgFiler* f, int type, const OdDbHeaderValue& v)
{
  switch (type) {
  case kHvDouble: f->wrDouble(v.d[0]); break;
  case kHvPoint2d: f->wrDouble(v.d[0]); f->wrDouble(v.d[1]); break;
  case kHvPoint3d: case kHvVector3d: f->wrDouble(v.d[0]); f->wrDouble(v.d[1]); f->wrDouble(v.d[2]); break;
  case kHvString: f->wrString(v.s); break;
  case kHvDate: f->wrInt64(v.i); f->wrInt64(v.j); break;
  case kHvCodePage: f->wrInt64(v.i); f->wrString(v.s); break;
  case kHvNamedId: f->wrHardPointerId(OdDbObjectId(v.id)); f->wrString(v.s); break;
  case kHvRef: f->wrHardPointerId(OdDbObjectId(v.id)); break;
  default: f->wrInt64(v.i); break;
  }
}

// The caller must pass the type the value was written with; another type would leave the filer at
// the wrong position for what follows.
OdDbHeaderValue odDbHvRead(OdDbDwgFiler* f, int type)
{
  OdDbHeaderValue v;
  switch (type) {
  // Reads of several fields stand as separate statements, which fixes their order to that of the
  // writer.
  case kHvDouble: v.d[0] = f->rdDouble(); break;
  case kHvPoint2d: v.d[0] = f->rdDouble(); v.d[1] = f->rdDouble(); break;
  case kHvPoint3d: case kHvVector3d: v.d[0] = f->rdDouble(); v.d[1] = f->rdDouble(); v.d[2] = f->rdDouble(); break;
  case kHvString: v.s = f->rdString(); break;
  case kHvDate: v.i = f->rdInt64(); v.j = f->rdInt64(); break;
  case kHvCodePage: v.i = f->rdInt64(); v.s = f->rdString(); break;
  case kHvNamedId: v.id = static_cast<OdDbStub*>(f->rdHardPointerId()); v.s = f->rdString(); break;
  case kHvRef: v.id = static_cast<OdDbStub*>(f->rdHardPointerId()); break;
  default: v.i = f->rdInt64(); break;
  }
  return v;
}

namespace {
// Null means there is no class to check for the kind, as with the styles that are kept in
// dictionaries; odDbHvValidate then accepts the id without a class test.
OdRxClass* recordClassOf(int refKind)
{
  switch (refKind) {
  case kHvrLayer: return OdDbLayerTableRecord::desc();
  case kHvrLinetype: return OdDbLinetypeTableRecord::desc();
  case kHvrTextStyle: return OdDbTextStyleTableRecord::desc();
  case kHvrDimStyle: return OdDbDimStyleTableRecord::desc();
  case kHvrUCS: return OdDbUCSTableRecord::desc();
  case kHvrBlock: return OdDbBlockTableRecord::desc();
  default: return nullptr;
  }
}

// NaN fails the comparison with 0, and the second test turns infinity away.
bool positive(const OdDbHeaderValue& v) { return v.d[0] > 0 && std::isfinite(v.d[0]); }
} // namespace

// Throws before anything is stored, so a refused value leaves the drawing as it was. odDbHvSet
// calls it; odDbHvStore does not, so values stored that way must be right already.
void odDbHvValidate(const OdDbDatabase* db, int index, const OdDbHeaderValue& v)
{
  const OdDbHeaderVarDef& def = g_odDbHeaderVars[index];
  bool ok = true;
  switch (def.type) {
  case kHvDouble:
  case kHvPoint2d:
  case kHvPoint3d:
  case kHvVector3d:
    // Checks all three slots whatever the type; slots a type does not use are zero in a fresh
    // value and pass.
    for (int k = 0; k < 3; ++k)
      ok = ok && std::isfinite(v.d[k]);
    break;
  case kHvNamedId:
  case kHvRef:
    if (v.id) {
      // An id from another drawing, or one without an object in memory, is refused. The hasObject
      // test must come before the class test, which dereferences the object.
      if (v.id->database() != db || !v.id->hasObject()) {
        ok = false;
      } else if (OdRxClass* cls = recordClassOf(def.refKind)) {
        ok = v.id->object->isKindOf(cls);
      }
    } else {
      // These four variables must point at a record; for the others a null id is a legal value.
      ok = !(index == kHv_CLAYER || index == kHv_CELTYPE || index == kHv_TEXTSTYLE || index == kHv_DIMSTYLE);
    }
    break;
  default:
    break;
  }
  // The values the drawing format defines for the variable (its table row).
  ok = ok && def.check.accepts(v.i);
  switch (index) {
  case kHv_LTSCALE: case kHv_CELTSCALE: case kHv_TEXTSIZE: ok = ok && positive(v); break;
  // Zero is allowed here, unlike for the scales above.
  case kHv_DIMSCALE: ok = ok && v.d[0] >= 0; break;
  // A dimension's text needs a height; its arrows, ticks, extension lines
  // and baseline spacing are sizes that no drawing takes below nothing.
  case kHv_DIMTXT: ok = ok && positive(v); break;
  case kHv_DIMASZ: case kHv_DIMTSZ: case kHv_DIMEXE: case kHv_DIMEXO: case kHv_DIMDLI: ok = ok && v.d[0] >= 0; break;
  case kHv_SPLINESEGS: ok = v.i != 0; break;
  case kHv_CECOLOR: {
    OdCmColor c;
    c.setColor(OdUInt32(v.i));
    ok = c.isByColor() || (c.colorIndex() >= 0 && c.colorIndex() <= 256);
    break;
  }
  default: break;
  }
  if (!ok)
    throw OdError_InvalidSysvarValue(OdString(def.name));
}

OdDbHandle odDbHvHandseed(const OdDbDatabase* db) { return OdDbHandle(db->impl()->m_handseed); }

// The order matters: the will-change event and the undo record both need the old value in place,
// and the changed event needs the new one.
void odDbHvAssign(OdDbDatabase* db, int index, const OdDbHeaderValue& v, bool notify, bool undo)
{
  OdDbDatabaseImpl* impl = db->impl();
  const OdDbHeaderVarDef& def = g_odDbHeaderVars[index];
  // The handle seed can only grow, so that handles already given out are not given out again. With
  // a seed of 80, assigning 64 changes nothing and assigning 96 raises it. Neither events nor undo
  // apply to it.
  if (index == kHv_HANDSEED) {
    if (OdUInt64(v.i) > impl->m_handseed)
      impl->m_handseed = OdUInt64(v.i);
    return;
  }
  OdDbHeaderValue& cur = impl->hv(index);
  // Returns before the events and the undo entry, so setting a variable to its present value
  // leaves no trace.
  if (odDbHvEqual(def.type, cur, v))
    return;
  if (notify)
    impl->fireHeaderWillChange(index);
  if (undo) {
    // The partial entry is opened before the filer is asked for; a null filer means nothing is
    // being recorded and the assignment goes on without undo.
    impl->beginPartialEntry(nullptr);
    if (OdDbUndoFiler* filer = impl->activeUndoFiler()) {
      // The record is the class address, the variable number counted from 1, then the old value.
      // Whatever plays it back must read in this order and subtract 1 from the number.
      filer->wrAddress(OdDbDatabase::desc());
      filer->wrInt16(OdInt16(index + 1));
      odDbHvWrite(filer, def.type, cur);
    }
  }
  impl->hv(index) = v;
  if (notify)
    impl->fireHeaderChanged(index);
}

// --- result buffers

namespace {
// Being noreturn, it lets the converters below use their result right after the check without
// another branch.
[[noreturn]] void refuse(int index) { throw OdError_InvalidSysvarValue(OdString(g_odDbHeaderVars[index].name)); }

// Accepts integers and booleans as well as doubles. Other kinds give false and leave out
// untouched.
bool numberOf(const OdResBuf* rb, double& out)
{
  switch (rb->kind()) {
  case OdResBuf::kDouble: out = rb->getDouble(); return true;
  case OdResBuf::kInt16: case OdResBuf::kInt32: case OdResBuf::kInt64: case OdResBuf::kBool: out = double(rb->getInt64()); return true;
  default: return false;
  }
}

// Accepts a double if it is whole, so 3.0 gives 3 and 3.5 is refused.
bool integerOf(const OdResBuf* rb, OdInt64& out)
{
  switch (rb->kind()) {
  case OdResBuf::kInt16: case OdResBuf::kInt32: case OdResBuf::kInt64: case OdResBuf::kBool: out = rb->getInt64(); return true;
  case OdResBuf::kDouble:
    // The limit of 9e18 lies below the largest OdInt64, about 9.22e18, so the conversion cannot
    // overflow. NaN fails the first test, since it is unequal even to itself, and infinity fails
    // the second.
    if (rb->getDouble() != std::floor(rb->getDouble()) || std::fabs(rb->getDouble()) > 9e18)
      return false;
    out = OdInt64(rb->getDouble());
    return true;
  default: return false;
  }
}

// Symbol table kinds are searched in their table and the style kinds in their dictionary. An empty
// name, a container that cannot be opened and a name that is not found all give a null id; callers
// decide whether that is an error.
OdDbObjectId namedRecord(OdDbDatabase* db, int refKind, const OdString& name)
{
  if (name.isEmpty())
    return OdDbObjectId();
  OdDb::SymbolTableKind table;
  switch (refKind) {
  case kHvrLayer: table = OdDb::kLayerTable; break;
  case kHvrLinetype: table = OdDb::kLinetypeTable; break;
  case kHvrTextStyle: table = OdDb::kTextStyleTable; break;
  case kHvrDimStyle: table = OdDb::kDimStyleTable; break;
  case kHvrUCS: table = OdDb::kUCSTable; break;
  case kHvrBlock: table = OdDb::kBlockTable; break;
  default: {
    OdDbObjectId dictId;
    if (refKind == kHvrMLineStyle) dictId = db->getMLStyleDictionaryId(false);
    else if (refKind == kHvrTableStyle) dictId = db->getTableStyleDictionaryId(false);
    else if (refKind == kHvrMLeaderStyle) dictId = db->getMLeaderStyleDictionaryId(false);
    OdDbDictionaryPtr dict = OdDbDictionary::cast(dictId.openObject().get());
    return dict.isNull() ? OdDbObjectId() : dict->getAt(name);
  }
  }
  OdDbSymbolTablePtr t = OdDbSymbolTable::cast(db->getSymbolTableId(table).openObject().get());
  return t.isNull() ? OdDbObjectId() : t->getAt(name);
}
} // namespace

OdDbObjectId odDbHvNamedRecord(OdDbDatabase* db, int refKind, const OdString& name)
{
  return namedRecord(db, refKind, name);
}

OdResBufPtr odDbHvToResBuf(const OdDbDatabase*, bool value, int) { OdResBufPtr rb = OdResBuf::newRb(5003); rb->setBool(value); return rb; }
// There is no 8-bit setter in use here; the value is widened and comes back through the range
// check of the OdInt8 converter.
OdResBufPtr odDbHvToResBuf(const OdDbDatabase*, OdInt8 value, int) { OdResBufPtr rb = OdResBuf::newRb(5003); rb->setInt16(value); return rb; }
OdResBufPtr odDbHvToResBuf(const OdDbDatabase*, OdInt16 value, int) { OdResBufPtr rb = OdResBuf::newRb(5003); rb->setInt16(value); return rb; }
OdResBufPtr odDbHvToResBuf(const OdDbDatabase*, OdInt32 value, int) { OdResBufPtr rb = OdResBuf::newRb(5010); rb->setInt32(value); return rb; }
OdResBufPtr odDbHvToResBuf(const OdDbDatabase*, OdInt64 value, int) { OdResBufPtr rb = OdResBuf::newRb(5031); rb->setInt64(value); return rb; }
OdResBufPtr odDbHvToResBuf(const OdDbDatabase*, double value, int) { OdResBufPtr rb = OdResBuf::newRb(5001); rb->setDouble(value); return rb; }
OdResBufPtr odDbHvToResBuf(const OdDbDatabase*, const OdString& value, int) { OdResBufPtr rb = OdResBuf::newRb(5005); rb->setString(value); return rb; }
OdResBufPtr odDbHvToResBuf(const OdDbDatabase*, const OdGePoint2d& value, int) { OdResBufPtr rb = OdResBuf::newRb(5002); rb->setPoint2d(value); return rb; }
OdResBufPtr odDbHvToResBuf(const OdDbDatabase*, const OdGePoint3d& value, int) { OdResBufPtr rb = OdResBuf::newRb(5009); rb->setPoint3d(value); return rb; }
// A vector travels as a 3D point, and the OdGeVector3d converter turns it back.
OdResBufPtr odDbHvToResBuf(const OdDbDatabase*, const OdGeVector3d& value, int)
{
  OdResBufPtr rb = OdResBuf::newRb(5009);
  rb->setPoint3d(OdGePoint3d(value.x, value.y, value.z));
  return rb;
}
// Day and milliseconds are joined into one fractional day number, which setJulianFraction splits
// again on the way in.
OdResBufPtr odDbHvToResBuf(const OdDbDatabase*, const OdDbDate& value, int)
{
  OdResBufPtr rb = OdResBuf::newRb(5001);
  rb->setDouble(value.julianFraction());
  return rb;
}
OdResBufPtr odDbHvToResBuf(const OdDbDatabase* db, OdCodePageId value, int index)
{
  OdResBufPtr rb = OdResBuf::newRb(5005);
  // For a code page without a known name the text kept in the variable is given instead. A
  // negative index means there is no variable to take it from.
  OdString name = odDbCodePageName(value);
  if (name.isEmpty() && index >= 0)
    name = db->impl()->hv(index).s;
  rb->setString(name);
  return rb;
}
OdResBufPtr odDbHvToResBuf(const OdDbDatabase*, OdDb::LineWeight value, int) { OdResBufPtr rb = OdResBuf::newRb(5003); rb->setInt16(OdInt16(value)); return rb; }
OdResBufPtr odDbHvToResBuf(const OdDbDatabase*, const OdCmColor& value, int)
{
  // A true colour goes out under restype 420, the mark by which the reverse conversion tells an
  // RGB number from a colour index.
  if (value.isByColor()) {
    OdResBufPtr rb = OdResBuf::newRb(420);
    rb->setInt32(OdInt32(value.rgb()));
    return rb;
  }
  OdResBufPtr rb = OdResBuf::newRb(5003);
  rb->setInt16(value.colorIndex());
  return rb;
}
OdResBufPtr odDbHvToResBuf(const OdDbDatabase*, const OdDbHandle& value, int) { OdResBufPtr rb = OdResBuf::newRb(5005); rb->setString(value.ascii()); return rb; }
OdResBufPtr odDbHvToResBuf(const OdDbDatabase*, const OdDbObjectId& value, int)
{
  OdResBufPtr rb = OdResBuf::newRb(5006);
  // The object is named by its handle rather than by its address; the reverse conversion looks the
  // handle up in the drawing it is given.
  rb->setHandle(OdUInt64(value.getHandle()));
  return rb;
}

template <> bool odDbHvFromResBuf<bool>(OdDbDatabase*, const OdResBuf* rb, int index)
{
  OdInt64 n;
  // Numbers other than 0 and 1 are refused rather than taken as true.
  if (!rb || !integerOf(rb, n) || (n != 0 && n != 1)) refuse(index);
  return n != 0;
}
// Both limits are inclusive and are checked on the 64-bit number before it is narrowed. So 40000
// for an OdInt16 raises an error and does not wrap to a negative value.
template <class I> static I intFrom(const OdResBuf* rb, int index, OdInt64 lo, OdInt64 hi)
{
  OdInt64 n;
  if (!rb || !integerOf(rb, n) || n < lo || n > hi) refuse(index);
  return I(n);
}
template <> OdInt8 odDbHvFromResBuf<OdInt8>(OdDbDatabase*, const OdResBuf* rb, int index) { return intFrom<OdInt8>(rb, index, -128, 127); }
template <> OdInt16 odDbHvFromResBuf<OdInt16>(OdDbDatabase*, const OdResBuf* rb, int index) { return intFrom<OdInt16>(rb, index, -32768, 32767); }
template <> OdInt32 odDbHvFromResBuf<OdInt32>(OdDbDatabase*, const OdResBuf* rb, int index) { return intFrom<OdInt32>(rb, index, INT32_MIN, INT32_MAX); }
template <> OdInt64 odDbHvFromResBuf<OdInt64>(OdDbDatabase*, const OdResBuf* rb, int index) { return intFrom<OdInt64>(rb, index, INT64_MIN, INT64_MAX); }
// Whole numbers are accepted for a real variable. NaN and infinity are not caught here;
// odDbHvValidate refuses them for header variables.
template <> double odDbHvFromResBuf<double>(OdDbDatabase*, const OdResBuf* rb, int index)
{
  double d;
  if (!rb || !numberOf(rb, d)) refuse(index);
  return d;
}
template <> OdString odDbHvFromResBuf<OdString>(OdDbDatabase*, const OdResBuf* rb, int index)
{
  if (!rb || rb->kind() != OdResBuf::kString) refuse(index);
  return rb->getString();
}
template <> OdGePoint2d odDbHvFromResBuf<OdGePoint2d>(OdDbDatabase*, const OdResBuf* rb, int index)
{
  if (!rb || rb->kind() != OdResBuf::kPoint) refuse(index);
  return rb->getPoint2d();
}
template <> OdGePoint3d odDbHvFromResBuf<OdGePoint3d>(OdDbDatabase*, const OdResBuf* rb, int index)
{
  if (!rb || rb->kind() != OdResBuf::kPoint) refuse(index);
  return rb->getPoint3d();
}
template <> OdGeVector3d odDbHvFromResBuf<OdGeVector3d>(OdDbDatabase*, const OdResBuf* rb, int index)
{
  if (!rb || rb->kind() != OdResBuf::kPoint) refuse(index);
  const OdGePoint3d p = rb->getPoint3d();
  return OdGeVector3d(p.x, p.y, p.z);
}
template <> OdDbDate odDbHvFromResBuf<OdDbDate>(OdDbDatabase*, const OdResBuf* rb, int index)
{
  double d;
  if (!rb || !numberOf(rb, d) || d < 0) refuse(index);
  OdDbDate date;
  date.setJulianFraction(d);
  return date;
}
template <> OdCodePageId odDbHvFromResBuf<OdCodePageId>(OdDbDatabase*, const OdResBuf* rb, int index)
{
  if (rb && rb->kind() == OdResBuf::kString) {
    const OdCodePageId cp = odDbCodePageByName(rb->getString());
    if (cp != CP_UNDEFINED)
      return cp;
  }
  // Reached by numbers and by unknown names. A string is no integer, so an unknown name is refused
  // here, as are numbers outside the enum.
  return OdCodePageId(intFrom<int>(rb, index, 1, CP_CNT - 1));
}
template <> OdDb::LineWeight odDbHvFromResBuf<OdDb::LineWeight>(OdDbDatabase*, const OdResBuf* rb, int index)
{
  static const int valid[] = {0, 5, 9, 13, 15, 18, 20, 25, 30, 35, 40, 50, 53, 60, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211, -1, -2, -3};
  // The range just limits the number; the list decides. 10 lies within -3 to 211 but is not a
  // listed weight, so it is refused.
  const int n = intFrom<int>(rb, index, -3, 211);
  for (int v : valid)
    if (v == n)
      return OdDb::LineWeight(n);
  refuse(index);
}
template <> OdCmColor odDbHvFromResBuf<OdCmColor>(OdDbDatabase*, const OdResBuf* rb, int index)
{
  // This test has to come first, because the buffer also holds an integer that would otherwise
  // pass for an index: 255 under 420 is pure blue, while 255 in a plain buffer is colour index
  // 255.
  if (rb && rb->restype() == 420) {
    const OdUInt32 rgb = OdUInt32(intFrom<OdInt64>(rb, index, 0, 0xFFFFFF));
    // The narrowing casts keep the low byte of each shift: 0xFF8000 gives 255, 128 and 0.
    return OdCmColor::fromRGB(OdUInt8(rgb >> 16), OdUInt8(rgb >> 8), OdUInt8(rgb));
  }
  if (rb && rb->kind() == OdResBuf::kString) {
    // Folding the case lets the two names be typed in any case; other text must be a whole number
    // from 0 to 256.
    const OdString s = upperAscii(rb->getString());
    if (s == L"BYLAYER") return OdCmColor(OdCmColor::kByLayer);
    if (s == L"BYBLOCK") return OdCmColor(OdCmColor::kByBlock);
    OdInt64 n = 0;
    const std::string t = s.toUtf8();
    if (!OdDbDxfText::parseInt(t, n) || n < 0 || n > 256) refuse(index);
    return OdCmColor::fromIndex(OdInt16(n));
  }
  return OdCmColor::fromIndex(intFrom<OdInt16>(rb, index, 0, 257));
}
template <> OdDbHandle odDbHvFromResBuf<OdDbHandle>(OdDbDatabase*, const OdResBuf* rb, int index)
{
  if (rb && rb->kind() == OdResBuf::kString) {
    OdDbHandle h(rb->getString());
    // Text that gives a null handle falls through and ends in refuse, whereas a handle buffer is
    // taken as it is, even with 0.
    if (!h.isNull()) return h;
  }
  if (rb && rb->kind() == OdResBuf::kHandle)
    return OdDbHandle(rb->getHandle());
  refuse(index);
}
// Takes a handle, a name or an object. Handle 0 and an empty name mean no reference and give a
// null id, while a handle or name that finds nothing is an error. Whether the variable may be null
// is left to odDbHvValidate.
template <> OdDbObjectId odDbHvFromResBuf<OdDbObjectId>(OdDbDatabase* db, const OdResBuf* rb, int index)
{
  if (!rb) refuse(index);
  if (rb->kind() == OdResBuf::kHandle) {
    if (rb->getHandle() == 0)
      return OdDbObjectId();
    OdDbObjectId id = db->getOdDbObjectId(OdDbHandle(rb->getHandle()));
    if (id.isNull()) refuse(index);
    return id;
  }
  if (rb->kind() == OdResBuf::kString) {
    if (rb->getString().isEmpty())
      return OdDbObjectId();
    // The row's refKind says where to search, so index must be a real variable here and not just a
    // number for the error text.
    OdDbObjectId id = namedRecord(db, g_odDbHeaderVars[index].refKind, rb->getString());
    if (id.isNull()) refuse(index);
    return id;
  }
  if (rb->kind() == OdResBuf::kObject) {
    OdDbObject* obj = dynamic_cast<OdDbObject*>(rb->getObject().get());
    // An object of another drawing is refused, since its id would mean nothing in this one.
    if (obj && obj->database() == db)
      return obj->objectId();
  }
  refuse(index);
}


// DIMFIT is the older form of DIMATFIT and DIMTMOVE, which a drawing file
// holds in its place: 0 to 3 are DIMATFIT with the dimension line moving
// with the text (DIMTMOVE 0), 4 places the text with a leader (DIMATFIT 3,
// DIMTMOVE 1) and 5 places it freely (DIMATFIT 3, DIMTMOVE 2).
OdInt16 OdDbDatabase::getDIMFIT() const
{
  // Worked out from the two newer variables and not read from the stored DIMFIT, so it follows
  // when either of them is set directly.
  const OdInt16 move = getDIMTMOVE();
  return move == 1 ? OdInt16(4) : move == 2 ? OdInt16(5) : getDIMATFIT();
}

void OdDbDatabase::setDIMFIT(OdInt16 value)
{
  // Goes first because it validates: a refused value throws before DIMATFIT and DIMTMOVE are
  // touched. The two calls after it run even when the stored DIMFIT already equals the value,
  // which matters if the newer variables were changed on their own since.
  odDbHvSet<OdInt16>(this, kHv_DIMFIT, value);
  setDIMATFIT(value <= 3 ? value : OdInt16(3));
  setDIMTMOVE(value <= 3 ? OdInt16(0) : OdInt16(value - 3));
}
