#include "CJxActionMacroManagerImpl.h"
#include "CJxActionRecorderImpl.h"
#include "CJxObjectAttachment.h"
#include <CJxActionRecords.h>
#include <CJxDocument.h>
#include <CJxDocumentManager.h>
#include <CJxHostAppServices.h>
#include <CJxProfile.h>
#include <CJxProfileManager.h>
#include <CJxSystemFiles.h>
#include <CJxSystemServices.h>
#include <OdError.h>
#include <OdSysVarDictionary.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

void JxRegisterRecorderCommands();
void JxUnregisterRecorderCommands();

namespace {
QString tr(const char* text) { return QCoreApplication::translate("CJxActionMacroManagerImpl", text); }

bool sameName(const CJxString& a, const CJxString& b)
{
  return a.toQString().compare(b.toQString(), Qt::CaseInsensitive) == 0;
}

QString stringVariable(const wchar_t* name)
{
  OdSysVarDictionary* variables = odSysVarDictionary();
  if (!variables || !variables->find(OdString(name)))
    return QString();
  try {
    OdResBufPtr value = variables->getValue(OdString(name), nullptr);
    if (!value.isNull() && value->kind() == OdResBuf::kString)
      return CJxString(value->getString()).toQString();
  } catch (const OdError&) {
  }
  return QString();
}
}

CJxActionMacroManagerImpl::CJxActionMacroManagerImpl() = default;

CJxActionMacroManagerImpl::~CJxActionMacroManagerImpl()
{
  unregisterAll();
}

void CJxActionMacroManagerImpl::report(const QString& text)
{
  // On the error output as well: the files are read before the command
  // window is there.
  std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
  if (CJxSystemServices* services = GetJxSystemServices())
    services->WriteLine(CJxString(text).htmlEncoded());
}

void CJxActionMacroManagerImpl::Initialize()
{
  if (m_initialized)
    return;
  CJxActionRecord::rxInit();
  CJxUserCommand::rxInit();
  CJxUserInteraction::rxInit();
  CJxPropertyChanged::rxInit();
  CJxObjectAdded::rxInit();
  CJxObjectModified::rxInit();
  CJxSysVarChanged::rxInit();
  CJxUserSelection::rxInit();
  CJxCustomAction::rxInit();
  CJxObjectAttachment::rxInit();
  m_initialized = true;
  if (odedRegCmds()) {
    JxRegisterRecorderCommands();
    m_commandsRegistered = true;
  }
  const QString folder = GetFolder();
  if (!folder.isEmpty()) {
    QStringList errors;
    LoadFolder(folder, &errors);
    for (const QString& error : errors)
      report(error);
  }
}

void CJxActionMacroManagerImpl::Uninitialize()
{
  if (!m_initialized)
    return;
  for (Entry& entry : m_macros) {
    if (!entry.changed || entry.path.isEmpty())
      continue;
    if (entry.macro->Save(CJxString(entry.path)))
      entry.changed = false;
    else
      report(entry.macro->LastError());
  }
  unregisterAll();
  if (m_commandsRegistered) {
    JxUnregisterRecorderCommands();
    m_commandsRegistered = false;
  }
  CJxActionRecord::rxUninit();
  CJxUserCommand::rxUninit();
  CJxUserInteraction::rxUninit();
  CJxPropertyChanged::rxUninit();
  CJxObjectAdded::rxUninit();
  CJxObjectModified::rxUninit();
  CJxSysVarChanged::rxUninit();
  CJxUserSelection::rxUninit();
  CJxCustomAction::rxUninit();
  CJxObjectAttachment::rxUninit();
  m_initialized = false;
}

void CJxActionMacroManagerImpl::unregisterAll()
{
  OdEdCommandStack* commands = odedRegCmds();
  for (auto it = m_macros.rbegin(); it != m_macros.rend(); ++it)
    if (commands)
      commands->removeCmd(it->macro->groupName(), it->macro->globalName());
  m_macros.clear();
}

