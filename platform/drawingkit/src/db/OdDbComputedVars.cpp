/*
 * Answers and changes drawing variables through plain get and set functions, listed in kEntries
 * and kDictVars and handed to a variable dictionary at registration. A getter builds a new result
 * buffer from the viewport, layout, file name, system or variables dictionary. A setter checks its
 * value first, throws through refuse when it does not fit, and then makes the change between a
 * "will change" and a "changed" notification. The two transparency functions at the end use the
 * same stored CETRANSPARENCY text as the variable.
 */
#include "OdDbComputedVars.h"
#include "OdDbDatabase.h"
#include "OdDbDatabaseImpl.h"
#include "OdDbHeaderVarAccess.h"
#include "OdDbDictionary.h"
#include "OdDbDictionaryVar.h"
#include "OdDbLayout.h"
#include "OdDbProxyObject.h"
#include "OdDbViewportTable.h"
#include "OdDbViewportTableRecord.h"
#include "OdDbViewport.h"
#include "OdDbBlockTableRecord.h"
#include "OdDbObjectIterator.h"
#include "OdKit.h"
#include "OdRxSystemServices.h"
#include "OdSysVarDictionary.h"
#include "OdError.h"
#include <cmath>
#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace {

// The type codes for result buffers. The code in a variable's table row has to agree with the one
// its getter builds.
enum { kRtReal = 5001, kRtPoint2d = 5002, kRtShort = 5003, kRtString = 5005, kRtEntName = 5006, kRtPoint3d = 5009 };

// Because this always throws, callers can go on to use a value straight after the check that
// guards it, without a return.
[[noreturn]] void refuse(const OdChar* name) { throw OdError_InvalidSysvarValue(OdString(name)); }

// Accepts the integer kinds, booleans, and doubles without a fraction: 3.0 gives 3, while 3.5 and
// NaN fail. On failure out is not written, so callers must test the result before reading it.
bool integerOf(const OdResBuf* rb, OdInt64& out)
{
  if (!rb)
    return false;
  switch (rb->kind()) {
  case OdResBuf::kInt16: case OdResBuf::kInt32: case OdResBuf::kInt64: case OdResBuf::kBool:
    out = rb->getInt64();
    return true;
  case OdResBuf::kDouble:
    if (rb->getDouble() != std::floor(rb->getDouble()))
      return false;
    out = OdInt64(rb->getDouble());
    return true;
  default:
    return false;
  }
}

// Takes finite doubles as they are and falls back on integerOf for the integer kinds. An infinite
// or NaN double returns false although out has been written, so only the return value tells
// whether out can be used.
bool realOf(const OdResBuf* rb, double& out)
{
  OdInt64 i;
  if (rb && rb->kind() == OdResBuf::kDouble) {
    out = rb->getDouble();
    return std::isfinite(out);
  }
  if (integerOf(rb, i)) {
    out = double(i);
    return true;
  }
  return false;
}

// Both bounds are inclusive. Callers narrow the result to OdInt16 or bool, so the range they pass
// must fit the type they narrow to.
OdInt64 integerIn(const OdResBuf* rb, const OdChar* name, OdInt64 lo, OdInt64 hi)
{
  OdInt64 v;
  if (!integerOf(rb, v) || v < lo || v > hi)
    refuse(name);
  return v;
}

// Only a buffer of the point kind is accepted. All three coordinates must be finite, even for
// variables such as SNAPBASE that go on to use just x and y.
OdGePoint3d pointOf(const OdResBuf* rb, const OdChar* name)
{
  if (!rb || rb->kind() != OdResBuf::kPoint)
    refuse(name);
  const OdGePoint3d p = rb->getPoint3d();
  if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
    refuse(name);
  return p;
}

// The value is narrowed to 16 bits, so callers must pass a number that fits.
OdResBufPtr shortRb(int v) { OdResBufPtr rb = OdResBuf::newRb(kRtShort); rb->setInt16(OdInt16(v)); return rb; }
OdResBufPtr realRb(double v) { return OdResBuf::newRb(kRtReal, v); }
OdResBufPtr textRb(const OdString& v) { return OdResBuf::newRb(kRtString, v); }
OdResBufPtr point2dRb(double x, double y) { OdResBufPtr rb = OdResBuf::newRb(kRtPoint2d); rb->setPoint2d(OdGePoint2d(x, y)); return rb; }
OdResBufPtr point3dRb(const OdGePoint3d& p) { return OdResBuf::newRb(kRtPoint3d, p); }

// --- the current viewport

// The configuration the drawing shows in model space ("*Active").
OdDbViewportTableRecordPtr activeViewport(const OdDbDatabase* db, OdDb::OpenMode mode)
{
  OdDbViewportTablePtr table = OdDbViewportTable::cast(db->getViewportTableId().openObject().get());
  // A null result is an expected answer: the getters turn it into their default value, while
  // changeViewport turns it into an error.
  if (table.isNull())
    return OdDbViewportTableRecordPtr();
  OdDbObjectId id = table->getAt(L"*Active");
  return OdDbViewportTableRecord::cast(id.openObject(mode).get());
}

// Changes the viewport under the variable's notifications (the record's own
// undo keeps the former state).
template <class F> void changeViewport(OdDbDatabase* db, const OdChar* name, F change)
{
  // The viewport is opened before the first notification, so a drawing without one throws before
  // listeners hear of a change.
  OdDbViewportTableRecordPtr vp = activeViewport(db, OdDb::kForWrite);
  if (vp.isNull())
    throw OdError(eKeyNotFound, OdString(L"The drawing has no active viewport for ") + name);
  OdDbDatabaseImpl* impl = db->impl();
  impl->fireSysVarWillChange(name);
  change(vp.get());
  // The record is let go before the second notification, so this function no longer holds it for
  // writing when listeners react.
  vp.release();
  impl->fireSysVarChanged(name);
}

