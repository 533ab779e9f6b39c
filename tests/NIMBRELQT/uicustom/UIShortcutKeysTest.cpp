// Shortcut keys of a group file on a shown main window: a key pressed runs
// its definition's macro in the active drawing, a freed function key gets
// its fixed object back, of two bindings of one key either one gone takes
// the key from both, an obsolete binding takes the key and places none, the
// drawing's table editor may take a key first, and no shortcut object
// outlives its definition.
#include "DocumentTestSupport.h"
#include "UIFileTestSupport.h"
#include "CJxDocumentManagerImpl.h"
#include "CJxMainWindowImpl.h"
#include "JxMainWindowTestSupport.h"
#include "CJxPredefinedShortcut.h"
#include "CJxShortcut.h"
#include "CJxSystemServicesImpl.h"
#include "CJxUIAcceleratorImpl.h"
#include "CJxUIAcceleratorsCollectionImpl.h"
#include "CJxUIImpl.h"
#include "CJxUIItemDefinitionCollectionImpl.h"
#include "CJxUIItemDefinitionImpl.h"
#include "JxSendCommand.h"
#include <CJxTableEditor.h>
#include <CJxDatabase.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbObjectIterator.h>
#include <QApplication>
#include <QTest>
#include <QTimer>

using namespace UIFiles;

namespace {

CJxSystemServicesImpl& services() { return *StartedApplication::app->GetJxSystemServicesImpl(); }
CJxUIImpl& ui() { return *services().GetJxUIImpl(); }

int entitiesIn(CJxDocument* document)
{
  OdDbBlockTableRecordPtr space =
    OdDbBlockTableRecord::cast(document->GetJxDatabase()->getModelSpaceId().safeOpenObject().get());
  int n = 0;
  for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
    ++n;
  return n;
}

// Three definitions drawing one, two and three lines.
const QString kDefinitions = QStringLiteral(
  "<definitions><definition id=\"ID_ONE\" command=\"^C^C_LINE 0,0 1,0 ;\"/>"
  "<definition id=\"ID_TWO\" command=\"^C^C_LINE 0,0 1,0 2,0 ;\"/>"
  "<definition id=\"ID_THREE\" command=\"^C^C_LINE 0,0 1,0 2,0 3,0 ;\"/></definitions>");

class UIShortcutKeys : public ::testing::Test {
protected:
  void SetUp() override
  {
    window = NewMainWindowAsAtFirstStart();
    window->SetInitialized(true);
    ui().LoadInterface();
    window->resize(1000, 700);
    window->show();
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  }
  void TearDown() override
  {
    services().GetJxDocumentManagerImpl()->Destroy();
    ui().ClearInterface();
    delete window;
    QApplication::processEvents();
  }
  // The group of the file with these shortcut keys, added to the manager.
  CJxUIGroupImpl* AddGroup(const QString& keys)
  {
    ++files;
    QByteArray text = GroupFile(kDefinitions + QStringLiteral("<shortcut_keys>") + keys + QStringLiteral("</shortcut_keys>"));
    text.replace("name=\"G\"", QStringLiteral("name=\"Keys%1\"").arg(files).toUtf8());
    std::unique_ptr<CJxUIGroupImpl> group = Load(dir, text, QStringLiteral("keys%1.xml").arg(files));
    CJxUIGroupImpl* added = group.release();
    EXPECT_TRUE(ui().AddGroup(added));
    return added;
  }
  // The entities the key adds to a new drawing.
  int Press(CJxDocument* document, int key, Qt::KeyboardModifiers modifiers)
  {
    const int before = entitiesIn(document);
    QTimer safety;
    safety.setSingleShot(true);
    QObject::connect(&safety, &QTimer::timeout, [document]() { JxSendCommand(true, document, nullptr, -5002, -5002, 5000); });
    safety.start(5000);
    // Window shortcuts answer only in the active window.
    window->activateWindow();
    QApplication::setActiveWindow(window);
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    QTest::keyClick(window, Qt::Key(key), modifiers);
    QApplication::processEvents();
    return entitiesIn(document) - before;
  }
  QShortcut* ShortcutOf(const char* keys) const { return window->findChild<QShortcut*>(QLatin1String(keys)); }
  CJxDocument* NewDrawing()
  {
    CJxDocument* document = services().GetJxDocumentManagerImpl()->NewDocument(CJxString(), 0, OdString(), CJxString());
    QApplication::setActiveWindow(window);
    QApplication::processEvents();
    return document;
  }

