// Where the hub has file dialogs start, inside a started application with
// its own HOME: for each of the seven kinds the folder of a fresh run, the
// folder after a choice, also once it has gone from the disk; the save
// dialog beside its drawing; what a choice writes.
#include "CJxApplication.h"
#include "CJxHostAppServicesImpl.h"
#include "CJxModules.h"
#include "CJxPreferencesImpl.h"
#include "CJxProfileImpl.h"
#include "CJxSystemFilesImpl.h"
#include "CJxSystemServicesImpl.h"
#include "JxTestHome.h"
#include <CJxFileData.h>
#include <CJxResources.h>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

class StartedApplication : public ::testing::Environment {
public:
  void SetUp() override
  {
    home = JxTest::UsePrivateHome();
    static int argc = 1;
    static char arg0[] = TS_BIN_DIR "/test_startup_initialdir";
    static char* argv[] = {arg0, nullptr};
    QCoreApplication::setOrganizationName(QStringLiteral("NimbrelTest"));
    QCoreApplication::setApplicationName(QStringLiteral("TessarineTest"));
    app = new CJxApplication(argc, argv);
    SetApp(app);
    resources = new CJxResourcesImpl(CJxString(QStringLiteral(TS_BIN_DIR)));
    SetJxResources(resources);
    app->InitializeDWGDirect(&extended, &ui, &lisp);
  }
  void TearDown() override
  {
    app->GetJxSystemServicesImpl()->GetJxDocumentManagerImpl()->Destroy();
    app->UninitializeDWGDirect();
    delete app;
    app = nullptr;
    SetJxResources(nullptr);
    delete resources;
    delete home;
  }
  static CJxApplication* app;
  QTemporaryDir* home = nullptr;
  CJxResourcesImpl* resources = nullptr;
  CJxExtendedApiModule extended;
  CJxMFCUIImpl ui;
  CJxLISPModule lisp;
};
CJxApplication* StartedApplication::app = nullptr;
::testing::Environment* const g_env = ::testing::AddGlobalTestEnvironment(new StartedApplication);

CJxSystemServicesImpl& hub() { return *StartedApplication::app->GetJxSystemServicesImpl(); }
CJxHostAppServicesImpl& host() { return *hub().GetHostAppServicesImpl(); }
CJxProfileImpl* profile() { return hub().GetJxProfileManagerImpl()->ProfileGetCurrent(); }

using Getter = OdString (CJxHostAppServicesImpl::*)() const;
using Setter = void (CJxHostAppServicesImpl::*)(const OdString&);
struct FolderVariable {
  const char* name;
  Getter get;
  Setter set;
};
const FolderVariable kVariables[] = {
  {"LASTOPENFOLDER", &CJxHostAppServicesImpl::getLASTOPENFOLDER, &CJxHostAppServicesImpl::setLASTOPENFOLDER},
  {"LASTATTACHFOLDER", &CJxHostAppServicesImpl::getLASTATTACHFOLDER, &CJxHostAppServicesImpl::setLASTATTACHFOLDER},
  {"LASTINSERTFOLDER", &CJxHostAppServicesImpl::getLASTINSERTFOLDER, &CJxHostAppServicesImpl::setLASTINSERTFOLDER},
  {"LASTSHAPEFOLDER", &CJxHostAppServicesImpl::getLASTSHAPEFOLDER, &CJxHostAppServicesImpl::setLASTSHAPEFOLDER},
  {"LASTSCRIPTFOLDER", &CJxHostAppServicesImpl::getLASTSCRIPTFOLDER, &CJxHostAppServicesImpl::setLASTSCRIPTFOLDER},
  {"LASTLISPFOLDER", &CJxHostAppServicesImpl::getLASTLISPFOLDER, &CJxHostAppServicesImpl::setLASTLISPFOLDER},
};
QString value(const FolderVariable& v) { return QString::fromStdWString((host().*v.get)().c_str()); }

