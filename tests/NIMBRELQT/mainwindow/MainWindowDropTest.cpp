// Files dragged onto the main window outside its drawings: the kinds the
// application opens are let in and handed to the document manager; other
// kinds, folders, geometry dragged between drawings and drags while a
// command runs are refused, and a drop opens only its files of those kinds.
#include "ShellFixture.h"
#include "CJxMatrixToolbar.h"
#include "CJxStatusBarImpl.h"
#include "JxCustomEvents.h"
#include <CJxPropertiesWindow.h>
#include <CJxDocumentManagerReactor.h>
#include <QDir>
#include <QElapsedTimer>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

namespace {

// What reaches the document manager to be opened.
class OpenRecorder : public CJxDocumentManagerReactor {
public:
  void DocumentPreOpen(CJxDocument*, const CJxString& fileName, int, int) override
  {
    opened << QFileInfo(fileName.toQString()).fileName();
  }
  void addRef() override {}
  void release() override {}
  QStringList opened;
};

class MainWindowDrop : public ShellTest {
protected:
  void SetUp() override
  {
    ShellTest::SetUp();
    documents().AddReactor(&recorder);
  }
  void TearDown() override
  {
    documents().RemoveReactor(&recorder);
    ShellTest::TearDown();
  }
  QString file(const QString& name)
  {
    const QString path = dir.filePath(name);
    if (name.endsWith(QLatin1String(".dxf"), Qt::CaseInsensitive))
      QFile::copy(QStringLiteral(TS_SOURCE_DIR "/samples/plan.dxf"), path);
    else {
      QFile f(path);
      f.open(QIODevice::WriteOnly);
      f.write("(princ)\n");
    }
    return path;
  }
  // A place of the main window that is no drawing: its status bar.
  QPoint outsideDrawings() const
  {
    QWidget* bar = window->GetStatusBarImpl();
    return bar->mapTo(window, bar->rect().center());
  }
  std::unique_ptr<QMimeData> dragOf(const QStringList& paths, const QString& text = QString())
  {
    auto data = std::make_unique<QMimeData>();
    QList<QUrl> urls;
    for (const QString& p : paths)
      urls << QUrl::fromLocalFile(p);
    data->setUrls(urls);
    if (!text.isEmpty())
      data->setText(text);
    return data;
  }
  bool enters(QMimeData* data)
  {
    QDragEnterEvent enter(outsideDrawings(), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &enter);
    QDragMoveEvent move(outsideDrawings(), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &move);
    EXPECT_EQ(enter.isAccepted(), move.isAccepted());
    return enter.isAccepted();
  }
  bool drops(QMimeData* data)
  {
    QDropEvent drop(outsideDrawings(), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &drop);
    for (int i = 0; i < 20; ++i)
      QApplication::processEvents();
    return drop.isAccepted();
  }
  OpenRecorder recorder;
};

TEST_F(MainWindowDrop, TheKindsTheApplicationOpensAreLetInAndOpened)
{
  ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("x.dwg")));
  struct Case {
    const char* name;
    bool taken;
  } cases[] = {
    {"PLAN.DWG", true},   {"plan.dxf", true},         {"start.scr", true},  {"macro.mcr", true},
    {"std.dws", true},    {"tools.lsp", true},        {"dwg", true},        {"archive.dwg.bak", false},
    {"x.dwg", false},     {"notes.txt", false},       {"Plan.Dxf", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString name = QString::fromLatin1(c.name);
    const QString path = name == QLatin1String("x.dwg") ? dir.filePath(name) : file(name);
    recorder.opened.clear();
    std::unique_ptr<QMimeData> data = dragOf({path});
    EXPECT_EQ(enters(data.get()), c.taken);
    drops(data.get());
    EXPECT_EQ(recorder.opened, c.taken ? QStringList{name} : QStringList());
  }
}

