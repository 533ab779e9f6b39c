/*
 * Ties each test to the one application and the two documents that live through the whole test
 * run. Set-up empties both documents, the test types lines into the first one and reads its
 * output, and tear-down takes the test's commands off the stack, then checks that no prompt ran
 * into its time limit and no token is left. State carries over from test to test unless the
 * documents' Reset clears it.
 */
#pragma once
// Each test starts with both documents fresh, the first one active and no
// test command on the kit's command stack.
#include "CommandTestSupport.h"
#include <CJxCommandToken.h>
#include <CJxExecutionContext.h>
#include <gtest/gtest.h>
#include <string>

class CommandFixture : public ::testing::Test {
protected:
  void SetUp() override
  {
    CommandTest::ProcessEvents();
    CommandTest::Doc().Reset();
    CommandTest::OtherDoc().Reset();
    CommandTest::Activate(CommandTest::Doc());
    CJxCommandsHistoryImpl::Destroy();
  }
  void TearDown() override
  {
    CommandTest::ProcessEvents();
    CommandTest::RemoveCommands();
    EXPECT_EQ(CommandTest::Doc().io.unanswered, 0) << "a prompt waited for input that never came";
    EXPECT_TRUE(CommandTest::Doc().IsQuiescent());
  }

  TestDocument& doc() { return CommandTest::Doc(); }
  TestDocument& other() { return CommandTest::OtherDoc(); }
  OdResBufPtr type(const wchar_t* line) { return CommandTest::Type(doc(), line); }
  static std::string text(const QString& s) { return s.toStdString(); }
  static bool contains(const QString& output, const char* piece) { return output.contains(QString::fromUtf8(piece)); }
  static int typeOf(const OdResBufPtr& rb) { return rb.isNull() ? 0 : rb->restype(); }

  // A command that asks one question and keeps the answers.
  TestCommand* askCommand(std::vector<std::wstring>* answers, const wchar_t* global = L"_ASK",
                          const wchar_t* local = L"ASK", OdInt32 flags = 0)
  {
    // The action keeps the bare pointer, so the vector must live until the command is removed.
    return CommandTest::AddCommand(global, local, flags, [answers](OdEdCommandContext* c) {
      OdResBufPtr answer = CommandTest::DocumentOf(c)->io.Prompt(CJxString(L"Answer: "));
      if (answer.isNull() || answer->restype() == -5002)
        throw OdEdCancel();
      // Text is kept as it came; another answer is kept as its type code, so one of type 5009 is
      // stored as "<5009>".
      answers->push_back(answer->restype() == 5005 ? answer->getString().str()
                                                  : L"<" + std::to_wstring(answer->restype()) + L">");
    });
  }
  TestCommand* countCommand(int* count, const wchar_t* global, const wchar_t* local, OdInt32 flags = 0)
  {
    return CommandTest::AddCommand(global, local, flags, [count](OdEdCommandContext*) { ++*count; });
  }
};
