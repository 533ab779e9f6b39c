// The macro manager in process: which names it takes, that each macro is a
// command of the kit under its name, and that create, rename and
// delete keep names, files and commands in step.
#include "CJxActionMacroManagerImpl.h"
#include "CJxActionRecorderImpl.h"
#include "MacroTestKit.h"
#include <OdEdCommand.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const auto* g_kit = ::testing::AddGlobalTestEnvironment(new MacroKitEnvironment);

bool isCommand(const wchar_t* name)
{
  const OdEdCommandPtr command = odedRegCmds()->lookupCmd(OdString(name));
  return !command.isNull() && command->groupName() == OdString(CJxActionRecorderImpl::MacroGroupName());
}

TEST(ActionMacroNames, OnlyPlainShortNamesAreTaken)
{
  struct Case {
    const wchar_t* name;
    bool valid;
  };
  const Case cases[] = {
    {L"ActionMacro001", true}, {L"Two words", true},       {L"Wände", true},        {L"", false},
    {L"   ", false},           {L"../../escape", false},   {L"a/b", false},         {L"a\\b", false},
    {L"x..y", false},          {L"tab\there", false},      {L"line\nfeed", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CJxActionMacroManagerImpl::IsValidName(CJxString(c.name)), c.valid) << CJxString(c.name).toQString().toStdString();
  EXPECT_TRUE(CJxActionMacroManagerImpl::IsValidName(CJxString(QString(64, QLatin1Char('m')))));
  EXPECT_FALSE(CJxActionMacroManagerImpl::IsValidName(CJxString(QString(65, QLatin1Char('m')))));
}

TEST(ActionMacroManager, CreateRenameDeleteKeepTheCommandsInStep)
{
  CJxActionMacroManagerImpl manager;
  const CJxActionList none;
  EXPECT_EQ(manager.GetNewCommandSuggestedName(), CJxString(L"ActionMacro001"));
  ASSERT_TRUE(manager.CreateActionMacro(none, CJxString(L"First"), false));
  EXPECT_TRUE(isCommand(L"first"));
  // Names compare without case; a name in use is refused everywhere.
  EXPECT_FALSE(manager.CreateActionMacro(none, CJxString(L"FIRST"), false));
  EXPECT_FALSE(manager.CreateActionMacro(none, CJxString(L"../up"), false));
  EXPECT_EQ(manager.GetCount(), 1u);
  EXPECT_EQ(manager.GetAt(CJxString(L"fIrSt")), manager.GetAt(0u));
  EXPECT_EQ(manager.GetAt(5u), nullptr);

  // The default name skips the names in use.
  ASSERT_TRUE(manager.CreateActionMacro(none, manager.GenerateDefaultName(), false));
  ASSERT_TRUE(manager.CreateActionMacro(none, CJxString(L"ActionMacro003"), false));
  EXPECT_EQ(manager.GenerateDefaultName(), CJxString(L"ActionMacro002"));
  // The count of macros, whatever their names.
  EXPECT_EQ(manager.GetNewCommandSuggestedName(), CJxString(L"ActionMacro004"));
  EXPECT_EQ(manager.GetRegesteredCommandCount(), 3u);
  ASSERT_TRUE(manager.RenameActionMacro(CJxString(L"ActionMacro001"), CJxString(L"Second")));
  EXPECT_FALSE(isCommand(L"ActionMacro001"));
  EXPECT_TRUE(isCommand(L"Second"));
  EXPECT_FALSE(manager.RenameActionMacro(CJxString(L"Second"), CJxString(L"first")));
  EXPECT_TRUE(isCommand(L"Second"));
  EXPECT_EQ(manager.GenerateDefaultName(), CJxString(L"ActionMacro001"));

  manager.DeleteActionMacro(CJxString(L"SECOND"));
  EXPECT_FALSE(isCommand(L"Second"));
  EXPECT_EQ(manager.GetCount(), 2u);
  manager.DeleteActionMacro(CJxString(L"first"));
  manager.DeleteActionMacro(CJxString(L"ActionMacro003"));
  EXPECT_FALSE(isCommand(L"First"));
  EXPECT_EQ(manager.GetCount(), 0u);
}

// A folder with good, crafted and broken files: only the good ones are
// loaded, one message for each of the others.
TEST(ActionMacroManager, LoadingAFolderRefusesCraftedFiles)
{
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  auto write = [&](const QString& file, const QByteArray& text) {
    QFile f(dir.filePath(file));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
  };
  write(QStringLiteral("a.am"), "<macro name=\"Good\"><action type=\"command\" name=\"_LINE\"/></macro>");
  write(QStringLiteral("b.am"), "<macro name=\"GOOD\"/>");
  write(QStringLiteral("c.am"), "<macro name=\"../../escape\"/>");
  write(QStringLiteral("d.am"), "<macro name=\"Half\"><action");
  write(QStringLiteral("e.txt"), "<macro name=\"Other\"/>");
  CJxActionMacroManagerImpl manager;
  QStringList errors;
  manager.LoadFolder(dir.path(), &errors);
  ASSERT_EQ(manager.GetCount(), 1u) << errors.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(manager.GetAt(0u)->GetGlobalName(), CJxString(L"Good"));
  EXPECT_EQ(manager.GetAt(0u)->GetRecords().size(), 1u);
  EXPECT_EQ(errors.size(), 3) << errors.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(isCommand(L"good"));
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 5);
}

} // namespace
