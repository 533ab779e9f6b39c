// Files and geometry dropped on a drawing window of the shell: each kind of
// file becomes its command with the file's path, a LISP file's name can only
// ever be one string, anything else is ignored, nothing lands while a
// command runs, a geometry drop without a drag under way is refused, and
// items of the design-resources palette are let in.
#include "ShellFixture.h"
#include "JxProgramRun.h"
#include <CJxResources.h>
#include <JxActiveDrags.h>
#include "CJxMainTracker.h"
#include <OdDbBlockTableRecord.h>
#include <OdDbLine.h>
#include <OdDbObjectIterator.h>
#include <OdEdCommand.h>
#include <OdEdUserIO.h>
#include <QDir>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

namespace {

// A stand-in of a command a drop sends: it takes as many strings as the
// drop gives it and keeps them.
class RecordingCommand : public OdEdCommand {
public:
  RecordingCommand(const wchar_t* name, int answers) : m_name(name), m_answers(answers) {}
  const OdString groupName() const override { return L"DROP_TEST"; }
  const OdString globalName() const override { return m_name; }
  void execute(OdEdCommandContext* ctx) override
  {
    ++runs;
    if (during)
      during();
    for (int i = 0; i < m_answers; ++i)
      taken << QString::fromStdWString(ctx->userIO()->getString(L"Value").str());
  }
  void addRef() override {}
  void release() override {}
  OdString m_name;
  int m_answers;
  int runs = 0;
  QStringList taken;
  std::function<void()> during;
};

class DocumentDrop : public ShellTest {
protected:
  void SetUp() override
  {
    ShellTest::SetUp();
    for (RecordingCommand* c : {&insert, &image, &dgn})
      odedRegCmds()->addCommand(c);
  }
  void TearDown() override
  {
    odedRegCmds()->removeGroup(L"DROP_TEST");
    ShellTest::TearDown();
  }
  QString file(const QString& name, const QByteArray& content = "0\n")
  {
    QFile f(dir.filePath(name));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
    return QFileInfo(f.fileName()).absoluteFilePath();
  }
  // A drag entering the window and dropped there; whether the window took
  // each of them.
  static std::pair<bool, bool> drop(QWidget* target, QMimeData* data, Qt::DropAction action = Qt::CopyAction)
  {
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, action, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDropEvent dropped(at, action, data, Qt::LeftButton, Qt::NoModifier);
    dropped.setAccepted(false);
    QApplication::sendEvent(target, &dropped);
    QApplication::processEvents();
    return {enter.isAccepted(), dropped.isAccepted()};
  }
  static QMimeData* urls(const QStringList& paths)
  {
    auto* data = new QMimeData;
    QList<QUrl> list;
    for (const QString& p : paths)
      list << QUrl::fromLocalFile(p);
    data->setUrls(list);
    return data;
  }
  static double circleRadius(CJxDocumentImpl* d) { return d->GetJxDatabase()->getSysVar(L"CIRCLERAD")->getDouble(); }

