// Dimensions of every kind the kit models, made by ezdxf, through the
// interface objects of a started application: found by handle as their
// kind, each with one general view; the text position, rotation, override,
// style, measurement (as ezdxf computes it), associativity, elevation and
// normal read and changed; refusals on a locked layer and on an erased
// dimension; changes that join the undo step being recorded; what ezdxf
// reads back.
#include "VqApiDrawing.h"
#include "VqMathStubs.h"
#include <vqAlignedDimension.h>
#include <vqDimensionStyle.h>
#include <vqDimensionStyleUserData.h>
#include <vqGeneralDimension.h>
#include <vqMathVector.h>
#include <cmath>
#include <functional>
#include <memory>

namespace {

const char kDrawing[] = R"(import sys, math, ezdxf
doc = ezdxf.new('R2010', setup=True)
doc.layers.add('LOCKED').lock()
doc.dimstyles.new('ARCH')
msp = doc.modelspace()
out = {}
def add(name, d):
    d.render()
    out[name] = d.dimension
add('linear', msp.add_linear_dim(base=(0, 2), p1=(0, 0), p2=(3, 0)))
add('aligned', msp.add_aligned_dim(p1=(0, 0), p2=(3, 4), distance=1))
add('radius', msp.add_radius_dim(center=(10, 0), radius=2, angle=45))
add('diameter', msp.add_diameter_dim(center=(20, 0), radius=2, angle=45))
add('angular2', msp.add_angular_dim_2l(base=(5, 5), line1=((0, 0), (10, 0)), line2=((0, 0), (0, 10))))
add('angular3', msp.add_angular_dim_3p(base=(5, 5), center=(0, 0), p1=(10, 0), p2=(0, 10)))
add('ordinate', msp.add_ordinate_x_dim(feature_location=(3, 4), offset=(1, 2)))
add('second', msp.add_linear_dim(base=(0, 7), p1=(0, 5), p2=(4, 5)))
add('locked', msp.add_linear_dim(base=(0, 12), p1=(0, 10), p2=(2, 10), dxfattribs={'layer': 'LOCKED'}))
out['second'].new_extension_dict().add_xrecord('ACAD_DIMASSOC')
# ezdxf draws an aligned dimension as a rotated one; this one is aligned.
out['aligned'].dxf.dimtype = 33
doc.saveas(sys.argv[1])
def measured(d):
    m = d.get_measurement()
    # An ordinate dimension measures its feature's x or y from the origin;
    # angles are kept in radians.
    if d.dimtype == 6:
        m = m.x if d.dxf.dimtype & 64 else m.y
    if d.dimtype in (2, 5):
        m = math.radians(m)
    return float(m)
print(' '.join('%s:%s:%r' % (k, e.dxf.handle, measured(e)) for k, e in out.items()))
)";

const double kPi = 3.141592653589793;

class DimensionObjects : public VqApiDrawing
{
protected:
  void SetUp() override { open(kDrawing); }
  // The general view of the dimension the script named, found as its kind.
  vqGeneralDimension* view(const char* name, vqObjectType_e kind)
  {
    return generalDimension(QString::fromLatin1(name), kind);
  }
  vqGeneralDimension* linear(const char* name = "linear") { return view(name, vqRotatedDimensionType); }
};

// Every kind by its kit class; one view per dimension, found again; the
// measurement ezdxf computes.
TEST_F(DimensionObjects, KindsViewsAndMeasurements)
{
  struct Case
  {
    const char* name;
    vqObjectType_e kind;
  };
  for (const Case& c : {Case{"linear", vqRotatedDimensionType}, Case{"aligned", vqAlignedDimensionType},
                        Case{"radius", vqRadialDimensionType}, Case{"diameter", vqDiameterDimensionType},
                        Case{"angular2", vqAngularDimensionType}, Case{"angular3", vqAngularDimensionType},
                        Case{"ordinate", vqOrdinateDimensionType}}) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(object<vqObject>(QString::fromLatin1(c.name), c.kind)->getVqType(), c.kind);
    vqGeneralDimension* first = generalDimension(QString::fromLatin1(c.name), c.kind);
    vqGeneralDimension* second = generalDimension(QString::fromLatin1(c.name), c.kind);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second) << "one view per dimension, not one per call";
    EXPECT_EQ(static_cast<vqObject*>(first)->getVqType(), vqGeneralDimensionType);
    double value = -1;
    ASSERT_TRUE(first->get_Measurement(&value));
    EXPECT_NEAR(value, values[QString::fromLatin1(c.name)].toDouble(), 1e-9);
    QString layer;
    ASSERT_TRUE(first->get_Layer(&layer)) << "the entity members through the view";
    EXPECT_EQ(layer, QStringLiteral("0"));
  }
  EXPECT_FALSE(linear()->get_Measurement(nullptr));
}