// A drop let in goes to the document manager file by file, also the files
// of kinds the application does not open (the manager answers them); what
// is no local regular file is left out.
TEST_F(MainWindowDrop, EveryLocalFileOfADropGoesToTheDocumentManager)
{
  const QString plan = file(QStringLiteral("plan.dxf")), other = file(QStringLiteral("notes.bak"));
  std::unique_ptr<QMimeData> data = dragOf({other, plan, dir.filePath(QStringLiteral("gone.dwg"))});
  data->setUrls(data->urls() << QUrl(QStringLiteral("http://127.0.0.1:9/remote.dwg")));
  EXPECT_TRUE(enters(data.get())) << "one file of an opened kind lets the drag in";
  EXPECT_TRUE(drops(data.get()));
  EXPECT_EQ(recorder.opened, (QStringList{QStringLiteral("notes.bak"), QStringLiteral("plan.dxf")}));
  EXPECT_EQ(documents().GetDocumentCount(), 1) << "only the drawing opened";
}

// Items of the design-resources palette open only when they are whole
// files; a block or a style dragged with its drawing's path opens nothing.
TEST_F(MainWindowDrop, DesignResourceItemsOpenOnlyAsFiles)
{
  const QString plan = file(QStringLiteral("plan.dxf"));
  std::unique_ptr<QMimeData> block = dragOf({plan});
  block->setData(QStringLiteral("application/nimbrel.DR.Block"), QByteArray("Chair"));
  EXPECT_TRUE(enters(block.get()));
  EXPECT_TRUE(drops(block.get()));
  EXPECT_TRUE(recorder.opened.isEmpty());

  std::unique_ptr<QMimeData> whole = dragOf({plan});
  whole->setData(QStringLiteral("application/nimbrel.DR.Block"), QByteArray("Chair"));
  whole->setData(QStringLiteral("application/nimbrel.DR.File"), plan.toUtf8());
  EXPECT_TRUE(enters(whole.get()));
  EXPECT_TRUE(drops(whole.get()));
  EXPECT_EQ(recorder.opened, QStringList{QStringLiteral("plan.dxf")});
}

TEST_F(MainWindowDrop, GeometryAndEmptyDragsAreRefused)
{
  const QString plan = file(QStringLiteral("plan.dxf"));
  std::unique_ptr<QMimeData> geometry = dragOf({plan}, QStringLiteral("._dropGeometry"));
  EXPECT_FALSE(enters(geometry.get()));
  EXPECT_FALSE(drops(geometry.get())) << "a geometry drop ends ignored";
  std::unique_ptr<QMimeData> none = dragOf({});
  EXPECT_FALSE(enters(none.get()));
  EXPECT_TRUE(recorder.opened.isEmpty());
}

TEST_F(MainWindowDrop, NothingIsLetInWhileACommandRuns)
{
  CJxDocumentImpl* d = openPlan();
  ASSERT_NE(d, nullptr);
  recorder.opened.clear();
  const QString other = file(QStringLiteral("other.dxf"));
  std::unique_ptr<QMimeData> data = dragOf({other});
  bool during = true;
  Drive({{[&]() { return d->IsInsideCommand(); },
          [&]() {
            during = enters(data.get());
            JxSendCommand(true, d, nullptr, -5002, -5002, 5000);
          }}},
        [&]() { JxSendCommand(true, d, nullptr, 5005, L"_LINE", 5000); });
  EXPECT_FALSE(during);
  EXPECT_TRUE(enters(data.get())) << "the command over, it is let in";
  EXPECT_TRUE(recorder.opened.isEmpty());
}

// Drawings posted to open at once open in their set's order; a request with
// no record opens nothing.
TEST_F(MainWindowDrop, ASetOfDrawingsPostedAtOnceOpensInOrder)
{
  auto* request = new CJxOpenDocumentsRequest;
  request->paths = {CJxString(file(QStringLiteral("b.dxf"))), CJxString(file(QStringLiteral("a.dxf")))};
  QCoreApplication::postEvent(window, new CJxCustomEvent(QEvent::Type(kJxEventOpenDocuments), nullptr, request));
  QCoreApplication::postEvent(window, new CJxCustomEvent(QEvent::Type(kJxEventOpenDocuments), nullptr, nullptr));
  QApplication::processEvents();
  EXPECT_EQ(recorder.opened, (QStringList{QStringLiteral("a.dxf"), QStringLiteral("b.dxf")}));
  EXPECT_EQ(documents().GetDocumentCount(), 2);
}

