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
  // No font stands in for a missing one here.
  OdString getSubstituteFont(const OdString&, OdFontType) override { return OdString(); }
  std::vector<std::pair<std::string, int>> asked;
  OdRxObject* lastDatabase = nullptr;
};

// Host services that find only the files of "sub/" and name a substitute for
// each missing font by its type (none for a big font), remembering which
// fonts were asked for with which type.
class SubstitutingServices : public OdDbHostAppServices {
public:
  OdString findFile(const OdString& name, OdRxObject*, FindFileHint) override
  {
    const std::string n(name.toUtf8().c_str());
    return n.rfind("sub-", 0) == 0 ? OdString(L"/sub/") + name : OdString();
  }
  OdString getSubstituteFont(const OdString& name, OdFontType type) override
  {
    substituted.emplace_back(std::string(name.toUtf8().c_str()), int(type));
    switch (type) {
    case kFontTypeShx: return OdString(L"sub-simplex.shx");
    case kFontTypeShape: return OdString(L"sub-shapes.shx");
    case kFontTypeTrueType: return OdString(L"sub-sans.ttf");
    default: return OdString();
    }
  }
  std::vector<std::pair<std::string, int>> substituted;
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

// A font found nowhere is asked for a substitute of its type, whose file is
// kept; a font found, or without a substitute, is not.
TEST(TextStyleFonts, AMissingFontTakesTheSubstituteTheHostNames)
{
  struct Case { const char* font; const char* bigFont; bool shape; const char* path; const char* bigPath;
                std::vector<std::pair<std::string, int>> substituted; };
  const Case cases[] = {
    {"abc.shx", "", false, "/sub/sub-simplex.shx", "", {{"abc.shx", 1}}},
    {"myshapes.shx", "", true, "/sub/sub-shapes.shx", "", {{"myshapes.shx", 3}}},
    {"gone.ttf", "", false, "/sub/sub-sans.ttf", "", {{"gone.ttf", 2}}},
    {"sub-here.shx", "bigabc.shx", false, "/sub/sub-here.shx", "", {{"bigabc.shx", 4}}},
    {"", "", false, "", "", {}},
  };
  DbTestKit::services();
  for (const Case& c : cases) {
    OdStaticRxObject<SubstitutingServices> host;
    OdDbDatabasePtr db = host.createDatabase(true);
    OdDbTextStyleTablePtr table =
      OdDbTextStyleTable::cast(db->getTextStyleTableId().safeOpenObject(OdDb::kForWrite).get());
    OdSmartPtr<OdDbTextStyleTableRecord> record = OdDbTextStyleTableRecord::createObject();
    record->setName(L"Substituted");
    record->setFileName(OdString(c.font));
    record->setBigFontFileName(OdString(c.bigFont));
    record->setIsShapeFile(c.shape);
    OdGiTextStyle style;
    giFromDbTextStyle(table->add(record), style);
    host.substituted.clear();
    style.loadStyleRec(db.get());
    EXPECT_EQ(host.substituted, c.substituted) << c.font;
    EXPECT_EQ(std::string(style.fontFilePath().toUtf8().c_str()), c.path) << c.font;
    EXPECT_EQ(std::string(style.bigFontFilePath().toUtf8().c_str()), c.bigPath) << c.font;
  }
}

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