// Whole turns come off an angle beyond a full turn, its fraction of a
// degree kept; a negative angle is stored as its positive equal.
TEST_F(DimensionObjects, TextRotationIsStoredWithinAFullTurn)
{
  vqGeneralDimension* d = linear();
  const struct
  {
    double given, stored;
  } cases[] = {{-kPi / 2, 4.71238898038469}, {2 * kPi, 2 * kPi},         {7.0, 7.0 - 2 * kPi},
               {-7.0, 4 * kPi - 7.0},         {6.3, 6.3 - 2 * kPi},      {1.25, 1.25}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.given);
    ASSERT_TRUE(d->put_TextRotation(c.given));
    double stored = -1;
    ASSERT_TRUE(d->get_TextRotation(&stored));
    EXPECT_NEAR(stored, c.stored, 1e-12);
  }
}

// The override, the text position with its flag, the style and the
// normal, as ezdxf reads them back.
TEST_F(DimensionObjects, TextStyleAndPositionReadBack)
{
  vqGeneralDimension* d = linear();
  QString text = QStringLiteral("x");
  ASSERT_TRUE(d->put_TextOverride(QStringLiteral("<>")));
  ASSERT_TRUE(d->get_TextOverride(&text));
  EXPECT_EQ(text, QString()) << "the measured value alone reads as no override";
  ASSERT_TRUE(d->put_TextOverride(QStringLiteral("L = <> mm")));
  ASSERT_TRUE(d->get_TextOverride(&text));
  EXPECT_EQ(text, QStringLiteral("L = <> mm"));
  ASSERT_TRUE(d->put_Elevation(2));
  double elevation = 0;
  ASSERT_TRUE(d->get_Elevation(&elevation));
  EXPECT_EQ(elevation, 2);
  bool useDefault = false;
  ASSERT_TRUE(d->IsUseDefaultPosition(&useDefault));
  EXPECT_TRUE(useDefault);
  ASSERT_TRUE(d->SetTextPosition(1.5, 3));
  double x = 0, y = 0;
  ASSERT_TRUE(d->GetTextPosition(&x, &y));
  EXPECT_EQ(x, 1.5);
  EXPECT_EQ(y, 3);
  ASSERT_TRUE(d->IsUseDefaultPosition(&useDefault));
  EXPECT_FALSE(useDefault);
  QString style;
  ASSERT_TRUE(d->get_DimensionStyle(&style));
  EXPECT_EQ(style, QStringLiteral("EZDXF"));
  EXPECT_FALSE(d->put_DimensionStyle(QStringLiteral("NOSUCH")));
  ASSERT_TRUE(d->get_DimensionStyle(&style));
  EXPECT_EQ(style, QStringLiteral("EZDXF")) << "an unknown style changes nothing";
  ASSERT_TRUE(d->put_DimensionStyle(QStringLiteral("ARCH")));
  ASSERT_TRUE(d->get_DimensionStyle(&style));
  EXPECT_EQ(style, QStringLiteral("ARCH"));
  HeldVector zero(0, 0, 0), up(0, 0, 1);
  EXPECT_FALSE(d->SetNormal(&zero));
  EXPECT_FALSE(d->SetNormal(nullptr));
  ASSERT_TRUE(d->SetNormal(&up));
  vqMathVector* normal = nullptr;
  ASSERT_TRUE(d->GetNormal(&normal));
  std::unique_ptr<vqObject> own(normal);
  double nx = 1, ny = 1, nz = 0;
  ASSERT_TRUE(normal->GetCoordinates(&nx, &ny, &nz));
  EXPECT_EQ(OdGeVector3d(nx, ny, nz), OdGeVector3d(0, 0, 1));
  EXPECT_EQ(savedSays(QStringLiteral("m = d.entitydb['%1']\nprint(repr(m.dxf.text), m.dxf.dimstyle, m.dxf.dimtype & 128, "
                                     "tuple(m.dxf.text_midpoint)[:2])")
                          .arg(handles["linear"])),
            QStringLiteral("'L = <> mm' ARCH 128 (1.5, 3.0)"));
  ASSERT_TRUE(d->SetUseDefaultPosition());
  ASSERT_TRUE(d->IsUseDefaultPosition(&useDefault));
  EXPECT_TRUE(useDefault);
}

