// An add-in for the variable tests, loaded into a document's LISP engine.
// It reaches the variables the way an add-in holds a drawing (through the
// kit's variable dictionary and the drawing's own pointers):
//   (svdictset "NAME" type value)  sets NAME through the dictionary with a
//                                  result buffer of the type (5003 short,
//                                  5010 long, 5001 real, 1005 a handle of
//                                  that number); "ok now <value>" or
//                                  "raised <code> <description> now <value>"
//   (svdbset "NAME" value)         the active drawing's own setter of
//                                  CIRCLERAD or CMDECHO, called as the
//                                  application calls it: "true now <value>"
//                                  or "false now <value>"
//   (sveditorlisten)               adds an editor reactor; what it hears
//                                  goes into svheard as "ed:NAME;"
//                                  (LASTPROMPT left out)
//   (svdevice)                     "<width> <height>" of the active
//                                  document's display device
//   (svlisten)                     adds a drawing reactor through the
//                                  drawing's OdDbDatabase pointer
//   (svheard)                      what it heard since, as text
//   (svrmdir "path")               removes an empty folder: T or nil
//   (svrename "from" "to")         renames a folder: T or nil
//   (svfailing "NAME" who when)    puts a reactor that raises an error for
//                                  NAME (who "drawing" or "editor", when
//                                  "will" or "changed") before a drawing
//                                  and an editor reactor that write down
//                                  what they hear of NAME (in svheard);
//                                  (svfailing) takes all three away
#include <CJxAPI.h>
#include <CJxDatabase.h>
#include <CJxDatabaseReactor.h>
#include <CJxDisplayDevice.h>
#include <CJxDocument.h>
#include <CJxLISP.h>
#include <CJxSystemServices.h>
#include <OdEditor.h>
#include <OdError.h>
#include <OdResBuf.h>
#include <OdSysVarDictionary.h>
#include <QDir>
#include <QString>
#include <string>
#include "CJxDatabaseImpl.h"

