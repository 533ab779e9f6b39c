// A text's characters, plane, thickness and obliquing angle as the drawing
// keeps them: every character comes back through the file, a copy and a
// change, whatever its range and however long the text, and the rarely set
// values keep what they were given and go back to their defaults.
#include "DbTestKit.h"
#include <OdDbAttribute.h>
#include <OdDbAttributeDefinition.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbIdMapping.h>
#include <OdDbObjectIterator.h>
#include <OdDbText.h>
#include <OdGeMatrix3d.h>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Kit = DbTestKit;

// Each label serves twice: it names the row for a reader, and the suite below turns it into the
// test's name.
struct TextCase {
  const char* what;
  std::wstring text;
};

// Labels must stay distinct once everything but letters and digits is dropped, because GoogleTest
// refuses two tests of one name. The long rows hold 701 and 303 characters, each ending in
// characters unlike the run before them, so a cut tail shows.
const TextCase kTexts[] = {
  {"empty", L""},
  {"one character", L"A"},
  {"a label", L"ROOM 101 see detail 4"},
  {"Latin-1 up to its last character", L"Caf\u00e9 \u00df \u00b1 \u00ff"},
  {"the first character past Latin-1", L"x\u0100"},
  {"Greek and CJK", L"\u03A9 \u4E2D\u6587 plan"},
  {"outside the basic plane", L"\U0001F600 smile"},
  {"a control character", std::wstring(L"a") + wchar_t(1) + L"b"},
  {"long, Latin-1", std::wstring(700, L'x') + L"\u00e9"},
  {"long, wide", std::wstring(300, L'\u4E2D') + L"end"},
};

OdDbBlockTableRecordPtr modelSpace(OdDbDatabase* db, OdDb::OpenMode mode = OdDb::kForRead)
{
  return OdDbBlockTableRecord::cast(db->getModelSpaceId().safeOpenObject(mode).get());
}

// Returns the id rather than the open text, so a test can reopen it in the mode it needs. The
// height of 2.5 is what the scaling test later multiplies.
OdDbObjectId addText(OdDbDatabase* db, const OdString& text)
{
  OdDbTextPtr t = OdDbText::createObject();
  t->setDatabaseDefaults(db);
  t->setPosition(OdGePoint3d(1, 2, 0));
  t->setHeight(2.5);
  t->setTextString(text);
  return modelSpace(db, OdDb::kForWrite)->appendOdDbEntity(t);
}

// The texts of model space, in order.
std::vector<OdDbTextPtr> texts(OdDbDatabase* db)
{
  std::vector<OdDbTextPtr> out;
  // The cast gives null for an entity that is not a text, which leaves it out of the result.
  for (OdDbObjectIteratorPtr it = modelSpace(db)->newIterator(); !it->done(); it->step())
    if (OdDbTextPtr t = OdDbText::cast(it->entity().get()))
      out.push_back(t);
  return out;
}

class TextCharacters : public ::testing::TestWithParam<TextCase> {};

