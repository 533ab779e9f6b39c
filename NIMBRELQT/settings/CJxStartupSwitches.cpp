#include "CJxStartupSwitches.h"
#include <CJxSystemServices.h>
#include <CJxFile.h>
#include <CJxUtils.h>
#include <CJxVQAPIManager.h>
#include <QCoreApplication>
#include <QFileInfo>
#include <QTextCodec>

namespace {
struct SwitchInfo { const wchar_t* name; CJxStartupSwitches::Mode mode; bool takesValue; };

// In the order GetMode tries them.
const SwitchInfo kSwitches[] = {
  {L"b", CJxStartupSwitches::kScript, true},
  {L"m", CJxStartupSwitches::kScriptM, true},
  {L"t", CJxStartupSwitches::kTemplate, true},
  {L"c", CJxStartupSwitches::kHardwareConfiguration, true},
  {L"v", CJxStartupSwitches::kView, true},
  {L"s", CJxStartupSwitches::kSupportFolders, true},
  {L"r", CJxStartupSwitches::kDefaultPointingDevice, false},
  {L"nologo", CJxStartupSwitches::kNoLogo, false},
  {L"p", CJxStartupSwitches::kProfile, true},
  {L"nossm", CJxStartupSwitches::kNoSSM, false},
  {L"set", CJxStartupSwitches::kSheetSet, true},
  {L"w", CJxStartupSwitches::kWorkspace, true},
  {L"pl", CJxStartupSwitches::kPlotFile, true},
  {L"ia", CJxStartupSwitches::kIgnoreAllAsserts, false},
  {L"sa", CJxStartupSwitches::kShowAsserts, false},
  {L"i", CJxStartupSwitches::kMinimized, false},
  {L"d", CJxStartupSwitches::kDrawingFile, true},
  {L"embedding", CJxStartupSwitches::kAutomation, false},
  {L"perfmon", CJxStartupSwitches::kPerformanceMonitor, false},
  {L"h", CJxStartupSwitches::kHidden, false},
  {L"migration", CJxStartupSwitches::kMigration, false},
  {L"skipdriverwarnings", CJxStartupSwitches::kSkipDriverWarnings, false},
};

bool takesValue(CJxStartupSwitches::Mode mode)
{
  for (const SwitchInfo& s : kSwitches)
    if (s.mode == mode)
      return s.takesValue;
  return false;
}

bool activexAvailable()
{
  CJxVQAPIManager* manager = GetJxVQAPIManager();
  return manager && manager->IsVqApiEnabled();
}
} // namespace

CJxStartupSwitches::CJxStartupSwitches(int& argc, char** argv, const QStringList& list)
{
  SetWorkingDirPath(CJxString());
  const QStringList qtArguments = QCoreApplication::instance() ? QCoreApplication::arguments() : QStringList();
  Mode pending = kNone;
  for (int i = 1; i < argc; ++i) {
    CJxString text;
    if (argv) {
      text = CJxString(QTextCodec::codecForLocale()->toUnicode(argv[i]));
      if (i < qtArguments.size())
        text = CJxString(qtArguments.at(i));
    } else if (i < list.size()) {
      text = CJxString(list.at(i));
    }

    if (pending == kNone) {
      Mode mode = GetMode(text);
      if (mode == kNone) {
        // An empty argument (a trailing blank of "NimbrelArgs" leaves one)
        // names no drawing and keeps the one already named.
        if (text.empty())
          continue;
        Mode drawing = kDrawingFile;
        GetValue(drawing, text);
      } else if (mode == kVersion) {
        m_showVersion = true;
        pending = kVersion;
      } else if (takesValue(mode)) {
        pending = mode;
      } else {
        GetValue(mode, CJxString());
      }
      continue;
    }
    if (!GetValue(pending, text))
      m_argumentErrors.push_back(CJxString::format(L"Invalid arguments for parameter %ls", text.c_str()));
  }
  // A switch still waiting for its value at the end is dropped.
}

bool CJxStartupSwitches::CheckParameterByMode(const CJxString& argument, const CJxString& name)
{
  return argument.length() == name.length() + 1 && argument[0] == L'-' && argument.mid(1).equalNoCase(name);
}

CJxStartupSwitches::Mode CJxStartupSwitches::GetMode(const CJxString& argument) const
{
  for (const SwitchInfo& s : kSwitches)
    if (CheckParameterByMode(argument, CJxString(s.name)))
      return s.mode;
  if (argument == L"--version")
    return kVersion;
  if (activexAvailable() && CheckParameterByMode(argument, CJxString(L"activex")))
    return kActiveX;
  return kNone;
}

void CJxStartupSwitches::ApplyDrawingFile(const CJxString& value)
{
  SetDrawingFile(value);
  const QFileInfo info(value.toQString());
  if (!value.empty() && info.exists())
    SetWorkingDirPath(CJxString(info.absolutePath()));
}

