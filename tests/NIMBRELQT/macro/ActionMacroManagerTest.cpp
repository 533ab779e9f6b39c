// The macro manager in process: which names it takes, that each macro is a
// command of the kit under its name, and that create, rename and
// delete keep names, files and commands in step.
#include "CJxActionMacroManagerImpl.h"
#include "CJxActionRecorderImpl.h"
#include "CJxCustomActionImpl.h"
#include "CJxUserCommandImpl.h"
#include "CJxUserInteractionImpl.h"
#include "ChainText.h"
#include "MacroTestKit.h"
#include <OdEdCommand.h>
#include <OdError.h>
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

// Any name a file name can hold is taken, however long.
TEST(ActionMacroNames, NamesAFileCanBearAreTaken)
{
  struct Case {
    const wchar_t* name;
    bool valid;
  };
  const Case cases[] = {
    {L"ActionMacro001", true}, {L"Two words", true},       {L"Wände", true},        {L"", false},
    {L"   ", false},           {L"../../escape", false},   {L"a/b", false},         {L"a\\b", false},
    {L"x..y", true},           {L"tab\there", false},      {L"line\nfeed", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CJxActionMacroManagerImpl::IsValidName(CJxString(c.name)), c.valid) << CJxString(c.name).toQString().toStdString();
  EXPECT_TRUE(CJxActionMacroManagerImpl::IsValidName(CJxString(QString(65, QLatin1Char('m')))));
  EXPECT_TRUE(CJxActionMacroManagerImpl::IsValidName(CJxString(QString(251, QLatin1Char('m')))));
  EXPECT_FALSE(CJxActionMacroManagerImpl::IsValidName(CJxString(QString(252, QLatin1Char('m')))));
  // Bytes count, not letters: 126 letters of two bytes each are too many.
  EXPECT_FALSE(CJxActionMacroManagerImpl::IsValidName(CJxString(QString(126, QChar(0xE4)))));
}

TEST(ActionMacroManager, CreateRenameDeleteKeepTheCommandsInStep)
{
  CJxActionMacroManagerImpl manager;
  const CJxActionList none;
  EXPECT_EQ(manager.GetNewCommandSuggestedName(), CJxString(L"ActionMacro001"));
  ASSERT_TRUE(manager.CreateActionMacro(none, CJxString(L"First"), false));
  EXPECT_TRUE(isCommand(L"first"));
  // Names compare without case: the command stack's refusal of a name in
  // use reaches the caller, and the macro is not kept.
  try {
    manager.CreateActionMacro(none, CJxString(L"FIRST"), false);
    ADD_FAILURE() << "a second macro named first was made";
  } catch (const OdError& error) {
    EXPECT_EQ(error.code(), eDuplicateKey);
  }
  EXPECT_FALSE(manager.CreateActionMacro(none, CJxString(L"../up"), false));
  EXPECT_EQ(manager.GetCount(), 1u);
  EXPECT_EQ(manager.GetAt(CJxString(L"fIrSt")), manager.GetAt(0u));
  EXPECT_EQ(manager.GetAt(5u), nullptr);

  // The default names count up, whatever the macros are called.
  EXPECT_EQ(manager.GenerateDefaultName(), CJxString(L"ActionMacro001"));
  ASSERT_TRUE(manager.CreateActionMacro(none, CJxString(L"ActionMacro001"), false));
  ASSERT_TRUE(manager.CreateActionMacro(none, CJxString(L"ActionMacro003"), false));
  EXPECT_EQ(manager.GenerateDefaultName(), CJxString(L"ActionMacro002"));
  EXPECT_EQ(manager.GenerateDefaultName(), CJxString(L"ActionMacro003"));
  // The count of macros, whatever their names.
  EXPECT_EQ(manager.GetNewCommandSuggestedName(), CJxString(L"ActionMacro004"));
  EXPECT_EQ(manager.GetRegesteredCommandCount(), 3u);
  ASSERT_TRUE(manager.RenameActionMacro(CJxString(L"ActionMacro001"), CJxString(L"Second")));
  EXPECT_FALSE(isCommand(L"ActionMacro001"));
  EXPECT_TRUE(isCommand(L"Second"));
  EXPECT_FALSE(manager.RenameActionMacro(CJxString(L"Second"), CJxString(L"first")));
  EXPECT_TRUE(isCommand(L"Second"));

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
  EXPECT_EQ(manager.GetAt(0u)->GetName(), CJxString(L"Good"));
  EXPECT_EQ(manager.GetAt(0u)->GetActionCount(), 1);
  EXPECT_EQ(errors.size(), 3) << errors.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(isCommand(L"good"));
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 5);
}