// Generates one getter per viewport variable. DEFAULT is the answer when there is no active
// viewport, and EXPR may use vp, which is not null there. Commas within parentheses do not split
// macro arguments, so a nested call such as point3dRb(OdGePoint3d(0, 0, 1)) arrives as one
// argument.
#define KIT_VIEW_GET(NAME, DEFAULT, EXPR)                                       \
  OdResBufPtr get##NAME(const OdDbDatabase* db)                                  \
  {                                                                              \
    OdDbViewportTableRecordPtr vp = activeViewport(db, OdDb::kForRead);          \
    if (vp.isNull())                                                             \
      return DEFAULT;                                                            \
    return EXPR;                                                                 \
  }

KIT_VIEW_GET(BACKZ, realRb(0), realRb(vp->backClipDistance()))
KIT_VIEW_GET(FRONTZ, realRb(0), realRb(vp->frontClipDistance()))
KIT_VIEW_GET(TARGET, point3dRb(OdGePoint3d()), point3dRb(vp->target()))
KIT_VIEW_GET(VIEWCTR, point3dRb(OdGePoint3d()), point3dRb(OdGePoint3d(vp->centerPoint().x, vp->centerPoint().y, 0)))
KIT_VIEW_GET(VIEWDIR, point3dRb(OdGePoint3d(0, 0, 1)),
             point3dRb(OdGePoint3d(vp->viewDirection().x, vp->viewDirection().y, vp->viewDirection().z)))
KIT_VIEW_GET(VIEWMODE, shortRb(0), shortRb(vp->viewMode()))
KIT_VIEW_GET(VIEWSIZE, realRb(9), realRb(vp->height()))
KIT_VIEW_GET(VIEWTWIST, realRb(0), realRb(vp->viewTwist()))
KIT_VIEW_GET(PERSPECTIVE, shortRb(0), shortRb(vp->perspectiveEnabled() ? 1 : 0))
KIT_VIEW_GET(GRIDMODE, shortRb(0), shortRb(vp->isGridEnabled() ? 1 : 0))
KIT_VIEW_GET(GRIDUNIT, point2dRb(0.5, 0.5), point2dRb(vp->gridIncrements().x, vp->gridIncrements().y))
KIT_VIEW_GET(GRIDMAJOR, shortRb(5), shortRb(vp->gridMajor()))
KIT_VIEW_GET(SNAPANG, realRb(0), realRb(vp->snapAngle()))
KIT_VIEW_GET(SNAPBASE, point2dRb(0, 0), point2dRb(vp->snapBase().x, vp->snapBase().y))
KIT_VIEW_GET(SNAPISOPAIR, shortRb(0), shortRb(vp->snapPair()))
KIT_VIEW_GET(SNAPMODE, shortRb(0), shortRb(vp->isSnapEnabled() ? 1 : 0))
KIT_VIEW_GET(SNAPSTYL, shortRb(0), shortRb(vp->isIsometricSnapEnabled() ? 1 : 0))
KIT_VIEW_GET(SNAPUNIT, point2dRb(0.5, 0.5), point2dRb(vp->snapIncrements().x, vp->snapIncrements().y))
KIT_VIEW_GET(UCSFOLLOW, shortRb(0), shortRb((vp->viewMode() & 8) ? 1 : 0))
KIT_VIEW_GET(UCSICON, shortRb(3), shortRb(vp->ucsIconSetting()))
KIT_VIEW_GET(UCSVP, shortRb(1), shortRb(vp->isUcsSavedWithViewport() ? 1 : 0))
#undef KIT_VIEW_GET

