// The views of a document window found by the viewport they show: while
// the model is shown, its viewport's; while a sheet is, its paper's and
// those of its viewports that show the model. The drawing is written by
// python3-ezdxf and opened through the document manager.
#include "DocumentTestSupport.h"
#include "CJxDatabaseImpl.h"
#include "CJxDocumentImpl.h"
#include "CJxDocumentManagerImpl.h"
#include <CJxDbExtension.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbLine.h>
#include <OdDbViewport.h>
#include <OdDbViewportTable.h>
#include <OdGsView.h>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QWidget>
#include <unistd.h>
#include <vector>

namespace {

CJxDocumentManagerImpl& documents() { return *StartedApplication::app->GetJxSystemServicesImpl()->GetJxDocumentManagerImpl(); }

// Two lines in the model; a sheet "Layout1" with its paper, two viewports
// on it that show the model, one switched off, and a line of its own.
const char* const kSheetDrawing =
  "import ezdxf, sys\n"
  "doc = ezdxf.new('R2010')\n"
  "msp = doc.modelspace()\n"
  "msp.add_line((0, 0), (10, 0))\n"
  "msp.add_line((0, 5), (10, 5))\n"
  "sheet = doc.layouts.get('Layout1')\n"
  "sheet.page_setup(size=(420, 297), margins=(0, 0, 0, 0), units='mm')\n"
  "sheet.add_viewport(center=(100, 100), size=(150, 100), view_center_point=(5, 0), view_height=20)\n"
  "sheet.add_viewport(center=(300, 150), size=(100, 100), view_center_point=(5, 5), view_height=10)\n"
  "off = sheet.add_viewport(center=(300, 40), size=(60, 40), view_center_point=(0, 0), view_height=10)\n"
  "off.dxf.status = 0\n"
  "sheet.add_line((10, 10), (50, 10))\n"
  "doc.saveas(sys.argv[1])\n";

// What the sheet holds, read from the drawing as the program opened it.
struct Sheet {
  OdDbObjectId paper;                            // its own viewport (number 1)
  std::vector<std::pair<OdDbObjectId, int>> on;  // the viewports that show the model, with their numbers
  OdDbObjectId off;                              // the viewport switched off
  OdDbObjectId line;                             // its own line
};

Sheet readSheet(OdDbDatabase* db)
{
  Sheet sheet;
  // The drawing's one sheet.
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(db->getPaperSpaceId().openObject().get());
  if (block.isNull())
    return sheet;
  for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step()) {
    OdDbViewportPtr vp = OdDbViewport::cast(it->objectId().openObject().get());
    if (vp.isNull()) {
      if (!OdDbLine::cast(it->objectId().openObject().get()).isNull())
        sheet.line = it->objectId();
    } else if (vp->number() == 1) {
      sheet.paper = it->objectId();
    } else if (vp->isOn()) {
      sheet.on.emplace_back(it->objectId(), vp->number());
    } else {
      sheet.off = it->objectId();
    }
  }
  return sheet;
}

OdDbObjectId modelViewport(OdDbDatabase* db)
{
  OdDbViewportTablePtr table = OdDbViewportTable::cast(db->getViewportTableId().openObject().get());
  return table.isNull() ? OdDbObjectId() : table->getActiveViewportId();
}

// What the view tells of itself.
OdGsClientViewInfo infoOf(const OdGsView* view)
{
  OdGsClientViewInfo info;
  if (view)
    view->clientViewInfo(info);
  return info;
}

class DrawingViews : public ::testing::Test {
protected:
  static void SetUpTestSuite()
  {
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"), QString::fromLatin1(kSheetDrawing), drawing()});
    const bool finished = python.waitForFinished(60000);
    if (!finished)
      python.kill();
    ASSERT_TRUE(finished) << "python3-ezdxf did not write the drawing within 60 s";
    ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
  }
  static QString drawing() { return QDir::temp().filePath(QStringLiteral("tessarine_views_%1.dxf").arg(::getpid())); }
  static void TearDownTestSuite() { QFile::remove(drawing()); }
  void TearDown() override { documents().Destroy(); }

  CJxDocumentImpl* open(const QString& name)
  {
    const QString path = dir.filePath(name);
    QFile::copy(drawing(), path);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    CJxDocumentImpl* d = dynamic_cast<CJxDocumentImpl*>(documents().OpenDocument(CJxString(path), nullptr, 0, OdString()));
    if (d) {
      d->GetDocumentWindow()->resize(640, 480);
      d->GetDocumentWindow()->show();
      QApplication::processEvents();
    }
    return d;
  }
  static void showSheet(CJxDocumentImpl* d, bool sheet)
  {
    d->GetJxDatabase()->setCurrentLayout(sheet ? L"Layout1" : L"Model");
    QApplication::processEvents();
  }
  QTemporaryDir dir;
};