  CJxMainWindowImpl* window = nullptr;
  QTemporaryDir dir;
  int files = 0;
};

TEST_F(UIShortcutKeys, AKeyOfTheFileRunsItsMacroInTheActiveDrawing)
{
  CJxUIGroupImpl* group = AddGroup(QStringLiteral(
    "<shortcut uid=\"K1\" definition_ref=\"ID_ONE\" name=\"one\" accelerator=\"Ctrl+Shift+L\"/>"
    "<shortcut uid=\"K2\" definition_ref=\"ID_TWO\" name=\"two\" accelerator=\"Alt+F12\"/>"));
  ASSERT_NE(qobject_cast<CJxShortcut*>(ShortcutOf("Ctrl+Shift+L")), nullptr);
  CJxDocument* document = NewDrawing();
  ASSERT_NE(document, nullptr);
  EXPECT_EQ(Press(document, Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier), 1);
  EXPECT_EQ(Press(document, Qt::Key_F12, Qt::AltModifier), 2);
  EXPECT_EQ(Press(document, Qt::Key_L, Qt::ControlModifier), 0) << "a key of no binding";

  // A binding given another definition runs the new one.
  group->GetAcceleratorsImpl()->GetItemImpl(0)->SetDefinition(group->GetUIItemDefinitions()->FindItem(CJxString(L"ID_THREE")));
  EXPECT_EQ(Press(document, Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier), 3);
}

// Takes Ctrl+Shift+L only.
class KeyTakingTableEditor : public CJxTableEditor {
public:
  bool TakeShortcut(const QKeySequence& key) override
  {
    offered << key.toString();
    return key == QKeySequence(QStringLiteral("Ctrl+Shift+L"));
  }
  QStringList offered;
};

TEST_F(UIShortcutKeys, TheDrawingsTableEditorHasTheKeyFirst)
{
  AddGroup(QStringLiteral(
    "<shortcut uid=\"K1\" definition_ref=\"ID_ONE\" name=\"one\" accelerator=\"Ctrl+Shift+L\"/>"
    "<shortcut uid=\"K2\" definition_ref=\"ID_TWO\" name=\"two\" accelerator=\"Alt+F12\"/>"));
  CJxDocument* document = NewDrawing();
  ASSERT_NE(document, nullptr);

  KeyTakingTableEditor table;
  CJxTableEditor::Begin(document, &table);
  EXPECT_EQ(Press(document, Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier), 0) << "the table editor took it";
  EXPECT_EQ(Press(document, Qt::Key_F12, Qt::AltModifier), 2) << "a key the table editor leaves runs its command";
  EXPECT_EQ(table.offered, (QStringList{QStringLiteral("Ctrl+Shift+L"), QStringLiteral("Alt+F12")}));
  CJxTableEditor::End(document, &table);
  EXPECT_EQ(Press(document, Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier), 1);
}

TEST_F(UIShortcutKeys, AFreedFunctionKeyGetsItsFixedObjectBack)
{
  ASSERT_NE(qobject_cast<CJxPredefinedShortcut*>(ShortcutOf("F5")), nullptr) << "the window has the fixed keys";
  CJxUIGroupImpl* group =
    AddGroup(QStringLiteral("<shortcut uid=\"K5\" definition_ref=\"ID_ONE\" name=\"f5\" accelerator=\"F5\"/>"));
  EXPECT_EQ(qobject_cast<CJxPredefinedShortcut*>(ShortcutOf("F5")), nullptr) << "the binding took the key";
  ASSERT_NE(qobject_cast<CJxShortcut*>(ShortcutOf("F5")), nullptr);
  CJxDocument* document = NewDrawing();
  EXPECT_EQ(Press(document, Qt::Key_F5, Qt::NoModifier), 1);

  CJxUIAcceleratorImpl* binding = group->GetAcceleratorsImpl()->GetItemImpl(0);
  ASSERT_TRUE(group->GetAccelerators()->Remove(binding));
  auto* fixed = qobject_cast<CJxPredefinedShortcut*>(ShortcutOf("F5"));
  ASSERT_NE(fixed, nullptr) << "the built-in key is back";
  EXPECT_EQ(window->findChildren<QShortcut*>(QStringLiteral("F5")).size(), 1);
  EXPECT_EQ(Press(document, Qt::Key_F5, Qt::NoModifier), 0);
  // The binding removed and then destroyed leaves the built-in key alone.
  ui().DestroyAccelerator(binding);
  EXPECT_NE(qobject_cast<CJxPredefinedShortcut*>(ShortcutOf("F5")), nullptr);
}

// Of two bindings of one key the later holds the key; shortcut objects are
// found by the name of their keys, so removing and destroying either one
// takes the key from both, and the other one runs again only once its keys
// are set again.
TEST_F(UIShortcutKeys, OfTwoBindingsOfOneKeyEitherGoneTakesTheKeyFromBoth)
{
  struct Case {
    const char* what;
    bool twoGroups;
    bool removeNewer;
    int before, again;
  };
  const Case cases[] = {
    {"one group, the newer removed", false, true, 2, 1},
    {"one group, the older removed", false, false, 2, 2},
    {"two groups, the newer removed", true, true, 2, 1},
    {"two groups, the older removed", true, false, 2, 2},
  };
  for (const Case& c : cases) {
    const QString one = QStringLiteral("<shortcut uid=\"K1\" definition_ref=\"ID_ONE\" name=\"a\" accelerator=\"Ctrl+Shift+K\"/>");
    const QString two = QStringLiteral("<shortcut uid=\"K2\" definition_ref=\"ID_TWO\" name=\"b\" accelerator=\"Ctrl+Shift+K\"/>");
    CJxUIGroupImpl* first = AddGroup(c.twoGroups ? one : one + two);
    CJxUIGroupImpl* second = c.twoGroups ? AddGroup(two) : first;
    CJxUIAcceleratorImpl* older = first->GetAcceleratorsImpl()->GetItemImpl(0);
    CJxUIAcceleratorImpl* newer = second->GetAcceleratorsImpl()->GetItemImpl(c.twoGroups ? 0 : 1);
    CJxDocument* document = NewDrawing();
    ASSERT_NE(document, nullptr) << c.what;
    EXPECT_EQ(window->findChildren<QShortcut*>(QStringLiteral("Ctrl+Shift+K")).size(), 1) << c.what;
    EXPECT_EQ(Press(document, Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier), c.before) << c.what;
    CJxUIAcceleratorImpl* gone = c.removeNewer ? newer : older;
    CJxUIAcceleratorImpl* left = c.removeNewer ? older : newer;
    ASSERT_TRUE((c.removeNewer ? second : first)->GetAccelerators()->Remove(gone)) << c.what;
    ui().DestroyAccelerator(gone);
    EXPECT_TRUE(window->findChildren<QShortcut*>(QStringLiteral("Ctrl+Shift+K")).isEmpty()) << c.what;
    EXPECT_EQ(Press(document, Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier), 0)
      << c.what << ": the binding left has no shortcut object";
    // Its keys set again, the binding left holds the key.
    left->SetKeySequence(QKeySequence(QStringLiteral("Ctrl+Shift+K")));
    EXPECT_EQ(window->findChildren<QShortcut*>(QStringLiteral("Ctrl+Shift+K")).size(), 1) << c.what;
    EXPECT_EQ(Press(document, Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier), c.again) << c.what;
    services().GetJxDocumentManagerImpl()->Destroy();
    ui().ClearInterface();
    ui().LoadInterface();
  }
}

// An obsolete binding deletes the shortcut object of its keys in each
// window, also one a binding read before it placed, places none, and is
// dropped as it is read: its going gives the keys to no one, and it is not
// written again.
TEST_F(UIShortcutKeys, AnObsoleteBindingTakesTheKeyFromTheEarlierOneAndIsDropped)
{
  CJxUIGroupImpl* group = AddGroup(QStringLiteral(
    "<shortcut uid=\"K1\" definition_ref=\"ID_ONE\" name=\"a\" accelerator=\"Ctrl+Shift+M\"/>"
    "<shortcut uid=\"K2\" definition_ref=\"ID_TWO\" name=\"b\" accelerator=\"Ctrl+Shift+M\" obsolete=\"TRUE\"/>"
    "<shortcut uid=\"K3\" definition_ref=\"ID_TWO\" name=\"c\" accelerator=\"Ctrl+Shift+N\" obsolete=\"True\"/>"
    "<shortcut uid=\"K4\" definition_ref=\"ID_THREE\" name=\"d\" accelerator=\"Ctrl+Shift+O\"/>"));
  ASSERT_EQ(group->GetAcceleratorsImpl()->GetCount(), 2u);
  EXPECT_EQ(group->GetAcceleratorsImpl()->GetItemImpl(0)->GetUID(), L"K1");
  EXPECT_EQ(group->GetAcceleratorsImpl()->GetItemImpl(1)->GetUID(), L"K4");
  const QByteArray saved = Saved(*group);
  EXPECT_FALSE(saved.contains("K2")) << saved.toStdString();
  EXPECT_FALSE(saved.contains("K3")) << saved.toStdString();
  EXPECT_TRUE(window->findChildren<QShortcut*>(QStringLiteral("Ctrl+Shift+M")).isEmpty());
  EXPECT_EQ(ShortcutOf("Ctrl+Shift+N"), nullptr);
  CJxDocument* document = NewDrawing();
  EXPECT_EQ(Press(document, Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier), 0) << "nothing runs _LINE of K1";
  EXPECT_EQ(Press(document, Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier), 0);
  EXPECT_EQ(Press(document, Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier), 3) << "a key of its own runs";
}

TEST_F(UIShortcutKeys, NoShortcutObjectOutlivesItsDefinition)
{
  CJxUIGroupImpl* group =
    AddGroup(QStringLiteral("<shortcut uid=\"K1\" definition_ref=\"ID_ONE\" name=\"a\" accelerator=\"Ctrl+Shift+J\"/>"));
  ASSERT_NE(ShortcutOf("Ctrl+Shift+J"), nullptr);
  // The group goes with its definitions and bindings.
  ASSERT_TRUE(ui().RemoveGroup(group->GetName()));
  QApplication::processEvents();
  EXPECT_EQ(ShortcutOf("Ctrl+Shift+J"), nullptr);
  CJxDocument* document = NewDrawing();
  EXPECT_EQ(Press(document, Qt::Key_J, Qt::ControlModifier | Qt::ShiftModifier), 0);
}

// Keys read from text: portable text first, native text when that names no
// key.
TEST(UIShortcutKeyText, PortableThenNative)
{
  struct Case {
    const char* text;
    QKeySequence keys;
  };
  const Case cases[] = {
    {"Ctrl+N", QKeySequence(Qt::CTRL + Qt::Key_N)},
    {"Ctrl+Shift+F5", QKeySequence(Qt::CTRL + Qt::SHIFT + Qt::Key_F5)},
    {"F5", QKeySequence(Qt::Key_F5)},
    {"Ctrl+K, Ctrl+L", QKeySequence(Qt::CTRL + Qt::Key_K, Qt::CTRL + Qt::Key_L)},
    {"", QKeySequence()},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CJxUIAcceleratorImpl::KeysFromText(QString::fromLatin1(c.text)), c.keys) << c.text;
}

} // namespace