void setPERSPECTIVE(OdDbDatabase* db, const OdResBuf* v)
{
  const bool on = integerIn(v, L"PERSPECTIVE", 0, 1) != 0;
  changeViewport(db, L"PERSPECTIVE", [&](OdDbViewportTableRecord* vp) {
    // Only bit 1 of the view mode changes and the other bits are kept: switching off turns mode 9
    // into 8, switching on turns 8 into 9.
    vp->setViewMode(OdInt16(on ? (vp->viewMode() | 1) : (vp->viewMode() & ~1)));
  });
}
void setGRIDMODE(OdDbDatabase* db, const OdResBuf* v)
{
  const bool on = integerIn(v, L"GRIDMODE", 0, 1) != 0;
  changeViewport(db, L"GRIDMODE", [&](OdDbViewportTableRecord* vp) { vp->setGridEnabled(on); });
}
void setGRIDUNIT(OdDbDatabase* db, const OdResBuf* v)
{
  const OdGePoint3d p = pointOf(v, L"GRIDUNIT");
  // Zero is allowed here, unlike for SNAPUNIT. NaN needs no test because pointOf has already
  // refused it.
  if (p.x < 0 || p.y < 0)
    refuse(L"GRIDUNIT");
  changeViewport(db, L"GRIDUNIT", [&](OdDbViewportTableRecord* vp) { vp->setGridIncrements(OdGeVector2d(p.x, p.y)); });
}
void setGRIDMAJOR(OdDbDatabase* db, const OdResBuf* v)
{
  const OdInt16 n = OdInt16(integerIn(v, L"GRIDMAJOR", 1, 100));
  changeViewport(db, L"GRIDMAJOR", [&](OdDbViewportTableRecord* vp) { vp->setGridMajor(n); });
}
void setSNAPANG(OdDbDatabase* db, const OdResBuf* v)
{
  double a;
  // Any finite number is taken as it stands, with no limit to one turn.
  if (!realOf(v, a))
    refuse(L"SNAPANG");
  changeViewport(db, L"SNAPANG", [&](OdDbViewportTableRecord* vp) { vp->setSnapAngle(a); });
}
void setSNAPBASE(OdDbDatabase* db, const OdResBuf* v)
{
  const OdGePoint3d p = pointOf(v, L"SNAPBASE");
  changeViewport(db, L"SNAPBASE", [&](OdDbViewportTableRecord* vp) { vp->setSnapBase(OdGePoint2d(p.x, p.y)); });
}
void setSNAPISOPAIR(OdDbDatabase* db, const OdResBuf* v)
{
  const OdInt16 n = OdInt16(integerIn(v, L"SNAPISOPAIR", 0, 2));
  changeViewport(db, L"SNAPISOPAIR", [&](OdDbViewportTableRecord* vp) { vp->setSnapPair(n); });
}
void setSNAPMODE(OdDbDatabase* db, const OdResBuf* v)
{
  const bool on = integerIn(v, L"SNAPMODE", 0, 1) != 0;
  changeViewport(db, L"SNAPMODE", [&](OdDbViewportTableRecord* vp) { vp->setSnapEnabled(on); });
}
void setSNAPSTYL(OdDbDatabase* db, const OdResBuf* v)
{
  const bool iso = integerIn(v, L"SNAPSTYL", 0, 1) != 0;
  changeViewport(db, L"SNAPSTYL", [&](OdDbViewportTableRecord* vp) { vp->setIsometricSnapEnabled(iso); });
}
void setSNAPUNIT(OdDbDatabase* db, const OdResBuf* v)
{
  const OdGePoint3d p = pointOf(v, L"SNAPUNIT");
  // Both spacings must be greater than zero, so (0.5, 0) is refused.
  if (!(p.x > 0) || !(p.y > 0))
    refuse(L"SNAPUNIT");
  changeViewport(db, L"SNAPUNIT", [&](OdDbViewportTableRecord* vp) { vp->setSnapIncrements(OdGeVector2d(p.x, p.y)); });
}
void setUCSFOLLOW(OdDbDatabase* db, const OdResBuf* v)
{
  const bool on = integerIn(v, L"UCSFOLLOW", 0, 1) != 0;
  changeViewport(db, L"UCSFOLLOW", [&](OdDbViewportTableRecord* vp) {
    // Works on bit 8, the same bit getUCSFOLLOW tests. Switching on turns mode 1 into 9, and
    // switching off gives 1 again.
    vp->setViewMode(OdInt16(on ? (vp->viewMode() | 8) : (vp->viewMode() & ~8)));
  });
}
void setUCSICON(OdDbDatabase* db, const OdResBuf* v)
{
  const OdInt16 n = OdInt16(integerIn(v, L"UCSICON", 0, 3));
  changeViewport(db, L"UCSICON", [&](OdDbViewportTableRecord* vp) { vp->setUcsIconSetting(n); });
}
void setUCSVP(OdDbDatabase* db, const OdResBuf* v)
{
  const bool on = integerIn(v, L"UCSVP", 0, 1) != 0;
  changeViewport(db, L"UCSVP", [&](OdDbViewportTableRecord* vp) { vp->setUcsPerViewport(on); });
}

// --- the current layout

OdResBufPtr getCTAB(const OdDbDatabase* db)
{
  OdResBufPtr rb = OdResBuf::newRb(kRtEntName);
  // The layout is answered by its handle, a form that setCTAB also accepts.
  rb->setHandle(OdUInt64(db->currentLayoutId().getHandle()));
  return rb;
}
void setCTAB(OdDbDatabase* db, const OdResBuf* v)
{
  if (!v)
    refuse(L"CTAB");
  // Stays null when the value is of a kind other than the three below; the test on the opened
  // object then refuses it.
  OdDbObjectId id;
  if (v->kind() == OdResBuf::kString)
    id = db->findLayoutNamed(v->getString());
  else if (v->kind() == OdResBuf::kHandle)
    id = db->getOdDbObjectId(OdDbHandle(v->getHandle()));
  else if (v->kind() == OdResBuf::kObjectId)
    id = v->getObjectId();
  OdDbObjectPtr layout = id.openObject();
  // A handle or object id can belong to an object of another class, so the class is checked before
  // the id is made current.
  if (layout.isNull() || !layout->isKindOf(OdDbLayout::desc()))
    refuse(L"CTAB");
  layout.release();
  // Choosing the layout that is already current ends here, without notifications.
  if (id == db->currentLayoutId())
    return;
  OdDbDatabaseImpl* impl = db->impl();
  impl->fireSysVarWillChange(L"CTAB");
  db->setCurrentLayout(id);
  impl->fireSysVarChanged(L"CTAB");
}

