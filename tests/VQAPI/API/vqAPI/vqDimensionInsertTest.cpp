// Dimensions inserted through the sketch manager of a started application
// on a drawing ezdxf made with DIMASSOC 2: the association records of the
// kinds that measure curves (which points of which entities, which
// objects react), the refusals, the explosion with DIMASSOC 0, and copies
// of associated dimensions with and without their geometry, as ezdxf
// reads the saved drawing.
#include "VqApiDrawing.h"
#include <vqAlignedDimension.h>
#include <vqAngularDimension.h>
#include <vqArcLengthDimension.h>
#include <vqCircle.h>
#include <vqCircleArc.h>
#include <vqDiameterDimension.h>
#include <vqJoggedDimension.h>
#include <vqLine.h>
#include <vqModel.h>
#include <vqOrdinateDimension.h>
#include <vqRadialDimension.h>
#include <vqRotatedDimension.h>
#include <vqSketchManager.h>

namespace {

const char kDrawing[] = R"(import sys, ezdxf
doc = ezdxf.new('R2010', units=4)
doc.header['$DIMASSOC'] = 2
msp = doc.modelspace()
out = {}
out['circle'] = msp.add_circle((10, 0), 2)
out['arc'] = msp.add_arc((30, 0), 3, 0, 90)
out['l1'] = msp.add_line((0, 20), (10, 20))
out['l2'] = msp.add_line((0, 20), (5, 25))
out['p1'] = msp.add_line((0, 30), (10, 30))
out['p2'] = msp.add_line((0, 31), (10, 31))
out['p3'] = msp.add_line((20, 30), (30, 30))
doc.saveas(sys.argv[1])
print(' '.join('%s:%s' % (k, e.dxf.handle) for k, e in out.items()))
)";

// Prints, for each dimension handle given, its kind and its association:
// the flags, then per reference the snap, the entity's name, the piece,
// the near parameter and the point; whether the dimension and each
// measured entity react to the record.
const char kAssociations[] = R"(
names = {h: n for n, h in (p.split(':') for p in sys.argv[2].split())}
def says(h):
    dim = d.entitydb[h]
    if not (dim.has_extension_dict and 'ACAD_DIMASSOC' in dim.get_extension_dict()):
        return '%s %d none' % (dim.dxftype(), dim.dxf.dimtype & 15)
    a = dim.get_extension_dict()['ACAD_DIMASSOC']
    tags = list(a.xtags.get_subclass('AcDbDimAssoc'))
    flags = [t.value for t in tags if t.code == 90][0]
    refs, measured = [], []
    for t in tags:
        if t.code == 1:
            refs.append([])
        elif refs and t.code in (72, 331, 73, 40, 10):
            v = t.value
            if t.code == 331:
                v = names.get(v, v)
                measured.append(t.value)
            elif t.code == 10:
                v = tuple(round(c, 6) + 0.0 for c in v)
            refs[-1].append(v)
    reacting = [a.dxf.handle in (d.entitydb[m].reactors or []) for m in sorted(set(measured))]
    return '%s %d %d %s %s %s' % (dim.dxftype(), dim.dxf.dimtype & 15, flags, refs, a.dxf.handle in (dim.reactors or []),
                                 all(reacting))
for h in sys.argv[3:]:
    print(says(h.upper()))
)";

