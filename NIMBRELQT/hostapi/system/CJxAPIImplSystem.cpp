// Unit conversion from the units file, character classes, environment
// values and configuration values of the host C interface.
#include "CJxAPIImpl.h"
#include "CJxUnitTable.h"
#include <CJxPreferences.h>
#include <CJxProfile.h>
#include <CJxProfileManager.h>
#include <CJxSystemFiles.h>
#include <CJxSystemServices.h>
#include <CJxUnitsFormatter.h>
#include <CJxUtils.h>
#include <JxResBufCodes.h>
#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>
#include <cctype>
#include <cstring>
#include <cstdlib>
#include <cwchar>
#include <cwctype>

namespace {

const wchar_t kUnitsFile[] = L"jcad.unt";

CJxProfile* currentProfile()
{
  CJxSystemServices* services = GetJxSystemServices();
  CJxProfileManager* manager = services ? services->GetJxProfileManager() : nullptr;
  return manager ? manager->ProfileGetCurrent() : nullptr;
}

CJxSystemFiles* profileFiles()
{
  CJxProfile* profile = currentProfile();
  return profile ? profile->GetSystemFiles() : nullptr;
}

CJxPreferencesSystem* systemPreferences()
{
  CJxProfile* profile = currentProfile();
  CJxPreferences* prefs = profile ? profile->GetPreferences() : nullptr;
  return prefs ? prefs->System() : nullptr;
}

// The known environment names, without their "JCAD" form.
enum class Env { None, Sys, Cfg, Dev, Font, Mnu, Sup, Tmp, Hlp, Dwg, Cmd, Dlg, Key, CmdHistLines, MaxArray, MaxHatch };

Env envName(const CJxString& name)
{
  QString n = name.toQString().toUpper();
  static const struct {
    const char* name;
    Env env;
  } numeric[] = {{"CMDHISTLINES", Env::CmdHistLines}, {"MAXARRAY", Env::MaxArray}, {"MAXHATCH", Env::MaxHatch}};
  for (const auto& e : numeric)
    if (n == QLatin1String(e.name))
      return e.env;
  if (n.startsWith(QLatin1String("JCAD")))
    n.remove(0, 1);
  static const struct {
    const char* name;
    Env env;
  } folders[] = {{"CADSYS", Env::Sys}, {"CADCFG", Env::Cfg}, {"CADDEV", Env::Dev}, {"CADFONT", Env::Font},
                 {"CADMNU", Env::Mnu}, {"CADSUP", Env::Sup}, {"CADTMP", Env::Tmp}, {"CADHLP", Env::Hlp},
                 {"CADDWG", Env::Dwg}, {"CADCMD", Env::Cmd}, {"CADDLG", Env::Dlg}, {"CADKEY", Env::Key}};
  for (const auto& e : folders)
    if (n == QLatin1String(e.name))
      return e.env;
  return Env::None;
}

bool isNumeric(Env e) { return e == Env::CmdHistLines || e == Env::MaxArray || e == Env::MaxHatch; }

QString joinedList(const std::vector<CJxString>& list)
{
  QStringList parts;
  for (const CJxString& s : list)
    parts << s.toQString();
  return parts.join(QLatin1Char(';'));
}

// Native separators, none at the end and none before a ";".
QString normalisedEnv(QString text)
{
  text = QDir::toNativeSeparators(text);
  const QString sep = QDir::separator();
  while (text.endsWith(sep))
    text.chop(1);
  const QString before = sep + QLatin1Char(';');
  while (text.contains(before))
    text.replace(before, QStringLiteral(";"));
  return text;
}

// The value of a folder name of the table; false without a profile.
bool folderValue(Env e, QString& value)
{
  if (e == Env::Sys || e == Env::Dev || e == Env::Cmd) {
    value = CJxUtils::applicationDirPath().toQString();
    return true;
  }
  CJxSystemFiles* files = profileFiles();
  if (!files)
    return false;
  switch (e) {
  case Env::Cfg: value = joinedList(files->GetDriversPath()); break;
  case Env::Font: value = joinedList(files->GetFontsPath()); break;
  case Env::Mnu: value = QFileInfo(QDir::cleanPath(files->GetMenuFile().toQString())).absolutePath(); break;
  case Env::Sup:
  case Env::Dlg: value = joinedList(files->GetSupportPath()); break;
  case Env::Tmp: value = files->GetTempPath().toQString(); break;
  case Env::Hlp: value = files->GetHelpFile().toQString(); break;
  case Env::Dwg: value = joinedList(files->GetDrawingsPath()); break;
  case Env::Key: {
    value = files->GetAliasPath().toQString() + QDir::separator() + QStringLiteral("alias.xml");
    const QString doubled = QString(QDir::separator()) + QDir::separator();
    while (value.contains(doubled))
      value.replace(doubled, QDir::separator());
    break;
  }
  default: return false;
  }
  return true;
}

std::vector<CJxString> cleanedList(const QString& value)
{
  std::vector<CJxString> list;
  for (const QString& part : value.split(QLatin1Char(';'), Qt::SkipEmptyParts))
    list.emplace_back(QDir::cleanPath(part));
  return list;
}

// A character class of the C library: codes up to 127 from the locale's
// table, others through the wide lookup; negative codes are no character.
template <int (*Narrow)(int), int (*Wide)(wint_t)> int charClass(int c)
{
  if (c < 0)
    return 0;
  if (c <= 127)
    return Narrow(c) ? 1 : 0;
  return Wide(static_cast<wint_t>(c)) ? 1 : 0;
}

} // namespace