// The viewport number: on the model tab the tiled viewport's (2 the first
// of its configuration); on a sheet the number of its viewport worked in,
// 1 for the paper itself. A sheet takes the number of one of its viewports
// that is on (its model is then worked in through it) or 1 (the paper).
OdResBufPtr getCVPORT(const OdDbDatabase* db)
{
  // Two separate states lie behind this one number: m_cvport on the model tab, and the object id
  // of the sheet's viewport on a layout.
  if (db->getTILEMODE())
    return shortRb(db->impl()->m_cvport);
  OdDbViewportPtr vp = OdDbViewport::cast(db->sheetViewportId().openObject().get());
  return shortRb(vp.isNull() ? 1 : vp->number());
}
void setCVPORT(OdDbDatabase* db, const OdResBuf* v)
{
  const OdInt16 n = OdInt16(integerIn(v, L"CVPORT", 1, 32767));
  OdDbDatabaseImpl* impl = db->impl();
  if (db->getTILEMODE()) {
    if (n == impl->m_cvport)
      return;
    // Called before the new number is stored, so that it meets the former state. The sheet branch
    // below keeps the same order.
    impl->recordCvport();
    impl->fireSysVarWillChange(L"CVPORT");
    impl->m_cvport = n;
    impl->fireSysVarChanged(L"CVPORT");
    return;
  }
  // A null id stands for the paper itself. Number 1 skips the search and leaves it null, which is
  // why getCVPORT answers 1 when no viewport opens.
  OdDbObjectId wanted;
  if (n != 1) {
    OdDbBlockTableRecordPtr sheet = OdDbBlockTableRecord::cast(db->getPaperSpaceId().openObject().get());
    // The loop stops at the first viewport that has the number and is on. Other entities on the
    // sheet give a null cast and are passed over, and a missing sheet gives a null iterator, so
    // the search ends empty and the number is refused.
    for (OdDbObjectIteratorPtr it = sheet.isNull() ? OdDbObjectIteratorPtr() : sheet->newIterator();
         !it.isNull() && !it->done() && wanted.isNull(); it->step()) {
      OdDbViewportPtr vp = OdDbViewport::cast(it->objectId().openObject().get());
      if (!vp.isNull() && vp->number() == n && vp->isOn())
        wanted = it->objectId();
    }
    if (wanted.isNull())
      refuse(L"CVPORT");
  }
  // Working in the same viewport, or staying on the paper, changes nothing and sends no
  // notification.
  if (wanted == db->sheetViewportId())
    return;
  impl->recordCvport();
  impl->fireSysVarWillChange(L"CVPORT");
  impl->m_sheetViewport = wanted;
  impl->fireSysVarChanged(L"CVPORT");
}

// The current plot style: its kind (CEPSNTYPE) and entry (CEPSNID) as a name.
OdResBufPtr getCPLOTSTYLE(const OdDbDatabase* db)
{
  // These three kinds have fixed names and need no lookup. Any other kind is resolved through the
  // id in CEPSNID.
  switch (db->getCEPSNTYPE()) {
  case OdDb::kPlotStyleNameByLayer: return textRb(L"ByLayer");
  case OdDb::kPlotStyleNameByBlock: return textRb(L"ByBlock");
  case OdDb::kPlotStyleNameIsDictDefault: return textRb(L"Normal");
  default: break;
  }
  OdDbObjectId id = db->getCEPSNID();
  // The cast removes const because the dictionary id is asked for through a pointer to a non-const
  // database; this function itself changes nothing.
  OdDbDictionaryPtr dict = OdDbDictionary::cast(
      const_cast<OdDbDatabase*>(db)->getPlotStyleNameDictionaryId(false).openObject().get());
  // Without a dictionary the name is unknown and the answer is empty text.
  return textRb(dict.isNull() ? OdString() : dict->nameAt(id));
}
void setCPLOTSTYLE(OdDbDatabase* db, const OdResBuf* v)
{
  if (!v || v->kind() != OdResBuf::kString)
    refuse(L"CPLOTSTYLE");
  const OdString name = v->getString();
  // Gets a value on each path that reaches the end, since refuse does not return.
  OdInt16 type;
  OdDbObjectId id;
  // The two reserved words are tested before the dictionary, in any letter case, so they work even
  // in a drawing that does not use named plot styles.
  if (name.iCompare(L"ByLayer") == 0) {
    type = OdDb::kPlotStyleNameByLayer;
  } else if (name.iCompare(L"ByBlock") == 0) {
    type = OdDb::kPlotStyleNameByBlock;
  } else {
    // Named plot styles only where the drawing uses them.
    if (db->getPSTYLEMODE())
      refuse(L"CPLOTSTYLE");
    OdDbDictionaryPtr dict = OdDbDictionary::cast(db->getPlotStyleNameDictionaryId(false).openObject().get());
    id = dict.isNull() ? OdDbObjectId() : dict->getAt(name);
    // "Normal" is accepted without an entry of that name and becomes the dictionary default. If
    // the entry does exist, it is stored by its id like other names.
    if (id.isNull()) {
      if (name.iCompare(L"Normal") != 0)
        refuse(L"CPLOTSTYLE");
      type = OdDb::kPlotStyleNameIsDictDefault;
    } else {
      type = OdDb::kPlotStyleNameById;
    }
  }
  db->setCEPSNTYPE(type);
  // The id is written only for a style chosen by entry; for the other kinds CEPSNID keeps its
  // former value.
  if (type == OdDb::kPlotStyleNameById)
    db->setCEPSNID(id);
}

// --- the drawing's file and the system