class DimensionInserts : public VqApiDrawing
{
protected:
  void SetUp() override
  {
    open(kDrawing);
    if (HasFatalFailure())
      return;
    vqModel* model = nullptr;
    ASSERT_TRUE(document->GetModel(&model));
    ASSERT_TRUE(model->GetSketchManager(&sketch));
  }
  QString handleOf(vqObject* object)
  {
    QString h;
    EXPECT_NE(object, nullptr);
    if (object)
      EXPECT_TRUE(document->GetHandleFromObject(object, &h));
    return h;
  }
  vqCircle* circle() { return object<vqCircle>(QStringLiteral("circle"), vqCircleType); }
  vqCircleArc* arc() { return object<vqCircleArc>(QStringLiteral("arc"), vqCircleArcType); }
  vqLine* line(const char* name) { return object<vqLine>(QString::fromLatin1(name), vqLineType); }
  // What kAssociations says of the dimensions, one line each.
  QStringList associations(QStringList const& dims)
  {
    QString names;
    for (auto const& h : handles)
      names += h.first + QLatin1Char(':') + h.second + QLatin1Char(' ');
    const QString out = dir.filePath(QStringLiteral("saved.dxf"));
    vqDocumentSaveError_e error = vqDocumentSaveError_e(-1);
    EXPECT_TRUE(document->SaveAs2(out, vqDocumentSaveAs_R2010_ASCII_DXF, true, &error));
    return python(QStringLiteral("import sys, ezdxf\nd = ezdxf.readfile(sys.argv[1])\na = d.audit()\n"
                                 "assert not a.has_errors, [str(e.message) for e in a.errors]\n") +
                    QString::fromLatin1(kAssociations),
                  QStringList{out, names} + dims)
      .split(QLatin1Char('\n'));
  }
  vqSketchManager* sketch = nullptr;
};

const QList<double> kAt{40, 10, 0};