// A drawing posted to open with its path in a string of its own opens; the
// event without a path opens nothing.
TEST_F(MainWindowDrop, ADrawingPostedWithItsPathOpens)
{
  const QString plan = file(QStringLiteral("posted.dxf"));
  QCoreApplication::postEvent(window, new CJxCustomEvent(QEvent::Type(kJxEventOpenHandedOver), nullptr, nullptr));
  QCoreApplication::postEvent(window,
                              new CJxCustomEvent(QEvent::Type(kJxEventOpenHandedOver), nullptr, new QString(plan)));
  QApplication::processEvents();
  EXPECT_EQ(recorder.opened, QStringList{QStringLiteral("posted.dxf")});
  // Posted again while it is open, it goes to the document manager again,
  // which answers the second open.
  QCoreApplication::postEvent(window,
                              new CJxCustomEvent(QEvent::Type(kJxEventOpenHandedOver), nullptr, new QString(plan)));
  QApplication::processEvents();
  EXPECT_EQ(recorder.opened, (QStringList{QStringLiteral("posted.dxf"), QStringLiteral("posted.dxf")}));
}

// The properties palette takes and gives back extra selections posted to the
// main window.
TEST_F(MainWindowDrop, ExtraSelectionsPostedReachThePropertiesPalette)
{
  auto* palette = qobject_cast<CJxPropertiesWindow*>(window->GetPropertiesWindow());
  ASSERT_NE(palette, nullptr);
  int token = 0;
  auto* selection = reinterpret_cast<CJxAdditionalSelection*>(&token);
  QCoreApplication::postEvent(window, CJxCustomEvent::WithPayloads(QEvent::Type(kJxEventAddSelection), selection, nullptr));
  QApplication::processEvents();
  EXPECT_EQ(palette->GetAdditionalSelectionCount(), 1);
  QCoreApplication::postEvent(window,
                              CJxCustomEvent::WithPayloads(QEvent::Type(kJxEventRemoveSelection), selection, nullptr));
  QApplication::processEvents();
  EXPECT_EQ(palette->GetAdditionalSelectionCount(), 0);
}

// The properties palette is greyed out while a command runs in the active
// drawing and usable again when it ends; the Tool Matrix stays usable.
TEST_F(MainWindowDrop, ThePropertiesPaletteIsDisabledWhileACommandRuns)
{
  auto* palette = qobject_cast<CJxPropertiesWindow*>(window->GetPropertiesWindow());
  ASSERT_NE(palette, nullptr);
  ASSERT_NE(window->GetMatrixToolbar(), nullptr);
  EXPECT_TRUE(palette->IsDisabledOnCommand());
  EXPECT_FALSE(window->GetMatrixToolbar()->IsDisabledOnCommand());
  CJxDocumentImpl* d = openPlan();
  ASSERT_NE(d, nullptr);
  // The palette looks on its own: wait for it, with an end to the wait.
  auto waitFor = [&](bool enabled) {
    QElapsedTimer clock;
    clock.start();
    while (palette->isEnabled() != enabled && clock.elapsed() < 5000)
      QApplication::processEvents(QEventLoop::AllEvents, 50);
    return palette->isEnabled() == enabled;
  };
  EXPECT_TRUE(waitFor(true));
  bool disabledDuring = false, matrixDuring = false;
  Drive({{[&]() { return d->IsInsideCommand(); },
          [&]() {
            disabledDuring = waitFor(false);
            matrixDuring = window->GetMatrixToolbar()->isEnabled();
            JxSendCommand(true, d, nullptr, -5002, -5002, 5000);
          }}},
        [&]() { JxSendCommand(true, d, nullptr, 5005, L"_LINE", 5000); });
  EXPECT_TRUE(disabledDuring) << "the palette stayed enabled while LINE ran";
  EXPECT_TRUE(matrixDuring);
  EXPECT_TRUE(waitFor(true)) << "the command over, the palette is enabled again";
}

} // namespace