OdString fileNameOf(const OdDbDatabase* db)
{
  // For "/a/b.dwg" the last slash is at index 2, so the text from index 3 is returned: "b.dwg". A
  // path without a slash is returned whole, and an empty one stays empty.
  const OdString path = db->getFilename();
  const int slash = path.reverseFind(L'/');
  return slash < 0 ? path : path.mid(slash + 1);
}
OdResBufPtr getDWGNAME(const OdDbDatabase* db)
{
  const OdString name = fileNameOf(db);
  // A drawing that has no file name yet still answers a usable name.
  return textRb(name.isEmpty() ? OdString(L"Drawing1.dwg") : name);
}
OdResBufPtr getDWGPREFIX(const OdDbDatabase* db)
{
  const OdString path = db->getFilename();
  const int slash = path.reverseFind(L'/');
  // The slash is kept, so "/a/b.dwg" gives "/a/" and the prefix can be joined directly with
  // DWGNAME.
  if (slash >= 0)
    return textRb(path.left(slash + 1));
  char cwd[4096];
  // Without a folder in the file name, the process's working directory is used. getcwd returns
  // null when it fails, for instance when the path does not fit the buffer, and "." then takes its
  // place.
  OdString dir = getcwd(cwd, sizeof(cwd)) ? OdString::fromUtf8(cwd) : OdString(L".");
  // Adds the closing slash that the other branch also returns. The root directory "/" already ends
  // in one and is not doubled.
  if (dir.isEmpty() || dir[dir.getLength() - 1] != L'/')
    dir += L"/";
  return textRb(dir);
}
OdResBufPtr getDWGTITLED(const OdDbDatabase* db) { return shortRb(db->getFilename().isEmpty() ? 0 : 1); }
OdResBufPtr getSYSCODEPAGE(const OdDbDatabase*)
{
  OdRxSystemServices* s = odrxSystemServices();
  // Falls back on code page 1252 when no system services object is present.
  return textRb(odDbCodePageName(s ? s->systemCodePage() : CP_ANSI_1252));
}
OdResBufPtr getLOGINNAME(const OdDbDatabase*)
{
  // The account entry of the process's real user id comes first. getpwuid can return null, and the
  // name can be empty; the USER environment variable is then tried, and empty text is the last
  // resort.
  if (const passwd* pw = getpwuid(getuid()))
    if (pw->pw_name && *pw->pw_name)
      return textRb(OdString::fromUtf8(pw->pw_name));
  const char* user = std::getenv("USER");
  return textRb(OdString::fromUtf8(user ? user : ""));
}
OdResBufPtr getDATE(const OdDbDatabase*)
{
  OdDbDate now(OdDbDate::kInitLocalTime);
  return realRb(now.julianFraction());
}
// The local time as YYYYMMDD.HHMMSSmmm.
OdResBufPtr getCDATE(const OdDbDatabase*)
{
  OdDbDate now(OdDbDate::kInitLocalTime);
  short month, day, year, hour, minute, second, msec;
  now.getDate(month, day, year);
  now.getTime(hour, minute, second, msec);
  // The date forms the whole part and the time the fraction. At 14:07:09 and 250 ms, time is
  // 140000000 + 700000 + 9000 + 250 = 140709250, which divided by 1e9 adds .140709250.
  const double date = year * 10000.0 + month * 100.0 + day;
  const double time = hour * 1e7 + minute * 1e5 + second * 1e3 + msec;
  return realRb(date + time / 1e9);
}
// Paper units over drawing units of the current annotation scale.
OdResBufPtr getCANNOSCALEVALUE(const OdDbDatabase* db)
{
  const OdString current = db->getCANNOSCALE();
  // Looks through the drawing's scale list for the entry whose name is the current scale. Without
  // a list the value is 1.
  OdDbDictionaryPtr scales =
      OdDbDictionary::cast(const_cast<OdDbDatabase*>(db)->getScaleListDictionaryId(false).openObject().get());
  if (scales.isNull())
    return realRb(1.0);
  for (OdDbDictionaryIteratorPtr it = scales->newIterator(false); !it->done(); it->next()) {
    // Scales are read as proxy objects, through their raw DXF pairs. An entry of another class is
    // skipped.
    OdDbProxyObjectPtr scale = OdDbProxyObject::cast(it->getObject().get());
    if (scale.isNull())
      continue;
    const OdDbDxfPairs& pairs = scale->pairs();
    OdString name;
    // Declared inside the loop so that the numbers of one scale cannot carry over to the next.
    double paper = 0, drawing = 0;
    for (size_t i = 0; i < pairs.size(); ++i) {
      switch (pairs.code(i)) {
      case 300: name = OdString::fromUtf8(pairs.text(i).c_str()); break;
      case 140: paper = std::atof(pairs.text(i).c_str()); break;
      case 141: drawing = std::atof(pairs.text(i).c_str()); break;
      default: break;
      }
    }
    // A scale of 1 paper unit to 50 drawing units gives 0.02. Requiring both numbers to be
    // positive avoids a division by zero; an entry that fails this is passed over, and the final
    // answer becomes 1 if no other matches.
    if (name.iCompare(current) == 0 && paper > 0 && drawing > 0)
      return realRb(paper / drawing);
  }
  return realRb(1.0);
}
// 1 while the current coordinate system is the world's.
OdResBufPtr getWORLDUCS(const OdDbDatabase* db)
{
  // The model tab and the sheets have separate coordinate systems, so the axes and origin must all
  // come from the same set.
  const bool model = db->getTILEMODE();
  const OdGeVector3d x = model ? db->getUCSXDIR() : db->getPUCSXDIR();
  const OdGeVector3d y = model ? db->getUCSYDIR() : db->getPUCSYDIR();
  const OdGePoint3d o = model ? db->getUCSORG() : db->getPUCSORG();
  const bool world = x == OdGeVector3d(1, 0, 0) && y == OdGeVector3d(0, 1, 0) && o == OdGePoint3d(0, 0, 0);
  return shortRb(world ? 1 : 0);
}
OdResBufPtr getDBCSTATE(const OdDbDatabase*) { return shortRb(0); }

// --- settings kept in the variables dictionary

struct DictVar {
  // Serves three purposes: the variable's name, its key in the drawing's dictionary, and the name
  // given in notifications.
  const OdChar* name;
  // Chooses how the stored text is treated: kRtString passes it on as text, while kRtShort
  // converts it to and from a number.
  int restype;
  int lo, hi;            // the range of a number
  const OdChar* english; // the default of a new drawing
  // Used in place of the field above when the drawing's MEASUREMENT is metric.
  const OdChar* metric;
};

