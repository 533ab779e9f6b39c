// Hatching lines through the automation helper: squares of four lines
// each, 500 side by side (the loops are chained from the lines) and 500
// nested (the loops are nested by their boxes), against computing the
// boxes of the same loops from their lines and sorting them by area, in
// the same run. Every case checks the loops it made. A full run (not
// --smoke) fails when a hatch takes more than 10 times its reference, or
// when 1,000 squares take more than 2.5 times 500.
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

struct Case {
  const char* name;
  bool nested;
  int count;
  double hatch = 0, reference = 0;
};

void measure(CJxDocumentImpl* doc, Case& c, int runs, double x0)
{
  CJxDatabase* db = doc->GetJxDatabase();
  const OdArray<OdDbObjectId> ids = squares(db, c.count, c.nested, x0);
  OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(db->getModelSpaceId().safeOpenObject(OdDb::kForWrite).get());
  std::vector<double> hatch, reference;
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
    reference.push_back(secondsSince(t));
    JxBench::Check(boxes == size_t(c.count), std::string(c.name) + ": the reference's boxes");
  }
  c.hatch = JxBench::Median(hatch);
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
    std::printf("%-14s hatch %8.3f ms  boxes sorted %8.3f ms  ratio %6.2f\n", c.name, c.hatch * 1e3,
                c.reference * 1e3, c.reference > 0 ? c.hatch / c.reference : 0.0);
  }
  for (int k = 0; k < 2; ++k) {
    const Case& small = cases[k];
    const Case& large = cases[k + 2];
    const double growth = small.hatch > 0 ? large.hatch / small.hatch : 0;
    std::printf("%s: 1000 squares over 500: %.2f (goal at most 2.5)\n", small.nested ? "nested" : "separate", growth);
    if (!smoke) {
      JxBench::Check(growth <= 2.5, std::string(small.nested ? "nested" : "separate") + ": 1000 squares within 2.5 times 500");
      JxBench::Check(small.hatch <= 10 * small.reference, std::string(small.name) + ": at most 10 times the reference");
    }
  }
  application.TearDown();
  return JxBench::Status();
}