// --- unit conversion

int CJxAPIImpl::LoadUnits(const CJxString& name)
{
  CJxSystemServices* services = GetJxSystemServices();
  const CJxString path = services ? services->FindFile(name, false, nullptr, 0) : CJxString();
  if (path.empty())
    return kRtError;
  CJxUnitsFormatter* formatter = GetJxDatabase() ? UnitsFormatter() : nullptr;
  auto number = [formatter](const CJxString& text, double& value) {
    if (formatter)
      return formatter->StringToReal(value, text, false, true);
    bool ok = false;
    value = text.toQString().trimmed().toDouble(&ok);
    return ok ? kRtNormal : kRtError;
  };
  auto alert = [this](const CJxString& text) { krt_alertW(text.c_str()); };
  if (!m_units)
    m_units.reset(new CJxUnitTable);
  return m_units->Load(path.toQString(), name, number, alert);
}

void CJxAPIImpl::FreeUnits()
{
  if (m_units)
    m_units->Free();
}

int CJxAPIImpl::krt_cvunitW(double value, const wchar_t* from, const wchar_t* to, double* out)
{
  ResetVUDUZEZ();
  if (!from || !to || !out)
    return kRtError;
  *out = 0;
  if (!m_units || m_units->empty()) {
    const int rc = LoadUnits(CJxString(kUnitsFile));
    if (rc != kRtNormal)
      return rc;
  }
  // Without a chain between the two units the value stays as given.
  *out = value;
  return m_units->Convert(value, from, to, *out);
}

int CJxAPIImpl::krt_cvunitA(double value, const char* from, const char* to, double* out)
{
  if (!from || !to)
    return kRtError;
  return krt_cvunitW(value, Conv(from).c_str(), Conv(to).c_str(), out);
}

// --- character classes

int CJxAPIImpl::krt_isalpha(int c) { return charClass<std::isalpha, std::iswalpha>(c); }
int CJxAPIImpl::krt_isupper(int c) { return charClass<std::isupper, std::iswupper>(c); }
int CJxAPIImpl::krt_islower(int c) { return charClass<std::islower, std::iswlower>(c); }
int CJxAPIImpl::krt_isspace(int c) { return charClass<std::isspace, std::iswspace>(c); }
int CJxAPIImpl::krt_ispunct(int c) { return charClass<std::ispunct, std::iswpunct>(c); }
int CJxAPIImpl::krt_isalnum(int c) { return charClass<std::isalnum, std::iswalnum>(c); }
int CJxAPIImpl::krt_isprint(int c) { return charClass<std::isprint, std::iswprint>(c); }
int CJxAPIImpl::krt_isgraph(int c) { return charClass<std::isgraph, std::iswgraph>(c); }
int CJxAPIImpl::krt_iscntrl(int c) { return charClass<std::iscntrl, std::iswcntrl>(c); }
int CJxAPIImpl::krt_isdigit(int c) { return c < 0 || c > 255 ? 0 : charClass<std::isdigit, std::iswdigit>(c); }
int CJxAPIImpl::krt_isxdigit(int c) { return c < 0 || c > 255 ? 0 : charClass<std::isxdigit, std::iswxdigit>(c); }
int CJxAPIImpl::krt_toupper(int c) { return c < 0 ? c : static_cast<short>(std::towupper(static_cast<wint_t>(c))); }
int CJxAPIImpl::krt_tolower(int c) { return c < 0 ? c : static_cast<short>(std::towlower(static_cast<wint_t>(c))); }

// --- environment values

