#pragma once
// What the command engine and the prompts need of the command window above
// them: a document's output written into it exactly as given (the window
// completes and replaces lines as it shows them), whether it holds a
// document's typed text as part of the input, the document whose context
// it shows and the switch to another one, and its second, floating window.
// The command window implements it and registers who answers: the command
// window of the application's main window. Without one, nothing is shown.
#include <CJxString.h>

class CJxDocument;
class QWidget;

class CJxCommandWindowHook {
public:
  virtual void AddPrompt(const CJxString& text, const CJxDocument* document) = 0;
  virtual bool HasLiteralInput(const CJxDocument* document) = 0;
  virtual CJxDocument* GetJxDocument() const = 0;
  virtual void SwitchDocumentContext(const CJxDocument* document) = 0;
  virtual QWidget* GetSecondCommandWindow() const = 0;
  // The document's line as the macro parser builds it: the text the user
  // has typed and not yet entered, and the text already shown as part of
  // the input; then the line shown anew. Without a line they are empty.
  virtual CJxString GetUserInputText(const CJxDocument* document);
  virtual void SetUserInputText(const CJxDocument* document, const CJxString& text);
  virtual CJxString GetLiteralInputText(const CJxDocument* document);
  virtual void SetLiteralInputText(const CJxDocument* document, const CJxString& text);
  virtual void UpdateCommandLine() {}

  // The application's command window; null while there is none.
  static CJxCommandWindowHook* Get();
  static void SetProvider(CJxCommandWindowHook* (*provider)());

protected:
  ~CJxCommandWindowHook() = default;
};