// Each kind that measures a curve records the points the tables of the
// association give; the others keep no record.
TEST_F(DimensionInserts, AssociationReferencesByKind)
{
  QStringList dims;
  vqRadialDimension* radius = nullptr;
  ASSERT_TRUE(sketch->InsertRadialDimensionCircle(circle(), {13, 1, 0}, QString(), &radius));
  dims << handleOf(radius);
  vqDiameterDimension* diameter = nullptr;
  ASSERT_TRUE(sketch->InsertDiameterDimensionCircle(circle(), {13, 1, 0}, QString(), &diameter));
  dims << handleOf(diameter);
  vqJoggedDimension* jogged = nullptr;
  ASSERT_TRUE(sketch->InsertJoggedDimensionCircle(circle(), {10, 10, 0}, {11, 5, 0}, {12, 3, 0}, QString(), &jogged));
  dims << handleOf(jogged);
  vqArcLengthDimension* whole = nullptr;
  ASSERT_TRUE(sketch->InsertArcLengthDimension(arc(), {33, 3, 0}, QString(), &whole));
  dims << handleOf(whole);
  vqArcLengthDimension* part = nullptr;
  ASSERT_TRUE(sketch->InsertArcLengthDimensionPartial(arc(), {32, 2, 0}, {31, 2.5, 0}, {33, 3, 0}, QString(), &part));
  dims << handleOf(part);
  vqAngularDimension* onArc = nullptr;
  ASSERT_TRUE(sketch->InsertAngularDimensionArc(arc(), {33, 3, 0}, QString(), &onArc));
  dims << handleOf(onArc);
  vqAngularDimension* twoLines = nullptr;
  ASSERT_TRUE(sketch->InsertAngularDimension2Line(line("l1"), line("l2"), {4, 21, 0}, QString(), &twoLines));
  dims << handleOf(twoLines);
  vqAngularDimension* threePoints = nullptr;
  ASSERT_TRUE(sketch->InsertAngularDimension3Point({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, QString(), &threePoints));
  dims << handleOf(threePoints);
  vqOrdinateDimension* ordinate = nullptr;
  ASSERT_TRUE(sketch->InsertOrdinateDimension({3, 4, 0}, {5, 6, 0}, QString(), vqOrdinateDimensionMeasure_e(0), &ordinate));
  dims << handleOf(ordinate);
  vqRotatedDimension* linear = nullptr;
  ASSERT_TRUE(sketch->InsertLinearDimension({0, 0, 0}, {3, 0, 0}, {0, 2, 0}, QString(), &linear));
  dims << handleOf(linear);

  const QString centre = QStringLiteral("'circle', 3, 0.0, (10.0, 0.0, 0.0)");
  const QStringList expected{
    QStringLiteral("DIMENSION 4 2 [[3, %1]] True True").arg(centre),
    QStringLiteral("DIMENSION 3 2 [[3, %1]] True True").arg(centre),
    QStringLiteral("LARGE_RADIAL_DIMENSION 9 2 [[3, %1]] True True").arg(centre),
    QStringLiteral("ARC_DIMENSION 5 7 [[13, 'arc', 3, 0.0, (33.0, 0.0, 0.0)], [1, 'arc', 2, 1.0, (30.0, 3.0, 0.0)], "
                   "[3, 'arc', 3, 0.0, (30.0, 0.0, 0.0)]] True True"),
    QStringLiteral("ARC_DIMENSION 5 7 [[13, 'arc', 3, 0.0, (32.0, 2.0, 0.0)], [1, 'arc', 2, 1.0, (31.0, 2.5, 0.0)], "
                   "[3, 'arc', 3, 0.0, (30.0, 0.0, 0.0)]] True True"),
    QStringLiteral("DIMENSION 5 7 [[13, 'arc', 3, 0.0, (33.0, 0.0, 0.0)], [1, 'arc', 2, 1.0, (30.0, 3.0, 0.0)], "
                   "[3, 'arc', 3, 0.0, (30.0, 0.0, 0.0)]] True True"),
    QStringLiteral("DIMENSION 2 15 [[13, 'l1', 3, 0.0, (0.0, 20.0, 0.0)], [1, 'l1', 2, 1.0, (10.0, 20.0, 0.0)], "
                   "[13, 'l2', 3, 0.0, (0.0, 20.0, 0.0)], [1, 'l2', 2, 1.0, (5.0, 25.0, 0.0)]] True True"),
    QStringLiteral("DIMENSION 5 none"),
    QStringLiteral("DIMENSION 6 none"),
    QStringLiteral("DIMENSION 0 none")};
  EXPECT_EQ(associations(dims), expected);
}

// The points each kind is given, as ezdxf reads them: the two-line angle
// runs along both lines from start to end; the diameter on an arc with the
// text straight above its centre puts the text half a radius along the
// working plane's x axis and lays the chord along it; the radius and the
// jogged radius reach the arc towards its start and towards the shown
// centre; an ordinate measures x only for Measure 1.
TEST_F(DimensionInserts, PointsOfTheKinds)
{
  QStringList dims;
  vqAngularDimension* angle = nullptr;
  ASSERT_TRUE(sketch->InsertAngularDimension2Line(line("l1"), line("l2"), {4, 21, 0}, QString(), &angle));
  dims << handleOf(angle);
  vqDiameterDimension* diameter = nullptr;
  ASSERT_TRUE(sketch->InsertDiameterDimensionArc(arc(), {30, 0, 5}, QString(), &diameter));
  dims << handleOf(diameter);
  vqRadialDimension* radius = nullptr;
  ASSERT_TRUE(sketch->InsertRadialDimensionArc(arc(), {35, 1, 0}, QString(), &radius));
  dims << handleOf(radius);
  vqJoggedDimension* jogged = nullptr;
  ASSERT_TRUE(sketch->InsertJoggedDimensionArc(arc(), {30, 10, 0}, {31, 6, 0}, {32, 5, 0}, QString(), &jogged));
  dims << handleOf(jogged);
  for (int measure : {1, 2, 0, 7}) {
    vqOrdinateDimension* ordinate = nullptr;
    ASSERT_TRUE(sketch->InsertOrdinateDimension({3, 4, 0}, {5, 6, 0}, QString(),
                                                vqOrdinateDimensionMeasure_e(measure), &ordinate));
    dims << handleOf(ordinate);
  }
  // The handles go into the code, which sees only the saved file.
  const QString code =
    QStringLiteral("import sys\nsys.argv[2:] = ['%1']\n").arg(dims.join(QStringLiteral("', '")));
  const QStringList lines = savedSays(code + QStringLiteral(
    "p = lambda v: '(%g,%g,%g)' % tuple(v)\n"
    "for h in sys.argv[2:]:\n"
    "    e = d.entitydb[h.upper()]\n"
    "    names = {2: 'defpoint2 defpoint3 defpoint4 defpoint defpoint5', 3: 'defpoint defpoint4 text_midpoint',\n"
    "             4: 'defpoint defpoint4 text_midpoint', 6: 'defpoint defpoint2 defpoint3'}.get(e.dxf.dimtype & 15,\n"
    "             'defpoint chord_point override_center jog_point text_midpoint')\n"
    "    print(e.dxftype(), e.dxf.dimtype & 15, e.dxf.dimtype & 64, ' '.join(p(e.dxf.get(n)) for n in names.split()))\n"))
                                .split(QLatin1Char('\n'));
  const QStringList expected{
    QStringLiteral("DIMENSION 2 0 (0,20,0) (10,20,0) (0,20,0) (5,25,0) (4,21,0)"),
    QStringLiteral("DIMENSION 3 0 (27,0,0) (33,0,0) (31.5,0,0)"),
    QStringLiteral("DIMENSION 4 0 (30,0,0) (33,0,0) (35,1,0)"),
    QStringLiteral("LARGE_RADIAL_DIMENSION 9 0 (30,0,0) (30,3,0) (30,10,0) (31,6,0) (32,5,0)"),
    QStringLiteral("DIMENSION 6 64 (0,0,0) (3,4,0) (5,6,0)"),
    QStringLiteral("DIMENSION 6 0 (0,0,0) (3,4,0) (5,6,0)"),
    QStringLiteral("DIMENSION 6 0 (0,0,0) (3,4,0) (5,6,0)"),
    QStringLiteral("DIMENSION 6 0 (0,0,0) (3,4,0) (5,6,0)")};
  EXPECT_EQ(lines, expected) << lines.join(QLatin1Char('\n')).toStdString();
}

// In temporary-entity mode an insert wraps its dimension in an object of
// its kind without a parent and appends nothing; the arc-length and jogged
// kinds have objects of their own types.
TEST_F(DimensionInserts, TemporaryModeAppendsNothing)
{
  vqArcLengthDimension* drawn = nullptr;
  ASSERT_TRUE(sketch->InsertArcLengthDimension(arc(), {33, 3, 0}, QString(), &drawn));
  ASSERT_NE(drawn, nullptr);
  EXPECT_EQ(static_cast<vqObject*>(drawn)->getVqType(), vqArcLengthDimensionType);
  vqJoggedDimension* jogged = nullptr;
  ASSERT_TRUE(sketch->InsertJoggedDimensionCircle(circle(), {10, 10, 0}, {11, 5, 0}, {12, 3, 0}, QString(), &jogged));
  ASSERT_NE(jogged, nullptr);
  EXPECT_EQ(static_cast<vqObject*>(jogged)->getVqType(), vqJoggedDimensionType);

  ASSERT_TRUE(app->put_TemporaryEntityMode(true));
  vqArcLengthDimension* loose = nullptr;
  vqRadialDimension* radius = nullptr;
  const bool made = sketch->InsertArcLengthDimension(arc(), {33, 3, 0}, QString(), &loose) &&
                    sketch->InsertRadialDimensionCircle(circle(), {13, 1, 0}, QString(), &radius);
  ASSERT_TRUE(app->put_TemporaryEntityMode(false));
  ASSERT_TRUE(made);
  ASSERT_NE(loose, nullptr);
  ASSERT_NE(radius, nullptr);
  EXPECT_EQ(static_cast<vqObject*>(loose)->getVqType(), vqArcLengthDimensionType);
  EXPECT_EQ(static_cast<vqObject*>(loose)->getVqParent(), nullptr);
  EXPECT_EQ(static_cast<vqObject*>(radius)->getVqParent(), nullptr);
  delete static_cast<vqObject*>(loose);
  delete static_cast<vqObject*>(radius);
  EXPECT_EQ(savedSays(QStringLiteral("m = d.modelspace()\n"
                                     "print(len(m.query('ARC_DIMENSION')), len(m.query('DIMENSION')),"
                                     " len(m.query('LARGE_RADIAL_DIMENSION')), len(d.objects.query('DIMASSOC')))")),
            QStringLiteral("1 0 1 2"));
}

// Each insert is one undo step, its association and explosion included:
// undone, the circle no longer reacts to a record and the pieces of an
// exploded dimension go together.
TEST_F(DimensionInserts, EachInsertIsOneUndoStep)
{
  vqRadialDimension* radius = nullptr;
  ASSERT_TRUE(sketch->InsertRadialDimensionCircle(circle(), {13, 1, 0}, QString(), &radius));
  db()->setDIMASSOC(0);
  vqAlignedDimension* aligned = nullptr;
  ASSERT_TRUE(sketch->InsertAlignedDimension({0, 0, 0}, {3, 4, 0}, {1, 1, 0}, QString(), &aligned));
  const QString count = QStringLiteral(
    "m = d.modelspace()\n"
    "c = d.entitydb['%1']\n"
    "print(len(m.query('DIMENSION')), len(m.query('LINE')), len(m.query('MTEXT')), len(d.objects.query('DIMASSOC')),"
    " len([r for r in (c.reactors or []) if d.entitydb[r].dxftype() == 'DIMASSOC']))")
                          .arg(handles[QStringLiteral("circle")]);
  EXPECT_EQ(savedSays(count), QStringLiteral("1 8 1 1 1"));
  db()->undo();
  EXPECT_EQ(savedSays(count), QStringLiteral("1 5 0 1 1"));
  db()->undo();
  EXPECT_EQ(savedSays(count), QStringLiteral("0 5 0 0 0"));
}

// Dropping the association of an inserted dimension erases its record:
// the dimension is no longer related, and the saved drawing holds no record
// and the circle reacts to none.
TEST_F(DimensionInserts, DroppingTheAssociationErasesItsRecord)
{
  vqRadialDimension* radius = nullptr;
  ASSERT_TRUE(sketch->InsertRadialDimensionCircle(circle(), {13, 1, 0}, QString(), &radius));
  vqGeneralDimension* view = nullptr;
  ASSERT_TRUE(radius->GetGeneralDimension(&view));
  bool related = false;
  ASSERT_TRUE(view->get_Related(&related));
  ASSERT_TRUE(related);
  EXPECT_TRUE(view->DropRelated());
  ASSERT_TRUE(view->get_Related(&related));
  EXPECT_FALSE(related);
  EXPECT_EQ(savedSays(QStringLiteral("c = d.entitydb['%1']\n"
                                     "print(len(d.objects.query('DIMASSOC')),"
                                     " len([r for r in (c.reactors or []) if r in d.entitydb and"
                                     " d.entitydb[r].dxftype() == 'DIMASSOC']))")
                        .arg(handles[QStringLiteral("circle")])),
            QStringLiteral("0 0"));
}

// Refused inserts leave the out-pointer alone and add nothing: parallel,
// collinear and equal lines of an angle, point lists of other sizes, no
// curve.
TEST_F(DimensionInserts, RefusalsAddNothing)
{
  auto* sentinel = reinterpret_cast<vqAngularDimension*>(0x1);
  const struct {
    const char* a;
    const char* b;
  } pairs[] = {{"p1", "p2"}, {"p1", "p3"}, {"p1", "p1"}};
  for (auto const& p : pairs) {
    vqAngularDimension* out = sentinel;
    EXPECT_FALSE(sketch->InsertAngularDimension2Line(line(p.a), line(p.b), {5, 35, 0}, QString(), &out)) << p.a << p.b;
    EXPECT_EQ(out, nullptr) << p.a << p.b;
  }
  for (QList<double> const& bad : {QList<double>{1, 2}, QList<double>{1, 2, 3, 4}, QList<double>{}}) {
    vqAlignedDimension* aligned = reinterpret_cast<vqAlignedDimension*>(0x1);
    EXPECT_FALSE(sketch->InsertAlignedDimension({0, 0, 0}, bad, {1, 1, 0}, QString(), &aligned));
    EXPECT_EQ(aligned, reinterpret_cast<vqAlignedDimension*>(0x1));
    vqRadialDimension* radius = reinterpret_cast<vqRadialDimension*>(0x1);
    EXPECT_FALSE(sketch->InsertRadialDimensionCircle(circle(), bad, QString(), &radius));
    EXPECT_EQ(radius, reinterpret_cast<vqRadialDimension*>(0x1));
  }
  vqRadialDimension* radius = nullptr;
  EXPECT_FALSE(sketch->InsertRadialDimensionCircle(nullptr, kAt, QString(), &radius));
  EXPECT_FALSE(sketch->InsertRadialDimensionCircle(circle(), kAt, QString(), nullptr));
  EXPECT_EQ(savedSays(QStringLiteral("print(len(d.modelspace().query('DIMENSION ARC_DIMENSION')))")),
            QStringLiteral("0"));
}

// With DIMASSOC 0 an insert answers 1 and no object: the space holds the
// pieces of the dimension instead (its lines, text and points), and the
// dimension's block is gone.
TEST_F(DimensionInserts, DimassocZeroExplodes)
{
  db()->setDIMASSOC(0);
  vqAlignedDimension* aligned = reinterpret_cast<vqAlignedDimension*>(0x1);
  ASSERT_TRUE(sketch->InsertAlignedDimension({0, 0, 0}, {3, 4, 0}, {1, 1, 0}, QString(), &aligned));
  EXPECT_EQ(aligned, nullptr);
  EXPECT_EQ(savedSays(QStringLiteral(
              "m = d.modelspace()\n"
              "print(len(m.query('DIMENSION')), len(m.query('LINE')) - 5, len(m.query('MTEXT')),"
              " m.query('MTEXT')[0].plain_text().startswith('5'), len([b for b in d.blocks if b.name.startswith('*D')]))")),
            QStringLiteral("0 3 1 True 0"));
}

// A two-line angle copied with its lines is associated with the copied
// lines, which react to the copy's record and not to the source's; copied
// alone it stays with the source lines.
TEST_F(DimensionInserts, CopiesKeepTheirAssociation)
{
  vqAngularDimension* angle = nullptr;
  ASSERT_TRUE(sketch->InsertAngularDimension2Line(line("l1"), line("l2"), {4, 21, 0}, QString(), &angle));
  const QString source = handleOf(angle);
  ASSERT_TRUE(sketch->CopyEntities(100, 0, 0, {}, {angle, line("l1"), line("l2")}));
  ASSERT_TRUE(sketch->CopyEntities(0, 100, 0, {}, {angle}));
  const QStringList says = savedSays(QStringLiteral(
    "import sys\n"
    "m = d.modelspace()\n"
    "names = {}\n"
    "for l in m.query('LINE'):\n"
    "    s = l.dxf.start\n"
    "    names[l.dxf.handle] = '%d,%d>%d,%d' % (s.x, s.y, l.dxf.end.x, l.dxf.end.y)\n"
    "for dim in m.query('DIMENSION'):\n"
    "    a = dim.get_extension_dict()['ACAD_DIMASSOC']\n"
    "    tags = list(a.xtags.get_subclass('AcDbDimAssoc'))\n"
    "    on = [names[t.value] for t in tags if t.code == 331]\n"
    "    back = [t.value == dim.dxf.handle for t in tags if t.code == 330]\n"
    "    react = sorted(names[h] for h, l in names.items() if a.dxf.handle in (d.entitydb[h].reactors or []))\n"
    "    print(dim.dxf.handle == '%1'.upper(), back, sorted(set(on)), react, a.dxf.handle in (dim.reactors or []))\n")
                                           .arg(source))
                              .split(QLatin1Char('\n'));
  const QStringList expected{
    QStringLiteral("True [True] ['0,20>10,20', '0,20>5,25'] ['0,20>10,20', '0,20>5,25'] True"),
    QStringLiteral("False [True] ['100,20>105,25', '100,20>110,20'] ['100,20>105,25', '100,20>110,20'] True"),
    QStringLiteral("False [True] ['0,20>10,20', '0,20>5,25'] [] True")};
  EXPECT_EQ(says, expected) << says.join(QLatin1Char('\n')).toStdString();
  // Both copies undone, the source is as it was.
  db()->undo();
  db()->undo();
  EXPECT_EQ(savedSays(QStringLiteral("m = d.modelspace()\n"
                                     "print(len(m.query('DIMENSION')), len(m.query('LINE')), len(d.objects.query('DIMASSOC')),"
                                     " sorted(len(l.reactors or []) for l in m.query('LINE')))")),
            QStringLiteral("1 5 1 [0, 0, 0, 1, 1]"));
}

} // namespace