// The macro as its interface gives it: records by index, out of range
// refused; Remove leaves the list; a macro made from a record list holds
// deep copies of the kinds it keeps, at every depth, and the others not;
// Initialize appends behind the records held; AddAction takes over the
// reference handed in.
TEST(ActionMacroInterface, RecordsAreCopiedCountedAndReachedByIndex)
{
  // A command with an answer and a custom step nested, and a custom step
  // of its own.
  OdSmartPtr<CJxUserCommandImpl> line(new CJxUserCommandImpl(CJxString(L"_LINE"), CJxString(L"_LINE"), false),
                                      kOdRxObjAttach);
  OdSmartPtr<CJxUserInteractionImpl> answer(new CJxUserInteractionImpl(CJxUserInteraction::kPoint), kOdRxObjAttach);
  answer->SetResult(OdResBuf::newRb(kRtPoint3d, OdGePoint3d(1, 2, 0)), kRtNormal);
  answer->SetReturnStatus(kRtNormal);
  line->GetNestedActions().append(OdSmartPtr<CJxActionRecord>(answer.get()));
  line->GetNestedActions().append(OdSmartPtr<CJxActionRecord>(new CJxCustomActionImpl(13, {}), kOdRxObjAttach));
  CJxActionList records;
  records.append(OdSmartPtr<CJxActionRecord>(line.get()));
  records.append(OdSmartPtr<CJxActionRecord>(new CJxCustomActionImpl(7, {}), kOdRxObjAttach));
  const long lineRefs = line->numRefs(), answerRefs = answer->numRefs();

  CJxActionMacroManagerImpl manager;
  ASSERT_TRUE(manager.CreateActionMacro(records, CJxString(L"Copies"), false));
  CJxActionMacro* macro = manager.GetAt(CJxString(L"copies"));
  ASSERT_NE(macro, nullptr);
  ASSERT_EQ(macro->GetActionCount(), 1) << "the custom step is not kept";
  const auto* copy = dynamic_cast<const CJxUserCommandImpl*>(static_cast<const CJxActionMacro*>(macro)->GetAt(0));
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, line.get()) << "the macro holds the caller's record itself";
  ASSERT_EQ(copy->GetNestedActions().size(), 1u);
  EXPECT_NE(copy->GetNestedActions()[0].get(), answer.get());
  EXPECT_EQ(chainText(copy->GetExecutableData().get()), QStringLiteral("5005 _LINE | 5009 1,2,0"));
  EXPECT_EQ(line->numRefs(), lineRefs);
  EXPECT_EQ(answer->numRefs(), answerRefs);
  EXPECT_EQ(line->GetNestedActions().size(), 2u) << "the source is unchanged";

  for (const int index : {-1, 1, 100}) {
    try {
      macro->GetAt(index);
      ADD_FAILURE() << "index " << index << " answered";
    } catch (const OdError& error) {
      EXPECT_EQ(error.code(), eInvalidIndex) << index;
    }
  }
  macro->Remove(macro->GetAt(0));
  EXPECT_EQ(macro->GetActionCount(), 1);

  // Initialize appends behind what is held; AddAction takes the reference.
  OdSmartPtr<CJxActionMacroImpl> own = OdRxObjectImpl<CJxActionMacroImpl>::createObject();
  EXPECT_EQ(own->numRefs(), 1);
  own->Initialize(records);
  own->Initialize(records);
  ASSERT_EQ(own->GetActionCount(), 2);
  EXPECT_NE(own->GetAt(0), own->GetAt(1));
  auto* added = new CJxUserInteractionImpl(CJxUserInteraction::kString);
  own->AddAction(added);
  EXPECT_EQ(added->numRefs(), 1);
  EXPECT_EQ(own->GetAt(2), added);
  OdSmartPtr<CJxActionRecord> watch(added);
  own = nullptr;
  EXPECT_EQ(watch->numRefs(), 1) << "the macro released the added record once";
}

} // namespace