TEST_P(TextCharacters, ComeBackThroughTheFileACopyAndAChange)
{
  const OdString expected(GetParam().text);
  Kit::TempDir dir;
  OdDbDatabasePtr db = Kit::services().createDatabase(true, OdDb::kMetric);
  const OdDbObjectId id = addText(db, expected);
  {
    OdDbTextPtr t = OdDbText::cast(id.safeOpenObject().get());
    EXPECT_EQ(t->textString(), expected);
    // Both sides count wchar_t units, so the character outside the basic plane counts as one or
    // two on both alike, depending on the platform's wchar_t.
    EXPECT_EQ(t->textString().getLength(), int(GetParam().text.size()));
  }
  // A copy in the drawing.
  OdDbObjectIdArray ids;
  ids.push_back(id);
  OdDbIdMapping map;
  db->deepCloneObjects(ids, db->getModelSpaceId(), map);
  // The original and its copy. The assertion stops the test here on a wrong count, since the loop
  // below would pass over an empty list without checking anything.
  ASSERT_EQ(texts(db).size(), 2u);
  for (const OdDbTextPtr& t : texts(db))
    EXPECT_EQ(t->textString(), expected);
  // Through the file (both texts, the copy among them).
  OdDbDatabasePtr back = Kit::roundTrip(db, dir.path("text.dxf"));
  const std::vector<OdDbTextPtr> read = texts(back);
  ASSERT_EQ(read.size(), 2u);
  for (const OdDbTextPtr& t : read)
    EXPECT_EQ(t->textString(), expected);
  // Given again its own text, and then another, the text holds each.
  OdDbTextPtr t = OdDbText::cast(id.safeOpenObject(OdDb::kForWrite).get());
  // The new value comes from the very text being changed, so the setter must not lose the old
  // characters before it has taken them in.
  t->setTextString(t->textString());
  EXPECT_EQ(t->textString(), expected);
  // The added pair has one character within Latin-1 and one past it, so a text that was all
  // Latin-1 has to hold wide characters from here on, and the empty one grows from nothing.
  t->setTextString(expected + L"\u00e9\u4E2D");
  EXPECT_EQ(t->textString(), expected + L"\u00e9\u4E2D");
  t->setTextString(L"");
  EXPECT_TRUE(t->textString().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Texts, TextCharacters, ::testing::ValuesIn(kTexts),
                         [](const ::testing::TestParamInfo<TextCase>& info) {
                           // GoogleTest takes only letters, digits and underscores in a
                           // parameter's name, so "long, Latin-1" becomes "longLatin1".
                           std::string name;
                           // The cast to unsigned char matters because isalnum is undefined for a
                           // negative char.
                           for (const char* c = info.param.what; *c; ++c)
                             if (std::isalnum(static_cast<unsigned char>(*c)))
                               name += *c;
                           return name;
                         });

// The text's pairs in the file.
std::vector<Kit::Pair> textPairs(const std::filesystem::path& file)
{
  // The first pair of code 0 and value TEXT starts the entity, and the next pair of code 5 carries
  // its handle, by which the object's pairs are looked up. With several texts in the file only the
  // first is answered for.
  const std::vector<Kit::Pair> all = Kit::pairs(Kit::readText(file));
  for (size_t i = 0; i < all.size(); ++i)
    if (all[i].code == 0 && all[i].value == "TEXT")
      for (size_t j = i + 1; j < all.size(); ++j)
        if (all[j].code == 5)
          return Kit::objectPairs(all, all[j].value);
  // An empty list means no text was found, so a caller testing for absent codes must rule it out
  // first.
  return {};
}

bool hasCode(const std::vector<Kit::Pair>& pairs, int code)
{
  for (const Kit::Pair& p : pairs)
    if (p.code == code)
      return true;
  return false;
}

TEST(TextPlane, ThicknessObliqueAndNormalAreKeptAndGoBackToTheirDefaults)
{
  Kit::TempDir dir;
  OdDbDatabasePtr db = Kit::services().createDatabase(true, OdDb::kMetric);
  const OdDbObjectId id = addText(db, L"tilted");
  {
    OdDbTextPtr t = OdDbText::cast(id.safeOpenObject().get());
    EXPECT_EQ(t->normal(), OdGeVector3d(0, 0, 1));
    EXPECT_EQ(t->thickness(), 0.0);
    EXPECT_EQ(t->oblique(), 0.0);
    // The defaults above are checked while the text is open for read; the setters need it open for
    // write.
    t->upgradeOpen();
    t->setThickness(2);
    t->setOblique(0.25);
    t->setNormal(OdGeVector3d(0, 1, 0));
    EXPECT_EQ(t->thickness(), 2.0);
    EXPECT_EQ(t->oblique(), 0.25);
    EXPECT_EQ(t->normal(), OdGeVector3d(0, 1, 0));
    // One of them back to its default leaves the others.
    t->setOblique(0);
    EXPECT_EQ(t->oblique(), 0.0);
    EXPECT_EQ(t->thickness(), 2.0);
    // Set again so that the file written below has all three values away from their defaults.
    t->setOblique(0.25);
  }
  OdDbDatabasePtr back = Kit::roundTrip(db, dir.path("tilted.dxf"));
  const std::vector<Kit::Pair> tilted = textPairs(dir.path("tilted.dxf"));
  // In DXF, 39 is the thickness, 51 the obliquing angle and 210 the normal's first coordinate.
  EXPECT_TRUE(hasCode(tilted, 39) && hasCode(tilted, 51) && hasCode(tilted, 210));
  ASSERT_EQ(texts(back).size(), 1u);
  {
    OdDbTextPtr t = texts(back)[0];
    EXPECT_EQ(t->thickness(), 2.0);
    // DXF gives this angle in degrees, so 0.25 radians goes out as about 14.32 and is converted
    // back, which can cost the last digits.
    EXPECT_NEAR(t->oblique(), 0.25, 1e-12);
    EXPECT_EQ(t->normal(), OdGeVector3d(0, 1, 0));
    EXPECT_EQ(t->textString(), OdString(L"tilted"));
  }
  // Scaled three times, the thickness along the normal grows with it.
  {
    // This is the text of the first drawing, not the one read back, and it still has thickness 2
    // and height 2.5.
    OdDbTextPtr t = OdDbText::cast(id.safeOpenObject(OdDb::kForWrite).get());
    ASSERT_EQ(t->transformBy(OdGeMatrix3d::scaling(3)), eOk);
    EXPECT_NEAR(t->thickness(), 6.0, 1e-12);
    EXPECT_NEAR(t->normal().y, 1.0, 1e-12);
    EXPECT_NEAR(t->height(), 7.5, 1e-12);
    // Uniform scaling keeps angles, so the slant stays while the thickness goes from 2 to 6 and
    // the height from 2.5 to 7.5.
    EXPECT_NEAR(t->oblique(), 0.25, 1e-12);
    // All three at their defaults: the file says none of them.
    t->setThickness(0);
    t->setOblique(0);
    t->setNormal(OdGeVector3d(0, 0, 1));
    EXPECT_EQ(t->normal(), OdGeVector3d(0, 0, 1));
  }
  // The drawing read back is dropped, as only the written file is examined.
  Kit::roundTrip(db, dir.path("flat.dxf"));
  const std::vector<Kit::Pair> flat = textPairs(dir.path("flat.dxf"));
  // Without this, a file in which no text was found would satisfy the check for absent codes.
  ASSERT_FALSE(flat.empty());
  EXPECT_FALSE(hasCode(flat, 39) || hasCode(flat, 51) || hasCode(flat, 210));
}

TEST(TextPlane, AnAttributeTakesThemFromItsDefinition)
{
  OdDbAttributeDefinitionPtr def = OdDbAttributeDefinition::createObject();
  def->setTag(L"ROOM");
  def->setTextString(L"\u00c9tage \u4E2D");
  def->setThickness(1.5);
  def->setOblique(0.1);
  def->setNormal(OdGeVector3d(1, 0, 0));
  OdDbAttributePtr att = OdDbAttribute::createObject();
  att->setAttributeFromBlock(def);
  EXPECT_EQ(att->textString(), OdString(L"\u00c9tage \u4E2D"));
  EXPECT_EQ(att->thickness(), 1.5);
  // Exact comparison holds here because the angle passes between objects in memory, with no file
  // and no change of units.
  EXPECT_EQ(att->oblique(), 0.1);
  EXPECT_EQ(att->normal(), OdGeVector3d(1, 0, 0));
  // A definition of the defaults leaves the attribute at them.
  OdDbAttributeDefinitionPtr plain = OdDbAttributeDefinition::createObject();
  plain->setTag(L"NOTE");
  // The same attribute is used again, so values left over from the first definition would show
  // below.
  att->setAttributeFromBlock(plain);
  EXPECT_EQ(att->thickness(), 0.0);
  EXPECT_EQ(att->oblique(), 0.0);
  EXPECT_EQ(att->normal(), OdGeVector3d(0, 0, 1));
}

} // namespace
