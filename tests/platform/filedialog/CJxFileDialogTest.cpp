// The file dialogs' starting folder and their report of the choice, with
// the answerer in place of the window and a hub of the test's own: the
// folder the hub gives when it exists, else the working folder; the kind
// and file data of the innermost scope; the first file chosen reported,
// nothing for a cancel or outside a scope.
#include "CJxFileDialog.h"
#include "CJxStubSystemServices.h"
#include <CJxFileData.h>
#include <OdError.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

class RecordingHub : public CJxStubSystemServices {
public:
  void GetInitialDirPath(InitialDir kind, CJxString& folder, const CJxFileData* fileData) const override
  {
    asked.push_back(int(kind));
    askedData = fileData;
    folder = answer;
  }
  void SetInitialDirPath(InitialDir kind, const CJxString& path) override
  {
    reported.emplace_back(int(kind), path.toQString());
    if (refuse)
      throw OdError(eInvalidInput);
  }
  CJxString answer;
  bool refuse = false;
  mutable std::vector<int> asked;
  mutable const CJxFileData* askedData = nullptr;
  std::vector<std::pair<int, QString>> reported;
};

class FileDialogTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    SetJxSystemServices(&hub);
    CJxFileDialog::SetAnswerer([this](const CJxFileDialog::Request& request) {
      requests.push_back(request);
      return give;
    });
  }
  void TearDown() override
  {
    CJxFileDialog::SetAnswerer(nullptr);
    SetJxSystemServices(nullptr);
  }
  int open(const QString& initialName = QString())
  {
    CJxString chosen;
    return CJxFileDialog::GetFileName(nullptr, &chosen, 0, CJxUserIO::eFileNameOpen, CJxString(L"Open"),
                                      CJxString(L"dxf"), CJxString(L"Drawing&*.dxf"), CJxString(initialName), nullptr,
                                      nullptr, CJxUserIO::eFileNameNoFlags);
  }
  QString startedIn() const { return requests.back().directory.toQString(); }

  RecordingHub hub;
  QTemporaryDir dir;
  std::vector<CJxString> give;
  std::vector<CJxFileDialog::Request> requests;
};

struct FolderCase {
  const char* name;
  const char* answer;  // under the test's folder; null: empty; "-": the folder itself
  bool kept;           // the dialog starts there, else in the working folder
};
void PrintTo(const FolderCase& c, std::ostream* os) { *os << c.name; }

class FileDialogFolders : public FileDialogTest, public ::testing::WithParamInterface<FolderCase> {};

// Whatever the hub answers, the dialog is handed an existing folder.
TEST_P(FileDialogFolders, StartInAnExistingFolder)
{
  const FolderCase& c = GetParam();
  QDir().mkpath(dir.filePath(QStringLiteral("there")));
  QFile file(dir.filePath(QStringLiteral("plain.txt")));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  const QString answer = !c.answer ? QString()
                         : QLatin1String(c.answer) == QLatin1String("-")
                           ? dir.path() + QLatin1Char('/')
                           : dir.filePath(QString::fromLatin1(c.answer));
  hub.answer = CJxString(answer);
  give = {CJxString(dir.filePath(QStringLiteral("there/a.dxf")))};
  CJxFileDialog::InitialDirScope kind(CJxSystemServices::kInitialDirOpen);
  EXPECT_EQ(open(), 5100);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(startedIn(), c.kept ? answer : QDir::currentPath());
  EXPECT_EQ(requests.back().kind, int(CJxSystemServices::kInitialDirOpen));
}

INSTANTIATE_TEST_SUITE_P(Answers, FileDialogFolders, ::testing::Values(
  FolderCase{"Existing", "there", true},
  FolderCase{"WithSeparator", "-", true},
  FolderCase{"Removed", "gone", false},
  FolderCase{"AFileNotAFolder", "plain.txt", false},
  FolderCase{"Empty", nullptr, false}),
  [](const ::testing::TestParamInfo<FolderCase>& info) { return std::string(info.param.name); });

