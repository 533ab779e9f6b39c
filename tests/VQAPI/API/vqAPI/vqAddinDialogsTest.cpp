// The add-in manager dialog over a copy of the manager (ticking several
// selected rows at once, OK and Cancel with a real add-in, the headless
// answer), the add-in properties dialog, DISABLEUI's answers, the object
// inspector's tree and the help viewer driven through its remote control by
// a stand-in viewer.
#include "VqApiQtApplication.h"
#include "VqApiTestSupport.h"
#include "vqAddin.h"
#include "vqAddinMangerDlg.h"
#include "vqAddinMgr.h"
#include "vqAddinPropertiesDlg.h"
#include "vqCommandsBuiltin.h"
#include "vqHelpAssistant.h"
#include "vqInspectorWidget.h"
#include <vqObject.h>
#include "vqMain.h"
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QTreeWidget>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>
#include <vector>

namespace {

// A manager of named records without libraries: the dialog's ticking only.
vqAddinMgr* managerOf(int count, QList<int> const& hidden = {})
{
  vqAddinMgr* manager = new vqAddinMgr;
  for (int i = 0; i < count; ++i) {
    vqAddin* record = new vqAddin;
    record->setName(QStringLiteral("addin %1").arg(i));
    record->setHidden(hidden.contains(i));
    manager->appendAddin(record);
  }
  return manager;
}

QModelIndex cell(vqAddinMangerDlg& dialog, int row, int column)
{
  const QModelIndex group = dialog.model()->index(0, 0);
  return dialog.model()->index(row, column, group);
}

void selectRows(vqAddinMangerDlg& dialog, QList<int> const& rows)
{
  QItemSelectionModel* selection = dialog.treeView()->selectionModel();
  selection->clearSelection();
  for (int row : rows)
    selection->select(cell(dialog, row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

} // namespace

TEST(AddinManagerDialog, TickingABoxOfASelectedRowTicksItInEverySelectedRow)
{
  struct Case {
    const char* what;
    QList<int> selected;
    int row, column;
    QList<int> ticked; // rows whose box in that column ends ticked
  } cases[] = {
    {"three selected, Start Up in one", {0, 1, 2}, 1, 2, {0, 1, 2}},
    {"three selected, Active in the last", {1, 2, 3}, 3, 0, {1, 2, 3}},
    {"a row outside the selection changes alone", {0, 1, 2}, 4, 0, {4}},
    {"nothing selected", {}, 2, 2, {2}},
    {"two apart", {0, 4}, 0, 2, {0, 4}},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<vqAddinMgr> manager(managerOf(5));
    vqAddinMangerDlg dialog(manager.get());
    ASSERT_EQ(dialog.model()->rowCount(), 1);
    ASSERT_EQ(dialog.model()->rowCount(dialog.model()->index(0, 0)), 5);
    selectRows(dialog, c.selected);
    ASSERT_TRUE(dialog.model()->setData(cell(dialog, c.row, c.column), Qt::Checked, Qt::CheckStateRole));
    QList<vqAddin*> const& copy = dialog.workingCopy()->getAddinList();
    for (int row = 0; row < 5; ++row) {
      const bool expected = c.ticked.contains(row);
      EXPECT_EQ(cell(dialog, row, c.column).data(Qt::CheckStateRole).toInt(), expected ? Qt::Checked : Qt::Unchecked)
        << "row " << row;
      EXPECT_EQ(c.column == 0 ? copy.at(row)->isLoaded() : copy.at(row)->isLoadOnStartup(), expected) << "row " << row;
      // The other column is untouched.
      EXPECT_EQ(cell(dialog, row, 2 - c.column).data(Qt::CheckStateRole).toInt(), Qt::Unchecked) << "row " << row;
    }
    // The application's records are not touched before OK.
    for (vqAddin* record : manager->getAddinList())
      EXPECT_FALSE(record->isLoaded() || record->isLoadOnStartup());
    // The selection stays as it was.
    EXPECT_EQ(dialog.treeView()->selectionModel()->selectedRows().size(), c.selected.size());
  }
}

TEST(AddinManagerDialog, ShowsTheVisibleAddinsWithTheirHeadersAndOkCopiesHiddenOnesUnchanged)
{
  std::unique_ptr<vqAddinMgr> manager(managerOf(3, {1}));
  manager->getAddinList().at(1)->setLoadOnStartup(true);
  vqAddinMangerDlg dialog(manager.get());
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Vellmark Add-Ins"));
  const QModelIndex group = dialog.model()->index(0, 0);
  ASSERT_EQ(dialog.model()->rowCount(group), 2);
  EXPECT_EQ(dialog.model()->index(0, 1, group).data().toString(), QStringLiteral("addin 0"));
  EXPECT_EQ(dialog.model()->index(1, 1, group).data().toString(), QStringLiteral("addin 2"));
  QStringList headers;
  for (int section = 0; section < 4; ++section)
    headers << dialog.model()->headerData(section, Qt::Horizontal).toString();
  EXPECT_EQ(headers, (QStringList{QStringLiteral("Active"), QStringLiteral("Name"), QStringLiteral("Start Up"), QString()}));
  EXPECT_FALSE(group.flags() & Qt::ItemIsSelectable);
  dialog.model()->setData(cell(dialog, 1, 2), Qt::Checked, Qt::CheckStateRole);
  dialog.okPressed();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_FALSE(manager->getAddinList().at(0)->isLoadOnStartup());
  EXPECT_TRUE(manager->getAddinList().at(1)->isLoadOnStartup());
  EXPECT_TRUE(manager->getAddinList().at(2)->isLoadOnStartup());
}

class AddinManagerDialogLoaded : public ::testing::Test {
protected:
  void SetUp() override
  {
    ASSERT_TRUE(log.open());
    log.close();
    qputenv("VQ_TEST_ADDIN_LOG", log.fileName().toLocal8Bit());
    ASSERT_NE(acquireVqInterfaceX(), nullptr);
    folder.write(QStringLiteral("logging.xml"), VqAddinFolder::document(VqAddinFolder::addin(testAddin("logging"))));
    manager.generateAddinList();
    manager.loadAddins();
    ASSERT_EQ(manager.getAddinList().size(), 1);
    ASSERT_TRUE(manager.getAddinList().first()->isLoaded());
  }
  void TearDown() override
  {
    manager.unloadAddins();
    qunsetenv("VQ_TEST_ADDIN_LOG");
  }
  QStringList logLines()
  {
    QFile f(log.fileName());
    f.open(QIODevice::ReadOnly);
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  }

  QTemporaryFile log;
  VqAddinFolder folder;
  vqAddinMgr manager;
};

TEST_F(AddinManagerDialogLoaded, UntickingActiveDisconnectsOnOkOnlyAndTheHeadlessRunChangesNothing)
{
  const QStringList connected = logLines();
  ASSERT_EQ(connected.size(), 1);
  {
    // Headless: the title on standard error and OK on the unchanged copy.
    vqAddinMangerDlg dialog(&manager);
    testing::internal::CaptureStderr();
    EXPECT_EQ(dialog.run(), QDialog::Accepted);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Vellmark Add-Ins"), std::string::npos);
  }
  EXPECT_TRUE(manager.getAddinList().first()->isLoaded());
  EXPECT_EQ(logLines(), connected);
  {
    vqAddinMangerDlg dialog(&manager);
    dialog.model()->setData(cell(dialog, 0, 0), Qt::Unchecked, Qt::CheckStateRole);
    dialog.buttonBox()->button(QDialogButtonBox::Cancel)->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
  }
  // Cancel, and throwing the copy away, leave the add-in connected.
  EXPECT_TRUE(manager.getAddinList().first()->isLoaded());
  EXPECT_EQ(logLines(), connected);
  {
    vqAddinMangerDlg dialog(&manager);
    dialog.model()->setData(cell(dialog, 0, 0), Qt::Unchecked, Qt::CheckStateRole);
    dialog.buttonBox()->button(QDialogButtonBox::Ok)->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
  }
  EXPECT_FALSE(manager.getAddinList().first()->isLoaded());
  const QStringList lines = logLines();
  ASSERT_EQ(lines.size(), 2);
  EXPECT_TRUE(lines.at(1).contains(QLatin1String("disconnect"))) << lines.at(1).toStdString();
}

TEST(AddinPropertiesDialog, OkWritesTheFormBackCancelAndHeadlessLeaveTheRecord)
{
  vqAddin record;
  record.setAddinCLSID(QStringLiteral("{94529619-a2b0-4b5c-8d8e-000000000001}"));
  record.setDllPath(QStringLiteral("/opt/addins/libone.so"));
  record.setName(QStringLiteral("One"));
  record.setHelp(QStringLiteral("first"));
  record.setBitmap(QStringLiteral("/opt/addins/one.png"));
  const QString clsid = record.getAddinCLSID();
  enum Answer { Ok, Cancel, Headless };
  for (Answer answer : {Cancel, Headless, Ok}) {
    SCOPED_TRACE(answer);
    vqAddinPropertiesDlg dialog(&record);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Add-in properties"));
    EXPECT_EQ(dialog.edit("edt_Name")->text(), QStringLiteral("One"));
    EXPECT_EQ(dialog.edit("edt_DllPath")->text(), QStringLiteral("/opt/addins/libone.so"));
    EXPECT_TRUE(dialog.edit("edt_DllPath")->isReadOnly());
    EXPECT_TRUE(dialog.edit("edt_CLSID")->isReadOnly());
    EXPECT_EQ(dialog.edit("edt_CLSID")->text(), clsid);
    dialog.edit("edt_Name")->setText(QStringLiteral("Renamed"));
    dialog.edit("edt_HelpString")->setText(QStringLiteral("new help"));
    dialog.edit("edt_PixmapPath")->setText(QStringLiteral("/opt/pic.bmp"));
    if (answer == Headless) {
      testing::internal::CaptureStderr();
      EXPECT_EQ(dialog.run(), QDialog::Rejected);
      EXPECT_NE(testing::internal::GetCapturedStderr().find("Add-in properties"), std::string::npos);
    } else {
      dialog.buttonBox()->button(answer == Ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
      EXPECT_EQ(dialog.result(), answer == Ok ? QDialog::Accepted : QDialog::Rejected);
    }
    const bool written = answer == Ok;
    EXPECT_EQ(record.getName(), written ? QStringLiteral("Renamed") : QStringLiteral("One"));
    EXPECT_EQ(record.getHelp(), written ? QStringLiteral("new help") : QStringLiteral("first"));
    EXPECT_EQ(record.getBitmap(), written ? QStringLiteral("/opt/pic.bmp") : QStringLiteral("/opt/addins/one.png"));
    EXPECT_EQ(record.getAddinCLSID(), clsid);
    EXPECT_EQ(record.getDllPath(), QStringLiteral("/opt/addins/libone.so"));
  }
  // Without a record the form stays empty and OK changes nothing.
  vqAddinPropertiesDlg empty(nullptr);
  EXPECT_TRUE(empty.edit("edt_Name")->text().isEmpty());
  empty.buttonBox()->button(QDialogButtonBox::Ok)->click();
  EXPECT_EQ(empty.result(), QDialog::Accepted);
}

// "0" disables, anything else enables, an empty answer does nothing; the
// host's nesting count is never driven below zero, so a later "0" still
// disables.
TEST(DisableUICommand, AnswersDriveTheHostsCounterNeverBelowZero)
{
  struct Case {
    const char* what;
    std::vector<const char*> answers;
    std::vector<bool> calls; // DisableUI(disable) in order
  } cases[] = {
    {"disable then enable", {"0", "1"}, {true, false}},
    {"an empty answer changes nothing", {"", "0", ""}, {true}},
    {"enable first is ignored, a later disable works", {"1", "yes", "0"}, {true}},
    {"nested", {"0", "0", "1", "1", "1"}, {true, true, false, false}},
    {"any non-empty text enables", {"0", "on"}, {true, false}},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.what);
    vqCommandDisableUI command;
    std::vector<bool> calls;
    for (const char* answer : c.answers)
      command.answer(QString::fromLatin1(answer), [&calls](bool disable) { calls.push_back(disable); });
    EXPECT_EQ(calls, c.calls);
    EXPECT_GE(command.disabledCount(), 0);
  }
  vqCommandDisableUI command;
  EXPECT_EQ(QString::fromWCharArray(command.globalName().c_str()), QStringLiteral("_DISABLEUI"));
  EXPECT_EQ(command.flags(), 1);
}

// A stand-in viewer logs its arguments and what it reads: the start page
// command arrives once the viewer is ready, ended by exactly one zero byte;
// a second request goes to the same viewer.
TEST(HelpViewerRemote, SendsTheStartPageOnceEndedByOneZeroByteToOneViewer)
{
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString viewer = dir.filePath(QStringLiteral("assistant"));
  {
    QFile script(viewer);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write(QStringLiteral("#!/bin/sh\necho \"$@\" >> '%1/starts'\nexec cat >> '%1/input'\n").arg(dir.path()).toUtf8());
  }
  QFile::setPermissions(viewer, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  const QString collection = dir.filePath(QStringLiteral("vellmarkapi.qhc"));
  vqHelpAssistant::Assistant::setViewerProgramForTests(viewer);
  vqHelpAssistant::Assistant& assistant = vqHelpAssistant::Assistant::Instance();
  assistant.terminate();

  auto read = [&dir](const char* name) {
    QFile f(dir.filePath(QLatin1String(name)));
    f.open(QIODevice::ReadOnly);
    return f.readAll();
  };
  const QByteArray command = QByteArray("SetSource qthelp://org.tessarine.vellmarkapi/doc/index.html") + '\0';
  auto waitFor = [&](QByteArray const& expected) {
    QElapsedTimer clock;
    clock.start();
    while (read("input") != expected && clock.elapsed() < 60000)
      QTest::qWait(50);
  };
  vqHelpAssistant::showCollection(collection);
  // Ready only by a timer of the event loop: had the caller waited for
  // the viewer, it would be ready now, its command sent.
  EXPECT_FALSE(assistant.isReady()) << "the caller waited for the viewer";
  ASSERT_TRUE(assistant.isAlive());
  const qint64 pid = assistant.processId();
  waitFor(command);
  EXPECT_EQ(read("input"), command);
  vqHelpAssistant::showCollection(collection);
  waitFor(command + command);
  EXPECT_EQ(read("input"), command + command);
  EXPECT_EQ(assistant.processId(), pid);
  EXPECT_EQ(read("starts"), ("-collectionFile " + collection + " -enableRemoteControl\n").toUtf8());
  assistant.terminate();
  vqHelpAssistant::Assistant::setViewerProgramForTests(QString());
  EXPECT_NE(vqHelpAssistant::Assistant::viewerProgram(), viewer);
}

namespace {
class vqInspectedThing : public vqObject
{
};
} // namespace

// The inspector's tree shows each object's implementation class and its
// children, whole; the label sums the direct children of the items chosen
// with the mouse, Ctrl+click adding one.
TEST(ObjectInspector, ShowsTheSubtreeAndCountsTheSelectedItemsChildren)
{
  vqInspectedThing root;
  vqInspectedThing* three = new vqInspectedThing;
  vqInspectedThing* four = new vqInspectedThing;
  three->setVqParent(&root);
  four->setVqParent(&root);
  for (int i = 0; i < 3; ++i)
    (new vqInspectedThing)->setVqParent(three);
  for (int i = 0; i < 4; ++i)
    (new vqInspectedThing)->setVqParent(four);
  vqInspectorWidget inspector(nullptr);
  EXPECT_EQ(inspector.windowTitle(), QStringLiteral("Vq Object Inspector"));
  vqTreeNode* top = inspector.object2Treeitem(&root);
  inspector.tree()->addTopLevelItem(top);
  ASSERT_EQ(top->childCount(), 2);
  EXPECT_EQ(top->child(0)->childCount(), 3);
  EXPECT_EQ(top->child(1)->childCount(), 4);
  EXPECT_TRUE(top->text(0).contains(QLatin1String("vqInspectedThing"))) << top->text(0).toStdString();
  EXPECT_EQ(top->text(1), QStringLiteral("0x%1").arg(quintptr(&root), 0, 16));
  EXPECT_EQ(static_cast<vqTreeNode*>(top->child(1))->object(), four);
  // Chosen with the mouse as a user does: a click selects one item,
  // Ctrl+click adds an item or takes a selected one away.
  inspector.show();
  top->setExpanded(true);
  top->child(0)->setExpanded(true);
  struct Step {
    QTreeWidgetItem* item;
    Qt::KeyboardModifiers modifiers;
    QString text;
  } steps[] = {
    {top->child(0), Qt::NoModifier, QStringLiteral("child items count 3")},
    {top->child(1), Qt::ControlModifier, QStringLiteral("child items count 7")},
    {top->child(0), Qt::ControlModifier, QStringLiteral("child items count 4")},
    {top->child(1), Qt::ControlModifier, QStringLiteral("No selection")},
    {top->child(0)->child(0), Qt::NoModifier, QStringLiteral("child items count 0")},
  };
  for (Step const& step : steps) {
    const QRect place = inspector.tree()->visualItemRect(step.item);
    ASSERT_FALSE(place.isEmpty()) << step.text.toStdString();
    QTest::mouseClick(inspector.tree()->viewport(), Qt::LeftButton, step.modifiers, place.center());
    EXPECT_EQ(inspector.status()->text(), step.text);
  }
  // Without a root a refresh leaves the tree empty.
  inspector.on_refresh_clicked();
  EXPECT_EQ(inspector.tree()->topLevelItemCount(), 0);
}
