// References brought in line with their block's attribute definitions: a
// value under a tag the block still defines stays, a definition without an
// attribute gets one placed by the reference, an attribute without a
// definition (or of a constant one) goes; other blocks' references are
// left alone.
#include "CJxAttributeSync.h"
#include <OdDbAttribute.h>
#include <OdDbAttributeDefinition.h>
#include <OdDbBlockReference.h>
#include <OdDbBlockTable.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbDatabase.h>
#include <OdDbHostAppServices.h>
#include <OdKit.h>
#include <gtest/gtest.h>
#include <map>
#include <string>

namespace {

// Builds a small drawing in memory, runs SynchronizeAttributes() over a list of block ids and
// reads the references' attributes back. The environment starts the drawing kit before the test
// and stops it afterwards; its static host creates the database, so it can't be used before
// SetUp() has run. The helpers build on each other: definitions go into a block, a reference
// points to that block by id, and attributesOf() turns a reference into a map that the test can
// compare.
class KitEnvironment : public ::testing::Environment {
public:
  void SetUp() override
  {
    OdRxSystemServicesPtr services(new OdRxObjectImpl<OdRxSystemServices>, kOdRxObjAttach);
    // The kit has to be initialized before the host and any database object are created;
    // TearDown() goes the opposite way and deletes the host first.
    odInitialize(services.get());
    // An OdStaticRxObject isn't freed by reference counting, hence the explicit delete in
    // TearDown().
    host = new OdStaticRxObject<OdDbHostAppServices>;
  }
  void TearDown() override
  {
    delete host;
    odUninitialize();
  }
  static OdDbHostAppServices* host;
};
OdDbHostAppServices* KitEnvironment::host = nullptr;
// Registered while statics are initialized, so before the tests start, whichever main() runs them.
// The test framework owns the environment and deletes it.
const auto* g_kit = ::testing::AddGlobalTestEnvironment(new KitEnvironment);

OdDbAttributeDefinitionPtr definition(const wchar_t* tag, const wchar_t* value, const OdGePoint3d& at, bool constant)
{
  OdDbAttributeDefinitionPtr def = OdDbAttributeDefinition::createObject();
  def->setTag(tag);
  def->setTextString(value);
  def->setPosition(at);
  def->setHeight(1.0);
  def->setConstant(constant);
  return def;
}

// The record joins the table before it gets its definitions, so they are appended to a record
// already in the database, whose id is then returned.
OdDbObjectId block(OdDbDatabase* db, const wchar_t* name, std::vector<OdDbAttributeDefinitionPtr> defs)
{
  OdDbBlockTablePtr table = OdDbBlockTable::cast(db->getBlockTableId().safeOpenObject(OdDb::kForWrite).get());
  OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::createObject();
  record->setName(name);
  const OdDbObjectId id = table->add(record);
  for (OdDbAttributeDefinitionPtr& def : defs)
    record->appendOdDbEntity(def);
  return id;
}

// The attributes get a tag and a text but no position or height. Whatever place the test finds
// later must therefore come from the synchronization. The map allows each tag once per reference.
OdDbObjectId reference(OdDbDatabase* db, const OdDbObjectId& blockId, const OdGePoint3d& at, double scale,
                       std::map<std::wstring, std::wstring> attributes)
{
  OdDbBlockTableRecordPtr ms = OdDbBlockTableRecord::cast(db->getModelSpaceId().safeOpenObject(OdDb::kForWrite).get());
  OdDbBlockReferencePtr ref = OdDbBlockReference::createObject();
  ref->setBlockTableRecord(blockId);
  ref->setPosition(at);
  ref->setScaleFactors(OdGeScale3d(scale, scale, scale));
  const OdDbObjectId id = ms->appendOdDbEntity(ref);
  for (const auto& a : attributes) {
    OdDbAttributePtr attribute = OdDbAttribute::createObject();
    attribute->setTag(a.first.c_str());
    attribute->setTextString(a.second.c_str());
    ref->appendAttribute(attribute);
  }
  return id;
}

// The reference's attributes: tag to value and position.
struct Seen {
  std::wstring value;
  OdGePoint3d at;
  double height = 0;
};
// Keyed by tag, so two attributes with the same tag would show as one. An attribute that can't be
// opened, such as an erased one, gives a null pointer and is left out.
std::map<std::wstring, Seen> attributesOf(const OdDbObjectId& id)
{
  std::map<std::wstring, Seen> seen;
  OdDbBlockReferencePtr ref = OdDbBlockReference::cast(id.safeOpenObject().get());
  for (OdDbObjectIteratorPtr it = ref->attributeIterator(); !it->done(); it->step()) {
    OdDbAttributePtr a = OdDbAttribute::cast(it->objectId().openObject().get());
    if (!a.isNull())
      seen[a->tag().c_str()] = {a->textString().c_str(), a->position(), a->height()};
  }
  return seen;
}

} // namespace

