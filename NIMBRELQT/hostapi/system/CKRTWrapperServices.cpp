// Small services of the host C interface: the application's window
// handles, help for functions defined in LISP, image libraries, translation,
// the size a list of extended data takes, and the loaded applications.
#include "CKRTWrapper.h"
#include "CJxDocumentImpl.h"
#include "CJxLISPCommand.h"
#include "JxResBufItems.h"
#include <CJxAppInfo.h>
#include <CJxApplications.h>
#include <CJxCommand.h>
#include <CJxLISP.h>
#include <CJxMainFrame.h>
#include <CJxSystemServices.h>
#include <JxResBufCodes.h>
#include <OdEdCommand.h>
#include <OdRxDynamicLinker.h>
#include <QCoreApplication>
#include <QFileInfo>
#include <QWidget>
#include <cstring>
#include <cwchar>

namespace {

QString text(const wchar_t* s) { return s ? QString::fromWCharArray(s) : QString(); }

// The widget's window id on the platform shown on (the offscreen platform
// gives its windows ids of its own), kept to 32 bits.
bool nativeId(QWidget* widget, int* out)
{
  if (!widget)
    return false;
  *out = int(std::uint32_t(widget->winId()));
  return true;
}

} // namespace

int CKRTWrapper::krt_gethandle(int* mainWindow, int* drawingArea)
{
  ResetVUDUZEZ();
  if (!mainWindow || !drawingArea)
    return kRtError;
  CJxSystemServices* services = GetJxSystemServices();
  CJxMainFrame* frame = services ? services->GetMainFrame() : nullptr;
  if (!frame || !nativeId(frame->GetQWidget(), mainWindow))
    return kRtError;
  nativeId(frame->GetWorkspace(), drawingArea);
  return kRtNormal;
}

// --- help of functions defined in LISP

int CKRTWrapper::krt_setfunhelpW(const wchar_t* name, const wchar_t* helpFile, const wchar_t* topic)
{
  ResetVUDUZEZ();
  if (!name || !*name || !topic || !*topic || !m_document)
    return kRtError;
  OdEdCommandStack* stack = odedRegCmds();
  if (!stack)
    return kRtError;
  try {
    OdEdCommandPtr command = stack->lookupCmd(OdString(text(name).toUpper().toStdWString().c_str()), 3,
                                              CJxCommand::GetLISPGroupName(m_document).toOdString());
    auto* lisp = dynamic_cast<CJxLISPCommand*>(command.get());
    if (!lisp)
      return kRtError;
    lisp->SetHelpInfo(CJxString(text(helpFile)), CJxString(text(topic)));
  } catch (const OdError&) {
    return kRtError;
  }
  return kRtNormal;
}

int CKRTWrapper::krt_setfunhelpA(const char* name, const char* helpFile, const char* topic)
{
  return krt_setfunhelpW(name ? Conv(name).c_str() : nullptr, Conv(helpFile).c_str(),
                         topic ? Conv(topic).c_str() : nullptr);
}

// --- image libraries

int CKRTWrapper::krt_addimage2libW(const wchar_t* library, const wchar_t* image, const wchar_t* file,
                                   unsigned short type)
{
  ResetVUDUZEZ();
  return CJxImages::ZEVO_AddImageLib(text(library), text(image), text(file), type) ? kRtNormal : kRtError;
}

int CKRTWrapper::krt_addimage2libA(const char* library, const char* image, const char* file, unsigned short type)
{
  return krt_addimage2libW(Conv(library).c_str(), Conv(image).c_str(), Conv(file).c_str(), type);
}

int CKRTWrapper::krt_delimagefromlibW(const wchar_t* library, const wchar_t* image)
{
  ResetVUDUZEZ();
  return CJxImages::ZEVO_DelImageLib(text(library), text(image)) ? kRtNormal : kRtError;
}

int CKRTWrapper::krt_delimagefromlibA(const char* library, const char* image)
{
  return krt_delimagefromlibW(Conv(library).c_str(), Conv(image).c_str());
}

unsigned short CKRTWrapper::krt_getimagetypeW(const wchar_t* library, const wchar_t* image)
{
  ResetVUDUZEZ();
  return CJxImages::ZEVO_GetImageType(text(library), text(image));
}

unsigned short CKRTWrapper::krt_getimagetypeA(const char* library, const char* image)
{
  return krt_getimagetypeW(Conv(library).c_str(), Conv(image).c_str());
}

// --- translation

int CKRTWrapper::krt_translateW(const wchar_t* context, const wchar_t* source, wchar_t* out, unsigned long size)
{
  ResetVUDUZEZ();
  const std::string c = CJxString(text(context)).ansi_str();
  const std::string s = CJxString(text(source)).ansi_str();
  const std::wstring t = QCoreApplication::translate(c.c_str(), s.c_str(), nullptr, -1).toStdWString();
  if (out && size > 0) {
    const size_t n = std::min<size_t>(t.size(), size - 1);
    std::wmemcpy(out, t.c_str(), n);
    out[n] = 0;
  }
  return kRtNormal;
}

