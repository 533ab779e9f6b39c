// Attribute instances and definitions of a drawing made by ezdxf, through
// the interface objects of a started application: the fifteen
// justifications both ways with the point the text is aligned at, the
// values and texts, the setters' refusals (locked layer, locked position,
// width factor, normal, text style), the definition's zeros after a failed
// read, and what ezdxf reads back.
#include "VqApiDrawing.h"
#include "VqMathStubs.h"
#include <OdDbAttribute.h>
#include <OdDbAttributeDefinition.h>
#include <vqAttributeDefinition.h>
#include <vqAttributeInstance.h>
#include <vqBlockInstance.h>
#include <cmath>

CJxApplication* VqApiStartedApplication::app = nullptr;
QTemporaryDir* VqApiStartedApplication::home = nullptr;
CJxResourcesImpl* VqApiStartedApplication::resources = nullptr;
VqAddinFolder* VqApiStartedApplication::folder = nullptr;
QTemporaryFile* VqApiStartedApplication::log = nullptr;
bool VqApiStartedApplication::started = false;

namespace {

::testing::Environment* const g_env = ::testing::AddGlobalTestEnvironment(new VqApiStartedApplication);

const char kDrawing[] = R"(import sys, ezdxf
doc = ezdxf.new('R2010')
doc.layers.add('LOCKED').lock()
doc.styles.add('NARROW', font='arial.ttf')
b = doc.blocks.new('TAGBLK')
out = {}
out['defno'] = b.add_attdef('NO', (0, 0), dxfattribs={'height': 1, 'prompt': 'Num', 'text': '0'})
out['deflocked'] = b.add_attdef('FIXED', (0, 3), dxfattribs={'height': 1, 'lock_position': 1})
out['defonlocked'] = b.add_attdef('LK', (0, 6), dxfattribs={'height': 1, 'layer': 'LOCKED'})
i = doc.modelspace().add_blockref('TAGBLK', (0, 0))
out['no'] = i.add_attrib('NO', '7', (1, 2), dxfattribs={'height': 1})
out['fit'] = i.add_attrib('FIT', 'f', (0, 4), dxfattribs={'height': 1, 'halign': 5, 'align_point': (10, 4)})
out['pinned'] = i.add_attrib('PIN', 'p', (0, 8), dxfattribs={'height': 1, 'lock_position': 1})
out['onlocked'] = i.add_attrib('LK', 'l', (0, 10), dxfattribs={'height': 1, 'layer': 'LOCKED'})
doc.saveas(sys.argv[1])
print(' '.join(k + ':' + e.dxf.handle for k, e in out.items()))
)";

