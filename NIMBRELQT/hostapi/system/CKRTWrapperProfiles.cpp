// The current profile's support paths and preferences, the plot devices
// and their media, and the drawing-output operations the interface offers
// without serving them.
//
// Support paths compare by their cleaned form with letter case kept (file
// names are case-sensitive here); an empty path is no folder and is refused.
#include "CKRTWrapper.h"
#include "JxResBufItems.h"
#include <CJxDocument.h>
#include <CJxDocumentImpl.h>
#include <CJxPlotConfigManager.h>
#include <CJxProfile.h>
#include <CJxProfileManager.h>
#include <CJxSettings.h>
#include <CJxSystemFiles.h>
#include <CJxSystemServices.h>
#include <CJxDatabase.h>
#include <JxResBufCodes.h>
#include <QDir>
#include <QMap>
#include <cstring>

namespace {

QString text(const wchar_t* s) { return s ? QString::fromWCharArray(s) : QString(); }

CJxProfile* currentProfile()
{
  CJxSystemServices* services = GetJxSystemServices();
  CJxProfileManager* manager = services ? services->GetJxProfileManager() : nullptr;
  return manager ? manager->ProfileGetCurrent() : nullptr;
}

QString normalisedPath(const QString& path)
{
  return QDir::cleanPath(QDir::toNativeSeparators(path) + QDir::separator());
}

// The index of the first stored path equal to the normalised one, or -1.
int indexOfPath(const std::vector<CJxString>& paths, const QString& normalised)
{
  for (size_t i = 0; i < paths.size(); ++i)
    if (QDir::cleanPath(paths[i].toQString()).compare(normalised, Qt::CaseInsensitive) == 0)
      return int(i);
  return -1;
}

// Appends the names as string items behind the chain the pointer holds, or
// as its head; false when an item could not be made (nothing appended).
bool appendNames(CJxAPIImpl& api, krt_resbufW** out, const QStringList& names)
{
  resbuf_iW* chain = nullptr;
  for (const QString& n : names) {
    const std::wstring w = n.toStdWString();
    if (api.krti_resbuf_addW(&chain, kRtString, w.c_str(), 0) != 0) {
      api.krti_resbuf_freeW(chain);
      return false;
    }
  }
  if (!chain)
    return true;
  if (!*out) {
    *out = &chain->item;
  } else {
    krt_resbufW* last = *out;
    while (last->rbnext)
      last = last->rbnext;
    last->rbnext = &chain->item;
  }
  return true;
}

// The settings store of the current profile, when section and key exist in
// it and the interface is ready for a document's request.
CJxSettings* preferenceStore(const wchar_t* section, const wchar_t* key)
{
  CJxSystemServices* services = GetJxSystemServices();
  CJxDocument* active = services ? ACTIVE_DOCUMENT() : nullptr;
  if (!active || !active->GetJxUserIO() || !section || !key)
    return nullptr;
  CJxProfile* profile = currentProfile();
  CJxSettings* settings = profile ? profile->GetSettings() : nullptr;
  if (!settings || !settings->HasGroup(CJxString(text(section))) ||
      !settings->HasKey(CJxString(text(section)), CJxString(text(key))))
    return nullptr;
  return settings;
}

} // namespace

// --- support paths

int CKRTWrapper::krt_add_support_pathW(const wchar_t* path)
{
  ResetVUDUZEZ();
  CJxProfile* profile = currentProfile();
  CJxSystemFiles* files = profile ? profile->GetSystemFiles() : nullptr;
  // An empty path would be the root folder, which the folder lists give
  // back empty: it could be neither found nor removed again.
  if (!files || !path || !*path)
    return kRtError;
  std::vector<CJxString> paths = files->GetSupportPath();
  const QString normalised = normalisedPath(text(path));
  if (indexOfPath(paths, normalised) >= 0)
    return kRtError;
  paths.push_back(CJxString(normalised));
  files->SetSupportPath(paths);
  return kRtNormal;
}

int CKRTWrapper::krt_add_support_pathA(const char* path)
{
  return krt_add_support_pathW(path ? Conv(path).c_str() : nullptr);
}

int CKRTWrapper::krt_remove_support_pathW(const wchar_t* path)
{
  ResetVUDUZEZ();
  CJxProfile* profile = currentProfile();
  CJxSystemFiles* files = profile ? profile->GetSystemFiles() : nullptr;
  if (!files || !path || !*path)
    return kRtError;
  std::vector<CJxString> paths = files->GetSupportPath();
  const int at = indexOfPath(paths, normalisedPath(text(path)));
  if (at < 0)
    return kRtError;
  paths.erase(paths.begin() + at);
  files->SetSupportPath(paths);
  return kRtNormal;
}

