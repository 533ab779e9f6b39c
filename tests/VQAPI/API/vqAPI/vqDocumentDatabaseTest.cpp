// A document object made from a drawing alone: its path name, its system
// variable information, and its reactor, which the drawing lists as a
// transaction reactor while the document lives and through which API
// objects follow their kit objects when ids are swapped.
#include "VqApiQtApplication.h"
#include "VqPlainDatabase.h"
#include "vqDatabaseReactor.h"
#include "vqDocument_o.h"
#include "vqLine_o.h"
#include <OdDbBlockTableRecord.h>
#include <OdDbHostAppServices.h>
#include <OdDbLine.h>
#include <OdKit.h>
#include <QTemporaryDir>
#include <memory>

namespace {

class DocumentOverADrawing : public ::testing::Test
{
protected:
  static void SetUpTestSuite()
  {
    OdRxSystemServicesPtr services(new OdRxObjectImpl<OdRxSystemServices>, kOdRxObjAttach);
    odInitialize(services.get());
  }
  static void TearDownTestSuite() { odUninitialize(); }

  static OdSmartPtr<CJxDatabase> newDatabase(OdDbHostAppServices* services)
  {
    VqPlainDatabase* plain = new OdRxObjectImpl<VqPlainDatabase>;
    plain->Serve(services);
    OdSmartPtr<CJxDatabase> db(plain, kOdRxObjAttach);
    return db;
  }
  void SetUp() override
  {
    db = newDatabase(&services);
    db->initialize();
    document = std::make_unique<vqDocument_o>(nullptr, nullptr, db);
  }
  void TearDown() override
  {
    document.reset();
    db.release();
  }
  OdDbObjectId addLine(OdGePoint3d const& from, OdGePoint3d const& to)
  {
    OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(db->getModelSpaceId().openObject(OdDb::kForWrite).get());
    OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(from);
    line->setEndPoint(to);
    return space->appendOdDbEntity(line.get());
  }

  OdStaticRxObject<OdDbHostAppServices> services;
  OdSmartPtr<CJxDatabase> db;
  std::unique_ptr<vqDocument_o> document;
};

// A null string asks for nothing and so cannot fail; the name is the one
// the drawing was read from, and without a drawing there is none.
TEST_F(DocumentOverADrawing, ThePathNameIsTheDrawingsAndANullStringAsksNothing)
{
  EXPECT_EQ(document->GetPathName(nullptr), 1);
  QString path = QStringLiteral("unchanged");
  ASSERT_EQ(document->GetPathName(&path), 1);
  EXPECT_TRUE(path.isEmpty()) << "a drawing made in memory has no name";

  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("named.dxf"));
  db->writeFile(OdString(file.toStdWString().c_str()), OdDb::kDxf, OdDb::vAC24);
  OdSmartPtr<CJxDatabase> read = newDatabase(&services);
  read->readFile(OdString(file.toStdWString().c_str()));
  vqDocument_o named(nullptr, nullptr, read);
  ASSERT_EQ(named.GetPathName(&path), 1);
  EXPECT_EQ(path, file);
  EXPECT_EQ(named.GetPathName(nullptr), 1);

  // Neither a host document nor a drawing: reported, built all the same.
  vqDocument_o none(nullptr, nullptr, OdSmartPtr<CJxDatabase>());
  EXPECT_EQ(none.GetPathName(&path), 0);
  EXPECT_EQ(none.GetPathName(nullptr), 1);
}

// Without a drawing the flags read false and the answer is false; a drawing
// read from no file is neither changed nor read-only.
TEST_F(DocumentOverADrawing, DirtyAndReadOnlyFlagsAreFalseFirst)
{
  bool dirty = true, readOnly = true;
  ASSERT_EQ(document->IsDirty(&dirty), 1);
  ASSERT_EQ(document->IsReadOnly(&readOnly), 1);
  EXPECT_FALSE(readOnly);
  EXPECT_EQ(document->IsDirty(nullptr), 0);
  EXPECT_EQ(document->IsReadOnly(nullptr), 0);
  vqDocument_o none(nullptr, nullptr, OdSmartPtr<CJxDatabase>());
  dirty = readOnly = true;
  EXPECT_EQ(none.IsDirty(&dirty), 0);
  EXPECT_EQ(none.IsReadOnly(&readOnly), 0);
  EXPECT_FALSE(dirty);
  EXPECT_FALSE(readOnly);
}

TEST_F(DocumentOverADrawing, SystemVariableInformationAnswersThreeAndTellsNothing)
{
  bool a = true, b = false, c = true;
  EXPECT_EQ(document->GetSysVarInfo(QStringLiteral("CMDECHO"), QString(), &a, &b, &c), 3);
  EXPECT_EQ(document->GetSysVarInfo(QString(), QString(), nullptr, nullptr, nullptr), 3);
  EXPECT_TRUE(a);
  EXPECT_FALSE(b);
  EXPECT_TRUE(c);
}

// The document's reactor is listed by the drawing as a transaction reactor
// from the document's start to its end, and then never reached again.
TEST_F(DocumentOverADrawing, ItsReactorIsTheDrawingsTransactionReactorWhileItLives)
{
  vqDatabaseReactor* reactor = document->GetDatabaseReactor();
  ASSERT_NE(reactor, nullptr);
  EXPECT_TRUE(reactor->isAttached());
  EXPECT_TRUE(db->hasTransactionReactor(reactor));
  // Transactions of the drawing reach it and change nothing of the document.
  db->startTransaction();
  addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
  db->abortTransaction();
  db->startTransaction();
  db->endTransaction();
  EXPECT_EQ(document->GetDatabaseReactor(), reactor);
  const OdDbTransactionReactor* listed = reactor;
  document.reset();
  EXPECT_FALSE(db->hasTransactionReactor(listed));
  db->startTransaction();
  db->endTransaction();
}

// Two objects that swap their ids keep their API objects, which take the
// new ids: each API object found through its kit object's reactor.
TEST_F(DocumentOverADrawing, SwappedIdsMoveTheApiObjectsWithTheirKitObjects)
{
  const OdDbObjectId first = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
  const OdDbObjectId second = addLine(OdGePoint3d(0, 5, 0), OdGePoint3d(2, 5, 0));
  vqLine_o* a = new vqLine_o(document.get(), first);
  vqLine_o* b = new vqLine_o(document.get(), second);
  // The ids as they stood before the swap: each API object holds the other
  // object's id now.
  a->SetObjectId(second);
  b->SetObjectId(first);
  OdDbObjectPtr one = first.openObject(), two = second.openObject();
  document->GetDatabaseReactor()->objectIdSwapped(one.get(), two.get(), db.get());
  EXPECT_EQ(a->GetObjectId(), first);
  EXPECT_EQ(b->GetObjectId(), second);
  double x = 0, y = 0, z = 0;
  ASSERT_EQ(b->GetFirstPoint(&x, &y, &z), 1);
  EXPECT_EQ(OdGePoint3d(x, y, z), OdGePoint3d(0, 5, 0)) << "the API object reads its own kit object";
  // An object without an API object, and none, change nothing.
  const OdDbObjectId third = addLine(OdGePoint3d(9, 9, 0), OdGePoint3d(8, 8, 0));
  OdDbObjectPtr loose = third.openObject();
  document->GetDatabaseReactor()->objectIdSwapped(loose.get(), nullptr, db.get());
  EXPECT_EQ(a->GetObjectId(), first);
}

} // namespace