// The profile's folders and the folder variables of one test, in folders
// of its own; everything put back when it ends, and the run's state of the
// dialogs forgotten before it starts.
class InitialDirTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    ASSERT_NE(profile(), nullptr);
    CJxSystemFilesImpl* files = profile()->GetSystemFiles();
    m_drawings = files->GetDrawingsPath();
    m_support = files->GetSupportPath();
    m_xref = files->GetXRefPath();
    m_preference = profile()->GetPreferences()->System()->GetUseDefaultFileLocationSetting();
    m_remember = host().getREMEMBERFOLDERS();
    for (const FolderVariable& v : kVariables)
      m_saved.emplace_back(&v, (host().*v.get)());
    m_saveName = host().getSAVENAME();
    for (const char* sub : {"drawings", "drawings2", "support", "support2", "xref", "picked"})
      QDir().mkpath(dir(sub));
    // Folders given without their separator: the file locations add it.
    files->SetDrawingsPath({CJxString(dir("drawings")), CJxString(dir("drawings2"))});
    files->SetSupportPath({CJxString(dir("support")), CJxString(dir("support2"))});
    files->SetXRefPath(CJxString(dir("xref")));
    profile()->GetPreferences()->System()->SetUseDefaultFileLocationSetting(0);
    for (const FolderVariable& v : kVariables)
      (host().*v.set)(OdString());
    host().setSAVENAME(OdString());
    host().setREMEMBERFOLDERS(0);
    hub().StartInitialDirsAfresh();
  }
  void TearDown() override
  {
    CJxSystemFilesImpl* files = profile()->GetSystemFiles();
    files->SetDrawingsPath(m_drawings);
    files->SetSupportPath(m_support);
    files->SetXRefPath(m_xref);
    profile()->GetPreferences()->System()->SetUseDefaultFileLocationSetting(m_preference);
    for (const auto& [variable, saved] : m_saved)
      (host().*variable->set)(saved);
    host().setSAVENAME(m_saveName);
    host().setREMEMBERFOLDERS(m_remember);
    hub().StartInitialDirsAfresh();
  }
  QString dir(const char* sub) const { return m_dir.filePath(QString::fromLatin1(sub)); }
  // A folder as the hub answers it: with one separator at the end.
  QString folder(const char* sub) const { return dir(sub) + QLatin1Char('/'); }
  static QString get(CJxSystemServices::InitialDir kind, const CJxFileData* data,
                     const QString& before = QStringLiteral("unchanged"))
  {
    CJxString answer{before};
    hub().GetInitialDirPath(kind, answer, data);
    return answer.toQString();
  }

  QTemporaryDir m_dir;
  std::vector<CJxString> m_drawings, m_support;
  CJxString m_xref;
  int m_preference = 0;
  short m_remember = 1;
  std::vector<std::pair<const FolderVariable*, OdString>> m_saved;
  OdString m_saveName;
};

enum Fallback { kDrawings, kSupport, kXRef };
struct KindCase {
  const char* name;
  CJxSystemServices::InitialDir kind;
  int variable;  // the row of kVariables written by a choice
  Fallback fallback;
};
void PrintTo(const KindCase& c, std::ostream* os) { *os << c.name; }

class InitialDirKinds : public InitialDirTest, public ::testing::WithParamInterface<KindCase> {
protected:
  QString fallbackFolder(Fallback f) const
  {
    return folder(f == kDrawings ? "drawings" : f == kSupport ? "support" : "xref");
  }
};

// Fresh, after a choice, and once the folders named are gone. The save
// dialog of an untitled drawing follows the run's last drawing folder.
TEST_P(InitialDirKinds, StartWhereTheLastOfTheirKindEnded)
{
  const KindCase& c = GetParam();
  const bool save = c.kind == CJxSystemServices::kInitialDirSave;
  std::unique_ptr<CJxFileData> untitled(CJxFileData::Create(CJxString(L"Drawing1.dxf")));
  untitled->SetUntitled(true);
  const CJxFileData* data = save ? untitled.get() : nullptr;

  // Nothing remembered: the kind's folder of the profile.
  EXPECT_EQ(get(c.kind, data), fallbackFolder(c.fallback));
  // A fresh run that is to use the working folder (the save dialog does
  // not): the working folder.
  host().setREMEMBERFOLDERS(1);
  EXPECT_EQ(get(c.kind, data), save ? fallbackFolder(c.fallback) : QDir::currentPath());

  // A choice: the next dialog of the kind starts in its folder, whatever
  // REMEMBERFOLDERS says, and only the kind's variable holds it.
  hub().SetInitialDirPath(c.kind, CJxString(dir("picked") + QStringLiteral("/plan one.dxf")));
  EXPECT_EQ(get(c.kind, data), folder("picked"));
  for (int i = 0; i < int(std::size(kVariables)); ++i)
    EXPECT_EQ(value(kVariables[i]), i == c.variable ? folder("picked") : QString()) << kVariables[i].name;
  EXPECT_EQ(QString::fromStdWString(host().getSAVENAME().c_str()),
            save ? dir("picked") + QStringLiteral("/plan one.dxf") : QString());

  // The folder removed from the disk: still the one remembered (the file
  // dialog, not the hub, looks whether it is there).
  ASSERT_TRUE(QDir(dir("picked")).removeRecursively());
  EXPECT_EQ(get(c.kind, data), folder("picked"));

  // An empty choice forgets the kind's folder: the profile's folder of the
  // kind, also when that has gone.
  hub().SetInitialDirPath(c.kind, CJxString());
  EXPECT_EQ(value(kVariables[c.variable]), QString());
  EXPECT_EQ(get(c.kind, data), fallbackFolder(c.fallback));
  ASSERT_TRUE(QDir(fallbackFolder(c.fallback)).removeRecursively());
  EXPECT_EQ(get(c.kind, data), fallbackFolder(c.fallback));
}

