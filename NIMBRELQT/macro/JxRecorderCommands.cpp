// The commands that start and stop the active drawing's action recorder.
// Neither is recorded itself.
#include "CJxActionMacroManagerImpl.h"
#include "CJxActionRecorderImpl.h"
#include <CJxCommandContext.h>
#include <CJxDocument.h>
#include <CJxSystemServices.h>
#include <CJxUserIO.h>
#include <OdError.h>
#include <OdSysVarDictionary.h>
#include <QCoreApplication>

namespace {
CJxString tr(const char* text) { return CJxString(QCoreApplication::translate("JxRecorderCommands", text)); }

int apiLevel()
{
  OdSysVarDictionary* variables = odSysVarDictionary();
  if (!variables || !variables->find(OdString(L"APILEVEL")))
    return 0;
  try {
    OdResBufPtr value = variables->getValue(OdString(L"APILEVEL"), nullptr);
    return value.isNull() ? 0 : int(value->getInt64());
  } catch (const OdError&) {
    return 0;
  }
}

CJxActionRecorder* recorderOf(CJxCommandContext* context)
{
  CJxDocument* document = context ? context->GetJxDocument() : nullptr;
  return document ? document->GetActionRecorder() : nullptr;
}

class CJxRecordMacroCommand : public CJxCommand {
public:
  CJxRecordMacroCommand()
  {
    SetGlobalName(CJxString(L"RECORDMACRO"));
    SetLocalName(CJxString(L"RECORDMACRO"));
    SetFlags(CJxActionRecorderImpl::kNotRecorded);
  }
  int Execute(CJxCommandContext* context) override
  {
    CJxActionRecorder* recorder = recorderOf(context);
    if (!recorder)
      return kError;
    recorder->StartRecording(apiLevel() == 1, CJxActionRecorder::kDefault);
    return kNormal;
  }
};

class CJxStopMacroCommand : public CJxCommand {
public:
  CJxStopMacroCommand()
  {
    SetGlobalName(CJxString(L"STOPMACRO"));
    SetLocalName(CJxString(L"STOPMACRO"));
    SetFlags(CJxActionRecorderImpl::kNotRecorded);
  }
  int Execute(CJxCommandContext* context) override
  {
    CJxActionRecorder* recorder = recorderOf(context);
    CJxDocument* document = context ? context->GetJxDocument() : nullptr;
    CJxUserIO* io = document ? document->GetJxUserIO() : nullptr;
    if (!recorder || !io)
      return kError;
    if (!recorder->IsRecording()) {
      io->putString(tr("\nNo macro is being recorded.").toOdString());
      return kNormal;
    }
    CJxActionList records;
    recorder->StopRecording(records);
    CJxSystemServices* services = GetJxSystemServices();
    auto* manager = services ? dynamic_cast<CJxActionMacroManagerImpl*>(services->GetJxActionMacroManager()) : nullptr;
    if (!manager)
      return kError;
    CJxString suggested = manager->GenerateDefaultName();
    for (;;) {
      // Asked on the command line: the name is typed in a script as well.
      // The prompt is rich text: the angle brackets are written as entities.
      const CJxString prompt = CJxString(tr("Macro name <%1>: ").toQString().arg(suggested.toQString())).htmlEncoded();
      CJxString name;
      const int answer = io->GetString(true, prompt, suggested, &name, nullptr, nullptr);
      if (answer != 5100 && answer != 5000)
        return kCancel;
      if (name.toQString().trimmed().isEmpty())
        name = suggested;
      if (!CJxActionMacroManagerImpl::IsValidName(name)) {
        io->putString(CJxString(tr("\n\"%1\" is not a valid macro name.").toQString().arg(name.toQString())).toOdString());
        continue;
      }
      try {
        // False: the file could not be written (the reason printed); the
        // macro is kept all the same and saved again at the end of the run.
        return manager->CreateActionMacro(records, name, true) ? kNormal : kError;
      } catch (const OdError& error) {
        // A name in use: said so, and asked again with the next default.
        if (error.code() == eDuplicateKey)
          io->putString(CJxString(tr("\nA macro named \"%1\" exists already.").toQString().arg(name.toQString())).toOdString());
        else
          io->putString(CJxString(tr("\nThe macro \"%1\" could not be registered as a command.").toQString().arg(name.toQString()))
                          .toOdString());
        if (name == suggested)
          suggested = manager->GenerateDefaultName();
      }
    }
  }
};

OdStaticRxObject<CJxRecordMacroCommand> g_recordMacro;
OdStaticRxObject<CJxStopMacroCommand> g_stopMacro;
}

void JxRegisterRecorderCommands()
{
  odedRegCmds()->addCommand(&g_recordMacro);
  odedRegCmds()->addCommand(&g_stopMacro);
}

void JxUnregisterRecorderCommands()
{
  odedRegCmds()->removeCmd(g_stopMacro.groupName(), g_stopMacro.globalName());
  odedRegCmds()->removeCmd(g_recordMacro.groupName(), g_recordMacro.globalName());
}