int CKRTWrapper::krt_remove_support_pathA(const char* path)
{
  return krt_remove_support_pathW(path ? Conv(path).c_str() : nullptr);
}

// --- preferences

int CKRTWrapper::krt_getpreferenceW(const wchar_t* section, const wchar_t* key, krt_resbufW** out)
{
  // The error number stays as the caller left it, also when the chain
  // made below passes through operations that reset it.
  const KeptErrno kept(this);
  CJxSettings* settings = preferenceStore(section, key);
  if (!settings || !out)
    return kRtError;
  const CJxString group(text(section)), name(text(key));
  const CJxSettings::ValueType type = settings->GetType(group, name);
  if (type != CJxSettings::kTypeInt32 && type != CJxSettings::kTypeDouble && type != CJxSettings::kTypeString &&
      type != CJxSettings::kTypeBinary)
    return kRtError;
  const OdResBufPtr value = settings->Read(group, name, type);
  if (value.isNull())
    return kRtError;
  resbuf_iW* item = nullptr;
  int rc = -1;
  switch (type) {
  case CJxSettings::kTypeInt32: {
    const std::int32_t v = value->getInt32();
    rc = krti_resbuf_addW(&item, kRtLong, &v, 0);
    break;
  }
  case CJxSettings::kTypeDouble: {
    const double v = value->getDouble();
    rc = krti_resbuf_addW(&item, kRtReal, &v, 0);
    break;
  }
  case CJxSettings::kTypeString:
    rc = krti_resbuf_addW(&item, kRtString, std::wstring(value->getString().c_str()).c_str(), 0);
    break;
  default: {
    const std::vector<OdUInt8> bytes = value->getBinaryChunk();
    rc = krti_resbuf_addW(&item, kRtBinary, bytes.empty() ? nullptr : bytes.data(), int(bytes.size()));
    break;
  }
  }
  if (rc != 0) {
    krti_resbuf_freeW(item);
    return kRtError;
  }
  *out = &item->item;
  return kRtNormal;
}

int CKRTWrapper::krt_getpreferenceA(const char* section, const char* key, krt_resbufA** out)
{
  ResetVUDUZEZ();
  if (!out)
    return kRtError;
  krt_resbufW* wide = nullptr;
  const int rc = krt_getpreferenceW(section ? Conv(section).c_str() : nullptr, key ? Conv(key).c_str() : nullptr, &wide);
  if (wide) {
    *out = ConvertToA(wide, 0);
    krt_relrbW(wide);
  }
  return rc;
}

int CKRTWrapper::krt_setpreferenceW(const wchar_t* section, const wchar_t* key, const krt_resbufW* value)
{
  CJxSettings* settings = preferenceStore(section, key);
  if (!settings || !value)
    return kRtError;
  const CJxString group(text(section)), name(text(key));
  const CJxSettings::ValueType type = settings->GetType(group, name);
  OdResBufPtr stored;
  switch (value->restype) {
  case kRtReal:
    if (type != CJxSettings::kTypeDouble)
      return kRtError;
    stored = OdResBuf::newRb(kRtReal);
    stored->setDouble(value->resval.rreal);
    break;
  case kRtString:
    if (type != CJxSettings::kTypeString || !value->resval.rstring)
      return kRtError;
    stored = OdResBuf::newRb(kRtString);
    stored->setString(OdString(value->resval.rstring));
    break;
  case kRtLong:
    if (type != CJxSettings::kTypeInt32)
      return kRtError;
    stored = OdResBuf::newRb(kRtLong);
    stored->setInt32(value->resval.rlong);
    break;
  case kRtBinary: {
    if (type != CJxSettings::kTypeBinary)
      return kRtError;
    std::vector<OdUInt8> bytes;
    const short n = value->resval.rbinary.clen;
    if (n > 0 && value->resval.rbinary.buf)
      bytes.assign(reinterpret_cast<const OdUInt8*>(value->resval.rbinary.buf),
                   reinterpret_cast<const OdUInt8*>(value->resval.rbinary.buf) + n);
    stored = OdResBuf::newRb(310);
    stored->setBinaryChunk(bytes);
    break;
  }
  default: return kRtError;
  }
  settings->Write(group, name, stored);
  return kRtNormal;
}

int CKRTWrapper::krt_setpreferenceA(const char* section, const char* key, const krt_resbufA* value)
{
  ResetVUDUZEZ();
  krt_resbufW* wide = value ? ConvertToW(value, 0) : nullptr;
  if (value && !wide)
    return kRtError;
  const int rc = krt_setpreferenceW(section ? Conv(section).c_str() : nullptr, key ? Conv(key).c_str() : nullptr, wide);
  krt_relrbW(wide);
  return rc;
}