void CJxStartupSwitches::SetSupportFolders(const CJxString& v)
{
  m_supportFolders.clear();
  for (const QString& part : v.toQString().split(QLatin1Char(';')))
    m_supportFolders.push_back(CJxString(part));
}

bool CJxStartupSwitches::GetValue(Mode& mode, const CJxString& value)
{
  if (!value.empty() && GetMode(value) != kNone)
    return false;
  switch (mode) {
  case kScript:
  case kScriptM: SetScript(value); break;
  case kTemplate: SetTemplate(value); break;
  case kHardwareConfiguration: SetHardwareConfiguration(value); break;
  case kView: SetView(value); break;
  case kSupportFolders: SetSupportFolders(value); break;
  case kDefaultPointingDevice: SetIsDefaultPointingDevice(); break;
  case kNoLogo: SetIsNoLogo(); break;
  case kProfile: SetProfile(value); break;
  case kNoSSM: SetIsNoSSM(); break;
  case kSheetSet: SetSheetSet(value); break;
  case kWorkspace: SetWorkspace(value); break;
  case kPlotFile: SetPlotFile(value); break;
  case kIgnoreAllAsserts: SetIsIgnoreAllAsserts(true); break;
  case kShowAsserts: SetIsIgnoreAllAsserts(false); break;
  case kMinimized: SetIsMinimized(); break;
  case kDrawingFile: ApplyDrawingFile(value); break;
  case kAutomation: SetIsAutomation(); break;
  case kPerformanceMonitor: SetIsPerformanceMonitor(); break;
  case kHidden: SetIsHidden(); break;
  case kMigration: SetIsMigration(); break;
  case kSkipDriverWarnings: SetIsIgnoreBlacklist(true); break;
  case kVersion:
    SetShowVersionInformation();
    ApplyDrawingFile(value);
    break;
  case kActiveX:
    if (CJxVQAPIManager* manager = GetJxVQAPIManager())
      manager->fCJxStartupSwitches_GetValue_SetActivexMode();
    break;
  case kNone: break;
  }
  mode = kNone;
  return true;
}

CJxString CJxStartupSwitches::FindOnce(CJxString& member, const char* notFoundText) const
{
  CJxSystemServices* services = GetJxSystemServices();
  if (member.empty() || HasValid(&member) || !services)
    return member;
  const CJxString asked = member;
  member = services->FindFile(asked, false, nullptr, 0);
  if (member.empty()) {
    m_missing.insert(&member);
    const QString text = QCoreApplication::translate("CJxStartupSwitches", notFoundText).arg(asked.toQString());
    services->MessageBox(CJxString(text), CJxString(QCoreApplication::translate("CJxStartupSwitches", "Error")), 0);
  }
  SetHasValid(&member);
  return member;
}

CJxString CJxStartupSwitches::GetDrawingFile() const
{
  return FindOnce(m_drawingFile, QT_TRANSLATE_NOOP("CJxStartupSwitches", "Cannot find drawing %1."));
}

CJxString CJxStartupSwitches::GetScript() const
{
  // A script that is there but is no regular file (a folder, a device, a
  // named pipe, which would block its reading) is refused as such.
  if (!m_script.empty() && !HasValid(&m_script)) {
    const QString path = m_script.toQString();
    if (QFileInfo::exists(path) && !CJxFile::IsRegularFile(CJxString(path))) {
      if (CJxSystemServices* services = GetJxSystemServices())
        services->MessageBox(
          CJxString(QCoreApplication::translate("CJxStartupSwitches",
                                                "%1 is not a script file: only a regular file can be run as a script.")
                      .arg(path)),
          CJxString(QCoreApplication::translate("CJxStartupSwitches", "Error")), 0);
      m_script.clear();
      SetHasValid(&m_script);
      m_missing.insert(&m_script);
      return m_script;
    }
  }
  return FindOnce(m_script, QT_TRANSLATE_NOOP("CJxStartupSwitches", "Cannot find script %1"));
}

CJxString CJxStartupSwitches::GetTemplate() const { SetHasValid(&m_template); return m_template; }
CJxString CJxStartupSwitches::GetHardwareConfiguration() const { SetHasValid(&m_hardwareConfiguration); return m_hardwareConfiguration; }
CJxString CJxStartupSwitches::GetView() const { SetHasValid(&m_view); return m_view; }
std::vector<CJxString> CJxStartupSwitches::GetSupportFolders() const { SetHasValid(&m_supportFolders); return m_supportFolders; }
CJxString CJxStartupSwitches::GetSheetSet() const { SetHasValid(&m_sheetSet); return m_sheetSet; }
CJxString CJxStartupSwitches::GetWorkspace() const { SetHasValid(&m_workspace); return m_workspace; }
CJxString CJxStartupSwitches::GetPlotFile() const { SetHasValid(&m_plotFile); return m_plotFile; }
