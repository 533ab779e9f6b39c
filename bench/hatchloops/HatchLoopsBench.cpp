// Hatching lines through the automation helper: squares of four lines
// each, 500 side by side (the loops are chained from the lines) and 500
// nested (the loops are nested by their boxes), against the kit's own part
// of the same hatch, in the same run: the boxes of the loops computed from
// their lines and sorted by area, and a hatch made with the pattern and
// the same loops appended (the helper must append every loop it finds, and
// the kit reads each loop's lines as it does). Every case checks the loops
// it made. Goals: a hatch of 500 within 5 times its reference, 1,000
// squares within 2.5 times 500. Medians of seven paired rounds.
//   bench_hatchloops [--runs N] [--smoke]
#include "HostTestSupport.h"
#include "JxBenchCheck.h"
#include "CJxVQAPIHelperImpl.h"
#include <OdDbBlockTableRecord.h>
#include <OdDbLine.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

namespace {
typedef std::chrono::steady_clock Clock;
double secondsSince(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

// Four lines per square, in an order that makes chaining search: the
// sides of every square come in a shuffled order of the whole list.
OdArray<OdDbObjectId> squares(CJxDatabase* db, int count, bool nested, double x0)
{
  OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(db->getModelSpaceId().safeOpenObject(OdDb::kForWrite).get());
  std::vector<OdDbObjectId> ids;
  for (int i = 0; i < count; ++i) {
    const double lo = nested ? i : i * 3.0, hi = nested ? 4.0 * count - i : i * 3.0 + 2;
    const double y0 = nested ? lo : 0, y1 = nested ? hi : 2;
    const OdGePoint3d c[4] = {{x0 + lo, y0, 0}, {x0 + hi, y0, 0}, {x0 + hi, y1, 0}, {x0 + lo, y1, 0}};
    for (int k = 0; k < 4; ++k) {
      OdDbLinePtr line = OdDbLine::createObject();
      line->setDatabaseDefaults(db);
      line->setStartPoint(c[k]);
      line->setEndPoint(c[(k + 1) % 4]);
      ids.push_back(space->appendOdDbEntity(line));
    }
  }
  // Sides: all first sides, then all third, then second, then fourth.
  OdArray<OdDbObjectId> order;
  for (int side : {0, 2, 1, 3})
    for (int i = 0; i < count; ++i)
      order.append(ids[size_t(4 * i + side)]);
  return order;
}

// The reference: each loop's box from its four lines, sorted by area.
size_t boxesByArea(const OdArray<OdDbObjectId>& ids, int count)
{
  std::vector<OdGeExtents3d> boxes(static_cast<size_t>(count));
  for (size_t k = 0; k < ids.size(); ++k) {
    OdDbEntityPtr ent = OdDbEntity::cast(ids[unsigned(k)].openObject().get());
    OdGeExtents3d box;
    if (!ent.isNull() && ent->getGeomExtents(box) == eOk)
      boxes[k % size_t(count)].addExt(box);
  }
  std::sort(boxes.begin(), boxes.end(), [](const OdGeExtents3d& a, const OdGeExtents3d& b) {
    const double sa = (a.maxPoint().x - a.minPoint().x) * (a.maxPoint().y - a.minPoint().y);
    const double sb = (b.maxPoint().x - b.minPoint().x) * (b.maxPoint().y - b.minPoint().y);
    return sa < sb;
  });
  return boxes.size();
}

// The rest of the reference: a hatch of the pattern with the loops, each
// square's four lines, appended in the order of the boxes by area (the
// outermost first).
int bareHatch(CJxDatabase* db, const OdArray<OdDbObjectId>& ids, int count, bool nested)
{
  OdDbHatchPtr hatch = OdDbHatch::createObject();
  hatch->setDatabaseDefaults(db);
  hatch->setPattern(OdDbHatch::kPreDefined, OdString(L"ANSI31"));
  for (int k = 0; k < count; ++k) {
    const unsigned i = unsigned(nested ? k : count - 1 - k);
    const unsigned n = unsigned(count);
    hatch->appendLoop(k == 0 ? OdDbHatch::kExternal : OdDbHatch::kDefault,
                      OdDbObjectIdArray{ids[i], ids[2 * n + i], ids[n + i], ids[3 * n + i]});
  }
  return hatch->numLoops();
}

struct Case {
  const char* name;
  bool nested;
  int count;
  double hatch = 0, reference = 0, ratio = 0;
};

void measure(CJxDocumentImpl* doc, Case& c, int runs, double x0)
{
  CJxDatabase* db = doc->GetJxDatabase();
  const OdArray<OdDbObjectId> ids = squares(db, c.count, c.nested, x0);
  OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(db->getModelSpaceId().safeOpenObject(OdDb::kForWrite).get());
  std::vector<double> hatch, reference, ratios;
  for (int r = 0; r < runs; ++r) {
    CJxVQAPIHelperImpl helper;
    bool ok = false;
    Clock::time_point t = Clock::now();
    const bool temporary = true;
    OdDbHatchPtr made = helper.CreateHatchByEntities(doc, space, ids, temporary, QStringLiteral("ANSI31"), 0, 1, &ok);
    hatch.push_back(secondsSince(t));
    JxBench::Check(ok && made->numLoops() == c.count,
                   std::string(c.name) + ": a hatch of " + std::to_string(c.count) + " loops, got " +
                     std::to_string(made->numLoops()));
    if (c.nested && made->numLoops() == c.count) {
      // The outermost square is external, the others nest inside it.
      JxBench::Check((made->loopTypeAt(0) & OdDbHatch::kExternal) != 0, std::string(c.name) + ": external first");
    }
    t = Clock::now();
    const size_t boxes = boxesByArea(ids, c.count);
    const int loops = bareHatch(db, ids, c.count, c.nested);
    reference.push_back(secondsSince(t));
    JxBench::Check(boxes == size_t(c.count) && loops == c.count, std::string(c.name) + ": the reference's loops");
    ratios.push_back(hatch.back() / reference.back());
  }
  c.hatch = JxBench::Median(hatch);
  c.ratio = JxBench::Median(ratios);
  c.reference = JxBench::Median(reference);
}
} // namespace

int main(int argc, char** argv)
{
  const bool smoke = JxBench::TakeSmoke(argc, argv);
  int runs = smoke ? 1 : 7;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--runs" && i + 1 < argc) {
      runs = std::max(1, std::atoi(argv[++i]));
    } else {
      std::fprintf(stderr, "usage: %s [--runs N] [--smoke]\n", argv[0]);
      return 2;
    }
  }
  HostApplication application;
  application.SetUp();
  if (!HostApplication::app) {
    std::fprintf(stderr, "the application did not start\n");
    return 1;
  }
  CJxDocumentImpl* doc = JxHostTest::NewDocument();
  Case cases[] = {{"separate 500", false, 500}, {"nested 500", true, 500}, {"separate 1000", false, 1000},
                  {"nested 1000", true, 1000}};
  double x0 = 0;
  for (Case& c : cases) {
    measure(doc, c, runs, x0);
    x0 += 1e5;
  }
  for (int k = 0; k < 2; ++k) {
    const Case& small = cases[k];
    const Case& large = cases[k + 2];
    JxBench::AtMost(std::string(small.name) + ": hatch", small.hatch * 1e3, "boxes sorted and a bare hatch",
                    small.reference * 1e3, 5, small.ratio);
    JxBench::AtMost(std::string(large.name) + ": hatch", large.hatch * 1e3, std::string(small.name), small.hatch * 1e3,
                    2.5);
  }
  application.TearDown();
  return JxBench::Status();
}