// The position of a row is the template index of its get and set functions, and the row count is
// taken from the array, so a new row is registered without further code. For text rows the range
// is not used. The CETRANSPARENCY row must stay, because the transparency functions below
// dereference its lookup without a null test.
const DictVar kDictVars[] = {
    {L"FRAME", kRtShort, 0, 3, L"3", L"3"},
    {L"IMAGEFRAME", kRtShort, 0, 2, L"1", L"1"},
    {L"PDFFRAME", kRtShort, 0, 2, L"1", L"1"},
    {L"XCLIPFRAME", kRtShort, 0, 2, L"2", L"2"},
    {L"DWFFRAME", kRtShort, 0, 2, L"2", L"2"},
    {L"DGNFRAME", kRtShort, 0, 2, L"2", L"2"},
    {L"OLEFRAME", kRtShort, 0, 2, L"2", L"2"},
    {L"WIPEOUTFRAME", kRtShort, 0, 2, L"1", L"1"},
    {L"POINTCLOUDCLIPFRAME", kRtShort, 0, 2, L"1", L"1"},
    {L"GRIDDISPLAY", kRtShort, 0, 15, L"2", L"2"},
    {L"GEOLATLONGFORMAT", kRtShort, 0, 1, L"0", L"0"},
    {L"GEOMARKERVISIBILITY", kRtShort, 0, 1, L"1", L"1"},
    {L"EXPORTMODELSPACE", kRtShort, 0, 1, L"0", L"0"},
    {L"EXPORTPAPERSPACE", kRtShort, 0, 1, L"0", L"0"},
    {L"EXPORTPAGESETUP", kRtShort, 0, 1, L"0", L"0"},
    {L"SKYSTATUS", kRtShort, 0, 3, L"0", L"0"},
    {L"CVIEWDETAILSTYLE", kRtString, 0, 0, L"Imperial24", L"Metric50"},
    {L"CVIEWSECTIONSTYLE", kRtString, 0, 0, L"Imperial24", L"Metric50"},
    {L"CETRANSPARENCY", kRtString, 0, 0, L"ByLayer", L"ByLayer"},
};

// Compares without regard to case. The result points into the static table, or is null for a name
// that is not in it.
const DictVar* dictVar(const OdString& name)
{
  for (const DictVar& v : kDictVars)
    if (name.iCompare(v.name) == 0)
      return &v;
  return nullptr;
}

// With create false this only looks up, and a null id means there is no such dictionary. A null id
// also results when the named-objects dictionary cannot be opened, whatever create says.
OdDbObjectId variablesDictionary(OdDbDatabase* db, bool create)
{
  OdDbDictionaryPtr nod = OdDbDictionary::cast(db->getNamedObjectsDictionaryId().openObject().get());
  if (nod.isNull())
    return OdDbObjectId();
  OdDbObjectId id = nod->getAt(L"AcDbVariableDictionary");
  if (!id.isNull() || !create)
    return id;
  // The parent dictionary is raised to write access only here, when an entry is really to be
  // added, so plain lookups leave it untouched.
  nod->upgradeOpen();
  OdDbDictionaryPtr vars = OdDbDictionary::createObject();
  return nod->setAt(L"AcDbVariableDictionary", vars);
}

OdString dictValue(const OdDbDatabase* db, const DictVar& var)
{
  // Passing false for create is what makes removing const acceptable: reading a variable does not
  // add a dictionary to the drawing.
  OdDbDictionaryPtr vars =
      OdDbDictionary::cast(variablesDictionary(const_cast<OdDbDatabase*>(db), false).openObject().get());
  if (!vars.isNull()) {
    OdDbDictionaryVarPtr entry = OdDbDictionaryVar::cast(vars->getAt(var.name, OdDb::kForRead).get());
    if (!entry.isNull())
      return entry->value();
  }
  // A missing dictionary or entry means the default. For CVIEWDETAILSTYLE that is "Metric50" in a
  // metric drawing and "Imperial24" otherwise.
  return db->getMEASUREMENT() == OdDb::kMetric ? OdString(var.metric) : OdString(var.english);
}

void setDictValue(OdDbDatabase* db, const DictVar& var, const OdString& value)
{
  // Compares with the value in effect, defaults included. Setting FRAME to 3 in a drawing with no
  // entry for it therefore stores nothing and notifies nobody.
  if (dictValue(db, var) == value)
    return;
  OdDbDatabaseImpl* impl = db->impl();
  impl->fireSysVarWillChange(var.name);
  // The dictionary is created here on the first value that differs from the one in effect, after
  // listeners have been told.
  OdDbDictionaryPtr vars = OdDbDictionary::cast(variablesDictionary(db, true).openObject(OdDb::kForWrite).get());
  if (vars.isNull())
    throw OdError(eNoDatabase, OdString(L"The drawing has no named-objects dictionary for ") + var.name);
  OdDbDictionaryVarPtr entry = OdDbDictionaryVar::cast(vars->getAt(var.name, OdDb::kForWrite).get());
  if (entry.isNull()) {
    entry = OdDbDictionaryVar::createObject();
    // A new entry receives its value before it joins the dictionary, so it is not added empty.
    entry->setValue(value);
    vars->setAt(var.name, entry);
  } else {
    entry->setValue(value);
  }
  // Entry and dictionary are both let go before the closing notification, as in changeViewport.
  entry.release();
  vars.release();
  impl->fireSysVarChanged(var.name);
}

// The name of the entry is what the dictionary's callbacks receive: they
// are plain functions, so one pair per entry is made from its index.
template <int I> OdResBufPtr getDictVar(const OdDbDatabase* db)
{
  const DictVar& var = kDictVars[I];
  const OdString text = dictValue(db, var);
  if (var.restype == kRtString)
    return textRb(text);
  // The dictionary holds text, so numbers are parsed on each read. Text that does not begin with a
  // number gives 0.
  return shortRb(std::atoi(text.toUtf8().c_str()));
}