int CJxAPIImpl::EnvValue(const wchar_t* name, bool wide, CJxString& value)
{
  if (!name)
    return kRtError;
  const Env e = envName(CJxString(name));
  if (e == Env::None || (isNumeric(e) && !wide))
    return kRtError;
  if (e == Env::CmdHistLines || e == Env::MaxArray) {
    CJxPreferencesSystem* prefs = systemPreferences();
    if (!prefs)
      return kRtError;
    value = CJxString(QString::number(e == Env::MaxArray ? prefs->GetMaxArray() : prefs->GetOutputMaxLineCount()));
    return kRtNormal;
  }
  if (e == Env::MaxHatch) {
    krt_resbufW rb{};
    if (krt_getvarW(L"MAXHATCHDENSITY", &rb) != kRtNormal)
      return kRtError;
    const long long n = rb.restype == kRtShort ? rb.resval.rint : rb.restype == kRtLong ? rb.resval.rlong : (long long)rb.resval.rreal;
    value = CJxString(QString::number(n));
    return kRtNormal;
  }
  QString text;
  if (!folderValue(e, text))
    return kRtError;
  value = CJxString(normalisedEnv(text));
  return kRtNormal;
}

int CJxAPIImpl::krt_fgetenvW(const wchar_t* name, wchar_t* out)
{
  ResetVUDUZEZ();
  CJxString value;
  if (!out || EnvValue(name, true, value) != kRtNormal)
    return kRtError;
  // No size comes with the buffer: at most kEnvBufferSize characters with
  // the terminator, longer values are refused.
  if (value.size() >= size_t(kEnvBufferSize))
    return kRtError;
  std::wmemcpy(out, value.c_str(), value.size() + 1);
  return kRtNormal;
}

int CJxAPIImpl::krt_fgetenvA(const char* name, char* out)
{
  ResetVUDUZEZ();
  CJxString value;
  if (!out || !name || EnvValue(Conv(name).c_str(), false, value) != kRtNormal)
    return kRtError;
  const std::string bytes = value.ansi_str();
  if (bytes.size() >= size_t(kEnvBufferSize))
    return kRtError;
  std::memcpy(out, bytes.c_str(), bytes.size() + 1);
  return kRtNormal;
}

int CJxAPIImpl::krt_getenvW(const wchar_t* name, const wchar_t* second, const wchar_t* third, int size, wchar_t* out)
{
  ResetVUDUZEZ();
  if (!out || !name || !*name || size < 1 || (second && third))
    return kRtError;
  CJxString value;
  if (EnvValue(name, true, value) == kRtNormal) {
    if (value.size() >= size_t(size)) {
      SetERRNO(99);
      return kRtError;
    }
    std::wmemcpy(out, value.c_str(), value.size() + 1);
    return kRtNormal;
  }
  bool found = false;
  const CJxString env = CJxUtils::getenv(CJxString(name).ansi_str().c_str(), &found);
  if (!found)
    return kRtError;
  const size_t n = std::min(env.size(), size_t(size - 1));
  std::wmemcpy(out, env.c_str(), n);
  out[n] = 0;
  return kRtNormal;
}

int CJxAPIImpl::krt_getenvA(const char* name, const char* second, const char* third, int size, char* out)
{
  ResetVUDUZEZ();
  if (!out || !name || !*name || size < 1 || (second && third))
    return kRtError;
  CJxString value;
  if (EnvValue(Conv(name).c_str(), false, value) == kRtNormal) {
    const std::string bytes = value.ansi_str();
    if (bytes.size() >= size_t(size)) {
      SetERRNO(99);
      return kRtError;
    }
    std::memcpy(out, bytes.c_str(), bytes.size() + 1);
    return kRtNormal;
  }
  const char* env = std::getenv(name);
  if (!env)
    return kRtError;
  const size_t n = std::min(std::strlen(env), size_t(size - 1));
  std::memcpy(out, env, n);
  out[n] = 0;
  return kRtNormal;
}

