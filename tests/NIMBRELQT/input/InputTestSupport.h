#pragma once
// A document with a drawing and its user-input object, a headless
// application around it, an execution context with a parser that holds
// the input a script would give, and the transcript of everything the
// prompts wrote.
#include "CJxUserIOImpl.h"
#include <CJxDatabase.h>
#include <CJxDocument.h>
#include <CJxExecutionContext.h>
#include <CJxExpressionParser.h>
#include <CJxSystemServices.h>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>

class OdDbHostAppServices;

// The parser of the command that asks: a token answers the waiting prompt
// as it is, as the command parser does while a prompt waits.
class TestParser : public CJxExpressionParser {
public:
  TestParser(CJxDocument* document, const OdResBufPtr& input) : CJxExpressionParser(document, input) {}
  void ProcessToken(const OdResBufPtr& token, OdResBufPtr& result) override;
  CJxString ParseString(const CJxString& text, OdResBufPtr& token) override;
};

// The execution context that runs the asking command: its parser is on top.
class TestContext : public CJxExecutionContext {
public:
  TestContext();
  ~TestContext() override;
  CJxExpressionParser* GetJxExpressionParser() override { return m_parser.get(); }
  OdResBufPtr Run(CJxExpressionParser* parser) override;
  // The input a script gives: a chain of one text line (lines split at
  // line feeds), or a chain built by the test.
  void SetInput(CJxDocument* document, const CJxString& lines);
  void SetInput(CJxDocument* document, const OdResBufPtr& chain);
  TestParser* Parser() { return m_parser.get(); }
  void MakeActive() { Activate(); }

private:
  std::unique_ptr<TestParser> m_parser;
};

class TestDatabase : public CJxDatabase {
  KIT_RX_DECLARE(TestDatabase)
public:
  bool SaveFile(const CJxFileData*, bool) override { return false; }
  bool LockFile(bool) override { return false; }
  CJxUnitsFormatter* GetUnitsFormatter() const override { return nullptr; }
  CJxFileData* GetFileData() const override { return nullptr; }
  void* GetJxGsModel() override { return nullptr; }
  CJxRecentlyErased* GetRecentlyErased() override { return nullptr; }
  void StartUndoRecord(const CJxString&) override {}
  void ResetTime() override {}
  CJxDatabaseHistory* GetDatabaseHistory() override { return nullptr; }
  int BlockPurge(OdDbObjectId, bool) override { return 5100; }
  const std::set<OdDbObjectId>& GetBlockedPurge() const override { return m_blocked; }
  // No document window shows a drawing of its own.
  OdGsView* GetGsView(OdDbObjectId) const override { return nullptr; }

private:
  std::set<OdDbObjectId> m_blocked;
};

class TestDocument : public CJxDocument {
public:
  TestDocument();
  ~TestDocument() override;
  void addRef() override {}
  void release() override {}
  CJxDatabase* GetJxDatabase() const override { return m_database.get(); }
  CJxUserIO* GetJxUserIO() override { return &m_io; }
  QWidget* GetOverallWindow() const override { return m_window.get(); }
  QWidget* GetDocumentWindow() const override { return m_window.get(); }
  bool IsCommandOutputSuppressed() const override { return false; }
  bool IsValid() const override { return true; }
  CJxUserIOImpl& io() { return m_io; }
  void SetDatabase(const OdSmartPtr<CJxDatabase>& database) { m_database = database; }

private:
  OdSmartPtr<CJxDatabase> m_database;
  std::unique_ptr<QWidget> m_window;
  CJxUserIOImpl m_io;
};

namespace InputTest {
// A new drawing of the test host.
OdSmartPtr<CJxDatabase> NewDatabase();
OdDbHostAppServices* Host();
// The registered services' active document.
void SetActiveDocument(CJxDocument* document);
void SetExiting(bool exiting);
// What the prompts wrote, in order, as one text.
QString& Transcript();
// Runs the function once the prompt waits in its nested loop.
void WhenWaiting(std::function<void()> f);
// Sends typed text to the document as the command line does.
void Type(CJxDocument* document, const wchar_t* text);
// Escape at the command line.
void Escape(CJxDocument* document);
}

// A document of its own per test, active, with an empty transcript; the
// input a script gives is set with Script.
class PromptFixture {
public:
  PromptFixture()
  {
    doc.SetDatabase(InputTest::NewDatabase());
    InputTest::SetActiveDocument(&doc);
    InputTest::Transcript().clear();
    context.SetInput(&doc, OdResBufPtr());
  }
  ~PromptFixture() { InputTest::SetActiveDocument(nullptr); }
  // A cancel follows the input, so that a prompt that asks once too often
  // ends instead of waiting for the user.
  void Script(const wchar_t* lines) { Script(OdResBuf::newRb(1000, OdString(lines))); }
  void Script(const OdResBufPtr& chain)
  {
    chain->last()->setNext(OdResBuf::newRb(-5002).get());
    context.SetInput(&doc, chain);
  }
  // Initget with keywords in the kit's form ("Undo Close").
  void Keywords(int flags, const wchar_t* words)
  {
    CJxKeywordArray pairs;
    SplitKeywords(OdString(words ? words : L""), pairs);
    io().Initget(flags, pairs);
  }
  CJxUserIOImpl& io() { return doc.io(); }
  OdDbDatabase* db() { return doc.GetJxDatabase(); }
  const QString& transcript() const { return InputTest::Transcript(); }

  // The document outlives the parser that holds it.
  TestDocument doc;
  TestContext context;
};

int InputTest_MessageBoxButton(int button);
