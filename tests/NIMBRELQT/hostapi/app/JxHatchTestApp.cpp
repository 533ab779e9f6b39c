// An add-in of the hatch tests, built from the automation helper's
// interface alone: when the LISP engine loads it, it registers
//   (hatchents ENTITIES PATTERN ANGLE SCALE [TEMPORARY])
//   (hatchpoints POINTS PATTERN ANGLE SCALE [TEMPORARY])
//   (hatchboundary ENTITIES PATTERN ANGLE SCALE)
// which hand their arguments (a list of entity names or of points) to the
// helper for model space of the current drawing and answer the number of
// hatches the call added there (nil when a call's arguments are wrong).
// With TEMPORARY given and not nil, the answer is the number of loops of
// the hatch returned instead.
#include <CJxAPI.h>
#include <CJxDatabase.h>
#include <CJxDocument.h>
#include <CJxLISP.h>
#include <CJxSystemServices.h>
#include <CJxVQAPIManager.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbHatch.h>
#include <OdDbObjectIterator.h>
#include <string>

namespace {

struct Args {
  OdArray<OdDbObjectId> ids;
  QList<OdGePoint3d> points;
  QString pattern;
  double angle = 0, scale = 1;
  bool temporary = false;
};

double numberOf(const krt_resbufW* rb, bool& ok)
{
  ok = true;
  if (rb && rb->restype == 5001)
    return rb->resval.rreal;
  if (rb && rb->restype == 5003)
    return rb->resval.rint;
  if (rb && rb->restype == 5010)
    return rb->resval.rlong;
  ok = false;
  return 0;
}

bool parse(const krt_resbufW* rb, Args& a)
{
  if (!rb)
    return false;
  if (rb->restype == 5006) {
    OdDbObjectId id;
    CJxAPI::GetObjectId(rb->resval.rlname, id);
    a.ids.append(id);
    rb = rb->rbnext;
  } else if (rb->restype == 5016) {
    for (rb = rb->rbnext; rb && rb->restype != 5017; rb = rb->rbnext) {
      if (rb->restype == 5006) {
        OdDbObjectId id;
        CJxAPI::GetObjectId(rb->resval.rlname, id);
        a.ids.append(id);
      } else if (rb->restype == 5009 || rb->restype == 5002) {
        a.points.append(OdGePoint3d(rb->resval.rpoint[0], rb->resval.rpoint[1],
                                    rb->restype == 5009 ? rb->resval.rpoint[2] : 0));
      } else if (rb->restype == 5016) {
        // A point written with whole numbers, '(410 10), comes as a list.
        double xyz[3] = {0, 0, 0};
        int n = 0;
        bool ok = true;
        for (rb = rb->rbnext; rb && rb->restype != 5017 && ok; rb = rb->rbnext)
          if (n < 3)
            xyz[n++] = numberOf(rb, ok);
          else
            ok = false;
        if (!rb || !ok || n < 2)
          return false;
        a.points.append(OdGePoint3d(xyz[0], xyz[1], xyz[2]));
      } else {
        return false;
      }
    }
    if (!rb)
      return false;
    rb = rb->rbnext;
  } else {
    return false;
  }
  if (!rb || rb->restype != 5005 || !rb->resval.rstring)
    return false;
  a.pattern = QString::fromWCharArray(rb->resval.rstring);
  bool ok = false;
  rb = rb->rbnext;
  a.angle = numberOf(rb, ok);
  if (!ok)
    return false;
  rb = rb->rbnext;
  a.scale = numberOf(rb, ok);
  if (!ok)
    return false;
  rb = rb->rbnext;
  a.temporary = rb && rb->restype != 5019;
  return true;
}

int hatchesIn(const OdDbBlockTableRecord* space)
{
  int n = 0;
  for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
    if (!OdDbHatch::cast(it->entity().get()).isNull())
      ++n;
  return n;
}

enum Kind { kEntities, kPoints, kBoundary };

int hatch(Kind kind)
{
  CJxAPI* api = JXAPI();
  if (!api)
    return -5001;
  krt_resbufW* argv = api->krt_getargsW();
  Args a;
  const bool parsed = parse(argv, a);
  api->krt_relrbW(argv);
  CJxVQAPIHelper* helper = GetVQAPIHelper();
  CJxDocument* document = ACTIVE_DOCUMENT();
  CJxDatabase* db = document ? document->GetJxDatabase() : nullptr;
  if (!parsed || !helper || !db)
    return api->krt_retnil();
  OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(db->getModelSpaceId().openObject(OdDb::kForWrite).get());
  if (space.isNull())
    return api->krt_retnil();
  const int before = hatchesIn(space.get());
  bool ok = false;
  OdSmartPtr<OdDbHatch> made;
  if (kind == kEntities)
    made = helper->CreateHatchByEntities(document, space, a.ids, a.temporary, a.pattern, a.angle, a.scale, &ok);
  else if (kind == kPoints)
    made = helper->CreateHatchByInternalPoints(document, space, a.points, a.temporary, a.pattern, a.angle, a.scale,
                                               &ok);
  else
    made = helper->CreateHatchByBoundary(document, space, a.ids, a.temporary, a.pattern, a.angle, a.scale, &ok);
  if (a.temporary)
    return api->krt_retint(ok && !made.isNull() ? made->numLoops() : 0);
  return api->krt_retint(hatchesIn(space.get()) - before);
}

int hatchEntities() { return hatch(kEntities); }
int hatchPoints() { return hatch(kPoints); }
int hatchBoundary() { return hatch(kBoundary); }
} // namespace

extern "C" __attribute__((visibility("default"))) int JxAppNotifyW(int message, const krt_resbufW*)
{
  CJxAPI* api = JXAPI();
  if (message == kJxLispAppLoaded && api) {
    api->krt_register_funcW(L"HATCHENTS", hatchEntities);
    api->krt_register_funcW(L"HATCHPOINTS", hatchPoints);
    api->krt_register_funcW(L"HATCHBOUNDARY", hatchBoundary);
  }
  return 5100;
}