INSTANTIATE_TEST_SUITE_P(SevenKinds, InitialDirKinds, ::testing::Values(
  KindCase{"Open", CJxSystemServices::kInitialDirOpen, 0, kDrawings},
  KindCase{"Attach", CJxSystemServices::kInitialDirAttach, 1, kXRef},
  KindCase{"Insert", CJxSystemServices::kInitialDirInsert, 2, kDrawings},
  KindCase{"Shape", CJxSystemServices::kInitialDirShape, 3, kSupport},
  KindCase{"Script", CJxSystemServices::kInitialDirScript, 4, kSupport},
  KindCase{"Lisp", CJxSystemServices::kInitialDirLisp, 5, kSupport},
  KindCase{"Save", CJxSystemServices::kInitialDirSave, 0, kDrawings}),
  [](const ::testing::TestParamInfo<KindCase>& info) { return std::string(info.param.name); });

// Without REMEMBERFOLDERS the previous run's folder is where a fresh run
// starts; with it, the working folder until the first choice.
TEST_F(InitialDirTest, AFreshRunStartsInTheStoredFolderOrTheWorkingFolder)
{
  host().setLASTOPENFOLDER(CJxString(folder("picked")).toOdString());
  EXPECT_EQ(get(CJxSystemServices::kInitialDirOpen, nullptr), folder("picked"));
  host().setREMEMBERFOLDERS(1);
  EXPECT_EQ(get(CJxSystemServices::kInitialDirOpen, nullptr), QDir::currentPath());
  // Any choice, of any kind, even one unknown, ends the working folder's
  // turn.
  hub().SetInitialDirPath(CJxSystemServices::InitialDir(7), CJxString(dir("xref") + QStringLiteral("/a.dxf")));
  EXPECT_EQ(get(CJxSystemServices::kInitialDirOpen, nullptr), folder("picked"));
  for (const FolderVariable& v : kVariables)
    if (std::string(v.name) != "LASTOPENFOLDER")
      EXPECT_EQ(value(v), QString()) << v.name << ": an unknown kind writes nothing";
  EXPECT_EQ(get(CJxSystemServices::InitialDir(7), nullptr), QStringLiteral("unchanged"));
  EXPECT_EQ(get(CJxSystemServices::InitialDir(-1), nullptr), QStringLiteral("unchanged"));
}

// The save dialog: beside a drawing with a file (its folder made again when
// it has gone), without file data nothing; an untitled drawing follows the
// run's last opened drawing only while the preference is 0.
TEST_F(InitialDirTest, SaveStartsBesideTheDrawing)
{
  const CJxSystemServices::InitialDir save = CJxSystemServices::kInitialDirSave;
  EXPECT_EQ(get(save, nullptr), QStringLiteral("unchanged"));

  const QString gone = dir("gone/deeper");
  std::unique_ptr<CJxFileData> titled(CJxFileData::Create(CJxString(gone + QStringLiteral("/plan.dxf"))));
  titled->SetUntitled(false);
  EXPECT_EQ(get(save, titled.get()), gone);
  EXPECT_TRUE(QFileInfo(gone).isDir()) << "the drawing's folder was not made again";
  // Its own folder, not the one last opened.
  hub().SetInitialDirPath(CJxSystemServices::kInitialDirOpen, CJxString(dir("picked") + QStringLiteral("/c.dxf")));
  EXPECT_EQ(get(save, titled.get()), gone);

  std::unique_ptr<CJxFileData> untitled(CJxFileData::Create(CJxString(L"Drawing2.dxf")));
  untitled->SetUntitled(true);
  EXPECT_EQ(get(save, untitled.get()), folder("picked"));
  profile()->GetPreferences()->System()->SetUseDefaultFileLocationSetting(1);
  EXPECT_EQ(get(save, untitled.get()), folder("drawings"));
  profile()->GetPreferences()->System()->SetUseDefaultFileLocationSetting(0);
  // Only drawings opened or saved set the run's folder.
  hub().SetInitialDirPath(CJxSystemServices::kInitialDirScript, CJxString(dir("support") + QStringLiteral("/s.scr")));
  EXPECT_EQ(get(save, untitled.get()), folder("picked"));

  // The run's folder gone from the disk: still the run's folder.
  ASSERT_TRUE(QDir(dir("picked")).removeRecursively());
  EXPECT_EQ(get(save, untitled.get()), folder("picked"));

  // A folder that cannot be made: still the drawing's own folder.
  QFile blocker(dir("file"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  std::unique_ptr<CJxFileData> blocked(CJxFileData::Create(CJxString(dir("file") + QStringLiteral("/sub/plan.dxf"))));
  blocked->SetUntitled(false);
  EXPECT_EQ(get(save, blocked.get()), dir("file/sub"));
}

} // namespace
