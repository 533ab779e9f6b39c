// Finding a file along the application's search rules and choosing one in
// the file dialog, for the host C interface.
//
// The chosen path comes back in fresh string storage that the caller frees;
// asked to search for it (flag 8), in the storage the caller's result
// buffer holds.
#include "CKRTWrapper.h"
#include "JxFileFilter.h"
#include <CJxDatabase.h>
#include <CJxDocumentImpl.h>
#include <CJxFileDialog.h>
#include <CJxSystemServices.h>
#include <JxResBufCodes.h>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cstring>
#include <cwchar>

namespace {

// This size counts the NUL, so a found path is cut after 259 characters. Callers of krt_findfileW
// and krt_findfileA must supply room for all 260.
const int kFindFileSize = 260;
// The caller's storage for a path searched for holds 515 characters and a NUL.
const int kFoundPathSize = 516;

QString text(const wchar_t* s) { return s ? QString::fromWCharArray(s) : QString(); }

// The separator of the rest of an extension list: a line feed, else a
// semicolon, else a comma; npos when there is none.
size_t separatorOf(const std::wstring& rest)
{
  // The kinds are tried in turn over the whole rest, so a semicolon wins over a comma standing
  // before it: "a,b;c" splits into "a,b" and "c".
  for (wchar_t c : {L'\n', L';', L','}) {
    const size_t at = rest.find(c);
    if (at != std::wstring::npos)
      return at;
  }
  return std::wstring::npos;
}

// The pointer lives in a function-local static, which is initialised on first use, so a switch can
// be registered even while other files' static objects are being constructed.
JxFileNameCacheSwitch& cacheSwitch()
{
  static JxFileNameCacheSwitch registered = nullptr;
  return registered;
}

} // namespace

void JxSetFileNameCacheSwitch(JxFileNameCacheSwitch s) { cacheSwitch() = s; }

void JxSwitchFileNameCache(bool enabled)
{
  if (cacheSwitch())
    cacheSwitch()(enabled);
}

// Turns an extension list into pairs of label and pattern, each part closed by "&" and the whole
// by one more. "dwg;dxf" becomes "*.dwg&*.dwg&*.dxf&*.dxf&&"; a null or empty list gives the pair
// for all files.
int ParseFilter(const wchar_t* extensions, CJxString& filter)
{
  if (!extensions || !*extensions) {
    filter = CJxString(L"*.*&*.*&&");
    return 5100;
  }
  std::wstring out;
  std::wstring rest(extensions);
  for (;;) {
    const size_t at = separatorOf(rest);
    std::wstring segment = rest.substr(0, at);
    if (segment.size() > 255)
      segment.resize(255);
    out += L"*." + segment + L"&*." + segment + L"&";
    if (at == std::wstring::npos)
      break;
    rest = rest.substr(at + 1);
  }
  out += L"&";
  filter = CJxString(out.c_str());
  return 5100;
}

int CKRTWrapper::krt_findfileW(const wchar_t* name, wchar_t* out)
{
  ResetVUDUZEZ();
  CJxSystemServices* services = GetJxSystemServices();
  QString found;
  if (services && name && *name) {
    // A search of its own: support folders may have changed since.
    JxSwitchFileNameCache(false);
    // The cache is off just for this call and is switched on afterwards, whatever its state was
    // before.
    found = services->FindFile(CJxString(text(name)), false, GetJxDatabase(), 0).toQString();
    JxSwitchFileNameCache(true);
  }
  if (found.isEmpty() || !out) {
    setERRNO(57);
    return kRtError;
  }
  const std::wstring w = found.toStdWString();
  const size_t n = std::min<size_t>(w.size(), kFindFileSize - 1);
  std::wmemcpy(out, w.c_str(), n);
  out[n] = 0;
  return kRtNormal;
}

// Same search and error number as krt_findfileW, but the limit of 259 applies to the bytes of the
// converted path, not to its characters.
int CKRTWrapper::krt_findfileA(const char* name, char* out)
{
  ResetVUDUZEZ();
  CJxSystemServices* services = GetJxSystemServices();
  QString found;
  if (services && name && *name) {
    JxSwitchFileNameCache(false);
    found = services->FindFile(CJxString::from_ansi_str(name), false, GetJxDatabase(), 0).toQString();
    JxSwitchFileNameCache(true);
  }
  if (found.isEmpty() || !out) {
    setERRNO(57);
    return kRtError;
  }
  const std::string narrow = CJxString(found).ansi_str();
  const size_t n = std::min<size_t>(narrow.size(), kFindFileSize - 1);
  std::memcpy(out, narrow.c_str(), n);
  out[n] = 0;
  return kRtNormal;
}