QString CJxActionMacroManagerImpl::GetFolder()
{
  QString folder = stringVariable(L"ACTPATH");
  if (!folder.isEmpty())
    return folder;
  CJxSystemServices* services = GetJxSystemServices();
  CJxProfileManager* profiles = services ? services->GetJxProfileManager() : nullptr;
  CJxProfile* profile = profiles ? profiles->ProfileGetCurrent() : nullptr;
  CJxSystemFiles* files = profile ? profile->GetSystemFiles() : nullptr;
  if (!files)
    return QString();
  const QString data = files->GetUserDataPath().toQString();
  if (data.isEmpty())
    return QString();
  // The default folder becomes ACTPATH, through the variable's own setter,
  // so that (getvar "ACTPATH") and the options show where macros go.
  folder = QDir::toNativeSeparators(data + QStringLiteral("/Actions/"));
  if (auto* host = dynamic_cast<CJxHostAppServices*>(services->GetHostAppServices()))
    host->setACTPATH(CJxString(folder));
  return folder;
}

QString CJxActionMacroManagerImpl::GetFilePath(const CJxString& name)
{
  const QString folder = GetFolder();
  if (folder.isEmpty() || !IsValidName(name))
    return QString();
  return QDir(folder).filePath(name.toQString() + QStringLiteral(".am"));
}

bool CJxActionMacroManagerImpl::IsValidName(const CJxString& name)
{
  const QString text = name.toQString();
  if (text.trimmed().isEmpty() || text.size() > 64 || text.contains(QLatin1Char('/')) ||
      text.contains(QLatin1Char('\\')) || text.contains(QStringLiteral("..")))
    return false;
  for (const QChar c : text)
    if (c.category() == QChar::Other_Control)
      return false;
  return true;
}

int CJxActionMacroManagerImpl::GetIndex(const CJxString& name) const
{
  for (size_t i = 0; i < m_macros.size(); ++i)
    if (sameName(m_macros[i].macro->GetGlobalName(), name))
      return int(i);
  return -1;
}

CJxActionMacroImpl* CJxActionMacroManagerImpl::GetAt(unsigned int index)
{
  return index < m_macros.size() ? m_macros[index].macro.get() : nullptr;
}

CJxActionMacroImpl* CJxActionMacroManagerImpl::GetAt(const CJxString& name)
{
  const int index = GetIndex(name);
  return index < 0 ? nullptr : m_macros[size_t(index)].macro.get();
}

CJxString CJxActionMacroManagerImpl::GenerateDefaultName()
{
  // The names of this run and the files there are both count: a recording
  // after a restart never takes the name of a file that is there.
  for (int number = 1;; ++number) {
    const CJxString name(QStringLiteral("ActionMacro%1").arg(number, 3, 10, QLatin1Char('0')));
    const QString path = GetFilePath(name);
    if (GetIndex(name) < 0 && (path.isEmpty() || !QFileInfo::exists(path)))
      return name;
  }
}

bool CJxActionMacroManagerImpl::add(std::unique_ptr<CJxActionMacroImpl> macro, const QString& path, bool changed)
{
  if (OdEdCommandStack* commands = odedRegCmds()) {
    try {
      commands->addCommand(macro.get());
    } catch (const OdError&) {
      report(tr("The macro \"%1\" could not be registered as a command.").arg(macro->GetGlobalName().toQString()));
      return false;
    }
  }
  m_macros.push_back(Entry{std::move(macro), path, changed});
  return true;
}

void CJxActionMacroManagerImpl::LoadFolder(const QString& folder, QStringList* errors)
{
  const QDir dir(folder);
  const QFileInfoList files =
    dir.entryInfoList(QStringList{QStringLiteral("*.am")}, QDir::Files | QDir::Readable, QDir::Name);
  for (const QFileInfo& file : files) {
    auto macro = std::make_unique<CJxActionMacroImpl>();
    if (!macro->Load(CJxString(file.absoluteFilePath()))) {
      if (errors)
        *errors << macro->LastError();
      continue;
    }
    const CJxString name = macro->GetGlobalName();
    if (!IsValidName(name)) {
      if (errors)
        *errors << tr("The macro file \"%1\" names its macro \"%2\", which is not a valid macro name; it was not loaded.")
                     .arg(QDir::toNativeSeparators(file.absoluteFilePath()), name.toQString());
      continue;
    }
    if (GetIndex(name) >= 0) {
      if (errors)
        *errors << tr("The macro file \"%1\" names the macro \"%2\", which is loaded already; it was not loaded.")
                     .arg(QDir::toNativeSeparators(file.absoluteFilePath()), name.toQString());
      continue;
    }
    add(std::move(macro), file.absoluteFilePath(), false);
  }
}

