// A text style's fonts as the kit asks its host for them: the font and the
// big font through findFile, a TrueType font with its own hint, every other
// font as a compiled shape file, nothing for an empty name.
#include "DbTestKit.h"
#include <OdDbTextStyleTable.h>
#include <OdDbTextStyleTableRecord.h>
#include <OdGiTextStyle.h>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

// Host services that answer "/fonts/<name>" for every name but "missing.shx"
// and remember what was asked.
class AskedServices : public OdDbHostAppServices {
public:
  OdString findFile(const OdString& name, OdRxObject* pDb, FindFileHint hint) override
  {
    asked.emplace_back(std::string(name.toUtf8().c_str()), int(hint));
    lastDatabase = pDb;
    return name == OdString(L"missing.shx") ? OdString() : OdString(L"/fonts/") + name;
  }
  std::vector<std::pair<std::string, int>> asked;
  OdRxObject* lastDatabase = nullptr;
};

struct StyleCase {
  const char* font;
  const char* bigFont;
  bool shapeFile;
  std::vector<std::pair<std::string, int>> asked;
};

class TextStyleFonts : public ::testing::TestWithParam<StyleCase> {};

TEST_P(TextStyleFonts, AskTheHostWithTheHintOfTheirKind)
{
  const StyleCase& c = GetParam();
  DbTestKit::services();
  OdStaticRxObject<AskedServices> host;
  OdDbDatabasePtr db = host.createDatabase(true);
  OdDbTextStyleTablePtr table = OdDbTextStyleTable::cast(db->getTextStyleTableId().safeOpenObject(OdDb::kForWrite).get());
  OdSmartPtr<OdDbTextStyleTableRecord> record = OdDbTextStyleTableRecord::createObject();
  record->setName(L"Tested");
  record->setFileName(OdString(c.font));
  record->setBigFontFileName(OdString(c.bigFont));
  record->setIsShapeFile(c.shapeFile);
  const OdDbObjectId id = table->add(record);

  OdGiTextStyle style;
  giFromDbTextStyle(id, style);
  EXPECT_EQ(style.isShape(), c.shapeFile);
  host.asked.clear();
  style.loadStyleRec(db.get());
  EXPECT_EQ(host.asked, c.asked);
  EXPECT_EQ(host.lastDatabase, c.asked.empty() ? nullptr : static_cast<OdRxObject*>(db.get()));
  EXPECT_TRUE(style.isLoaded());
  if (*c.font && std::string(c.font) != "missing.shx")
    EXPECT_EQ(style.fontFilePath(), OdString(L"/fonts/") + OdString(c.font));
  else
    EXPECT_TRUE(style.fontFilePath().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Kinds, TextStyleFonts, ::testing::Values(
  StyleCase{"txt", "", false, {{"txt", 2}}},
  StyleCase{"romans.shx", "gbcbig.shx", false, {{"romans.shx", 2}, {"gbcbig.shx", 2}}},
  StyleCase{"Arial.TTF", "", false, {{"Arial.TTF", 3}}},
  StyleCase{"fonts.dir/sans.otf", "", false, {{"fonts.dir/sans.otf", 3}}},
  StyleCase{"cjk.ttc", "", false, {{"cjk.ttc", 3}}},
  StyleCase{"ttf.dir/plain", "", false, {{"ttf.dir/plain", 2}}},
  StyleCase{"myshapes.shx", "", true, {{"myshapes.shx", 2}}},
  StyleCase{"missing.shx", "", false, {{"missing.shx", 2}}},
  StyleCase{"", "big.shx", false, {{"big.shx", 2}}},
  StyleCase{"", "", false, {}}));

TEST(TextStyleFonts, CarryTheRecordsSettingsAndNeedADrawingToLoad)
{
  DbTestKit::services();
  OdSmartPtr<OdDbTextStyleTableRecord> record = OdDbTextStyleTableRecord::createObject();
  record->setFileName(L"a.shx");
  record->setTextSize(2.5);
  record->setXScale(0.8);
  record->setFlagBits(2 | 4);
  record->setIsVertical(true);
  OdGiTextStyle style;
  giFromDbTextStyle(record.get(), style);
  EXPECT_EQ(style.fileName(), OdString(L"a.shx"));
  EXPECT_DOUBLE_EQ(style.textSize(), 2.5);
  EXPECT_DOUBLE_EQ(style.xScale(), 0.8);
  EXPECT_TRUE(style.isBackward());
  EXPECT_TRUE(style.isUpsideDown());
  EXPECT_TRUE(style.isVertical());
  style.loadStyleRec(nullptr);
  EXPECT_FALSE(style.isLoaded());

  OdGiTextStyle untouched;
  untouched.setFileName(L"keep.shx");
  giFromDbTextStyle(OdDbObjectId(), untouched);
  EXPECT_EQ(untouched.fileName(), OdString(L"keep.shx")) << "a null id leaves the style as it was";
}

} // namespace