// Bits of flags: 1 asks for a save dialog, 4 skips the extension check, 8 searches for the chosen
// path, and 16 lets an open dialog accept a name that does not exist. A dialog result other than
// kRtNormal goes back to the caller unchanged.
int CKRTWrapper::krt_getfiledW(const wchar_t* title, const wchar_t* defaultName, const wchar_t* extension, int flags,
                               krt_resbufW* result)
{
  ResetVUDUZEZ();
  CJxSystemServices* services = GetJxSystemServices();
  if (!services)
    return kRtError;
  CJxString filter;
  ParseFilter(extension, filter);
  QString defaultPath, baseName, suffix;
  if (!defaultName || !*defaultName) {
    CJxString folder;
    services->GetInitialDirPath(CJxSystemServices::kInitialDirLisp, folder, nullptr);
    defaultPath = folder.toQString();
  } else {
    defaultPath = text(defaultName);
  }
  if (defaultName) {
    const QFileInfo info(defaultPath);
    baseName = info.completeBaseName();
    suffix = info.suffix();
    // The size test keeps a lone root "/" from being chopped to nothing. The base name and suffix
    // were taken before this, so a trailing separator still means a folder without a file name.
    while (defaultPath.size() > 1 && (defaultPath.endsWith(QLatin1Char('/')) || defaultPath.endsWith(QLatin1Char('\\'))))
      defaultPath.chop(1);
  }
  const QString extensions = text(extension);
  const bool save = flags & 1;
  const CJxUserIO::_FileNameType kind = save ? CJxUserIO::eFileNameSave : CJxUserIO::eFileNameOpen;
  const CJxUserIO::_FileNameFlags fileFlags =
    save || (flags & 16) ? CJxUserIO::eFileNameNoFlags : CJxUserIO::eFileNameMustExist;
  CJxString chosen;
  int rc;
  {
    // The scope object must end with this block: its destructor then runs before SetInitialDirPath
    // stores the new choice.
    CJxFileDialog::InitialDirScope scope(CJxSystemServices::kInitialDirLisp);
    rc = CJxFileDialog::GetFileName(nullptr, &chosen, 0, kind, CJxString(text(title)), CJxString(suffix),
                                    CJxFileDialog::ToQtFilter(filter),
                                    defaultName && *defaultName ? CJxString(defaultPath) : CJxString(), nullptr,
                                    nullptr, fileFlags);
  }
  if (rc != kRtNormal)
    return rc;
  QString path = chosen.toQString();
  services->SetInitialDirPath(CJxSystemServices::kInitialDirLisp, CJxString(path));
  if (!result) {
    setERRNO(52);
    return kRtError;
  }
  // With default "a.dwg" and extensions "dwg;dxf", "plan" becomes "plan.dwg", "plan.dwg" passes at
  // once, and "plan.dxf" is matched as "DXF" against "DWG,DXF". Upper-casing both sides makes the
  // match ignore case.
  if (!extensions.isEmpty() && !(flags & 4)) {
    const QString got = QFileInfo(path).completeSuffix();
    if (got.compare(suffix, Qt::CaseInsensitive) != 0) {
      if (got.isEmpty()) {
        path += QLatin1Char('.') + suffix;
      } else {
        // Only the last suffix names the type ("x.tar.gz" is a "gz").
        const std::wstring last = QFileInfo(path).suffix().toUpper().toStdWString();
        const std::wstring pattern = extensions.toUpper().replace(QLatin1Char(';'), QLatin1Char(',')).replace(
                                       QLatin1Char('\n'), QLatin1Char(',')).toStdWString();
        if (krt_wcmatchW(last.c_str(), pattern.c_str()) != kRtNormal) {
          services->MessageBox(
            CJxString(QCoreApplication::translate("CJxAPIImpl", "%1 : Invalid file type.").arg(baseName)),
            CJxString(QCoreApplication::translate("CJxAPIImpl", "WARNING")), 0x2000);
          return kRtError;
        }
      }
    }
  }
  // With this flag the incoming resval.rstring is read, so the caller must have set it to null or
  // to storage of the full size. A search without a hit keeps the chosen path.
  if (flags & 8) {
    const QString found = services->FindFile(CJxString(QFileInfo(path).absoluteFilePath()), false, nullptr, 0).toQString();
    if (!found.isEmpty())
      path = found;
    // Into the caller's own storage; a result buffer that holds none gets
    // a copy of its own, as without the flag.
    if (wchar_t* storage = result->resval.rstring) {
      const std::wstring w = path.toStdWString();
      const size_t n = std::min<size_t>(w.size(), kFoundPathSize - 1);
      std::wmemcpy(storage, w.c_str(), n);
      storage[n] = 0;
      result->restype = kRtString;
      return kRtNormal;
    }
  }
  wchar_t* copy = nullptr;
  if (string_duplicateW(path.toStdWString().c_str(), &copy) != kRtNormal)
    return kRtError;
  result->restype = kRtString;
  result->resval.rstring = copy;
  return kRtNormal;
}

int CKRTWrapper::krt_getfiledA(const char* title, const char* defaultName, const char* extension, int flags,
                               krt_resbufA* result)
{
  ResetVUDUZEZ();
  krt_resbufW wide;
  // Zeroing leaves resval.rstring null, so even with flag 8 the wide call allocates a fresh
  // string. That is why krt_strfreeW is right on each path below, and why the narrow caller gets
  // new storage with flag 8 too.
  std::memset(&wide, 0, sizeof(wide));
  const CJxString t = Conv(title), d = Conv(defaultName), e = Conv(extension);
  // Null arguments are passed on as null, because the wide form treats a missing default name
  // differently from an empty one.
  const int rc = krt_getfiledW(title ? t.c_str() : nullptr, defaultName ? d.c_str() : nullptr,
                               extension ? e.c_str() : nullptr, flags, &wide);
  if (rc != kRtNormal)
    return rc;
  if (!result) {
    krt_strfreeW(wide.resval.rstring);
    return kRtError;
  }
  char* narrow = nullptr;
  const int copied = string_duplicateA(CJxString(wide.resval.rstring).ansi_str().c_str(), &narrow);
  krt_strfreeW(wide.resval.rstring);
  if (copied != kRtNormal)
    return kRtError;
  result->restype = kRtString;
  result->resval.rstring = narrow;
  return kRtNormal;
}