bool CJxActionMacroManagerImpl::CreateActionMacro(const CJxActionList& records, const CJxString& name, bool save)
{
  if (!IsValidName(name)) {
    report(tr("\"%1\" is not a valid macro name.").arg(name.toQString()));
    return false;
  }
  if (GetIndex(name) >= 0) {
    report(tr("A macro named \"%1\" exists already.").arg(name.toQString()));
    return false;
  }
  auto macro = std::make_unique<CJxActionMacroImpl>(name, records);
  const QString path = GetFilePath(name);
  if (save) {
    if (path.isEmpty()) {
      report(tr("There is no action folder to save the macro \"%1\" in.").arg(name.toQString()));
      return false;
    }
    if (!macro->Save(CJxString(path))) {
      report(macro->LastError());
      return false;
    }
  }
  return add(std::move(macro), path, !save);
}

void CJxActionMacroManagerImpl::DeleteActionMacro(const CJxString& name)
{
  const int index = GetIndex(name);
  if (index < 0)
    return;
  Entry& entry = m_macros[size_t(index)];
  if (OdEdCommandStack* commands = odedRegCmds())
    commands->removeCmd(entry.macro->groupName(), entry.macro->globalName());
  if (!entry.path.isEmpty() && QFileInfo::exists(entry.path) && !QFile::remove(entry.path))
    report(tr("The file \"%1\" could not be deleted.").arg(QDir::toNativeSeparators(entry.path)));
  m_macros.erase(m_macros.begin() + index);
}

bool CJxActionMacroManagerImpl::RenameActionMacro(const CJxString& oldName, const CJxString& newName)
{
  const int index = GetIndex(oldName);
  if (index < 0 || !IsValidName(newName))
    return false;
  const int other = GetIndex(newName);
  if (other >= 0 && other != index) {
    report(tr("A macro named \"%1\" exists already.").arg(newName.toQString()));
    return false;
  }
  Entry& entry = m_macros[size_t(index)];
  const QString newPath = GetFilePath(newName);
  if (!entry.path.isEmpty() && QFileInfo::exists(entry.path) && entry.path != newPath) {
    if (QFileInfo::exists(newPath) || !QFile::rename(entry.path, newPath)) {
      report(tr("The file \"%1\" could not be renamed.").arg(QDir::toNativeSeparators(entry.path)));
      return false;
    }
  }
  OdEdCommandStack* commands = odedRegCmds();
  if (commands)
    commands->removeCmd(entry.macro->groupName(), entry.macro->globalName());
  entry.macro->SetName(newName);
  entry.path = newPath;
  entry.changed = true;
  if (commands) {
    try {
      commands->addCommand(entry.macro.get());
    } catch (const OdError&) {
      report(tr("The macro \"%1\" could not be registered as a command.").arg(newName.toQString()));
    }
  }
  return true;
}

bool CJxActionMacroManagerImpl::CopyActionMacro(const CJxString& sourceName, const CJxString& newName)
{
  CJxActionMacroImpl* source = GetAt(sourceName);
  if (!source)
    return false;
  return CreateActionMacro(source->GetRecords(), newName, true);
}

void CJxActionMacroManagerImpl::Play(const CJxString& name)
{
  CJxActionMacroImpl* macro = GetAt(name);
  CJxSystemServices* services = GetJxSystemServices();
  OdEdCommandStack* commands = odedRegCmds();
  if (!macro || !services || !commands)
    return;
  // The name goes to the command line only when it runs this very macro: a
  // name that a built-in command or another group answers first would run
  // something else.
  const OdEdCommandPtr found = commands->lookupCmd(macro->globalName());
  if (found.get() != static_cast<OdEdCommand*>(macro) || macro->GetGlobalName().toQString().contains(QLatin1Char(' '))) {
    report(tr("The macro \"%1\" can't be run by its name: another command answers to it.")
             .arg(macro->GetGlobalName().toQString()));
    return;
  }
  CJxSystemServices::CJxExpressionParserData options;
  options.m_bUseCommandParser = true;
  OdResBufPtr chain = OdResBuf::newRb(5005);
  chain->setString(macro->globalName());
  services->SendStringToExecute(&options, chain);
}