// --- plot devices and media

int CKRTWrapper::krt_getprinterlistW(krt_resbufW** list)
{
  ResetVUDUZEZ();
  CJxPlotConfigManager::Refresh(15);
  CJxDocument* active = ACTIVE_DOCUMENT();
  CJxDatabase* database = active ? active->GetJxDatabase() : nullptr;
  if (!list || !database || database->currentLayoutId().isNull())
    return kRtError;
  QStringList names;
  for (const QString& n : CJxPlotConfigManager::DeviceNames())
    names << n;
  return appendNames(*this, list, names) ? kRtNormal : kRtError;
}

int CKRTWrapper::krt_getprinterlistA(krt_resbufA** list)
{
  if (!list)
    return kRtError;
  krt_resbufW* wide = nullptr;
  const int rc = krt_getprinterlistW(&wide);
  if (wide) {
    krt_resbufA* narrow = ConvertToA(wide, 0);
    krt_relrbW(wide);
    if (!*list) {
      *list = narrow;
    } else {
      krt_resbufA* last = *list;
      while (last->rbnext)
        last = last->rbnext;
      last->rbnext = narrow;
    }
  }
  return rc;
}

int CKRTWrapper::krt_getprinterpapersizesW(const wchar_t* device, krt_resbufW** list)
{
  ResetVUDUZEZ();
  CJxPlotConfigManager::Refresh(15);
  std::vector<std::pair<QString, QString>> media;
  if (!list || !CJxPlotConfigManager::MediaNames(text(device), media))
    return kRtError;
  // Each local name once (a later canonical name replaces an earlier one),
  // in ascending order.
  QMap<QString, QString> byLocal;
  for (const auto& m : media)
    if (!m.second.isEmpty())
      byLocal.insert(m.second, m.first);
  return appendNames(*this, list, byLocal.keys()) ? kRtNormal : kRtError;
}

int CKRTWrapper::krt_getprinterpapersizesA(const char* device, krt_resbufA** list)
{
  if (!list)
    return kRtError;
  krt_resbufW* wide = nullptr;
  const int rc = krt_getprinterpapersizesW(Conv(device).c_str(), &wide);
  if (wide) {
    krt_resbufA* narrow = ConvertToA(wide, 0);
    krt_relrbW(wide);
    if (!*list) {
      *list = narrow;
    } else {
      krt_resbufA* last = *list;
      while (last->rbnext)
        last = last->rbnext;
      last->rbnext = narrow;
    }
  }
  return rc;
}

// --- offered, not served

int CKRTWrapper::krt_getprofileslistW(wchar_t*, krt_resbufW**, unsigned long)
{
  ResetVUDUZEZ();
  return kRtError;
}

int CKRTWrapper::krt_getprofileslistA(char*, krt_resbufA**, unsigned long)
{
  ResetVUDUZEZ();
  return kRtError;
}

int CKRTWrapper::krt_genout(const krt_name name, short, void*, krt_genoutfn)
{
  ResetVUDUZEZ();
  if (!m_document || !m_document->GetJxDatabase())
    return kRtError;
  OdDbObjectId id;
  if (!name || (name[0] == 0 && name[1] == 0) || GetObjectId(name, id) != kRtNormal)
    setERRNO(2);
  return kRtError;
}

int CKRTWrapper::krt_genout_enamesW(krt_resbufW** out)
{
  ResetVUDUZEZ();
  if (out && m_document && m_document->GetJxDatabase())
    *out = nullptr;
  return kRtError;
}

int CKRTWrapper::krt_genout_enamesA(krt_resbufA** out)
{
  // The wide form's chain, converted only when it gave one: the caller's
  // pointer is left alone otherwise.
  krt_resbufW* wide = nullptr;
  const int rc = krt_genout_enamesW(&wide);
  if (rc != kRtError && out) {
    *out = wide ? ConvertToA(wide, 0) : nullptr;
    krt_relrbW(wide);
  }
  return rc;
}

int CKRTWrapper::krt_GetPrintExtInfo(krt_Print_Ext_Info_Tag*)
{
  ResetVUDUZEZ();
  return kRtError;
}

int CKRTWrapper::krt_Vcs2PrinterPnt(double, double, int*, int*)
{
  ResetVUDUZEZ();
  return kRtError;
}

int CKRTWrapper::krt_GetLastViewportEntId()
{
  ResetVUDUZEZ();
  return kRtError;
}