int CKRTWrapper::krt_translateA(const char* context, const char* source, char* out, unsigned long size)
{
  ResetVUDUZEZ();
  const QString t = QCoreApplication::translate(context ? context : "", source ? source : "", nullptr, -1);
  const std::string narrow = CJxString(t).ansi_str();
  if (out && size > 0) {
    const size_t n = std::min<size_t>(narrow.size(), size - 1);
    std::memcpy(out, narrow.c_str(), n);
    out[n] = 0;
  }
  return kRtNormal;
}

// --- the size of extended data

namespace {
template <class Item> struct XdForm;
template <> struct XdForm<krt_resbufW> {
  static QString name(const krt_resbufW* p) { return p->resval.rstring ? QString::fromWCharArray(p->resval.rstring) : QString(); }
  static int stringSize(const krt_resbufW* p) { return 3 + 4 * int(p->resval.rstring ? std::wcslen(p->resval.rstring) : 0); }
};
template <> struct XdForm<krt_resbufA> {
  static QString name(const krt_resbufA* p)
  {
    return p->resval.rstring ? CJxString::from_ansi_str(p->resval.rstring).toQString() : QString();
  }
  static int stringSize(const krt_resbufA* p) { return 3 + int(p->resval.rstring ? std::strlen(p->resval.rstring) : 0); }
};

template <class Item> int extendedDataSize(const Item* list, int* size)
{
  if (!list || !size)
    return kRtError;
  if (list->restype == -3)
    list = list->rbnext;
  if (!list) {
    *size = 0;
    return kRtNormal;
  }
  const QString first = XdForm<Item>::name(list);
  if (!list->rbnext) {
    *size = 0;
    return kRtNormal;
  }
  QStringList seen;
  int total = 3;
  for (const Item* p = list; p; p = p->rbnext) {
    switch (p->restype) {
    case 1000: total += XdForm<Item>::stringSize(p); break;
    case 1001: {
      const QString n = XdForm<Item>::name(p);
      if (n.compare(first, Qt::CaseInsensitive) == 0 || seen.contains(n, Qt::CaseInsensitive))
        break;
      if (!seen.isEmpty())
        total += 3;
      seen << n;
      break;
    }
    case 1002: total += 4; break;
    case 1003: total += 3; break;
    case 1004: total += 3 + p->resval.rbinary.clen; break;
    case 1005: total += 9; break;
    case 1010: case 1011: case 1012: case 1013: total += 25; break;
    case 1040: case 1041: case 1042: total += 9; break;
    case 1070: total += 3; break;
    case 1071: total += 9; break;
    default: break;
    }
  }
  *size = total;
  return kRtNormal;
}
} // namespace

int CKRTWrapper::krt_xdsizeW(const krt_resbufW* list, int* size)
{
  ResetVUDUZEZ();
  return extendedDataSize(list, size);
}

int CKRTWrapper::krt_xdsizeA(const krt_resbufA* list, int* size)
{
  ResetVUDUZEZ();
  return extendedDataSize(list, size);
}

// --- loaded applications

int CKRTWrapper::krt_loaded_appsW(int flags, krt_resbufW** out)
{
  ResetVUDUZEZ();
  if (!out)
    return kRtError;
  *out = nullptr;
  // Bit 256 alone names no kind of application.
  flags &= 0x107;
  if (flags == 0)
    flags = 7;
  QStringList names;
  if (flags & 1) {
    CJxLISP* engine = GetJxLISPEngine();
    krt_resbufW* loaded = engine ? engine->Loaded() : nullptr;
    for (const krt_resbufW* p = loaded; p; p = p->rbnext)
      if (p->restype == kRtString && p->resval.rstring)
        names << QString::fromWCharArray(p->resval.rstring);
    krt_relrbW(loaded);
  }
  if (flags & 2)
    if (OdRxDynamicLinker* linker = odrxDynamicLinker())
      for (int i = 0; i < linker->numModules(); ++i)
        if (OdRxModulePtr module = linker->getModuleAt(i))
          names << QString::fromStdWString(module->moduleName().c_str());
  if (flags & 4) {
    CJxSystemServices* services = GetJxSystemServices();
    CJxApplications* apps = services ? services->GetJxApplications() : nullptr;
    std::vector<CJxAppInfo*> modules;
    if (apps)
      apps->GetExtendedApiModules(modules);
    for (CJxAppInfo* app : modules)
      if (app && app->GetType() == 1)
        names << app->GetFileName().toQString().toUpper();
  }
  if (flags & 256)
    for (QString& n : names)
      n = QFileInfo(n).fileName();
  resbuf_iW* chain = nullptr;
  for (const QString& n : names) {
    const std::wstring w = n.toStdWString();
    if (krti_resbuf_addW(&chain, kRtString, w.c_str(), 0) != 0) {
      krti_resbuf_freeW(chain);
      return kRtError;
    }
  }
  *out = chain ? &chain->item : nullptr;
  return kRtNormal;
}

int CKRTWrapper::krt_loaded_appsA(int flags, krt_resbufA** out)
{
  if (!out)
    return kRtError;
  *out = nullptr;
  krt_resbufW* wide = nullptr;
  const int rc = krt_loaded_appsW(flags, &wide);
  if (wide) {
    *out = ConvertToA(wide, 0);
    krt_relrbW(wide);
  }
  return rc;
}
