// A group read from its file, as the UI manager loads it, in a running main
// window: double-clicking a line runs the definition of the group's action
// for LINE, and a temporary override key runs its key-down macro (on a
// virtual X server also when xdotool presses the keys). A key the group no
// longer holds does nothing.
#include "ShellFixture.h"
#include "JxMainWindowTestSupport.h"
#include "CJxMainSelectionSet.h"
#include "CJxUIGroupImpl.h"
#include "CJxUIImpl.h"
#include "CJxTempOverrideKey.h"
#include <CJxView.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbObjectIterator.h>
#include <QGuiApplication>
#include <QListWidget>
#include <QMouseEvent>
#include <QProcess>
#include <QTest>

CJxApplication* StartedApplication::app = nullptr;
QTemporaryDir* StartedApplication::home = nullptr;
CJxResourcesImpl* StartedApplication::resources = nullptr;

namespace {

class StartedOnTheScreen : public StartedApplication {
public:
  void SetUp() override { Start(true); }
};
::testing::Environment* const g_env = ::testing::AddGlobalTestEnvironment(new StartedOnTheScreen);

bool onRealScreen() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

QString python(const QString& code, const QStringList& args)
{
  QProcess p;
  p.start(QStringLiteral("/usr/bin/python3"), QStringList{QStringLiteral("-c"), code} + args);
  if (!p.waitForFinished(30000) || p.exitCode() != 0)
    return QStringLiteral("python failed: ") + QString::fromLocal8Bit(p.readAllStandardError());
  return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
}

const char* const kGroupFile =
  "<ui><partial_file_list/><group name=\"SCREENGROUP\" id=\"{5b1d1c1e-0000-4000-8000-0000000000aa}\">"
  "<double_click_actions><action uid=\"DCA_1\" name=\"Edit line\" class=\"LINE\" definition_ref=\"ID_DCLINE\"/>"
  "</double_click_actions>"
  "<temp_override_keys><key uid=\"TOK_1\" name=\"Circle\" description=\"\" accelerator=\"Shift+F8\" "
  "macrodown=\"_CIRCLE;40,0;3;\" macroup=\"_LINE;0,0;1,1;;\"/></temp_override_keys>"
  "<definitions><definition id=\"ID_DCLINE\" name=\"Line\" command=\"_LINE;0,20;5,20;;\"/></definitions>"
  "</group></ui>";

class UIModelOnScreen : public ShellTest {
protected:
  void SetUp() override
  {
    window = NewMainWindowAsAtFirstStart();
    window->resize(1280, 860);
    window->move(0, 0);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  }
  CJxUIImpl& ui() { return *services().GetJxUIImpl(); }
  // The group of the file, loaded and registered as the manager does with
  // a partial file.
  CJxUIGroupImpl* loadGroup()
  {
    const QString path = dir.filePath(QStringLiteral("screen.xml"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(kGroupFile);
    file.close();
    auto* group = new CJxUIGroupImpl(CJxString(), CJxString(path));
    EXPECT_TRUE(group->Load(CJxString(path)));
    EXPECT_TRUE(ui().AddGroup(group));
    return group;
  }
  CJxDocumentImpl* openDrawing()
  {
    const QString path = dir.filePath(QStringLiteral("drawing.dxf"));
    const QString out = python(QStringLiteral("import sys, ezdxf\n"
                                              "doc = ezdxf.new('R2010')\n"
                                              "doc.modelspace().add_line((0, 0), (10, 0))\n"
                                              "doc.saveas(sys.argv[1])\n"),
                               {path});
    EXPECT_TRUE(out.isEmpty()) << out.toStdString();
    auto* d = dynamic_cast<CJxDocumentImpl*>(documents().OpenDocument(CJxString(path), nullptr, 0, OdString()));
    if (!d)
      return nullptr;
    QApplication::processEvents();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    CJxView* v = d->GetActiveJxView();
    v->setView(OdGePoint3d(10, 2.5, 1), OdGePoint3d(10, 2.5, 0), OdGeVector3d(0, 1, 0),
               30.0 * v->GetWidth() / v->GetHeight(), 30);
    QTest::qWait(100);
    return d;
  }
  // The DXF names of model space's entities, in the drawing's order.
  static QStringList kinds(CJxDocumentImpl* d)
  {
    QStringList names;
    OdDbBlockTableRecordPtr ms = OdDbBlockTableRecord::cast(d->GetJxDatabase()->getModelSpaceId().openObject().get());
    for (OdDbObjectIteratorPtr it = ms->newIterator(); !it->done(); it->step())
    {
      OdDbObjectPtr object = it->objectId().openObject();
      names << QString::fromWCharArray(object->isA()->dxfName().c_str());
    }
    return names;
  }
  static bool waitFor(const std::function<bool()>& ready, int ms = 5000)
  {
    for (int i = 0; i < ms / 10 && !ready(); ++i)
      QTest::qWait(10);
    return ready();
  }
};

TEST_F(UIModelOnScreen, ADoubleClickOnALineRunsTheActionBoundToLine)
{
  CJxUIGroupImpl* group = loadGroup();
  ASSERT_EQ(group->GetDoubleClickActionsImpl()->GetCount(), 1u);
  CJxDocumentImpl* d = openDrawing();
  ASSERT_NE(d, nullptr);
  ASSERT_EQ(kinds(d), QStringList{QStringLiteral("LINE")});
  QWidget* view = d->GetOverallWindow();
  const QPoint at = d->GetActiveJxView()->WorldToPixel(OdGePoint3d(2, 0, 0)).toPoint();
  QTest::mouseMove(view, at);
  QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, at);
  QMouseEvent twice(QEvent::MouseButtonDblClick, QPointF(at), QPointF(view->mapToGlobal(at)), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(view, &twice);
  QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, at);
  EXPECT_TRUE(waitFor([&]() { return kinds(d).size() == 2; })) << kinds(d).join(QLatin1Char(' ')).toStdString();
  EXPECT_EQ(kinds(d), (QStringList{QStringLiteral("LINE"), QStringLiteral("LINE")})) << "the action drew a line";

  if (onRealScreen()) {
    // A real double click of the X server on the first line.
    d->GetJxMainSelectionSet()->Clear();
    QTest::qWait(100);
    const QPoint global = view->mapToGlobal(at);
    ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"),
                                {QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y()),
                                 QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"),
                                 QStringLiteral("--delay"), QStringLiteral("80"), QStringLiteral("1")}),
              0);
    EXPECT_TRUE(waitFor([&]() { return kinds(d).size() == 3; })) << kinds(d).join(QLatin1Char(' ')).toStdString();
  }
  ui().RemoveGroup(CJxString(L"SCREENGROUP"));
}

