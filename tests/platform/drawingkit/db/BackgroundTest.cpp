// The backgrounds a named view shows, as drawing files keep them: solid,
// gradient and image backgrounds in the drawing's background dictionary and
// a view naming one, written by the kit, read and saved again by
// python3-ezdxf (backgrounds.py) and read back with every value.
#include "DbTestKit.h"
#include <OdDbBackground.h>
#include <OdDbDictionary.h>
#include <OdDbViewTable.h>
#include <OdDbViewTableRecord.h>
#include <gtest/gtest.h>
#include <array>
#include <cstdio>
#include <sstream>

namespace {

// The arguments go into a shell command as they stand, so callers must quote paths themselves.
// Error output is merged into the returned text, which lets a failing script's traceback appear in
// the test message.
std::string run(const std::string& args, bool& ok)
{
  const std::string command = std::string("/usr/bin/python3 '") + TS_SOURCE_DIR +
                              "/tests/platform/drawingkit/db/backgrounds.py' " + args + " 2>&1";
  std::string out;
  // Cleared before the pipe is opened, so the early return below reports failure along with its
  // empty text.
  ok = false;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe)
    return out;
  std::array<char, 4096> buf;
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0)
    out.append(buf.data(), n);
  // pclose waits for the script and gives its wait status, so only a normal exit with code 0
  // counts as success.
  ok = pclose(pipe) == 0;
  return out;
}

// Passing true creates the dictionary when the drawing has none yet. The returned id is what a
// view stores to name its background.
OdDbObjectId addBackground(OdDbDatabase* db, const OdString& name, OdDbBackground* background)
{
  const OdDbObjectId dictId = OdDbBackground::backgroundDictionary(db, true);
  OdDbDictionaryPtr dict = OdDbDictionary::cast(dictId.openObject(OdDb::kForWrite).get());
  return dict->setAt(name, background);
}

OdCmColor noColor()
{
  OdCmColor none;
  // The colour method sits in the top byte of the word and the lower 24 bits stay zero. Converting
  // to unsigned before the shift keeps a method of 128 or more from running into a sign bit.
  none.setColor(OdUInt32(OdCmColor::kNone) << 24);
  return none;
}

