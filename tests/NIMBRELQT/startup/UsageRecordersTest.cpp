// The usage-data recorders against a service of the test's own: what each
// writes under the element the service gives, in order and once, and what
// they leave alone without a service or while stopped.
#include "CJxApplicationsImpl.h"
#include "CJxAppInfoImpl.h"
#include "CJxCIPRecorders.h"
#include "CJxUIWorkspaceImpl.h"
#include "items/CJxUIDockableWindowImpl.h"
#include "items/CJxUIToolbarItemImpl.h"
#include <CJxStubSystemServices.h>
#include <QDomDocument>
#include <QTextStream>
#include <gtest/gtest.h>
#include <algorithm>

namespace {

// An element as text with its attributes in the order asked for (the DOM
// keeps no order of attributes), then its children.
QString canonical(const QDomElement& e, const QStringList& order)
{
  QString text = QLatin1Char('<') + e.tagName();
  QDomNamedNodeMap attributes = e.attributes();
  for (const QString& name : order)
    if (e.hasAttribute(name))
      text += QStringLiteral(" %1=\"%2\"").arg(name, e.attribute(name));
  // An attribute missing from the order would otherwise go unseen; the differing counts put a mark
  // into the text, and the comparison fails.
  if (int(attributes.count()) != int(std::count_if(order.begin(), order.end(), [&](const QString& n) { return e.hasAttribute(n); })))
    text += QStringLiteral(" (other attributes)");
  text += QLatin1Char('>');
  for (QDomElement c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
    text += canonical(c, order);
  // Values are put in unescaped, so this text is for comparing only and need not be well-formed
  // XML: the error x < "y" appears with its inner quotes as they are.
  return text + QStringLiteral("</") + e.tagName() + QLatin1Char('>');
}

// Covers the attributes of all elements the tests expect; a new attribute has to be added here, or
// canonical() reports it as another one.
const QStringList kOrder{QStringLiteral("name"), QStringLiteral("drawing"), QStringLiteral("command"),
                         QStringLiteral("error"), QStringLiteral("filename"), QStringLiteral("type"),
                         QStringLiteral("UID"), QStringLiteral("ObjectName")};

// Keeps the recorders it is given and, when asked, what they write.
class TestService : public CJxCIP {
public:
  TestService() { root = document.createElement(QStringLiteral("usage")); document.appendChild(root); }
  void AddRecorder(CJxCIPRecorder* recorder) override
  {
    // Counts every hand-over and never goes down, so a recorder that is added, removed and added
    // again shows as 2 even though the list holds it once.
    ++adds;
    recorders.push_back(recorder);
  }
  void RemoveRecorder(CJxCIPRecorder* recorder) override
  {
    // Drops the pointer without deleting the recorder: the service owns none of them.
    recorders.erase(std::remove(recorders.begin(), recorders.end(), recorder), recorders.end());
  }
  void RecordsAdded(CJxCIPRecorder*) override { ++notices; }
  CJxString GetDocumentId(const CJxDocument* document) const override
  {
    // Looks only at whether the pointer is null and never follows it, which lets a test pass a
    // made-up document address.
    return document ? CJxString(L"doc") : CJxString(L"none");
  }
  // What the recorder writes now, as text of the parent's children.
  QString take(CJxCIPRecorder* recorder)
  {
    // A fresh parent for each call, so the text holds only what this one WriteXML() added. Writing
    // also empties the recorder, so a second call right after the first gives an empty string.
    QDomElement parent = document.createElement(QStringLiteral("parent"));
    recorder->WriteXML(parent);
    QString text;
    for (QDomElement e = parent.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
      text += canonical(e, kOrder);
    return text;
  }

  QDomDocument document;
  QDomElement root;
  std::vector<CJxCIPRecorder*> recorders;
  int adds = 0;
  int notices = 0;
};

class UsageRecorders : public ::testing::Test {
protected:
  void SetUp() override { SetJxCIP(&service); }
  // The global pointer must be reset here, while the service still exists: the fixture's members
  // are destroyed after TearDown().
  void TearDown() override { SetJxCIP(nullptr); }
  TestService service;
};

TEST_F(UsageRecorders, FailedCommandsAreWrittenInOrderAndOnce)
{
  CJxCIPExceptionRecorder* recorder = GetCIPExceptionRecorder();
  ASSERT_NE(recorder, nullptr);
  // The second request answers the same recorder and must not hand it to the service again, which
  // the count below confirms.
  EXPECT_EQ(GetCIPExceptionRecorder(), recorder);
  EXPECT_EQ(std::count(service.recorders.begin(), service.recorders.end(), recorder), 1) << "handed over once";
  // An address that is no real document; it serves only to be not null, so that the service
  // answers "doc" and not "none".
  const CJxDocument* document = reinterpret_cast<const CJxDocument*>(std::uintptr_t(0x100));
  JxRecordCommandError(document, CJxString(L"_SETACTIVEDOCUMENT"), CJxString(L"Invalid input"));
  JxRecordCommandError(nullptr, CJxString(L"_OPEN"), CJxString(L"Can't open file"));
  // Goes to the recorder directly, past JxRecordCommandError(), and must still give a notice and
  // keep its place after the other two. The markup characters in it have to reach the attributes
  // unchanged.
  recorder->RecordException(document, CJxString(L"_A&B"), CJxString(L"x < \"y\""));
  EXPECT_EQ(service.notices, 3);
  EXPECT_EQ(service.take(recorder).toStdString(),
            "<exception drawing=\"doc\" command=\"_SETACTIVEDOCUMENT\" error=\"Invalid input\"></exception>"
            "<exception drawing=\"none\" command=\"_OPEN\" error=\"Can't open file\"></exception>"
            "<exception drawing=\"doc\" command=\"_A&B\" error=\"x < \"y\"\"></exception>");
  EXPECT_EQ(service.take(recorder), QString()) << "each record is written once";
}

TEST(UsageRecordersWithoutService, NothingIsRecorded)
{
  // Set explicitly, since this test does not use the fixture.
  SetJxCIP(nullptr);
  EXPECT_EQ(GetCIPExceptionRecorder(), nullptr);
  JxRecordCommandError(nullptr, CJxString(L"_X"), CJxString(L"e"));
  CJxApplicationsImpl manager;
  EXPECT_EQ(manager.GetPluginRecorder(), nullptr);
  manager.LoadApplication(nullptr, CJxString(L"/a/b.lsp"));
  // Asked again after the load, because a load must not create a recorder when there is no service
  // to take it.
  EXPECT_EQ(manager.GetPluginRecorder(), nullptr);
}

// Only successful loads by name are recorded, and only while recording;
// the manager hands its recorder over on first use and takes it back.
TEST_F(UsageRecorders, ModulesLoadedByNameWhileRecording)
{
  {
    // The inner block ends the manager's life before the last check, which looks at what its
    // destructor did.
    CJxApplicationsImpl manager;
    // Loaded before anyone asks for the recorder, yet expected in the output: the load itself has
    // to bring the recorder into being.
    CJxAppInfo* lisp = manager.LoadApplication(nullptr, CJxString(L"/tools/mytool.lsp"));
    ASSERT_EQ(lisp->GetStatus(), CJxAppInfo::kLoaded);
    CJxCIPPluginRecorder* recorder = manager.GetPluginRecorder();
    ASSERT_NE(recorder, nullptr);
    EXPECT_EQ(service.adds, 1);
    EXPECT_TRUE(recorder->IsRecording());
    manager.LoadApplication(nullptr, CJxString(L"/tools/libnone.so"));
    manager.Initialize();
    manager.Add(CJxString(L"/tools/startup.lsp"))->SetLoadReasons(CJxAppInfo::kStartup);
    manager.LoadModules(nullptr, 2, 2);
    // Of three modules only the first is written, as its file name in upper case without the
    // folder. This call also empties the recorder for the checks that follow.
    EXPECT_EQ(service.take(recorder).toStdString(), "<plugin filename=\"MYTOOL.LSP\" type=\"LISP\"></plugin>")
      << "no failed load, no load by mask";
    recorder->StopRecording();
    // What is loaded while stopped is lost, not held back: after StartRecording() the next output
    // names only ACGE.TX and no LATER.LSP.
    manager.LoadApplication(nullptr, CJxString(L"/tools/later.lsp"));
    EXPECT_EQ(service.take(recorder), QString());
    recorder->StartRecording();
    CJxAppInfoImpl module{CJxString(L"/m/acge.tx")};
    recorder->OnPluginLoaded(&module);
    // A null module is passed over and leaves no empty element in the output.
    recorder->OnPluginLoaded(nullptr);
    EXPECT_EQ(service.take(recorder).toStdString(), "<plugin filename=\"ACGE.TX\" type=\"TX\"></plugin>");
    // Stopping and starting again keeps the same recorder, and the service is not given it a
    // second time.
    EXPECT_EQ(manager.GetPluginRecorder(), recorder);
    EXPECT_EQ(service.adds, 1);
    ASSERT_EQ(service.recorders.size(), 1u);
  }
  EXPECT_TRUE(service.recorders.empty()) << "the manager takes its recorder back";
}

// The snapshot: the workspace's name, every toolbar, the shown docks only.
TEST(UsageWorkspaceSnapshot, ToolbarsAndShownDocks)
{
  CJxUIWorkspaceImpl workspace(CJxString(L"Drafting & Notes"), CJxString());
  CJxUIToolbarItemImpl draw(CJxUI::kToolbarButton, CJxString(L"ID_TbDraw"));
  CJxUIToolbarItemImpl modify(CJxUI::kToolbarButton, CJxString(L"ID_TbModify"));
  workspace.GetToolbars()->Add(&draw);
  workspace.GetToolbars()->Add(&modify);
  auto* shown = new CJxUIDockableWindowImpl(CJxString(L"CommandWindow"));
  auto* hidden = new CJxUIDockableWindowImpl(CJxString(L"PropertyWindow"));
  // The other two docks keep their initial state, which counts as shown; only this one must be
  // missing from the snapshot.
  hidden->SetShow(false);
  auto* last = new CJxUIDockableWindowImpl(CJxString(L"OptionToolBar"));
  workspace.GetDockableWindowsImpl()->Add(shown);
  workspace.GetDockableWindowsImpl()->Add(hidden);
  workspace.GetDockableWindowsImpl()->Add(last);

  const CJxCIPUIDataRecord record(&workspace);
  // Cleared after the record was made and before it is written, so the toolbars in the output
  // prove that the record keeps its own copy. The toolbars are also locals that go before the
  // workspace does.
  workspace.GetToolbars()->Clear(false);
  QDomDocument target;
  QDomElement parent = target.createElement(QStringLiteral("parent"));
  // Without this the parent would not be part of target.toString(), and there would be nothing to
  // read back.
  target.appendChild(parent);
  record.WriteXML(parent);
  EXPECT_EQ(canonical(parent, kOrder).toStdString(),
            "<parent><workspace name=\"Drafting & Notes\"><toolbar UID=\"ID_TbDraw\"></toolbar>"
            "<toolbar UID=\"ID_TbModify\"></toolbar><dock_widget ObjectName=\"CommandWindow\"></dock_widget>"
            "<dock_widget ObjectName=\"OptionToolBar\"></dock_widget></workspace></parent>");
  // Well formed and read back.
  QDomDocument back;
  // The comparison above does not see escaping. Here the "&" of the workspace's name has to pass
  // through real XML text and come back the same.
  ASSERT_TRUE(back.setContent(target.toString()));
  EXPECT_EQ(canonical(back.documentElement(), kOrder), canonical(parent, kOrder));

  // A record of no workspace is valid: its document has no root element, and writing it must do
  // nothing.
  const CJxCIPUIDataRecord empty(nullptr);
  EXPECT_TRUE(empty.Document().documentElement().isNull());
  QDomElement other = target.createElement(QStringLiteral("other"));
  empty.WriteXML(other);
  EXPECT_FALSE(other.hasChildNodes()) << "no workspace, nothing under the parent";
}

} // namespace