// CETRANSPARENCY: "ByLayer", "ByBlock" or a percentage 0 to 90.
bool validTransparency(const OdString& text)
{
  if (text.iCompare(L"ByLayer") == 0 || text.iCompare(L"ByBlock") == 0)
    return true;
  const std::string s = text.toUtf8();
  // At most two characters, and below only digits, so "5" and "90" pass, while "-5", "7.5" and
  // "100" do not. The number test at the end then removes 91 to 99.
  if (s.empty() || s.size() > 2)
    return false;
  for (char c : s)
    if (c < '0' || c > '9')
      return false;
  return std::atoi(s.c_str()) <= 90;
}

template <int I> void setDictVar(OdDbDatabase* db, const OdResBuf* v)
{
  const DictVar& var = kDictVars[I];
  OdString text;
  if (var.restype == kRtString) {
    // Filled only for CETRANSPARENCY, which takes an integer as well as text: 50 becomes "50" and
    // goes through the same check as typed text.
    OdInt64 n;
    if (v && v->kind() == OdResBuf::kString)
      text = v->getString();
    else if (OdString(var.name) == L"CETRANSPARENCY" && integerOf(v, n))
      text = OdString::kFormat(L"%d", int(n));
    else
      refuse(var.name);
    if (OdString(var.name) == L"CETRANSPARENCY") {
      if (!validTransparency(text))
        refuse(var.name);
      // Stores the reserved words in one spelling, so "bylayer" matches the "ByLayer" default in
      // setDictValue and causes no write.
      if (text.iCompare(L"ByLayer") == 0) text = L"ByLayer";
      else if (text.iCompare(L"ByBlock") == 0) text = L"ByBlock";
    } else if (text.isEmpty()) {
      refuse(var.name);
    }
  } else {
    // The checked number is stored as decimal text, the form getDictVar parses.
    text = OdString::kFormat(L"%d", int(integerIn(v, var.name, var.lo, var.hi)));
  }
  setDictValue(db, var, text);
}

// The session's variables of a drawing, never filed, so their changes
// leave the drawing unchanged. The five user strings take any text, the
// empty one included; their changes are told under the names "*USERS1" to
// "*USERS5".
const OdChar* const kUserStringNames[] = {L"USERS1", L"USERS2", L"USERS3", L"USERS4", L"USERS5"};
// Must keep the order of the names above, because one index selects from both arrays.
const OdChar* const kUserStringEvents[] = {L"*USERS1", L"*USERS2", L"*USERS3", L"*USERS4", L"*USERS5"};

// N counts from zero, so USERS1 is getUSERS<0>. It also indexes m_userStrings directly.
template <int N> OdResBufPtr getUSERS(const OdDbDatabase* db)
{
  return OdResBuf::newRb(kRtString, db->impl()->m_userStrings[N]);
}

template <int N> void setUSERS(OdDbDatabase* db, const OdResBuf* v)
{
  if (!v || v->kind() != OdResBuf::kString)
    refuse(kUserStringNames[N]);
  OdDbDatabaseImpl* impl = db->impl();
  if (impl->m_userStrings[N] == v->getString())
    return;
  // The session notifications are used here instead of the fireSysVar pair that serves the
  // drawing's own settings.
  impl->fireSessionVarWillChange(kUserStringEvents[N]);
  impl->m_userStrings[N] = v->getString();
  impl->fireSessionVarChanged(kUserStringEvents[N]);
}

OdResBufPtr getBINDTYPE(const OdDbDatabase* db)
{
  return OdResBuf::newRb(kRtShort, int(db->impl()->m_bindType));
}

void setBINDTYPE(OdDbDatabase* db, const OdResBuf* v)
{
  const OdInt16 value = OdInt16(integerIn(v, L"BINDTYPE", 0, 1));
  OdDbDatabaseImpl* impl = db->impl();
  // An unchanged value returns before the notifications, as with the user strings.
  if (impl->m_bindType == value)
    return;
  impl->fireSessionVarWillChange(L"BINDTYPE");
  impl->m_bindType = value;
  impl->fireSessionVarChanged(L"BINDTYPE");
}

// One row of the fixed variables. A null set marks a variable that this code offers no way to
// change.
struct Entry {
  const OdChar* name;
  int restype;
  OdSysVarGetFn get;
  OdSysVarSetFn set;
};

// Expands to one add call per index, each with the addresses of its own getDictVar and setDictVar
// instances. Plain function pointers carry no data, so the index inside the template is how a
// function knows its row.
template <size_t... I> void addDictVars(OdSysVarDictionary* dict, std::index_sequence<I...>)
{
  (dict->add(kDictVars[I].name, kDictVars[I].restype, &getDictVar<int(I)>, &setDictVar<int(I)>), ...);
}

