// An add-in for the command-entry tests, loaded with (xload ...). LISP
// functions:
//   (cmdsendtext "OPTIONS" "text") sends the text through the system
//     services' SendStringToExecute, with an options record whose flags the
//     letters name (S system output, O command output, N command names,
//     P the command parser), or none when OPTIONS is "-";
//   (cmdhistories) lists the names of the drawing's named history stacks,
//     among the standard ones, that the drawing has.
// Kit commands (group JXCOMMANDTEST):
//   _REPEAT (local CMDREPEAT), which only ends (the parser repeats what
//     follows it);
//   CMDSTR asks a string and writes "[CMDSTR got <text>]";
//   CMDSEND asks a string and sends it to the drawing as one command-line
//     token (SendStringToExecute of a chain), then writes what came back.
// Everything is written on the command line.
#include <CJxAPI.h>
#include <CJxDatabase.h>
#include <CJxDatabaseHistory.h>
#include <CJxDocument.h>
#include <CJxLISP.h>
#include <CJxString.h>
#include <CJxSystemServices.h>
#include <OdEdCommand.h>
#include <OdEdUserIO.h>
#include <OdKit.h>
#include <string>
#include <vector>

namespace {

void writeLine(const std::wstring& text)
{
  if (CJxSystemServices* services = GetJxSystemServices())
    services->WriteLine(CJxString(text), nullptr);
}

const wchar_t* stringArg(const krt_resbufW* rb)
{
  return rb && rb->restype == 5005 && rb->resval.rstring ? rb->resval.rstring : nullptr;
}

int sendText()
{
  CJxAPI* api = JXAPI();
  CJxSystemServices* services = GetJxSystemServices();
  if (!api || !services)
    return -5001;
  krt_resbufW* args = api->krt_getargsW();
  const wchar_t* flags = stringArg(args);
  const wchar_t* text = args ? stringArg(args->rbnext) : nullptr;
  if (!flags || !text) {
    api->krt_relrbW(args);
    return api->krt_retnil();
  }
  CJxSystemServices::CJxExpressionParserData options;
  for (const wchar_t* c = flags; *c; ++c) {
    options.m_bSuppressSystemOutput |= *c == L'S';
    options.m_bSuppressCommandOutput |= *c == L'O';
    options.m_bSuppressCommandNames |= *c == L'N';
    options.m_bUseCommandParser |= *c == L'P';
  }
  const std::wstring sent(text);
  const bool none = std::wstring(flags) == L"-";
  api->krt_relrbW(args);
  OdResBufPtr result = services->SendStringToExecute(CJxString(sent), none ? nullptr : &options);
  return api->krt_retint(result.isNull() ? 0 : result->restype());
}

int histories()
{
  CJxAPI* api = JXAPI();
  CJxDocument* document = ACTIVE_DOCUMENT();
  CJxDatabase* database = document ? document->GetJxDatabase() : nullptr;
  CJxDatabaseHistory* table = database ? database->GetDatabaseHistory() : nullptr;
  if (!api || !table)
    return -5001;
  std::vector<std::wstring> present;
  for (const wchar_t* name : {L"VERTEXMARKER", L"CCS", L"REFEDIT", L"REFEDITUNDO", L"FINDFILEDATA", L"LASTDIM",
                              L"AUTOSAVE", L"NOSUCHSTACK"})
    if (table->Get(CJxString(name)))
      present.push_back(name);
  if (present.empty())
    return api->krt_retnil();
  std::vector<krt_resbufW> items(present.size());
  for (size_t i = 0; i < present.size(); ++i) {
    items[i] = krt_resbufW();
    items[i].restype = 5005;
    items[i].resval.rstring = &present[i][0];
    items[i].rbnext = i + 1 < present.size() ? &items[i + 1] : nullptr;
  }
  return api->krt_retlistW(items.data());
}

class TestCommand : public OdEdCommand {
public:
  enum Kind { kNothing, kString, kSend };
  TestCommand(const wchar_t* global, const wchar_t* local, Kind kind) : m_global(global), m_local(local), m_kind(kind)
  {
  }
  const OdString groupName() const override { return OdString(L"JXCOMMANDTEST"); }
  const OdString globalName() const override { return m_global; }
  const OdString localName() const override { return m_local; }
  void execute(OdEdCommandContext* context) override
  {
    if (m_kind == kNothing)
      return;
    const OdString text = context->userIO()->getString(OdString(L"\nText: "), 0);
    if (m_kind == kString) {
      writeLine(L"[CMDSTR got " + std::wstring(text.c_str()) + L"]");
      return;
    }
    CJxSystemServices* services = GetJxSystemServices();
    OdResBufPtr chain = OdResBuf::newRb(5005, text);
    OdResBufPtr result = services->SendStringToExecute(ACTIVE_DOCUMENT(), nullptr, chain);
    writeLine(L"[CMDSEND returned " + std::to_wstring(result.isNull() ? 0 : result->restype()) + L"]");
  }
  void addRef() override {}
  void release() override {}

private:
  OdString m_global, m_local;
  Kind m_kind;
};

TestCommand g_commands[] = {
  TestCommand(L"_REPEAT", L"CMDREPEAT", TestCommand::kNothing),
  TestCommand(L"CMDSTR", L"CMDSTR", TestCommand::kString),
  TestCommand(L"CMDSEND", L"CMDSEND", TestCommand::kSend),
};
} // namespace

extern "C" __attribute__((visibility("default"))) int JxAppNotifyW(int message, const krt_resbufW*)
{
  CJxAPI* api = JXAPI();
  if (message == kJxLispAppLoaded && api) {
    api->krt_register_funcW(L"CMDSENDTEXT", sendText);
    api->krt_register_funcW(L"CMDHISTORIES", histories);
    for (TestCommand& c : g_commands)
      if (odedRegCmds()->lookupCmd(c.globalName(), OdEdCommandStack::kGlobal, c.groupName()).isNull())
        odedRegCmds()->addCommand(&c);
  }
  if (message == kJxLispAppUnloading)
    for (TestCommand& c : g_commands)
      odedRegCmds()->removeCmd(c.groupName(), c.globalName());
  return 5100;
}