int CJxAPIImpl::krt_setenvW(const wchar_t* name, const wchar_t* value)
{
  ResetVUDUZEZ();
  if (!name || !*name || !value)
    return kRtError;
  const Env e = envName(CJxString(name));
  const QString text = CJxString(value).toQString();
  CJxSystemFiles* files = profileFiles();
  switch (e) {
  case Env::Sup:
  case Env::Dlg:
  case Env::Cfg:
  case Env::Font:
  case Env::Dwg: {
    const std::vector<CJxString> list = cleanedList(text);
    if (list.empty() || !files)
      return kRtError;
    if (e == Env::Cfg)
      files->SetDriversPath(list);
    else if (e == Env::Font)
      files->SetFontsPath(list);
    else if (e == Env::Dwg)
      files->SetDrawingsPath(list);
    else
      files->SetSupportPath(list);
    return kRtNormal;
  }
  case Env::Tmp:
  case Env::Hlp:
    if (!files)
      return kRtError;
    if (e == Env::Tmp)
      files->SetTempPath(CJxString(QDir::cleanPath(text)));
    else
      files->SetHelpFile(CJxString(QDir::cleanPath(text)));
    return kRtNormal;
  case Env::CmdHistLines:
  case Env::MaxArray: {
    CJxPreferencesSystem* prefs = systemPreferences();
    if (!prefs)
      return kRtError;
    const int n = text.trimmed().toInt();
    if (e == Env::MaxArray)
      prefs->SetMaxArray(n);
    else
      prefs->SetOutputMaxLineCount(n);
    return kRtNormal;
  }
  case Env::MaxHatch: {
    krt_resbufW rb{};
    rb.restype = kRtLong;
    rb.resval.rlong = text.trimmed().toInt();
    return krt_setvarW(L"MAXHATCHDENSITY", &rb) == kRtNormal ? kRtNormal : kRtError;
  }
  default: break;
  }
  const QByteArray variable = text.toLocal8Bit();
  const QByteArray key = CJxString(name).toQString().toLocal8Bit();
  // A name holding "=" would set another variable than the one named.
  if (key.contains('='))
    return kRtError;
  if (variable.isEmpty())
    return ::unsetenv(key.constData()) == 0 ? kRtNormal : kRtError;
  return ::setenv(key.constData(), variable.constData(), 1) == 0 ? kRtNormal : kRtError;
}

int CJxAPIImpl::krt_setenvA(const char* name, const char* value)
{
  if (!name || !value)
    return kRtError;
  return krt_setenvW(Conv(name).c_str(), Conv(value).c_str());
}

// --- configuration values: no store stands behind them

int CJxAPIImpl::krt_getcfgW(const wchar_t* key, wchar_t* out, int size)
{
  ResetVUDUZEZ();
  return kRtError;
}

int CJxAPIImpl::krt_getcfgA(const char* key, char* out, int size)
{
  ResetVUDUZEZ();
  if (out && size > 0)
    out[0] = 0;
  return kRtError;
}

int CJxAPIImpl::krt_setcfgW(const wchar_t* key, const wchar_t* value)
{
  ResetVUDUZEZ();
  if (!key)
    return kRtError;
  return CJxString(key).toQString().left(8).compare(QLatin1String("APPDATA/"), Qt::CaseInsensitive) == 0 ? kRtNormal
                                                                                                        : kRtError;
}

int CJxAPIImpl::krt_setcfgA(const char* key, const char* value)
{
  if (!key)
    return kRtError;
  return krt_setcfgW(Conv(key).c_str(), nullptr);
}

int CJxAPIImpl::krt_setconfstringW(const wchar_t*, const wchar_t*, const wchar_t*)
{
  ResetVUDUZEZ();
  return kRtNormal;
}

int CJxAPIImpl::krt_setconfstringA(const char*, const char*, const char*)
{
  return krt_setconfstringW(nullptr, nullptr, nullptr);
}

int CJxAPIImpl::krt_setconfintW(const wchar_t*, const wchar_t*, int)
{
  ResetVUDUZEZ();
  return kRtNormal;
}

int CJxAPIImpl::krt_setconfintA(const char*, const char*, int value)
{
  return krt_setconfintW(nullptr, nullptr, value);
}

int CJxAPIImpl::krt_getconfstringW(const wchar_t*, const wchar_t*, const wchar_t*, wchar_t*, unsigned)
{
  ResetVUDUZEZ();
  return kRtError;
}

int CJxAPIImpl::krt_getconfstringA(const char*, const char*, const char*, char*, unsigned)
{
  ResetVUDUZEZ();
  return kRtError;
}

int CJxAPIImpl::krt_getconfintW(const wchar_t*, const wchar_t*, int)
{
  ResetVUDUZEZ();
  return 0;
}

int CJxAPIImpl::krt_getconfintA(const char*, const char*, int fallback)
{
  return krt_getconfintW(nullptr, nullptr, fallback);
}

int CJxAPIImpl::krt_getininameW(wchar_t*, int)
{
  ResetVUDUZEZ();
  return kRtError;
}

int CJxAPIImpl::krt_getininameA(char* out, int size)
{
  ResetVUDUZEZ();
  if (out && size > 0)
    out[0] = 0;
  return kRtError;
}