TEST_F(DrawingViews, EveryViewportOfTheSheetShownHasAViewThatNamesIt)
{
  CJxDocumentImpl* d = open(QStringLiteral("sheet.dxf"));
  ASSERT_NE(d, nullptr);
  CJxDatabase* db = d->GetJxDatabase();
  const Sheet sheet = readSheet(db);
  ASSERT_FALSE(sheet.paper.isNull());
  ASSERT_EQ(sheet.on.size(), 2u);
  ASSERT_FALSE(sheet.off.isNull());
  showSheet(d, true);

  OdGsView* paper = db->GetGsView(sheet.paper);
  ASSERT_NE(paper, nullptr);
  EXPECT_EQ(OdDbObjectId(infoOf(paper).viewportObjectId), sheet.paper);
  EXPECT_EQ(infoOf(paper).viewportId, 1);
  std::vector<OdGsView*> seen{paper};
  for (const auto& viewport : sheet.on) {
    OdGsView* view = db->GetGsView(viewport.first);
    ASSERT_NE(view, nullptr) << "viewport " << viewport.second;
    EXPECT_EQ(OdDbObjectId(infoOf(view).viewportObjectId), viewport.first);
    EXPECT_EQ(infoOf(view).viewportId, viewport.second);
    for (OdGsView* other : seen)
      EXPECT_NE(view, other);
    seen.push_back(view);
    // Asked again, the same view.
    EXPECT_EQ(db->GetGsView(viewport.first), view);
  }
  // The device's views are those, in order: the paper first.
  CJxDisplayDevice* device = d->GetJxDisplayDevice();
  ASSERT_NE(device, nullptr);
  ASSERT_EQ(device->GetGsViewCount(), 3);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(device->GetGsViewAt(i), seen[size_t(i)]);
  EXPECT_EQ(device->GetGsViewAt(3), nullptr);
  EXPECT_EQ(device->GetGsViewAt(-1), nullptr);

  // A viewport switched off shows nothing of the model, an entity is no
  // viewport, and the model's viewport is not shown while the sheet is.
  EXPECT_EQ(db->GetGsView(sheet.off), nullptr);
  EXPECT_EQ(db->GetGsView(sheet.line), nullptr);
  EXPECT_EQ(db->GetGsView(modelViewport(db)), nullptr);
  EXPECT_EQ(db->GetGsView(OdDbObjectId()), nullptr);
}

TEST_F(DrawingViews, ViewsFollowWhatTheWindowShows)
{
  CJxDocumentImpl* d = open(QStringLiteral("model.dxf"));
  ASSERT_NE(d, nullptr);
  CJxDatabase* db = d->GetJxDatabase();
  const Sheet sheet = readSheet(db);
  ASSERT_EQ(sheet.on.size(), 2u);
  const OdDbObjectId model = modelViewport(db);
  ASSERT_FALSE(model.isNull());

  // The model shown: its viewport's view only.
  ASSERT_EQ(d->GetJxDisplayDevice()->GetGsViewCount(), 1);
  OdGsView* view = db->GetGsView(model);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(OdDbObjectId(infoOf(view).viewportObjectId), model);
  EXPECT_EQ(infoOf(view).viewportId, db->getSysVar(L"CVPORT")->getInt16());
  EXPECT_EQ(db->GetGsView(sheet.paper), nullptr);
  EXPECT_EQ(db->GetGsView(sheet.on[0].first), nullptr);
  // The database extension hands the kit the model's view.
  ASSERT_NE(GetJxDbExtension(), nullptr);
  EXPECT_EQ(GetJxDbExtension()->GetGsView(db, true).get(), view);

  showSheet(d, true);
  EXPECT_EQ(db->GetGsView(model), nullptr);
  ASSERT_NE(db->GetGsView(sheet.on[1].first), nullptr);

  // A viewport switched off on the sheet shown loses its view; one switched
  // on gets one.
  {
    OdDbViewportPtr vp = OdDbViewport::cast(sheet.on[1].first.openObject(OdDb::kForWrite).get());
    ASSERT_FALSE(vp.isNull());
    vp->setOff();
  }
  {
    OdDbViewportPtr vp = OdDbViewport::cast(sheet.off.openObject(OdDb::kForWrite).get());
    ASSERT_FALSE(vp.isNull());
    vp->setOn();
  }
  QApplication::processEvents();
  EXPECT_EQ(db->GetGsView(sheet.on[1].first), nullptr);
  EXPECT_NE(db->GetGsView(sheet.off), nullptr);
  EXPECT_NE(db->GetGsView(sheet.on[0].first), nullptr);

  showSheet(d, false);
  EXPECT_EQ(db->GetGsView(sheet.on[0].first), nullptr);
  EXPECT_NE(db->GetGsView(model), nullptr);
}

TEST_F(DrawingViews, AViewportOfAnotherDrawingOrADrawingWithoutDocumentHasNoView)
{
  CJxDocumentImpl* first = open(QStringLiteral("first.dxf"));
  CJxDocumentImpl* second = open(QStringLiteral("second.dxf"));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  showSheet(first, true);
  showSheet(second, true);
  const Sheet other = readSheet(second->GetJxDatabase());
  ASSERT_EQ(other.on.size(), 2u);
  ASSERT_NE(second->GetJxDatabase()->GetGsView(other.on[0].first), nullptr);
  EXPECT_EQ(first->GetJxDatabase()->GetGsView(other.on[0].first), nullptr);
  EXPECT_EQ(first->GetJxDatabase()->GetGsView(other.paper), nullptr);

  // A drawing the kit made that no document holds.
  OdDbDatabasePtr made = StartedApplication::app->GetJxSystemServicesImpl()->GetHostAppServices()->createDatabase();
  CJxDatabase* loose = dynamic_cast<CJxDatabase*>(made.get());
  ASSERT_NE(loose, nullptr);
  EXPECT_EQ(loose->GetGsView(modelViewport(loose)), nullptr);
  EXPECT_TRUE(GetJxDbExtension()->GetGsView(loose, true).isNull());
}

} // namespace
