// The file data a save under a new name writes, by the save-as setting's
// filter and the drawing's version: each case a filter, the version of the
// file data (or the one asked for) and what the save writes.
#include "CJxCommandSaveBase.h"
#include <CJxFileData.h>
#include <OdDb.h>
#include <gtest/gtest.h>
#include <memory>

namespace {

TEST(SaveFormats, TheFilterAndTheVersionGiveTheFileData)
{
  struct Case {
    int filter;
    int ownVersion;
    int asked;
    int type;
    int version;
  };
  const Case cases[] = {
    {0, 31, -1, CJxFileData::kDXF, 31},
    {1, 31, -1, CJxFileData::kDWG, 31},
    // Out of range: the first filter.
    {2, 31, -1, CJxFileData::kDXF, 31},
    {-1, 29, -1, CJxFileData::kDXF, 29},
    {0, 33, -1, CJxFileData::kDXF, 33},
    // A version the kit does not know as its default; DXF from R2000 on.
    {0, 0, -1, CJxFileData::kDXF, int(OdDb::vAC27)},
    {0, int(OdDb::vAC14), -1, CJxFileData::kDXF, int(OdDb::vAC15)},
    {1, int(OdDb::vAC14), -1, CJxFileData::kDWG, int(OdDb::vAC14)},
    // A version asked for replaces the drawing's, an old DXF one too.
    {0, 31, int(OdDb::vAC24), CJxFileData::kDXF, int(OdDb::vAC24)},
    {0, 31, int(OdDb::vAC12), CJxFileData::kDXF, int(OdDb::vAC12)},
    {0, int(OdDb::vAC12), int(OdDb::vAC14), CJxFileData::kDXF, int(OdDb::vAC14)},
  };
  for (const Case& c : cases) {
    std::unique_ptr<CJxFileData> data(CJxFileData::Create(CJxString()));
    data->SetDwgVersion(c.ownVersion);
    ASSERT_TRUE(CJxCommandSaveBase::GetFileData(nullptr, data.get(), c.filter, c.asked));
    EXPECT_EQ(data->GetFileType(), c.type) << c.filter << " " << c.ownVersion;
    EXPECT_EQ(data->GetDwgVersion(), c.version) << c.filter << " " << c.ownVersion;
  }
  EXPECT_FALSE(CJxCommandSaveBase::GetFileData(nullptr, nullptr, 0, -1));
}

TEST(SaveFormats, TheDialogOffersTheFiltersInTheSettingsOrder)
{
  EXPECT_EQ(CJxCommandSaveBase::FilterText().toStdString(), "DXF drawing (*.dxf)|*.dxf|DWG drawing (*.dwg)|*.dwg");
  ASSERT_EQ(CJxCommandSaveBase::FormatCount(), 2);
  EXPECT_STREQ(CJxCommandSaveBase::FormatAt(1).suffix, "dwg");
  EXPECT_STREQ(CJxCommandSaveBase::FormatAt(7).suffix, "dxf");
}

} // namespace