namespace {

std::wstring g_heard;

class Listener : public CJxDatabaseReactor {
public:
  void headerSysVarWillChange(const OdDbDatabase*, const OdString& name) override
  {
    g_heard += L"will:" + std::wstring(name.c_str()) + L";";
  }
  void headerSysVarChanged(const OdDbDatabase*, const OdString& name) override
  {
    g_heard += L"changed:" + std::wstring(name.c_str()) + L";";
  }
  void headerSysVar_CIRCLERAD_Changed(const OdDbDatabase*) override { g_heard += L"CIRCLERAD;"; }
  void addRef() override {}
  void release() override {}
};
Listener g_listener;

// The reactor that raises for one variable, and those after it.
std::wstring g_failName;
bool g_failEditor = false, g_failAtWill = true;

void failFor(bool editor, bool atWill, const OdString& name)
{
  if (g_failEditor == editor && g_failAtWill == atWill && g_failName == name.c_str())
    throw OdError(eInvalidInput, OdString(L"test reactor raised"));
}

class FailingDrawingReactor : public CJxDatabaseReactor {
public:
  void headerSysVarWillChange(const OdDbDatabase*, const OdString& name) override { failFor(false, true, name); }
  void headerSysVarChanged(const OdDbDatabase*, const OdString& name) override { failFor(false, false, name); }
  void addRef() override {}
  void release() override {}
};
FailingDrawingReactor g_failingDrawing;

class AfterDrawingReactor : public CJxDatabaseReactor {
public:
  void headerSysVarWillChange(const OdDbDatabase*, const OdString& name) override
  {
    if (g_failName == name.c_str())
      g_heard += L"drawing.will;";
  }
  void headerSysVarChanged(const OdDbDatabase*, const OdString& name) override
  {
    if (g_failName == name.c_str())
      g_heard += L"drawing.changed;";
  }
  void addRef() override {}
  void release() override {}
};
AfterDrawingReactor g_afterDrawing;

class FailingEditorReactor : public OdEditorReactor {
public:
  void sysVarWillChange(OdDbDatabase*, const OdString& name) override { failFor(true, true, name); }
  void sysVarChanged(OdDbDatabase*, const OdString& name) override { failFor(true, false, name); }
  void addRef() override {}
  void release() override {}
  long numRefs() const override { return 1; }
};
FailingEditorReactor g_failingEditor;

class AfterEditorReactor : public OdEditorReactor {
public:
  void sysVarWillChange(OdDbDatabase*, const OdString& name) override
  {
    if (g_failName == name.c_str())
      g_heard += L"editor.will;";
  }
  void sysVarChanged(OdDbDatabase*, const OdString& name) override
  {
    if (g_failName == name.c_str())
      g_heard += L"editor.changed;";
  }
  void addRef() override {}
  void release() override {}
  long numRefs() const override { return 1; }
};
AfterEditorReactor g_afterEditor;
OdDbDatabase* g_failingOn = nullptr;

// Every variable change the editor announces, but for LASTPROMPT, which
// each line the script prints changes.
class EditorListener : public OdEditorReactor {
public:
  void sysVarChanged(OdDbDatabase*, const OdString& name) override
  {
    if (name != L"LASTPROMPT")
      g_heard += L"ed:" + std::wstring(name.c_str()) + L";";
  }
  void addRef() override {}
  void release() override {}
  long numRefs() const override { return 1; }
};
EditorListener g_editorListener;

void removeFailing()
{
  if (g_failingOn) {
    g_failingOn->removeReactor(&g_failingDrawing);
    g_failingOn->removeReactor(&g_afterDrawing);
    g_failingOn = nullptr;
  }
  if (OdEditorImpl* editor = odedEditor()) {
    editor->removeReactor(&g_failingEditor);
    editor->removeReactor(&g_afterEditor);
  }
  g_failName.clear();
}

const krt_resbufW* arg(CJxAPI* api, int index)
{
  const krt_resbufW* a = api->krt_getargsW();
  for (int i = 0; a && i < index; ++i)
    a = a->rbnext;
  return a;
}

std::wstring text(const krt_resbufW* a) { return a && a->restype == 5005 && a->resval.rstring ? a->resval.rstring : L""; }

double number(const krt_resbufW* a)
{
  if (!a)
    return 0.0;
  if (a->restype == 5001)
    return a->resval.rreal;
  if (a->restype == 5003)
    return a->resval.rint;
  if (a->restype == 5010)
    return a->resval.rlong;
  return 0.0;
}

OdDbDatabase* activeDrawing()
{
  CJxDocument* document = ACTIVE_DOCUMENT();
  return document ? document->GetJxDatabase() : nullptr;
}

std::wstring valueText(const OdResBufPtr& v)
{
  if (v.isNull())
    return L"<none>";
  switch (v->kind()) {
  case OdResBuf::kInt16:
  case OdResBuf::kInt32:
  case OdResBuf::kInt64:
  case OdResBuf::kBool: return std::to_wstring(v->getInt64());
  case OdResBuf::kDouble: return std::to_wstring(v->getDouble());
  case OdResBuf::kString: return v->getString().c_str();
  default: return L"<kind " + std::to_wstring(int(v->kind())) + L">";
  }
}

int dictset()
{
  CJxAPI* api = JXAPI();
  if (!api)
    return -5001;
  const OdString name(text(arg(api, 0)).c_str());
  const int type = int(number(arg(api, 1)));
  const double value = number(arg(api, 2));
  OdResBufPtr rb;
  if (type == 5001)
    rb = OdResBuf::newRb(5001, value);
  else if (type == 5003)
    rb = OdResBuf::newRb(5003, OdInt16(long(value)));
  else if (type == 1005) {
    rb = OdResBuf::newRb(1005);
    rb->setHandle(OdUInt64(value));
  }
  else
    rb = OdResBuf::newRb(5010, OdInt32(long(value)));
  std::wstring result;
  try {
    odSysVarDictionary()->setValue(name, activeDrawing(), rb.get());
    result = L"ok";
  } catch (const OdError& e) {
    result = L"raised " + std::to_wstring(int(e.code())) + L" " + e.description().c_str();
  }
  try {
    result += L" now " + valueText(odSysVarDictionary()->getValue(name, activeDrawing()));
  } catch (const OdError&) {
    result += L" now <raised>";
  }
  return api->krt_retstrW(result.c_str());
}

int dbset()
{
  CJxAPI* api = JXAPI();
  if (!api)
    return -5001;
  // The program's drawings are all of the application's class.
  CJxDatabaseImpl* drawing = static_cast<CJxDatabaseImpl*>(activeDrawing());
  const std::wstring name = text(arg(api, 0));
  const double value = number(arg(api, 1));
  if (!drawing || (name != L"CIRCLERAD" && name != L"CMDECHO"))
    return api->krt_retnil();
  const bool taken = name == L"CIRCLERAD" ? drawing->setCIRCLERAD(value) : drawing->setCMDECHO(short(long(value)));
  const std::wstring now = name == L"CIRCLERAD" ? std::to_wstring(drawing->getCIRCLERAD())
                                                : std::to_wstring(drawing->getCMDECHO());
  return api->krt_retstrW(((taken ? L"true now " : L"false now ") + now).c_str());
}

int editorListen()
{
  CJxAPI* api = JXAPI();
  if (!api)
    return -5001;
  OdEditorImpl* editor = odedEditor();
  if (!editor)
    return api->krt_retnil();
  editor->addReactor(&g_editorListener);
  return api->krt_rett();
}

int device()
{
  CJxAPI* api = JXAPI();
  if (!api)
    return -5001;
  CJxDocument* document = ACTIVE_DOCUMENT();
  CJxDisplayDevice* d = document ? document->GetJxDisplayDevice() : nullptr;
  if (!d)
    return api->krt_retstrW(L"no device");
  return api->krt_retstrW((std::to_wstring(d->GetWidth()) + L" " + std::to_wstring(d->GetHeight())).c_str());
}

int listen()
{
  CJxAPI* api = JXAPI();
  if (!api)
    return -5001;
  OdDbDatabase* drawing = activeDrawing();
  if (!drawing)
    return api->krt_retnil();
  drawing->addReactor(&g_listener);
  return api->krt_rett();
}

int heard()
{
  CJxAPI* api = JXAPI();
  if (!api)
    return -5001;
  const std::wstring s = g_heard;
  g_heard.clear();
  return api->krt_retstrW(s.c_str());
}

int rmdir()
{
  CJxAPI* api = JXAPI();
  if (!api)
    return -5001;
  const QString path = QString::fromStdWString(text(arg(api, 0)));
  return !path.isEmpty() && QDir().rmdir(path) ? api->krt_rett() : api->krt_retnil();
}

int rename()
{
  CJxAPI* api = JXAPI();
  if (!api)
    return -5001;
  const QString from = QString::fromStdWString(text(arg(api, 0))), to = QString::fromStdWString(text(arg(api, 1)));
  return !from.isEmpty() && !to.isEmpty() && QDir().rename(from, to) ? api->krt_rett() : api->krt_retnil();
}

int failing()
{
  CJxAPI* api = JXAPI();
  if (!api)
    return -5001;
  removeFailing();
  const krt_resbufW* name = arg(api, 0);
  if (!name)
    return api->krt_rett();
  OdDbDatabase* drawing = activeDrawing();
  OdEditorImpl* editor = odedEditor();
  if (!drawing || !editor)
    return api->krt_retnil();
  g_failName = text(name);
  g_failEditor = text(arg(api, 1)) == L"editor";
  g_failAtWill = text(arg(api, 2)) == L"will";
  g_heard.clear();
  drawing->addReactor(&g_failingDrawing);
  drawing->addReactor(&g_afterDrawing);
  g_failingOn = drawing;
  editor->addReactor(&g_failingEditor);
  editor->addReactor(&g_afterEditor);
  return api->krt_rett();
}

} // namespace

extern "C" __attribute__((visibility("default"))) int JxAppNotifyW(int message, const krt_resbufW*)
{
  CJxAPI* api = JXAPI();
  if (message == kJxLispAppLoaded && api) {
    api->krt_register_funcW(L"SVDICTSET", dictset);
    api->krt_register_funcW(L"SVDEVICE", device);
    api->krt_register_funcW(L"SVLISTEN", listen);
    api->krt_register_funcW(L"SVHEARD", heard);
    api->krt_register_funcW(L"SVRMDIR", rmdir);
    api->krt_register_funcW(L"SVRENAME", rename);
    api->krt_register_funcW(L"SVFAILING", failing);
    api->krt_register_funcW(L"SVDBSET", dbset);
    api->krt_register_funcW(L"SVEDITORLISTEN", editorListen);
  }
  if (message == kJxLispAppUnloading) {
    removeFailing();
    if (OdEditorImpl* editor = odedEditor())
      editor->removeReactor(&g_editorListener);
  }
  if (message == kJxLispAppUnloading)
    if (OdDbDatabase* drawing = activeDrawing())
      drawing->removeReactor(&g_listener);
  return 5100;
}