TEST_F(UIModelOnScreen, AnOverrideKeyRunsItsKeyDownMacro)
{
  CJxUIGroupImpl* group = loadGroup();
  CJxDocumentImpl* d = openDrawing();
  ASSERT_NE(d, nullptr);
  ASSERT_EQ(window->findChildren<CJxTempOverrideKey*>().size(), 1) << "one shortcut on the main window";
  QTest::keyClick(window, Qt::Key_F8, Qt::ShiftModifier);
  EXPECT_TRUE(waitFor([&]() { return kinds(d).size() == 2; })) << kinds(d).join(QLatin1Char(' ')).toStdString();
  EXPECT_EQ(kinds(d), (QStringList{QStringLiteral("LINE"), QStringLiteral("CIRCLE")}))
    << "the key-down macro ran, the key-up one did not";

  if (onRealScreen()) {
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("shift+F8")}), 0);
    EXPECT_TRUE(waitFor([&]() { return kinds(d).size() == 3; })) << kinds(d).join(QLatin1Char(' ')).toStdString();
  }
  const int before = kinds(d).size();

  // New keys of a key of a registered group move its shortcut at once.
  CJxUITempOverrideKeyImpl* key = group->GetTempOverrideKeysImpl()->GetItemImpl(0);
  key->SetKeySequence(QKeySequence(Qt::CTRL + Qt::Key_F9));
  QTest::keyClick(window, Qt::Key_F8, Qt::ShiftModifier);
  QTest::qWait(200);
  EXPECT_EQ(kinds(d).size(), before) << "the old keys run nothing";
  QTest::keyClick(window, Qt::Key_F9, Qt::ControlModifier);
  EXPECT_TRUE(waitFor([&]() { return kinds(d).size() == before + 1; }));

  // A shortcut whose key its group no longer holds finds nothing to run.
  CJxTempOverrideKey* shortcut = window->findChild<CJxTempOverrideKey*>();
  ASSERT_NE(shortcut, nullptr);
  EXPECT_EQ(shortcut->GetMacro(), L"_CIRCLE;40,0;3;");
  group->GetTempOverrideKeysImpl()->Remove(key);
  delete key;
  EXPECT_TRUE(window->findChildren<CJxTempOverrideKey*>().isEmpty()) << "the removed key's shortcut went";
  auto* stale = new CJxTempOverrideKey(CJxString(L"SCREENGROUP"), CJxString(L"TOK_1"), QKeySequence(Qt::Key_F11), window);
  EXPECT_TRUE(stale->GetMacro().empty());
  QTest::keyClick(window, Qt::Key_F9, Qt::ControlModifier);
  QTest::keyClick(window, Qt::Key_F11);
  QTest::qWait(200);
  EXPECT_EQ(kinds(d).size(), before + 1);
  ui().RemoveGroup(CJxString(L"SCREENGROUP"));
  EXPECT_TRUE(window->findChildren<CJxTempOverrideKey*>().isEmpty()) << "the group's keys leave with it";
  EXPECT_TRUE(d->IsQuiescent());
}