// The hub hears of the first file chosen, under the innermost scope's kind
// and with its file data; a cancel reports nothing.
TEST_F(FileDialogTest, TheChoiceGoesBackToTheHubOfTheScopesKind)
{
  hub.answer = CJxString(dir.path());
  std::unique_ptr<CJxFileData> data(CJxFileData::Create(CJxString(dir.filePath(QStringLiteral("own.dxf")))));
  {
    CJxFileDialog::InitialDirScope save(CJxSystemServices::kInitialDirSave, data.get());
    {
      CJxFileDialog::InitialDirScope script(CJxSystemServices::kInitialDirScript);
      give = {CJxString(L"/a/one.scr"), CJxString(L"/b/two.scr")};
      std::vector<CJxString> chosen;
      EXPECT_EQ(CJxFileDialog::GetFileNames(nullptr, &chosen, 0, CJxUserIO::eFileNameOpen, CJxString(L"Scripts"),
                                            CJxString(L"scr"), CJxString(), CJxString(), nullptr, nullptr,
                                            CJxUserIO::eFileNameNoFlags, nullptr),
                5100);
      EXPECT_EQ(chosen.size(), 2u);
      EXPECT_EQ(hub.askedData, nullptr);
    }
    give = {CJxString(L"/c/saved.dxf")};
    EXPECT_EQ(open(), 5100);
    EXPECT_EQ(hub.askedData, data.get());
    give.clear();
    EXPECT_EQ(open(), -5002);
  }
  EXPECT_EQ(hub.asked, (std::vector<int>{4, 6, 6}));
  const std::vector<std::pair<int, QString>> expected{{4, QStringLiteral("/a/one.scr")},
                                                      {6, QStringLiteral("/c/saved.dxf")}};
  EXPECT_EQ(hub.reported, expected);

  // Outside every scope the hub is neither asked nor told; an absolute
  // initial name gives its folder.
  give = {CJxString(L"/d/x.dxf")};
  EXPECT_EQ(open(dir.filePath(QStringLiteral("plan.dxf"))), 5100);
  EXPECT_EQ(startedIn(), dir.path());
  EXPECT_EQ(requests.back().kind, -1);
  EXPECT_EQ(open(QStringLiteral("plan.dxf")), 5100);
  EXPECT_EQ(startedIn(), QDir::currentPath());
  EXPECT_EQ(hub.asked.size(), 3u);
  EXPECT_EQ(hub.reported.size(), 2u);
}

// A folder the hub cannot keep leaves the choice standing.
TEST_F(FileDialogTest, ARefusedFolderLeavesTheChoice)
{
  hub.refuse = true;
  give = {CJxString(L"/a/one.dxf")};
  CJxFileDialog::InitialDirScope kind(CJxSystemServices::kInitialDirOpen);
  CJxString chosen;
  EXPECT_EQ(CJxFileDialog::GetFileName(nullptr, &chosen, 0, CJxUserIO::eFileNameOpen, CJxString(), CJxString(),
                                       CJxString(), CJxString(), nullptr, nullptr, CJxUserIO::eFileNameNoFlags),
            5100);
  EXPECT_EQ(chosen, CJxString(L"/a/one.dxf"));
  EXPECT_EQ(hub.reported.size(), 1u);
}

// Without an answerer and without a display nothing is shown, so nothing is
// asked (the save dialog's question may make a folder) and nothing told.
TEST_F(FileDialogTest, NoDialogAsksNothing)
{
  CJxFileDialog::SetAnswerer(nullptr);
  CJxFileDialog::InitialDirScope kind(CJxSystemServices::kInitialDirSave);
  EXPECT_EQ(open(), -5001);
  EXPECT_TRUE(hub.asked.empty());
  EXPECT_TRUE(hub.reported.empty());
}

} // namespace
