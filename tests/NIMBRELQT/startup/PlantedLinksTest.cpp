// Files the program writes at names beside files it was given, in a folder
// another account may write too, with a symbolic link planted at each name
// (and at a temporary name given in advance) pointing at the user's own
// private file: every writer leaves that file as it was, bytes and mode,
// and puts a regular file of its own at the name.
#include "DocumentTestSupport.h"
#include "JxPlantedLinks.h"
#include "CJxActionMacroImpl.h"
#include "CJxAuditInfoOnlyToFile.h"
#include "CJxProfileImpl.h"
#include "CJxUIGroupImpl.h"
#include "CJxUIWorkspaceImpl.h"
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>

CJxApplication* StartedApplication::app = nullptr;
QTemporaryDir* StartedApplication::home = nullptr;
CJxResourcesImpl* StartedApplication::resources = nullptr;

namespace {

::testing::Environment* const g_env = ::testing::AddGlobalTestEnvironment(new StartedApplication);

struct Writer {
  const char* what;
  const char* name;        // the file written, in the shared folder
  const char* temporary;   // a temporary name given in advance, or null
  const char* holds;       // what the written file starts with or holds
  std::function<bool(const QString& folder, const QString& target)> write;
};

const Writer kWriters[] = {
  {"a group file", "team.xml", "team.bak2", "<ui>",
   [](const QString&, const QString& target) {
     CJxUIGroupImpl group(CJxString(L"TEAM"), CJxString(target));
     return group.SaveXML(CJxString(target));
   }},
  {"a workspace file", "Drafting.xml", nullptr, "<workspace",
   [](const QString&, const QString& target) {
     CJxUIWorkspaceImpl workspace(CJxString(L"Drafting"), CJxString(target));
     return workspace.Save();
   }},
  {"an action macro", "steps.am", nullptr, "<macro",
   [](const QString&, const QString& target) {
     CJxActionMacroImpl macro(CJxString(L"steps"), CJxActionList());
     return macro.Save(CJxString(target));
   }},
  {"a backup beside the alias file", "aliases.bak", nullptr, "<aliases",
   [](const QString&, const QString& target) {
     QDomDocument document;
     document.appendChild(document.createElement(QStringLiteral("aliases")));
     CJxProfileImpl::CreateBackUp(document, CJxString(target));
     return true;
   }},
  {"the report of a recovered drawing", "plan.adt", nullptr, "Auditing",
   [](const QString& folder, const QString&) {
     CJxAuditInfoOnlyToFile audit;
     audit.ReportBeside(folder + QStringLiteral("/plan.dxf"));
     audit.printInfo(L"Auditing the header");
     audit.EndReport();
     return true;
   }},
};

class PlantedLinks : public ::testing::TestWithParam<Writer> {
protected:
  void SetUp() override
  {
    ASSERT_TRUE(dir.isValid());
    // The user's own file, private in a private folder.
    own = JxTest::PrivateFile(dir.filePath(QStringLiteral("mine")), QStringLiteral("own.txt"), kOwn);
    ASSERT_FALSE(own.isEmpty());
    shared = dir.filePath(QStringLiteral("shared"));
    ASSERT_TRUE(QDir().mkpath(shared));
  }
  static constexpr const char* kOwn = "the user's own words\n";
  QTemporaryDir dir;
  QString own;
  QString shared;
};

TEST_P(PlantedLinks, TheLinkIsReplacedAndTheFileItNamesKept)
{
  const Writer& w = GetParam();
  const QString target = shared + QLatin1Char('/') + QLatin1String(w.name);
  ASSERT_TRUE(QFile::link(own, target));
  if (w.temporary)
    ASSERT_TRUE(QFile::link(own, shared + QLatin1Char('/') + QLatin1String(w.temporary)));

  EXPECT_TRUE(w.write(shared, target));

  EXPECT_EQ(JxTest::Contents(own), QByteArray(kOwn));
  EXPECT_EQ(JxTest::ModeOf(own), mode_t(0600));
  const QFileInfo written(target);
  EXPECT_FALSE(written.isSymLink());
  EXPECT_TRUE(written.isFile());
  EXPECT_TRUE(JxTest::Contents(target).contains(w.holds)) << JxTest::Contents(target).left(200).toStdString();
  // Nothing else stands beside it: the temporary name is gone too.
  EXPECT_EQ(QDir(shared).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            QStringList{QLatin1String(w.name)});
}

INSTANTIATE_TEST_SUITE_P(Writers, PlantedLinks, ::testing::ValuesIn(kWriters),
                         [](const ::testing::TestParamInfo<Writer>& info) {
                           QString name = QString::fromLatin1(info.param.what);
                           name.remove(QLatin1Char(' '));
                           return name.toStdString();
                         });

} // namespace
