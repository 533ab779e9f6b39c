/*
 * Defines a command that loads one script file into the script engine of the document it runs in.
 * The file name has to be set before the command executes; without one Execute asserts and fails.
 */
#include "vqCommandScript.h"
#include <CJxCommandContext.h>
#include <CJxDocument.h>
#include <CJxScriptEngine.h>
#include <NimbrelAssert.h>
#include <QCoreApplication>
#include <QDir>

vqCommandScript::vqCommandScript()
{
  SetGlobalName(CJxString(L"_VQSCRIPTRUNNER"));
  //: Command Name: Needs to be unique and all uppercase.
  SetLocalName(CJxString(QCoreApplication::translate("vqCommandScript", "VQSCRIPTRUNNER")));
  AddFlags(0x10000000);
}

vqCommandScript::~vqCommandScript() = default;

bool vqCommandScript::RunScript(CJxDocument* document, CJxString const& path)
{
  CJxScriptEngine* engine = document ? document->GetJxScriptEngine() : nullptr;
  if (!engine)
    return false;
  // The engine gets the path with the platform's own separators: on Windows "C:/tools/a.js" goes
  // in as "C:\tools\a.js".
  return engine->LoadScript(CJxString(QDir::toNativeSeparators(path.toQString())));
}

int vqCommandScript::Execute(CJxCommandContext* context)
{
  if (!context)
    return kError;
  if (m_fileName.empty()) {
    NimbrelAssertFuncW(L"0", L"" __FILE__, __LINE__);
    return kError;
  }
  RunScript(context->GetJxDocument(), m_fileName);
  return kNormal;
}
