#pragma once
// "_VQSCRIPTRUNNER": runs a script file in a document. The application's
// own instance has no file name, so typed at the command line it fails.
#include <CJxCommand.h>
#include <CJxString.h>

class vqCommandScript : public CJxCommand
{
public:
  vqCommandScript();
  ~vqCommandScript() override;

  // Hands the script, its path in native separators, to the document's
  // script engine; the engine's answer.
  static bool RunScript(CJxDocument* document, CJxString const& path);
  void SetFileName(CJxString const& fileName) { m_fileName = fileName; }
  int Execute(CJxCommandContext* context) override;

private:
  CJxString m_fileName;
};