// CTAB is left out because its registration takes an extra argument.
const Entry kEntries[] = {
    {L"BACKZ", kRtReal, getBACKZ, nullptr},
    {L"FRONTZ", kRtReal, getFRONTZ, nullptr},
    {L"TARGET", kRtPoint3d, getTARGET, nullptr},
    {L"VIEWCTR", kRtPoint3d, getVIEWCTR, nullptr},
    {L"VIEWDIR", kRtPoint3d, getVIEWDIR, nullptr},
    {L"VIEWMODE", kRtShort, getVIEWMODE, nullptr},
    {L"VIEWSIZE", kRtReal, getVIEWSIZE, nullptr},
    {L"VIEWTWIST", kRtReal, getVIEWTWIST, nullptr},
    {L"PERSPECTIVE", kRtShort, getPERSPECTIVE, setPERSPECTIVE},
    {L"GRIDMODE", kRtShort, getGRIDMODE, setGRIDMODE},
    {L"GRIDUNIT", kRtPoint2d, getGRIDUNIT, setGRIDUNIT},
    {L"GRIDMAJOR", kRtShort, getGRIDMAJOR, setGRIDMAJOR},
    {L"SNAPANG", kRtReal, getSNAPANG, setSNAPANG},
    {L"SNAPBASE", kRtPoint2d, getSNAPBASE, setSNAPBASE},
    {L"SNAPISOPAIR", kRtShort, getSNAPISOPAIR, setSNAPISOPAIR},
    {L"SNAPMODE", kRtShort, getSNAPMODE, setSNAPMODE},
    {L"SNAPSTYL", kRtShort, getSNAPSTYL, setSNAPSTYL},
    {L"SNAPUNIT", kRtPoint2d, getSNAPUNIT, setSNAPUNIT},
    {L"UCSFOLLOW", kRtShort, getUCSFOLLOW, setUCSFOLLOW},
    {L"UCSICON", kRtShort, getUCSICON, setUCSICON},
    {L"UCSVP", kRtShort, getUCSVP, setUCSVP},
    {L"CVPORT", kRtShort, getCVPORT, setCVPORT},
    {L"CPLOTSTYLE", kRtString, getCPLOTSTYLE, setCPLOTSTYLE},
    {L"DWGNAME", kRtString, getDWGNAME, nullptr},
    {L"DWGPREFIX", kRtString, getDWGPREFIX, nullptr},
    {L"DWGTITLED", kRtShort, getDWGTITLED, nullptr},
    {L"SYSCODEPAGE", kRtString, getSYSCODEPAGE, nullptr},
    {L"LOGINNAME", kRtString, getLOGINNAME, nullptr},
    {L"DATE", kRtReal, getDATE, nullptr},
    {L"CDATE", kRtReal, getCDATE, nullptr},
    {L"CANNOSCALEVALUE", kRtReal, getCANNOSCALEVALUE, nullptr},
    {L"WORLDUCS", kRtShort, getWORLDUCS, nullptr},
    {L"DBCSTATE", kRtShort, getDBCSTATE, nullptr},
    {L"USERS1", kRtString, getUSERS<0>, setUSERS<0>},
    {L"USERS2", kRtString, getUSERS<1>, setUSERS<1>},
    {L"USERS3", kRtString, getUSERS<2>, setUSERS<2>},
    {L"USERS4", kRtString, getUSERS<3>, setUSERS<3>},
    {L"USERS5", kRtString, getUSERS<4>, setUSERS<4>},
    {L"BINDTYPE", kRtShort, getBINDTYPE, setBINDTYPE},
};

} // namespace

void odDbMapTypeNamedId(OdDbDatabase* pDb, OdResBuf* pValue, int direction);

// Adds the variables from both tables and CTAB. A null dictionary is accepted and does nothing.
void odDbRegisterComputedVars(OdSysVarDictionary* dict)
{
  if (!dict)
    return;
  for (const Entry& e : kEntries)
    dict->add(e.name, e.restype, e.get, e.set);
  // The only variable registered with a fifth argument, a function that works on its value; the
  // value is a handle to an object of the drawing.
  dict->add(L"CTAB", kRtEntName, getCTAB, setCTAB, odDbMapTypeNamedId);
  addDictVars(dict, std::make_index_sequence<sizeof(kDictVars) / sizeof(kDictVars[0])>());
}

// Has to mirror the registration: both tables and CTAB by name. A variable added there outside the
// tables needs its own line here too.
void odDbUnregisterComputedVars(OdSysVarDictionary* dict)
{
  if (!dict)
    return;
  for (const Entry& e : kEntries)
    dict->remove(e.name);
  dict->remove(L"CTAB");
  for (const DictVar& v : kDictVars)
    dict->remove(v.name);
}

// --- the drawing's current transparency

OdCmTransparency odDbTransparencyOf(const OdDbDatabase* db)
{
  // Reads the stored text directly, without building a result buffer, and still gets the table's
  // default when the drawing has no entry.
  const OdString text = dictValue(db, *dictVar(L"CETRANSPARENCY"));
  if (text.iCompare(L"ByBlock") == 0)
    return OdCmTransparency(OdCmTransparency::kByBlock);
  // Empty text is treated as ByLayer, so it does not fall through to the number conversion.
  if (text.iCompare(L"ByLayer") == 0 || text.isEmpty())
    return OdCmTransparency(OdCmTransparency::kByLayer);
  OdCmTransparency t;
  t.setAlphaPercent(std::atof(text.toUtf8().c_str()));
  return t;
}

// Writes through setDictValue, so a change made here sends the same notifications as setting the
// variable, and an equal value sends none.
void odDbSetTransparency(OdDbDatabase* db, const OdCmTransparency& value)
{
  OdString text;
  switch (value.method()) {
  case OdCmTransparency::kByLayer: text = L"ByLayer"; break;
  case OdCmTransparency::kByBlock: text = L"ByBlock"; break;
  case OdCmTransparency::kByAlpha: {
    // Rounds to the nearest whole percent before the limit is tested: 49.5 becomes 50, 90.4
    // becomes 90 and passes, 90.5 becomes 91 and is refused.
    const int percent = int(value.alphaPercent() + 0.5);
    if (percent > 90)
      throw OdError_InvalidSysvarValue(L"CETRANSPARENCY");
    text = OdString::kFormat(L"%d", percent);
    break;
  }
  // A method other than the three above has no text form and is refused before anything is stored.
  default: throw OdError_InvalidSysvarValue(L"CETRANSPARENCY");
  }
  setDictValue(db, *dictVar(L"CETRANSPARENCY"), text);
}
