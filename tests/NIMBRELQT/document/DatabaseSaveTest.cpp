// Saving a drawing: through a temporary file, keeping the old one as
// ".bak", and failing without touching the old file.
#include "DocumentTestSupport.h"
#include "CJxDatabaseImpl.h"
#include "CJxDocumentManagerImpl.h"
#include <CJxFileData.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbLine.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

CJxDocumentManagerImpl& manager() { return *StartedApplication::app->GetJxSystemServicesImpl()->GetJxDocumentManagerImpl(); }

QByteArray contentOf(const QString& path)
{
  QFile f(path);
  f.open(QIODevice::ReadOnly);
  return f.readAll();
}

class DatabaseSave : public ::testing::Test {
protected:
  void SetUp() override
  {
    path = dir.filePath(QStringLiteral("plan.rev.dxf"));
    QFile::copy(QStringLiteral(TS_SOURCE_DIR "/samples/plan.dxf"), path);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    original = contentOf(path);
    document = manager().OpenDocument(CJxString(path), nullptr, 0, OdString());
    ASSERT_NE(document, nullptr);
    db = dynamic_cast<CJxDatabaseImpl*>(document->GetJxDatabase());
    ASSERT_NE(db, nullptr);
  }
  void TearDown() override { manager().Destroy(); }
  void addLine()
  {
    OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(db->getModelSpaceId().safeOpenObject(OdDb::kForWrite).get());
    OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(OdGePoint3d(0, 0, 0));
    line->setEndPoint(OdGePoint3d(10, 10, 0));
    space->appendOdDbEntity(line);
  }
  QTemporaryDir dir;
  QString path;
  QByteArray original;
  CJxDocument* document = nullptr;
  CJxDatabaseImpl* db = nullptr;
};

TEST_F(DatabaseSave, KeepsTheOldFileAsBackupAndLeavesNoTemporaryFile)
{
  addLine();
  ASSERT_TRUE(db->SaveFile(nullptr, false));
  const QString backup = dir.filePath(QStringLiteral("plan.rev.bak"));
  EXPECT_EQ(contentOf(backup), original);
  EXPECT_NE(contentOf(path), original);
  EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral(".tmp")));
  const QByteArray first = contentOf(path);
  addLine();
  ASSERT_TRUE(db->SaveFile(nullptr, false));
  EXPECT_EQ(contentOf(backup), first);
  EXPECT_TRUE(db->IsTitled());
}

TEST_F(DatabaseSave, NoBackupWhenAsked)
{
  ASSERT_TRUE(db->SaveFile(nullptr, true));
  EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("plan.rev.bak"))));
}

TEST_F(DatabaseSave, ALeftoverTemporaryFileIsReplaced)
{
  QFile stale(path + QStringLiteral(".tmp"));
  stale.open(QIODevice::WriteOnly);
  stale.write("from an earlier crash");
  stale.close();
  ASSERT_TRUE(db->SaveFile(nullptr, false));
  EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral(".tmp")));
}

TEST_F(DatabaseSave, AFailedWriteLeavesTheOldFileIntact)
{
  // The temporary file cannot be made: a folder stands in its place.
  ASSERT_TRUE(QDir().mkpath(path + QStringLiteral(".tmp/blocker")));
  addLine();
  EXPECT_FALSE(db->SaveFile(nullptr, false));
  EXPECT_EQ(contentOf(path), original);
  EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("plan.rev.bak"))));
}

TEST_F(DatabaseSave, SaveAsGoesToTheNewFileAndMakesItTheDrawingsOwn)
{
  std::unique_ptr<CJxFileData> target(CJxFileData::Create(CJxString(dir.filePath(QStringLiteral("copy.dxf")))));
  target->SetFileType(CJxFileData::kDXF);
  ASSERT_TRUE(db->SaveFile(target.get(), false));
  EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("copy.dxf"))));
  EXPECT_EQ(db->GetFileData()->GetFileName().toQString(), dir.filePath(QStringLiteral("copy.dxf")));
  EXPECT_EQ(contentOf(path), original);
}

TEST_F(DatabaseSave, ARefusedKindIsAFailureAndWritesNothing)
{
  std::unique_ptr<CJxFileData> target(CJxFileData::Create(CJxString(dir.filePath(QStringLiteral("plan.dwg")))));
  target->SetFileType(CJxFileData::kDWG);   // DWG cannot be written here
  EXPECT_FALSE(db->SaveFile(target.get(), false));
  EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("plan.dwg"))));
  EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("plan.dwg.tmp"))));
}

TEST_F(DatabaseSave, AReadOnlyDrawingIsNotSavedOverItself)
{
  db->GetFileData()->SetReadOnly(true);
  std::unique_ptr<CJxFileData> same(CJxFileData::Create(CJxString(path.toUpper())));
  EXPECT_FALSE(db->SaveFile(nullptr, false));
  EXPECT_EQ(contentOf(path), original);
}

TEST(ViewCommands, NamesThatGroupTheirUndoSteps)
{
  EXPECT_TRUE(IsZoomCommand(CJxString(L"INTELLIZOOM")));
  EXPECT_TRUE(IsZoomCommand(CJxString(L"INTELLI3DMOUSE")));
  EXPECT_TRUE(IsPanCommand(CJxString(L"INTELLI3DMOUSE")));
  EXPECT_TRUE(IsPanCommand(CJxString(L"XPANY")));
  EXPECT_FALSE(IsViewCommand(CJxString(L"ZOOM")));
  EXPECT_FALSE(IsZoomCommand(CJxString(L"PAN")));
}

} // namespace
