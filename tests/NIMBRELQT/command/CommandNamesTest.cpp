// The names the commands of a started application (its modules, its LISP
// engine and its automation interface) are typed by: every
// command of the kit's command stack is found by its local name, by its
// global name and by the global name behind an underscore (the kit's
// stack itself finds the global name with the underscore or without), and
// the local name is what a user types (no underscore in front); the names a user
// types for the drawing's own commands find them; every alias of the
// shipped alias file names a command of the stack, and typed it runs that
// command.
#include "DocumentTestSupport.h"
#include "CJxSystemServicesImpl.h"
#include <CJxCommandToken.h>
#include <CJxVQAPIManager.h>
#include <OdEdCommand.h>
#include <QDomDocument>
#include <QFile>
#include <string>
#include <vector>

CJxApplication* StartedApplication::app = nullptr;
QTemporaryDir* StartedApplication::home = nullptr;
CJxResourcesImpl* StartedApplication::resources = nullptr;

namespace {

// The application as the program has it once its window is up: the LISP
// engine loaded and the automation interface started, whose module adds
// its commands (the script runner, the add-in manager, help, ...).
class ProgramCommands : public StartedApplication {
public:
  void SetUp() override
  {
    StartedApplication::SetUp();
    lisp.Load();
    if (CJxVQAPIManager* manager = GetJxVQAPIManager())
      m_api = manager->InitVqApi();
  }
  void TearDown() override
  {
    if (CJxVQAPIManager* manager = GetJxVQAPIManager())
      if (m_api)
        manager->UninitVqApi();
    StartedApplication::TearDown();
    lisp.Unload();
  }

private:
  bool m_api = false;
};
::testing::Environment* const g_env = ::testing::AddGlobalTestEnvironment(new ProgramCommands);

std::string text(const OdString& s) { return CJxString(s).toQString().toStdString(); }

std::vector<OdEdCommandPtr> everyCommand()
{
  std::vector<OdEdCommandPtr> all;
  for (const OdString& group : odedRegCmds()->groupNames())
    for (const OdEdCommandPtr& command : odedRegCmds()->groupCommands(group))
      all.push_back(command);
  return all;
}

// The command the typed name runs, as the command parser reads the name.
OdEdCommand* typed(const CJxString& name) { return CJxCommandToken(name, nullptr).GetCommand(); }

TEST(CommandNames, EveryCommandIsFoundByItsLocalAndItsGlobalName)
{
  const std::vector<OdEdCommandPtr> all = everyCommand();
  ASSERT_GT(all.size(), 20u) << "the command modules are not loaded";
  ASSERT_TRUE(typed(CJxString(L"ADDINS"))) << "the automation interface's commands are not there";
  for (const OdEdCommandPtr& command : all) {
    const CJxString global(command->globalName()), local(command->localName());
    SCOPED_TRACE(text(command->groupName()) + " " + text(command->globalName()));
    // A command another group bears the same name of is found first.
    auto same = [&](OdEdCommand* found) { return found && CJxString(found->globalName()).equalNoCase(global); };
    EXPECT_TRUE(same(typed(local))) << "by the local name " << local.toQString().toStdString();
    EXPECT_TRUE(same(typed(global))) << "by the global name";
    const CJxString bare = global.startsWith(CJxString(L"_")) ? global.mid(1) : global;
    EXPECT_TRUE(same(typed(CJxString(L"_") + bare))) << "by the global name behind an underscore";
    // The kit's stack itself finds the global name either way.
    for (const CJxString& name : {bare, CJxString(L"_") + bare})
      EXPECT_TRUE(same(odedRegCmds()->lookupCmd(name.toOdString(), OdEdCommandStack::kGlobal).get()))
        << "the stack's lookup of the global name " << name.toQString().toStdString();
    // The hidden command of the mouse hook is only ever sent.
    if (global != CJxString(L"_MOUSEHOOK")) {
      EXPECT_FALSE(!local.empty() && local[0] == L'_') << "a local name with the underscore of the global form";
    }
  }
}

TEST(CommandNames, TheNamesUsersTypeFindTheirCommands)
{
  const struct {
    const wchar_t* typed;
    const wchar_t* global;
  } cases[] = {
    {L"ZOOM", L"_ZOOM"},     {L"zoom", L"_ZOOM"},     {L"'ZOOM", L"_ZOOM"},   {L"._ZOOM", L"_ZOOM"},
    {L"QSAVE", L"_QSAVE"},   {L"_QSAVE", L"_QSAVE"},  {L"DELETE", L"_DELETE"}, {L"SAVEAS", L"_SAVEAS"},
    {L"OPEN", L"_OPEN"},     {L"PROPERTIES", L"_PROPERTIES"}, {L"LINE", L"LINE"}, {L"_LINE", L"LINE"},
    {L".LINE", L"LINE"},     {L"FILLET", L"FILLET"},  {L"REGEN", L"_REGEN"},  {L"_REGEN", L"_REGEN"},
    {L"._regen", L"_REGEN"},
  };
  for (const auto& c : cases) {
    OdEdCommand* found = typed(CJxString(c.typed));
    ASSERT_NE(found, nullptr) << CJxString(c.typed).toQString().toStdString();
    EXPECT_EQ(CJxString(found->globalName()), CJxString(c.global)) << CJxString(c.typed).toQString().toStdString();
  }
  EXPECT_EQ(typed(CJxString(L"NOSUCHCOMMAND")), nullptr);
}

TEST(CommandNames, EveryShippedAliasNamesACommand)
{
  QFile file(QStringLiteral(TS_SOURCE_DIR "/NIMBRELQT/settings/DefaultFiles/Alias/aliases.xml"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  QDomDocument document;
  ASSERT_TRUE(document.setContent(&file));
  int aliases = 0;
  for (QDomElement record = document.documentElement().firstChildElement(QStringLiteral("record"));
       !record.isNull(); record = record.nextSiblingElement(QStringLiteral("record"))) {
    const QString alias = record.attribute(QStringLiteral("alias"));
    const QString command = record.attribute(QStringLiteral("command"));
    SCOPED_TRACE((alias + QStringLiteral(" -> ") + command).toStdString());
    ++aliases;
    const OdEdCommandPtr named = CJxCommandToken::LookupCommand(CJxString(command));
    ASSERT_FALSE(named.isNull()) << "no command bears the name";
    EXPECT_EQ(typed(CJxString(command)), named.get());
    // Typed, the alias runs that command (unless a command bears its name).
    if (CJxCommandToken::LookupCommand(CJxString(alias)).isNull()) {
      EXPECT_EQ(typed(CJxString(alias)), named.get()) << "the profile does not resolve the alias";
    }
  }
  EXPECT_GT(aliases, 5);
}

} // namespace