  RecordingCommand insert{L"_-INSERTBLOCK", 1};
  RecordingCommand image{L"_EDITIMAGE", 2};
  RecordingCommand dgn{L"_-ATTACHDGN", 1};
};

TEST_F(DocumentDrop, EachKindOfFileBecomesItsCommand)
{
  CJxDocumentImpl* d = openPlan();
  ASSERT_NE(d, nullptr);
  // Dropped where a drag lands: on the drawing view, which leaves drops to
  // its window.
  QWidget* w = d->GetOverallWindow();
  ASSERT_NE(w, d->GetDocumentWindow());
  const QString script = file(QStringLiteral("run.scr"), "CIRCLERAD\n2.5\n");
  struct Case {
    QString name;
    RecordingCommand* command;
    QStringList taken;
  };
  const QString plan = file(QStringLiteral("PLAN.DXF"));
  const QString photo = file(QStringLiteral("photo.JPG"));
  const QString cells = file(QStringLiteral("cells.dgn"));
  const QString noDot = file(QStringLiteral("dwg"));
  const std::vector<Case> cases = {
    {plan, &insert, {plan}},
    {photo, &image, {QStringLiteral("_Attach"), photo}},
    {cells, &dgn, {cells}},
    {noDot, &insert, {noDot}},
  };
  for (const Case& c : cases) {
    c.command->taken.clear();
    std::unique_ptr<QMimeData> data(urls({c.name}));
    const auto taken = drop(w, data.get());
    EXPECT_TRUE(taken.first && taken.second) << c.name.toStdString();
    EXPECT_EQ(c.command->taken, c.taken) << c.name.toStdString();
  }
  // A script is run: it sets the radius.
  std::unique_ptr<QMimeData> data(urls({script}));
  EXPECT_TRUE(drop(w, data.get()).second);
  for (int i = 0; i < 50 && circleRadius(d) != 2.5; ++i)
    QApplication::processEvents(QEventLoop::AllEvents, 20);
  EXPECT_DOUBLE_EQ(circleRadius(d), 2.5);
}

// The name of a LISP file is quoted: the file named x") (princ "owned is
// loaded, not a file x with a second expression after it. The window's
// line is then run by the program itself, whose LISP loads what it names.
TEST_F(DocumentDrop, ALispFileLoadsExactlyThatFile)
{
  CJxDocumentImpl* d = openPlan();
  ASSERT_NE(d, nullptr);
  file(QStringLiteral("x"), "(princ \"\\nLOADED-X\")\n");
  file(QStringLiteral("x.lsp"), "(princ \"\\nLOADED-X\")\n");
  const QString lisp = file(QStringLiteral("x\") (princ \"owned.lsp"), "(princ \"\\nLOADED-DROPPED\")\n");
  std::unique_ptr<QMimeData> data(urls({lisp}));
  EXPECT_TRUE(drop(d->GetDocumentWindow(), data.get()).second);
  QApplication::processEvents();
  // One LISP string: every double quote and backslash of the name escaped.
  QString escaped = lisp;
  escaped.replace(QStringLiteral("\\"), QStringLiteral("\\\\")).replace(QStringLiteral("\""), QStringLiteral("\\\""));
  const QString sent = QStringLiteral("(LOAD \"") + escaped + QStringLiteral("\")");
  const QString out = d->GetOutputContent().toPlainText();
  ASSERT_TRUE(out.contains(sent)) << out.toStdString();

  JxTest::ProgramRun run;
  ASSERT_TRUE(run.valid());
  const QString drawing = run.filePath(QStringLiteral("plan.dxf"));
  QFile::copy(QStringLiteral(TS_SOURCE_DIR "/samples/plan.dxf"), drawing);
  const JxTest::RunResult r = run.runScript(drawing, sent + QStringLiteral("\n"));
  ASSERT_TRUE(r.ended()) << r.describe();
  EXPECT_TRUE(r.out.contains(QStringLiteral("LOADED-DROPPED"))) << r.describe();
  EXPECT_FALSE(r.out.contains(QStringLiteral("LOADED-X"))) << r.describe();
}

TEST_F(DocumentDrop, WhatNoRuleTakesIsIgnored)
{
  CJxDocumentImpl* d = openPlan();
  ASSERT_NE(d, nullptr);
  QWidget* w = d->GetDocumentWindow();
  const QString plan = file(QStringLiteral("plan2.dxf"));
  QDir(dir.path()).mkdir(QStringLiteral("folder.dxf"));
  struct Case {
    const char* what;
    QStringList paths;
    bool entered;
  };
  const std::vector<Case> cases = {
    {"a folder", {dir.filePath(QStringLiteral("folder.dxf"))}, false},
    {"a file that is not there", {dir.filePath(QStringLiteral("gone.dxf"))}, false},
    {"two drawings", {plan, plan}, true},
    {"a folder and a drawing", {dir.filePath(QStringLiteral("folder.dxf")), plan}, true},
    {"nothing", {}, false},
  };
  for (const Case& c : cases) {
    std::unique_ptr<QMimeData> data(urls(c.paths));
    const auto taken = drop(w, data.get());
    EXPECT_EQ(taken.first, c.entered) << c.what;
    EXPECT_FALSE(taken.second) << c.what;
  }
  // A remote address is no local file either.
  std::unique_ptr<QMimeData> remote(new QMimeData);
  remote->setUrls({QUrl(QStringLiteral("http://127.0.0.1/plan.dxf"))});
  EXPECT_FALSE(drop(w, remote.get()).first);
  EXPECT_EQ(insert.runs, 0);
}

// Items of the design-resources palette are let in though they name no
// file; without the palette's module they land as what else they carry: a
// block item alone lands nowhere, one with a file's path is inserted as a
// block, a drawing's or any other (a text file is no kind the window takes
// by itself).
TEST_F(DocumentDrop, DesignResourceItemsAreLetInAndLandAsTheirFilesWithoutThePalette)
{
  CJxDocumentImpl* d = openPlan();
  ASSERT_NE(d, nullptr);
  QWidget* w = d->GetDocumentWindow();
  std::unique_ptr<QMimeData> item(new QMimeData);
  item->setData(QStringLiteral("application/nimbrel.DR.Block"), QByteArray("Chair"));
  const auto alone = drop(w, item.get());
  EXPECT_TRUE(alone.first);
  EXPECT_FALSE(alone.second);
  EXPECT_EQ(insert.runs, 0);

  const QString plan = file(QStringLiteral("chairs.dxf"));
  std::unique_ptr<QMimeData> withFile(urls({plan}));
  withFile->setData(QStringLiteral("application/nimbrel.DR.Block"), QByteArray("Chair"));
  EXPECT_TRUE(drop(w, withFile.get()).second);
  EXPECT_EQ(insert.taken, QStringList{plan});

  const QString notes = file(QStringLiteral("notes.txt"), "chairs\n");
  std::unique_ptr<QMimeData> withText(urls({notes}));
  withText->setData(QStringLiteral("application/nimbrel.DR.Block"), QByteArray("Chair"));
  EXPECT_EQ(drop(w, withText.get()), std::make_pair(true, true));
  EXPECT_EQ(insert.taken, (QStringList{plan, notes}));
  std::unique_ptr<QMimeData> textAlone(urls({notes}));
  EXPECT_EQ(drop(w, textAlone.get()), std::make_pair(false, false)) << "a text file alone is no kind the window takes";
  EXPECT_EQ(insert.taken, (QStringList{plan, notes}));
}

// The product's own drawing format and TIFF images count only as the
// product's resources say; they are inserted as blocks. A text file never
// counts.
class DropResources : public CJxResourcesImpl {
public:
  DropResources(const QString& native, bool tiff)
    : CJxResourcesImpl(CJxString(QStringLiteral(TS_BIN_DIR))), m_native(native), m_tiff(tiff) {}
  CJxString GetNativeDrawingExtension() const override { return CJxString(m_native); }
  bool IsTiffDropEnabled() const override { return m_tiff; }
  QString m_native;
  bool m_tiff;
};

TEST_F(DocumentDrop, TheProductsResourcesDecideOnItsOwnFormatAndTiff)
{
  CJxDocumentImpl* d = openPlan();
  ASSERT_NE(d, nullptr);
  struct Case {
    const char* name;
    QString native;
    bool tiff;
    bool taken;
  };
  const std::vector<Case> cases = {
    {"photo.tif", QString(), false, false},  {"photo.TIFF", QString(), true, true},
    {"photo.tif", QString(), true, true},    {"plan.tsd", QString(), false, false},
    {"plan.TSD", QStringLiteral(".tsd"), false, true}, {"notes.txt", QStringLiteral(".tsd"), true, false},
  };
  CJxResources* const installed = GetJxResources();
  for (const Case& c : cases) {
    DropResources resources(c.native, c.tiff);
    SetJxResources(&resources);
    insert.taken.clear();
    const QString path = file(QString::fromLatin1(c.name));
    std::unique_ptr<QMimeData> data(urls({path}));
    const auto taken = drop(d->GetDocumentWindow(), data.get());
    SetJxResources(installed);
    EXPECT_EQ(taken.first, c.taken) << c.name;
    EXPECT_EQ(taken.second, c.taken) << c.name;
    EXPECT_EQ(insert.taken, c.taken ? QStringList{path} : QStringList()) << c.name;
  }
}

TEST_F(DocumentDrop, NothingLandsWhileACommandRuns)
{
  CJxDocumentImpl* d = openPlan();
  ASSERT_NE(d, nullptr);
  const QString plan = file(QStringLiteral("plan3.dxf"));
  RecordingCommand busy{L"_DROPBUSY", 0};
  std::pair<bool, bool> taken{true, true};
  busy.during = [&]() {
    std::unique_ptr<QMimeData> data(urls({plan}));
    taken = drop(d->GetDocumentWindow(), data.get());
  };
  odedRegCmds()->addCommand(&busy);
  JxSendCommand(true, d, nullptr, 5005, L"_DROPBUSY", 5000);
  odedRegCmds()->removeCmd(L"DROP_TEST", L"_DROPBUSY");
  EXPECT_EQ(busy.runs, 1);
  EXPECT_FALSE(taken.first);
  EXPECT_FALSE(taken.second);
  EXPECT_EQ(insert.runs, 0);
}

// Geometry from another view carries a token of a drag under way; a typed
// or forged token, or one whose drag has ended, is refused and changes
// nothing.
TEST_F(DocumentDrop, AGeometryDropNeedsADragUnderWay)
{
  CJxDocumentImpl* d = openPlan();
  ASSERT_NE(d, nullptr);
  const QString temporary = file(QStringLiteral("dragged.dxf"));
  const int modified = d->GetJxDatabase()->getSysVar(L"DBMOD")->getInt16();
  const OdGePoint3d at(1, 2, 0);
  const std::wstring path = temporary.toStdWString();
  JxSendCommand(true, d, nullptr, 5005, L"._DROPGEOMETRY", 5005, path.c_str(), 5009, &at, 5005, L"MOVE", 5005,
                L" 0x7ffd1234", 5000);
  QApplication::processEvents();
  const QString refusal = QStringLiteral("The dropped geometry is refused: it comes from no drag under way.");
  EXPECT_EQ(d->GetOutputContent().toPlainText().count(refusal), 1) << d->GetOutputContent().toPlainText().toStdString();

  // Dropped: a stale token is refused, a live one is taken by the command.
  const QString live = JxBeginActiveDrag(temporary);
  const QString stale = JxBeginActiveDrag(temporary);
  JxEndActiveDrag(stale);
  for (const QString& token : {stale, live}) {
    std::unique_ptr<QMimeData> data(urls({temporary}));
    data->setText(QStringLiteral("._dropgeometry"));
    data->setData(JxActiveDragMimeFormat(), token.toLatin1());
    EXPECT_FALSE(drop(d->GetDocumentWindow(), data.get(), Qt::MoveAction).second);
  }
  // The drop action gives the word: a move, a copy or a link. The marker
  // without a file sends nothing.
  const std::vector<std::pair<Qt::DropAction, QString>> actions = {
    {Qt::MoveAction, QStringLiteral("ActionMOVE")},
    {Qt::CopyAction, QStringLiteral("ActionCOPY")},
    {Qt::LinkAction, QStringLiteral("ActionLINK")},
  };
  for (const auto& [action, word] : actions) {
    const int before = d->GetOutputContent().toPlainText().count(word);
    std::unique_ptr<QMimeData> data(urls({temporary}));
    data->setText(QStringLiteral("._DROPGEOMETRY"));
    data->setData(JxActiveDragMimeFormat(), live.toLatin1());
    drop(d->GetDocumentWindow(), data.get(), action);
    EXPECT_EQ(d->GetOutputContent().toPlainText().count(word), before + 1) << word.toStdString();
  }
  const int sent = d->GetOutputContent().toPlainText().count(QStringLiteral("._DROPGEOMETRY"));
  std::unique_ptr<QMimeData> bare(new QMimeData);
  bare->setText(QStringLiteral("._DROPGEOMETRY"));
  bare->setData(JxActiveDragMimeFormat(), live.toLatin1());
  EXPECT_FALSE(drop(d->GetDocumentWindow(), bare.get(), Qt::MoveAction).second);
  EXPECT_EQ(d->GetOutputContent().toPlainText().count(QStringLiteral("._DROPGEOMETRY")), sent);

  JxEndActiveDrag(live);
  const QString out = d->GetOutputContent().toPlainText();
  EXPECT_EQ(out.count(refusal), 2) << out.toStdString();
  // The live drag's file is no drawing: the command says so and adds nothing.
  EXPECT_TRUE(out.contains(QStringLiteral("The dropped geometry cannot be read."))) << out.toStdString();
  EXPECT_EQ(d->GetJxDatabase()->getSysVar(L"DBMOD")->getInt16(), modified);
  EXPECT_EQ(live.size(), 32);
  EXPECT_NE(live, stale);
}

// Geometry dragged within a drawing lands at the drop point: a copy keeps
// the original, a move takes it away; the drawing written for the drag goes
// with the drag.
TEST_F(DocumentDrop, DraggedGeometryLandsAtTheDropPointCopiedOrMoved)
{
  CJxDocumentImpl* d = openPlan();
  ASSERT_NE(d, nullptr);
  OdDbDatabase* db = d->GetJxDatabase();
  auto lines = [db]() {
    std::vector<std::pair<OdGePoint3d, OdGePoint3d>> found;
    OdDbBlockTableRecordPtr ms = OdDbBlockTableRecord::cast(db->getModelSpaceId().openObject().get());
    for (OdDbObjectIteratorPtr it = ms->newIterator(); !it->done(); it->step())
      if (OdDbLinePtr l = OdDbLine::cast(it->objectId().openObject().get()))
        found.emplace_back(l->startPoint(), l->endPoint());
    return found;
  };
  OdDbLinePtr line = OdDbLine::createObject();
  line->setDatabaseDefaults(db);
  line->setStartPoint(OdGePoint3d(-500, -500, 0));
  line->setEndPoint(OdGePoint3d(-400, -500, 0));
  const OdDbObjectId dragged =
    OdDbBlockTableRecord::cast(db->getModelSpaceId().openObject(OdDb::kForWrite).get())->appendOdDbEntity(line.get());
  line.release();
  const size_t before = lines().size();
  OdArray<OdDbObjectId> ids;
  ids.append(dragged);
  auto drop = [&](const wchar_t* action, const OdGePoint3d& at) {
    QString message;
    const QString file = CJxMainTracker::WriteDragDrawing(db, ids, OdGePoint3d(-500, -500, 0), dir.path() + QLatin1Char('/'), message);
    EXPECT_FALSE(file.isEmpty()) << message.toStdString();
    const QString token = JxBeginActiveDrag(file);
    JxSetActiveDragSource(token, db, {QString::fromStdWString(dragged.getHandle().ascii().c_str())}, true);
    const std::wstring path = file.toStdWString(), marker = (QStringLiteral(" ") + token).toStdWString();
    JxSendCommand(true, d, nullptr, 5005, L"._DROPGEOMETRY", 5005, path.c_str(), 5009, &at, 5005, action, 5005,
                  marker.c_str(), 5000);
    QApplication::processEvents();
    JxEndActiveDrag(token);
    // Kept for a drop side that reads it late; gone at the end of the process.
    EXPECT_TRUE(QFile::exists(file));
  };
  auto has = [&](const OdGePoint3d& s, const OdGePoint3d& e) {
    for (const auto& l : lines())
      if (l.first.distanceTo(s) < 1e-9 && l.second.distanceTo(e) < 1e-9)
        return true;
    return false;
  };
  drop(L"COPY", OdGePoint3d(100, 200, 0));
  EXPECT_EQ(lines().size(), before + 1);
  EXPECT_TRUE(has(OdGePoint3d(100, 200, 0), OdGePoint3d(200, 200, 0)));
  EXPECT_FALSE(dragged.isErased());
  drop(L"MOVE", OdGePoint3d(0, 1000, 0));
  EXPECT_EQ(lines().size(), before + 1);
  EXPECT_TRUE(has(OdGePoint3d(0, 1000, 0), OdGePoint3d(100, 1000, 0)));
  EXPECT_TRUE(dragged.isErased());
}

} // namespace