TEST(AttributeSync, ValuesStayDefinitionsAddAndOrphansGo)
{
  OdDbDatabasePtr db = KitEnvironment::host->createDatabase();
  const OdDbObjectId tagged =
    block(db, L"TAGGED", {definition(L"NO", L"0", OdGePoint3d(1, 2, 0), false),
                          definition(L"MAKER", L"ACME", OdGePoint3d(1, 4, 0), false),
                          definition(L"FIXED", L"F", OdGePoint3d(0, 0, 0), true)});
  const OdDbObjectId other = block(db, L"OTHER", {definition(L"NO", L"9", OdGePoint3d(0, 0, 0), false)});
  // One attribute for each case: "no" matches a definition except for case, OLD has none, and
  // FIXED belongs to a constant one. MAKER is missing and has to be added.
  const OdDbObjectId withValues =
    reference(db, tagged, OdGePoint3d(10, 0, 0), 1, {{L"no", L"7"}, {L"OLD", L"gone"}, {L"FIXED", L"x"}});
  const OdDbObjectId bare = reference(db, tagged, OdGePoint3d(100, 0, 0), 2, {});
  const OdDbObjectId untouched = reference(db, other, OdGePoint3d(0, 0, 0), 1, {{L"ELSE", L"stays"}});

  OdArray<OdDbObjectId> ids;
  ids.push_back(tagged);
  ids.push_back(db->getModelSpaceId());  // a layout's block: passed over
  // The 2 counts the references of TAGGED, withValues and bare; the model space adds nothing to
  // it.
  EXPECT_EQ(SynchronizeAttributes(ids), 2);

  std::map<std::wstring, Seen> a = attributesOf(withValues);
  // Three attributes less OLD and FIXED, plus MAKER, makes two. The size is checked before the
  // lookups because operator[] would insert an empty entry for a missing tag.
  ASSERT_EQ(a.size(), 2u);
  EXPECT_EQ(a[L"NO"].value, L"7") << "the value under a defined tag stays (tags without regard to case)";
  // The value is kept but the place is taken from the definition: (1, 2) moved by the reference's
  // (10, 0) gives (11, 2).
  EXPECT_TRUE(a[L"NO"].at.isEqualTo(OdGePoint3d(11, 2, 0)));
  EXPECT_EQ(a[L"MAKER"].value, L"ACME");
  std::map<std::wstring, Seen> b = attributesOf(bare);
  ASSERT_EQ(b.size(), 2u);
  EXPECT_EQ(b[L"NO"].value, L"0");
  // The definition's (1, 4) doubled is (2, 8), and moved by (100, 0) it is (102, 8); the height of
  // 1 becomes 2 in the same way.
  EXPECT_TRUE(b[L"MAKER"].at.isEqualTo(OdGePoint3d(102, 8, 0))) << "placed and scaled by the reference";
  EXPECT_DOUBLE_EQ(b[L"MAKER"].height, 2.0);
  // This reference lacks its block's NO and has an ELSE without a definition, yet it stays as it
  // was, because the id of OTHER isn't in the list.
  std::map<std::wstring, Seen> c = attributesOf(untouched);
  ASSERT_EQ(c.size(), 1u);
  EXPECT_EQ(c[L"ELSE"].value, L"stays");

  // Once in line, a second pass changes nothing.
  EXPECT_EQ(SynchronizeAttributes(ids), 2);
  // The second call returned 2 again although nothing needed changing, so the result counts
  // references handled, not references altered.
  EXPECT_EQ(attributesOf(withValues)[L"NO"].value, L"7");
  EXPECT_EQ(attributesOf(bare).size(), 2u);
}
