// A space of many entities is written as a small one is: every entity's
// pairs as the same entity's in a block (whose entities are written one by
// one), in the space's order, attributes and sequence ends after their
// reference, erased entities left out, in the versions with a code page
// and with UTF-8 alike.
#include "DbTestKit.h"
#include <OdDbArc.h>
#include <OdDbAttribute.h>
#include <OdDbAttributeDefinition.h>
#include <OdDbBlockReference.h>
#include <OdDbBlockTable.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbCircle.h>
#include <OdDbLayerTable.h>
#include <OdDbLayerTableRecord.h>
#include <OdDbLine.h>
#include <OdDbObjectIterator.h>
#include <OdDbPolyline.h>
#include <OdDbRegAppTable.h>
#include <OdDbRegAppTableRecord.h>
#include <OdDbText.h>
#include <OdResBuf.h>
#include <gtest/gtest.h>

namespace {

using Kit = DbTestKit;
using Pairs = std::vector<Kit::Pair>;

// More than a space needs to be written by the saving thread's helpers.
const int kEntities = 26000;

// Appends the i-th entity of the mix to the block: the plain kinds, and
// among them ones with extended data, references with and without
// attributes, texts outside ASCII, and erased ones.
void appendEntity(OdDbDatabase* db, OdDbBlockTableRecord* btr, int i, const OdDbObjectId& tagBlock,
                  OdDbAttributeDefinition* tagDef)
{
  const double x = i * 0.37, y = (i % 97) * 1.125;
  OdDbEntityPtr e;
  switch (i % 9) {
  case 0: {
    OdDbLinePtr l = OdDbLine::createObject();
    l->setStartPoint(OdGePoint3d(x, y, 0));
    l->setEndPoint(OdGePoint3d(x + 1.0 / 3, y - 2.5e-7, 0));
    e = l;
    break;
  }
  case 1: {
    OdDbCirclePtr c = OdDbCircle::createObject();
    c->setCenter(OdGePoint3d(x, y, 0));
    c->setRadius(0.1 + i % 13);
    e = c;
    break;
  }
  case 2: {
    OdDbArcPtr a = OdDbArc::createObject();
    a->setCenter(OdGePoint3d(x, y, 0));
    a->setRadius(2);
    a->setStartAngle(0.1 * (i % 7));
    a->setEndAngle(3.0);
    e = a;
    break;
  }
  case 3: {
    OdDbPolylinePtr p = OdDbPolyline::createObject();
    for (unsigned v = 0; v < 3 + unsigned(i % 4); ++v)
      p->addVertexAt(v, OdGePoint2d(x + v, y - v * 0.5), v == 1 ? 0.25 : 0.0);
    p->setClosed(i % 2 == 0);
    e = p;
    break;
  }
  case 4: {
    OdDbTextPtr t = OdDbText::createObject();
    t->setPosition(OdGePoint3d(x, y, 0));
    t->setHeight(2.5);
    t->setTextString(i % 2 ? OdString::kFormat(L"Label %d", i) : OdString::kFormat(L"Größe ^%d", i));
    e = t;
    break;
  }
  case 5:
  case 6: {
    OdDbBlockReferencePtr r = OdDbBlockReference::createObject();
    r->setBlockTableRecord(tagBlock);
    r->setPosition(OdGePoint3d(x, y, 0));
    r->setRotation(0.001 * i);
    e = r;
    break;
  }
  case 7: {
    // Extended data: written by the saving thread itself.
    OdDbLinePtr l = OdDbLine::createObject();
    l->setStartPoint(OdGePoint3d(x, 0, 0));
    l->setEndPoint(OdGePoint3d(x, 1, 0));
    e = l;
    break;
  }
  default: {
    OdDbCirclePtr c = OdDbCircle::createObject();
    c->setCenter(OdGePoint3d(x, y, 0));
    c->setRadius(1);
    e = c;
    break;
  }
  }
  e->setDatabaseDefaults(db);
  e->setLayer(i % 3 ? L"Wände" : L"0");
  btr->appendOdDbEntity(e);
  if (i % 9 == 6) {
    OdDbAttributePtr att = OdDbAttribute::createObject();
    att->setDatabaseDefaults(db);
    att->setAttributeFromBlock(tagDef);
    att->setTextString(OdString::kFormat(L"T-%d", i));
    att->setPosition(OdGePoint3d(x, y, 0));
    OdDbBlockReference::cast(e.get())->appendAttribute(att);
  }
  if (i % 9 == 7) {
    OdResBufPtr xdata = OdResBuf::newRb(1001, OdString(L"TESSARINE_TEST"));
    xdata->setNext(OdResBuf::newRb(1000, OdString::kFormat(L"note %d", i)));
    e->setXData(xdata);
  }
  if (i % 9 == 8 && i % 2)
    e->erase();
}

OdDbDatabasePtr makeDrawing()
{
  OdDbDatabasePtr db = Kit::services().createDatabase(true, OdDb::kMetric);
  OdDbLayerTablePtr layers = OdDbLayerTable::cast(db->getLayerTableId().safeOpenObject(OdDb::kForWrite).get());
  OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
  layer->setName(L"Wände");
  layers->add(layer);
  OdDbRegAppTablePtr apps = OdDbRegAppTable::cast(db->getRegAppTableId().safeOpenObject(OdDb::kForWrite).get());
  OdDbRegAppTableRecordPtr app = OdDbRegAppTableRecord::createObject();
  app->setName(L"TESSARINE_TEST");
  apps->add(app);

  OdDbBlockTablePtr blocks = OdDbBlockTable::cast(db->getBlockTableId().safeOpenObject(OdDb::kForWrite).get());
  OdDbBlockTableRecordPtr tag = OdDbBlockTableRecord::createObject();
  tag->setName(L"TAG");
  const OdDbObjectId tagId = blocks->add(tag);
  OdDbAttributeDefinitionPtr def = OdDbAttributeDefinition::createObject();
  def->setDatabaseDefaults(db);
  def->setTag(L"NUMBER");
  def->setHeight(0.2);
  tag->appendOdDbEntity(def);
  OdDbBlockTableRecordPtr copies = OdDbBlockTableRecord::createObject();
  copies->setName(L"COPIES");
  blocks->add(copies);

  OdDbBlockTableRecordPtr ms = OdDbBlockTableRecord::cast(db->getModelSpaceId().safeOpenObject(OdDb::kForWrite).get());
  for (int i = 0; i < kEntities; ++i) {
    appendEntity(db, ms, i, tagId, def);
    appendEntity(db, copies, i, tagId, def);
  }
  return db;
}

// The objects of a stretch of pairs as text, each from its type pair on,
// without its handle and its owner's (where the entities differ by their
// place).
std::vector<std::string> objectsOf(const Pairs& all, size_t from, size_t to)
{
  std::vector<std::string> out;
  for (size_t i = from; i < to; ++i) {
    if (all[i].code == 0)
      out.emplace_back();
    if (!out.empty() && all[i].code != 5 && all[i].code != 330)
      out.back() += std::to_string(all[i].code) + " " + all[i].value + "\n";
  }
  return out;
}

size_t find(const Pairs& all, size_t from, int code, const std::string& value)
{
  for (size_t i = from; i < all.size(); ++i)
    if (all[i].code == code && all[i].value == value)
      return i;
  return all.size();
}

class LargeSpace : public ::testing::TestWithParam<OdDb::DwgVersion> {};

TEST_P(LargeSpace, IsWrittenAsItsEntitiesOneByOne)
{
  Kit::TempDir dir;
  OdDbDatabasePtr db = makeDrawing();
  const auto file = dir.path("large.dxf");
  db->writeFile(Kit::odPath(file), OdDb::kDxf, GetParam());
  const Pairs all = Kit::pairs(Kit::readText(file));

  // The copies' block, written entity by entity.
  const size_t block = find(all, find(all, 0, 2, "BLOCKS"), 2, "COPIES");
  ASSERT_LT(block, all.size());
  const size_t blockEnd = find(all, block, 0, "ENDBLK");
  size_t firstEntity = block;
  while (firstEntity < blockEnd && all[firstEntity].code != 0)
    ++firstEntity;
  const std::vector<std::string> expected = objectsOf(all, firstEntity, blockEnd);

  const size_t entities = find(all, 0, 2, "ENTITIES") + 1;
  const size_t sectionEnd = find(all, entities, 0, "ENDSEC");
  const std::vector<std::string> written = objectsOf(all, entities, sectionEnd);

  ASSERT_EQ(written.size(), expected.size());
  ASSERT_GT(written.size(), size_t(kEntities));
  for (size_t i = 0; i < written.size(); ++i)
    ASSERT_EQ(written[i], expected[i]) << "object " << i << " of the section";

  // In the space's order, each attribute and sequence end after its
  // reference; erased entities left out.
  std::vector<std::string> handles;
  for (size_t i = entities; i < sectionEnd; ++i)
    if (all[i].code == 5)
      handles.push_back(all[i].value);
  std::vector<std::string> order;
  OdDbBlockTableRecordPtr ms = OdDbBlockTableRecord::cast(db->getModelSpaceId().safeOpenObject().get());
  for (OdDbObjectIteratorPtr it = ms->newIterator(); !it->done(); it->step()) {
    order.push_back(OdString(it->objectId().getHandle().ascii()).toUtf8());
    OdDbBlockReferencePtr ref = OdDbBlockReference::cast(it->entity().get());
    if (ref.isNull())
      continue;
    int attributes = 0;
    for (OdDbObjectIteratorPtr a = ref->attributeIterator(); !a->done(); a->step()) {
      order.push_back(OdString(a->objectId().getHandle().ascii()).toUtf8());
      ++attributes;
    }
    if (attributes)
      order.push_back(OdString(ref->sequenceEndId().getHandle().ascii()).toUtf8());
  }
  EXPECT_EQ(handles, order);
}

INSTANTIATE_TEST_SUITE_P(Versions, LargeSpace, ::testing::Values(OdDb::vAC15, OdDb::vAC27));

} // namespace
