/*
 * Turns a file path into an application record, keeps that record in a settings group, and starts
 * the file according to its kind. The constructor derives name and type from the path; Save and
 * Load then carry the fields through the settings as texts, using the two tables below to convert
 * types and reasons each way. Loading into a document dispatches on the stored type and leaves the
 * outcome in the status, which Unload consults later.
 */
#include "CJxAppInfoImpl.h"
#include "CJxSettingsImpl.h"
#include <CJxAPI.h>
#include <CJxDocument.h>
#include <CJxResources.h>
#include <CJxVQAPIManager.h>
#include <QFileInfo>

namespace {

struct Named { int value; const wchar_t* text; };
const Named kTypes[] = {{CJxAppInfo::kLisp, L"LISP"}, {CJxAppInfo::kAddIn, L"DLL"}, {CJxAppInfo::kKitModule, L"TX"}};
const Named kReasons[] = {{CJxAppInfo::kProxy, L"PROXY"},     {CJxAppInfo::kStartup, L"STARTUP"},
                          {CJxAppInfo::kCommand, L"COMMAND"}, {CJxAppInfo::kLoad, L"LOAD"},
                          {CJxAppInfo::kDisable, L"DISABLE"}, {CJxAppInfo::kTransparent, L"TRANSPARENT"}};

// Compares whole values, not bits: a value equal to no row gives the empty text, which
// ConvertLoadReasons would read back as kDisable.
template <size_t N> CJxString textOf(const Named (&table)[N], int value)
{
  for (const Named& n : table)
    if (n.value == value)
      return CJxString(n.text);
  return CJxString();
}

template <size_t N> int valueOf(const Named (&table)[N], const CJxString& text, int otherwise)
{
  for (const Named& n : table)
    if (text == CJxString(n.text))
      return n.value;
  return otherwise;
}

} // namespace

// The settings store's string access (a plain store is read as one too).
QString CJxAppInfoImpl::ReadText(CJxSettings* settings, const CJxString& group, const CJxString& key)
{
  // The settings pointer must not be null here; Save and Load check it before they call. Stores of
  // another class answer with a result buffer, taken only when it is a string (5005), so an absent
  // or differently typed value reads as empty.
  if (CJxSettingsImpl* impl = dynamic_cast<CJxSettingsImpl*>(settings))
    return impl->Read<QString>(group, key);
  const OdResBufPtr value = settings->Read(group, key, CJxSettings::kTypeString);
  return !value.isNull() && value->restype() == 5005 ? QString::fromStdWString(value->getString().str()) : QString();
}

namespace {

void writeText(CJxSettings* settings, const CJxString& group, const CJxString& key, const CJxString& text)
{
  if (CJxSettingsImpl* impl = dynamic_cast<CJxSettingsImpl*>(settings)) {
    impl->Write<QString>(group, key, text.toQString());
    return;
  }
  OdResBufPtr value = OdResBuf::newRb(5005);
  value->setString(text.toOdString());
  settings->Write(group, key, value);
}

} // namespace

CJxAppInfoImpl::CJxAppInfoImpl(const CJxString& path) : m_fileName(path)
{
  const QFileInfo info(path.toQString());
  // QFileInfo gives the suffix without its dot, so the dot is put back, but only when there is a
  // suffix: "/a/tools.v2.tx" becomes "TOOLS.V2.TX", and "/a/tools" becomes "TOOLS" with no
  // trailing dot.
  QString suffix = info.suffix();
  if (!suffix.isEmpty())
    suffix.prepend(QLatin1Char('.'));
  m_appName = CJxString((info.completeBaseName() + suffix).toUpper());
  m_type = TypeOfPath(path);
}

int CJxAppInfoImpl::TypeOfPath(const CJxString& path)
{
  const QString suffix = QFileInfo(path.toQString()).suffix().toLower();
  if (suffix == QLatin1String("lsp") || suffix == QLatin1String("mnl"))
    return kLisp;
  // Add-in libraries: ".so" here, as ".dylib" on the Mac.
  if (suffix == QLatin1String("so") || suffix == QLatin1String("dylib"))
    return kAddIn;
  if (suffix == QLatin1String("tx"))
    return kKitModule;
  return kNone;
}

CJxString CJxAppInfoImpl::ConvertApplicationType(int type) { return textOf(kTypes, type); }
int CJxAppInfoImpl::ConvertApplicationType(const CJxString& text) { return valueOf(kTypes, text, kNone); }
CJxString CJxAppInfoImpl::ConvertLoadReasons(int reasons) { return textOf(kReasons, reasons); }
int CJxAppInfoImpl::ConvertLoadReasons(const CJxString& text) { return valueOf(kReasons, text, kDisable); }

bool CJxAppInfoImpl::Save(CJxSettings* settings, const CJxString& group)
{
  if (!settings)
    return true;
  writeText(settings, group, GetAppNameKey(), m_fileName);
  writeText(settings, group, GetTypeKey(), ConvertApplicationType(m_type));
  writeText(settings, group, GetReasonsKey(), ConvertLoadReasons(m_reasons));
  writeText(settings, group, GetFileNameKey(), m_fileName);
  if (!m_description.empty())
    writeText(settings, group, GetAppDescKey(), m_description);
  return true;
}

bool CJxAppInfoImpl::Load(CJxSettings* settings, const CJxString& group)
{
  if (!settings)
    return true;
  // The fields are replaced even when their keys are absent: a missing type becomes kNone, missing
  // reasons become kDisable, and the file name and description become empty. The stored type wins
  // over the file's suffix, which is not looked at again.
  m_type = ConvertApplicationType(CJxString(ReadText(settings, group, GetTypeKey())));
  m_reasons = ConvertLoadReasons(CJxString(ReadText(settings, group, GetReasonsKey())));
  m_fileName = CJxString(ReadText(settings, group, GetFileNameKey()));
  m_description = CJxString(ReadText(settings, group, GetAppDescKey()));
  return true;
}

bool CJxAppInfoImpl::Load(CJxDocument* document)
{
  bool loaded = false;
  switch (m_type) {
  case kAddIn: {
    // Through the automation interface's add-in manager, whose rules decide
    // what may be opened (a library others can change never is), every
    // time: it answers for a library already loaded too (and says so).
    CJxResources* resources = GetJxResources();
    CJxVQAPIManager* manager = GetJxVQAPIManager();
    // The order matters: both pointers are tested before use, and the library is not tried while
    // the automation module is disabled.
    loaded = resources && resources->IsAutomationModuleEnabled() && manager &&
             manager->fCJxCommandOpenVq_processDllFile(m_fileName);
    break;
  }
  case kLisp: {
    CJxAPI* api = document ? document->GetJxAPI() : nullptr;
    loaded = !api || api->krt_loadW(m_fileName.c_str()) == 5100;
    break;
  }
  default:
    loaded = false;
    break;
  }
  // Each attempt overwrites the status, so a failed reload turns a loaded entry into kLoadFailed,
  // as does any kind without a case above.
  m_status = loaded ? kLoaded : kLoadFailed;
  return loaded;
}

bool CJxAppInfoImpl::Unload(CJxDocument*)
{
  if (m_status != kLoaded)
    return true;
  if (m_type == kLisp) {
    // Only the status changes; nothing is sent to the document.
    m_status = kNotLoaded;
    return true;
  }
  return false;
}