TEST(Background, ViewBackgroundsRoundTripThroughEzdxf)
{
  DbTestKit::TempDir dir;
  OdDbDatabasePtr db = DbTestKit::services().createDatabase(true);
  // This has to come before the first addBackground, which creates the dictionary. Passing false
  // only looks it up.
  EXPECT_TRUE(OdDbBackground::backgroundDictionary(db, false).isNull()) << "a new drawing has none";

  OdDbGradientBackgroundPtr gradient = OdDbGradientBackground::createObject();
  gradient->setColorTop(OdCmColor::fromRGB(255, 0, 0));
  gradient->setColorMiddle(noColor());
  gradient->setColorBottom(OdCmColor::fromRGB(0, 0, 255));
  // A quarter turn in radians; the same literal is compared at the end.
  gradient->setRotation(1.5707963267948966);
  const OdDbObjectId gradientId = addBackground(db, L"G", gradient);
  gradient.release();

  OdDbImageBackgroundPtr image = OdDbImageBackground::createObject();
  image->setImageFilename(L"clouds.png");
  image->setUseTiling(true);
  image->setXOffset(0.25);
  image->setYScale(2);
  const OdDbObjectId imageId = addBackground(db, L"I", image);
  image.release();

  OdDbSolidBackgroundPtr solid = OdDbSolidBackground::createObject();
  solid->setColorSolid(OdCmColor::fromRGB(1, 2, 3));
  addBackground(db, L"S", solid);
  solid.release();

  {
    OdDbViewTablePtr views = OdDbViewTable::cast(db->getViewTableId().openObject(OdDb::kForWrite).get());
    OdDbViewTableRecordPtr view = OdDbViewTableRecord::createObject();
    view->setName(L"SKY");
    // The view refers to its background by id, so the gradient had to be added to the drawing
    // first.
    view->setBackground(gradientId);
    views->add(view);
  }
  const std::filesystem::path written = dir.path("kit.dxf"), back = dir.path("ezdxf.dxf");
  db->writeFile(DbTestKit::odPath(written), OdDb::kDxf, OdDb::vAC24);
  EXPECT_EQ(DbTestKit::audit(written).errors, 0) << DbTestKit::audit(written).text;

  bool ok = false;
  std::istringstream out(run("read '" + written.string() + "' '" + back.string() + "'", ok));
  ASSERT_TRUE(ok) << out.str();
  std::string shown, kinds;
  std::getline(out, shown);
  std::getline(out, kinds);
  // The colour words are printed as signed 32-bit numbers, hence the int casts: a word with its
  // top bit set shows as negative, as 0xFFFFFFFF would show as -1.
  char topWord[32], bottomWord[32];
  std::snprintf(topWord, sizeof topWord, "91=%d", int(OdCmColor::fromRGB(255, 0, 0).color()));
  std::snprintf(bottomWord, sizeof bottomWord, "93=%d", int(OdCmColor::fromRGB(0, 0, 255).color()));
  // Searching backwards from position 0 can match only at the start of the line. The closing space
  // keeps 90=1 from matching 90=10.
  EXPECT_EQ(shown.rfind("GRADIENT_BACKGROUND 90=1 ", 0), 0u) << shown;
  EXPECT_NE(shown.find(topWord), std::string::npos) << shown;
  EXPECT_NE(shown.find("92=" + std::to_string(int(noColor().color()))), std::string::npos) << shown;
  EXPECT_NE(shown.find(bottomWord), std::string::npos) << shown;
  // Only the leading digits are compared in the text; the value itself is checked after reading
  // back.
  EXPECT_NE(shown.find("142=1.57079632679"), std::string::npos) << shown;
  EXPECT_EQ(kinds, "GRADIENT_BACKGROUND IMAGE_BACKGROUND SOLID_BACKGROUND");

  // What ezdxf saved reads back with every value, the view still naming the
  // gradient.
  OdDbDatabasePtr again = DbTestKit::services().readFile(DbTestKit::odPath(back));
  ASSERT_FALSE(again.isNull());
  OdDbViewTablePtr views = OdDbViewTable::cast(again->getViewTableId().openObject().get());
  // The kit wrote this view as SKY. Finding SKY2 shows that the drawing comes from the script's
  // saved file and not from the kit's own.
  OdDbViewTableRecordPtr view = OdDbViewTableRecord::cast(views->getAt(L"SKY2", OdDb::kForRead).get());
  ASSERT_FALSE(view.isNull());
  OdDbGradientBackgroundPtr g = OdDbGradientBackground::cast(view->background().openObject().get());
  ASSERT_FALSE(g.isNull());
  EXPECT_EQ(g->colorTop(), OdCmColor::fromRGB(255, 0, 0));
  EXPECT_TRUE(g->colorMiddle().isNone());
  // The whole word is compared as well, so a change in the lower 24 bits would show even if the
  // colour still counted as none.
  EXPECT_EQ(g->colorMiddle().color(), noColor().color());
  EXPECT_EQ(g->colorBottom(), OdCmColor::fromRGB(0, 0, 255));
  EXPECT_DOUBLE_EQ(g->rotation(), 1.5707963267948966);

  const OdDbDictionaryPtr dict =
    OdDbDictionary::cast(OdDbBackground::backgroundDictionary(again, false).openObject().get());
  ASSERT_FALSE(dict.isNull());
  OdDbImageBackgroundPtr i = OdDbImageBackground::cast(dict->getAt(L"I").openObject().get());
  ASSERT_FALSE(i.isNull());
  EXPECT_EQ(i->imageFilename(), OdString(L"clouds.png"));
  EXPECT_TRUE(i->useTiling());
  // Never set above, so this checks that the default survives next to the tiling flag that was
  // set.
  EXPECT_FALSE(i->fitToScreen());
  EXPECT_DOUBLE_EQ(i->xOffset(), 0.25);
  EXPECT_DOUBLE_EQ(i->yScale(), 2);
  // Ids belong to one database, and this object lives in another, so the two are matched by
  // handle.
  EXPECT_EQ(i->handle(), OdDbObjectId(imageId).getHandle()) << "handles are kept";
  OdDbSolidBackgroundPtr s = OdDbSolidBackground::cast(dict->getAt(L"S").openObject().get());
  ASSERT_FALSE(s.isNull());
  EXPECT_EQ(s->colorSolid(), OdCmColor::fromRGB(1, 2, 3));
}

// A view whose background is erased names none in the file.
TEST(Background, AViewNamesNoErasedBackground)
{
  DbTestKit::TempDir dir;
  OdDbDatabasePtr db = DbTestKit::services().createDatabase(true);
  OdDbSolidBackgroundPtr solid = OdDbSolidBackground::createObject();
  const OdDbObjectId id = addBackground(db, L"S", solid);
  solid.release();
  {
    OdDbViewTablePtr views = OdDbViewTable::cast(db->getViewTableId().openObject(OdDb::kForWrite).get());
    OdDbViewTableRecordPtr view = OdDbViewTableRecord::createObject();
    view->setName(L"SKY");
    view->setBackground(id);
    views->add(view);
  }
  // Erased only after the view has taken the id, so the view still refers to the erased object
  // when the drawing is saved.
  id.openObject(OdDb::kForWrite)->erase(true);
  OdDbDatabasePtr again = DbTestKit::roundTrip(db, dir.path("erased.dxf"));
  OdDbViewTablePtr views = OdDbViewTable::cast(again->getViewTableId().openObject().get());
  OdDbViewTableRecordPtr view = OdDbViewTableRecord::cast(views->getAt(L"SKY", OdDb::kForRead).get());
  // The view itself must survive the round trip; only its reference to the background is dropped.
  ASSERT_FALSE(view.isNull());
  EXPECT_TRUE(view->background().isNull());
}

} // namespace