// Dimensions of one style share its style object; the overrides of a
// dimension are one object, made once.
TEST_F(DimensionObjects, StyleObjectsAndOverrides)
{
  vqDimensionStyle *a = nullptr, *b = nullptr;
  ASSERT_TRUE(linear()->GetDimensionStyleData(&a));
  ASSERT_TRUE(view("aligned", vqAlignedDimensionType)->GetDimensionStyleData(&b));
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a, b);
  EXPECT_EQ(static_cast<vqObject*>(a)->getVqType(), vqDimensionStyleType);
  QString name;
  ASSERT_TRUE(a->get_Name(&name));
  EXPECT_EQ(name, QStringLiteral("EZDXF"));
  QString handle;
  ASSERT_TRUE(a->get_Handle(&handle));
  vqObjectType_e type = vqObjectUndefinedType;
  vqObject* byHandle = nullptr;
  ASSERT_TRUE(document->GetObjectByHandle(handle, &type, &byHandle));
  EXPECT_EQ(type, vqDimensionStyleType);
  EXPECT_EQ(byHandle, static_cast<vqObject*>(a)) << "the same style object by its handle";
  vqDimensionStyleUserData *first = nullptr, *second = nullptr;
  ASSERT_TRUE(linear()->GetDimensionStyleUserData(&first));
  ASSERT_TRUE(linear()->GetDimensionStyleUserData(&second));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, second);
  EXPECT_EQ(static_cast<vqObject*>(first)->getVqType(), vqDimensionStyleUserDataType);
  EXPECT_FALSE(linear()->GetDimensionStyleData(nullptr));
  EXPECT_FALSE(linear()->GetDimensionStyleUserData(nullptr));
}

// An entry under the association's key that is no association object (an
// XRECORD) counts as related, and dropping leaves it.
TEST_F(DimensionObjects, AssociationIsReadAndDropped)
{
  vqGeneralDimension* tied = linear("second");
  bool related = false;
  ASSERT_TRUE(tied->get_Related(&related));
  EXPECT_TRUE(related);
  ASSERT_TRUE(tied->DropRelated());
  ASSERT_TRUE(tied->get_Related(&related));
  EXPECT_TRUE(related) << "the XRECORD under the key was erased";
  EXPECT_EQ(savedSays(QStringLiteral("x = d.entitydb['%1'].get_extension_dict()\n"
                                     "print('ACAD_DIMASSOC' in x and x['ACAD_DIMASSOC'].dxftype())")
                        .arg(handles[QStringLiteral("second")])),
            QStringLiteral("XRECORD"));
  vqGeneralDimension* loose = linear();
  related = true;
  ASSERT_TRUE(loose->get_Related(&related));
  EXPECT_FALSE(related);
  EXPECT_FALSE(loose->DropRelated()) << "no extension dictionary";
}

// On a locked layer every reader answers and every change is refused; an
// erased dimension is read, but not measured or changed.
TEST_F(DimensionObjects, LockedAndErasedDimensionsRefuseChanges)
{
  HeldVector up(0, 0, 1);
  struct Case
  {
    const char* name;
    std::function<int(vqGeneralDimension*)> change;
  };
  const std::vector<Case> cases = {
    {"SetTextPosition", [](vqGeneralDimension* d) { return d->SetTextPosition(1, 1); }},
    {"put_TextRotation", [](vqGeneralDimension* d) { return d->put_TextRotation(1); }},
    {"put_TextOverride", [](vqGeneralDimension* d) { return d->put_TextOverride(QStringLiteral("x")); }},
    {"put_DimensionStyle", [](vqGeneralDimension* d) { return d->put_DimensionStyle(QStringLiteral("ARCH")); }},
    {"put_Elevation", [](vqGeneralDimension* d) { return d->put_Elevation(3); }},
    {"SetUseDefaultPosition", [](vqGeneralDimension* d) { return d->SetUseDefaultPosition(); }},
    {"SetNormal", [&](vqGeneralDimension* d) { return d->SetNormal(&up); }},
  };
  vqGeneralDimension* locked = linear("locked");
  for (const Case& c : cases)
    EXPECT_EQ(c.change(locked), 0) << "locked: " << c.name;
  double value = 0;
  EXPECT_TRUE(locked->get_Measurement(&value));
  QString text = QStringLiteral("x");
  ASSERT_TRUE(locked->get_TextOverride(&text));
  EXPECT_EQ(text, QString()) << "unchanged";
  vqGeneralDimension* erased = linear();
  ASSERT_TRUE(erased->put_Erased(true));
  for (const Case& c : cases)
    EXPECT_EQ(c.change(erased), 0) << "erased: " << c.name;
  double elevation = -1;
  EXPECT_TRUE(erased->get_Elevation(&elevation));
  EXPECT_FALSE(erased->get_Measurement(&value));
}

// A change opens no undo step of its own: both join the step being
// recorded, and one undo takes them back together, the block the elevation
// rebuilt too.
TEST_F(DimensionObjects, ChangesJoinTheStepBeingRecorded)
{
  vqGeneralDimension* d = linear();
  db()->StartUndoRecord(CJxString());
  ASSERT_TRUE(d->put_TextOverride(QStringLiteral("A")));
  ASSERT_TRUE(d->put_Elevation(4));
  db()->undo();
  double elevation = -1;
  ASSERT_TRUE(d->get_Elevation(&elevation));
  EXPECT_EQ(elevation, 0);
  QString text = QStringLiteral("x");
  ASSERT_TRUE(d->get_TextOverride(&text));
  EXPECT_EQ(text, QString());
}

} // namespace