// An image menu of a legacy menu file, shown by the command its toolbar
// button runs: the dialog lists its entries by label; the chosen one runs.
TEST_F(UIModelOnScreen, AnImageMenuCommandShowsTheEntriesOfAnImportedImageMenu)
{
  const QString path = dir.filePath(QStringLiteral("legacy.mnu"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("***MENUGROUP=LEGACY\n***IMAGE\n**shapes\n[Choose a hole]\n[ext(hole1,Big hole)]^^_LINE;0,30;8,30;;\n"
             "[ext(hole2,Small hole)]^^_CIRCLE;0,0;1;\n");
  file.close();
  auto* group = new CJxUIGroupImpl(CJxString(), CJxString(path));
  ASSERT_TRUE(group->Load(CJxString(path)));
  ASSERT_TRUE(ui().AddGroup(group));
  CJxDocumentImpl* d = openDrawing();
  ASSERT_NE(d, nullptr);
  if (!onRealScreen()) {
    // Without a screen the entries are listed and the first one is taken.
    JxSendCommand(false, d, nullptr, 1000, L"^C^CIMAGEMENU;LEGACY;shapes;", 5000);
    EXPECT_TRUE(waitFor([&]() { return kinds(d).size() == 2; })) << kinds(d).join(QLatin1Char(' ')).toStdString();
    ui().RemoveGroup(CJxString(L"LEGACY"));
    return;
  }
  QStringList shown;
  QString title;
  bool grabbed = false;
  Drive({{[&]() {
            for (QWidget* top : QApplication::topLevelWidgets())
              if (top->objectName() == QLatin1String("CJxImageMenuDialog") && top->isVisible())
                return true;
            return false;
          },
          [&]() {
            QWidget* dialog = nullptr;
            for (QWidget* top : QApplication::topLevelWidgets())
              if (top->objectName() == QLatin1String("CJxImageMenuDialog"))
                dialog = top;
            title = dialog->windowTitle();
            auto* list = dialog->findChild<QListWidget*>(QStringLiteral("entries"));
            for (int i = 0; list && i < list->count(); ++i)
              shown << list->item(i)->text();
            grabbed = !dialog->grab().isNull();
            // The first entry is chosen: its line is drawn.
            QTest::keyClick(list, Qt::Key_Return);
          }}},
        [&]() { JxSendCommand(false, d, nullptr, 1000, L"^C^CIMAGEMENU;LEGACY;shapes;", 5000); });
  EXPECT_EQ(title, QStringLiteral("Choose a hole"));
  EXPECT_EQ(shown, (QStringList{QStringLiteral("Big hole"), QStringLiteral("Small hole")}));
  EXPECT_TRUE(grabbed);
  EXPECT_TRUE(waitFor([&]() { return kinds(d).size() == 2; })) << kinds(d).join(QLatin1Char(' ')).toStdString();
  EXPECT_EQ(kinds(d), (QStringList{QStringLiteral("LINE"), QStringLiteral("LINE")}));
  ui().RemoveGroup(CJxString(L"LEGACY"));
}

} // namespace