// The kit's modes of each justification, by value.
const int kModes[16][2] = {{-1, -1}, {0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {0, 3},
                           {1, 3},   {2, 3}, {0, 2}, {1, 2}, {2, 2}, {0, 1}, {1, 1}, {2, 1}};

class AttributeObjects : public VqApiDrawing
{
protected:
  void SetUp() override { open(kDrawing); }
  vqAttributeInstance* attribute(const char* name)
  {
    return object<vqAttributeInstance>(QString::fromLatin1(name), vqAttributeInstanceType);
  }
  vqAttributeDefinition* definition(const char* name)
  {
    return object<vqAttributeDefinition>(QString::fromLatin1(name), vqAttributeDefinitionType);
  }
  OdSmartPtr<OdDbText> kit(const char* name)
  {
    OdDbObjectId id = db()->getOdDbObjectId(OdDbHandle(handles[QString::fromLatin1(name)].toLatin1().constData()));
    return OdDbText::cast(id.openObject().get());
  }
  OdGePoint3d alignment(const char* name) { return kit(name)->alignmentPoint(); }
};

TEST_F(AttributeObjects, JustificationsBothWaysKeepTheAlignedPoint)
{
  vqAttributeInstance* a = attribute("no");
  ASSERT_NE(a, nullptr);
  vqTextJustification_e j = vqTextJustification_e(99);
  ASSERT_TRUE(a->get_Justification(&j));
  EXPECT_EQ(j, vqTextJustification_Left);
  // From left: the position (1, 2) becomes the alignment point; from then
  // on the alignment point stays.
  ASSERT_TRUE(a->put_Justification(vqTextJustification_Center));
  EXPECT_TRUE(alignment("no").isEqualTo(OdGePoint3d(1, 2, 0)));
  for (int value = 0; value <= 16; ++value) {
    SCOPED_TRACE(value);
    const int before[2] = {int(kit("no")->horizontalMode()), int(kit("no")->verticalMode())};
    const bool known = value >= 1 && value <= 15;
    EXPECT_EQ(a->put_Justification(vqTextJustification_e(value)), known ? 1 : 0);
    const int h = int(kit("no")->horizontalMode()), v = int(kit("no")->verticalMode());
    EXPECT_EQ(h, known ? kModes[value][0] : before[0]);
    EXPECT_EQ(v, known ? kModes[value][1] : before[1]);
    if (!known)
      continue;
    ASSERT_TRUE(a->get_Justification(&j));
    EXPECT_EQ(int(j), value);
    if (value != 1) {
      EXPECT_TRUE(alignment("no").isEqualTo(OdGePoint3d(1, 2, 0)));
    }
  }
  // Aligned, middle and fit read as such whatever the vertical mode; a
  // pair outside the table is refused and leaves the value as it was.
  struct Read {
    int h, v, value;
  } const reads[] = {{3, 2, 4}, {4, 3, 5}, {5, 1, 6}, {5, 3, 6}, {0, 3, 7}, {2, 1, 15}, {1, 7, -1}, {9, 0, -1}};
  for (const Read& r : reads) {
    SCOPED_TRACE(testing::Message() << r.h << " " << r.v);
    {
      OdSmartPtr<OdDbText> t = OdDbText::cast(kit("no")->objectId().openObject(OdDb::kForWrite).get());
      t->setHorizontalMode(OdDb::TextHorzMode(r.h));
      t->setVerticalMode(OdDb::TextVertMode(r.v));
    }
    j = vqTextJustification_e(99);
    EXPECT_EQ(a->get_Justification(&j), r.value > 0 ? 1 : 0);
    EXPECT_EQ(int(j), r.value > 0 ? r.value : 99);
  }
  // The alignment point: a left text keeps none of its own, a top-right one
  // takes it.
  ASSERT_TRUE(a->put_Justification(vqTextJustification_Left));
  const OdGePoint3d left = alignment("no");
  EXPECT_TRUE(a->SetAlignmentPoint(50, 50, 0));
  EXPECT_TRUE(alignment("no").isEqualTo(left));
  ASSERT_TRUE(a->put_Justification(vqTextJustification_TopRight));
  EXPECT_TRUE(a->SetAlignmentPoint(5, 6, 0));
  EXPECT_TRUE(alignment("no").isEqualTo(OdGePoint3d(5, 6, 0)));
  EXPECT_EQ(savedSays(QStringLiteral("a = [e for e in d.modelspace().query('INSERT')[0].attribs if e.dxf.tag == 'NO'][0]\n"
                                     "print(a.dxf.halign, a.dxf.valign, tuple(a.dxf.align_point))\n")),
            QStringLiteral("2 3 (5.0, 6.0, 0.0)"));
}

TEST_F(AttributeObjects, InstanceValuesTextsAndRefusals)
{
  vqAttributeInstance* a = attribute("no");
  ASSERT_NE(a, nullptr);
  QString text;
  ASSERT_TRUE(a->GetName(&text));
  EXPECT_EQ(text, QStringLiteral("NO"));
  ASSERT_TRUE(a->get_Value(&text));
  EXPECT_EQ(text, QStringLiteral("7"));
  EXPECT_TRUE(a->put_Value(QString()));
  ASSERT_TRUE(a->get_Value(&text));
  EXPECT_TRUE(text.isEmpty());
  EXPECT_TRUE(a->put_Value(QStringLiteral("42")));

  // On a locked layer nothing changes.
  vqAttributeInstance* locked = attribute("onlocked");
  EXPECT_FALSE(locked->put_Value(QStringLiteral("x")));
  ASSERT_TRUE(locked->get_Value(&text));
  EXPECT_EQ(text, QStringLiteral("l"));
  EXPECT_FALSE(locked->put_Height(9));

  // The width factor must be above 0.
  double v = 0;
  for (double bad : {0.0, -1.0, std::nan("")}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(a->put_Spacing(bad));
    ASSERT_TRUE(a->get_Spacing(&v));
    EXPECT_EQ(v, 1);
  }
  EXPECT_TRUE(a->put_Spacing(0.5));
  // The mirror flags one at a time.
  bool flag = true;
  EXPECT_TRUE(a->put_Backwards(true));
  ASSERT_TRUE(a->get_Backwards(&flag));
  EXPECT_TRUE(flag);
  ASSERT_TRUE(a->get_UpsideDown(&flag));
  EXPECT_FALSE(flag);
  EXPECT_TRUE(kit("no")->isMirroredInX());
  // A normal of no length is refused.
  HeldVector zero(0, 0, 0), up(0, 0, 2);
  EXPECT_FALSE(a->SetNormal(&zero));
  EXPECT_TRUE(a->SetNormal(&up));
  vqMathVector* normal = nullptr;
  ASSERT_TRUE(a->GetNormal(&normal));
  ASSERT_NE(normal, nullptr);
  OdGeVector3d got;
  ASSERT_TRUE(normal->GetCoordinates(&got.x, &got.y, &got.z));
  EXPECT_EQ(got, OdGeVector3d(0, 0, 1)) << "the vector's direction";
  EXPECT_FALSE(a->GetNormal(nullptr));
  // Text styles by name: one the drawing lacks is refused.
  EXPECT_FALSE(a->put_TextStyle(QStringLiteral("NOSUCH")));
  ASSERT_TRUE(a->get_TextStyle(&text));
  EXPECT_EQ(text, QStringLiteral("Standard"));
  EXPECT_TRUE(a->put_TextStyle(QStringLiteral("NARROW")));
  ASSERT_TRUE(a->get_TextStyle(&text));
  EXPECT_EQ(text, QStringLiteral("NARROW"));

  // Positions: a locked one is refused, a fitted text takes the point, a
  // centred mirrored one moves as a whole.
  EXPECT_FALSE(attribute("pinned")->SetPosition(3, 3, 0));
  EXPECT_TRUE(kit("pinned")->position().isEqualTo(OdGePoint3d(0, 8, 0)));
  ASSERT_TRUE(attribute("fit")->SetPosition(1, 4, 0));
  EXPECT_TRUE(kit("fit")->position().isEqualTo(OdGePoint3d(1, 4, 0)));
  EXPECT_TRUE(kit("fit")->alignmentPoint().isEqualTo(OdGePoint3d(10, 4, 0)));
  ASSERT_TRUE(a->put_Justification(vqTextJustification_Center));
  const OdGePoint3d from = kit("no")->position(), aligned = kit("no")->alignmentPoint();
  ASSERT_TRUE(a->SetPosition(from.x + 10, from.y + 1, 0));
  EXPECT_TRUE(kit("no")->alignmentPoint().isEqualTo(aligned + OdGeVector3d(10, 1, 0)));
  EXPECT_TRUE(kit("no")->isMirroredInX());

  EXPECT_EQ(savedSays(QStringLiteral("a = [e for e in d.modelspace().query('INSERT')[0].attribs if e.dxf.tag == 'NO'][0]\n"
                                     "print(a.dxf.text, a.dxf.halign, a.dxf.width, a.dxf.style, a.dxf.text_generation_flag)\n")),
            QStringLiteral("42 1 0.5 NARROW 2"));
}

TEST_F(AttributeObjects, DefinitionTextsFlagsAndAnErasedDefinitionRead)
{
  vqAttributeDefinition* d = definition("defno");
  ASSERT_NE(d, nullptr);
  QString text;
  EXPECT_FALSE(d->put_Name(QString()));
  ASSERT_TRUE(d->get_Name(&text));
  EXPECT_EQ(text, QStringLiteral("NO"));
  EXPECT_TRUE(d->put_Caption(QString()));
  ASSERT_TRUE(d->get_Caption(&text));
  EXPECT_TRUE(text.isEmpty());
  EXPECT_TRUE(d->put_Value(QString()));
  EXPECT_TRUE(d->put_Caption(QStringLiteral("Number?")));
  struct Flag {
    const char* name;
    int (vqAttributeDefinition::*put)(bool);
    int (vqAttributeDefinition::*get)(bool*);
    int bit;
  } const flags[] = {{"hidden", &vqAttributeDefinition::put_Hidden, &vqAttributeDefinition::get_Hidden, 1},
                     {"constant", &vqAttributeDefinition::put_Constant, &vqAttributeDefinition::get_Constant, 2},
                     {"verify", &vqAttributeDefinition::put_Verify, &vqAttributeDefinition::get_Verify, 4},
                     {"preset", &vqAttributeDefinition::put_Preset, &vqAttributeDefinition::get_Preset, 8}};
  for (const Flag& f : flags) {
    SCOPED_TRACE(f.name);
    bool on = false;
    ASSERT_TRUE((d->*f.put)(true));
    ASSERT_TRUE((d->*f.get)(&on));
    EXPECT_TRUE(on);
    EXPECT_EQ(OdDbAttributeDefinition::cast(kit("defno").get())->attributeFlags(), f.bit);
    ASSERT_TRUE((d->*f.put)(false));
  }
  ASSERT_TRUE(d->put_Hidden(true));
  // A locked position does not hold the definition back.
  vqAttributeDefinition* fixed = definition("deflocked");
  bool locked = false;
  ASSERT_TRUE(fixed->get_LockPosition(&locked));
  EXPECT_TRUE(locked);
  EXPECT_TRUE(fixed->SetPosition(4, 4, 0));
  EXPECT_TRUE(kit("deflocked")->position().isEqualTo(OdGePoint3d(4, 4, 0)));
  // A definition on a locked layer keeps its texts.
  EXPECT_FALSE(definition("defonlocked")->put_Value(QStringLiteral("x")));

  const QString saved = savedSays(QStringLiteral(
    "a = [e for e in d.blocks.get('TAGBLK') if e.dxftype() == 'ATTDEF' and e.dxf.tag == 'NO'][0]\n"
    "print(repr(a.dxf.prompt), repr(a.dxf.text), a.is_invisible)\n"));
  EXPECT_EQ(saved, QStringLiteral("'Number?' '' True"));

  // Erased, it is still read (a read open reaches erased entities) and
  // never written.
  ASSERT_TRUE(fixed->put_Erased(true));
  double thickness = 7;
  EXPECT_TRUE(fixed->get_Thickness(&thickness));
  EXPECT_EQ(thickness, 0);
  double x = 1, y = 1, z = 1;
  EXPECT_TRUE(fixed->GetPosition(&x, &y, &z));
  EXPECT_EQ(x + y + z, 8);
  vqTextJustification_e j = vqTextJustification_e(99);
  EXPECT_TRUE(fixed->get_Justification(&j));
  EXPECT_NE(int(j), 99);
  EXPECT_FALSE(fixed->SetPosition(5, 5, 0));
}

} // namespace
