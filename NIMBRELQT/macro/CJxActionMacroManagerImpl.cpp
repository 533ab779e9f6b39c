/*
 * Keeps the user's action macros in one list, each entry pairing a macro with its file path, and
 * keeps the command stack in step with that list. Initialize comes first: it registers the record
 * classes and the recorder's commands, then reads the action folder; Uninitialize saves the macros
 * and takes all of this down again. The editing methods find an entry by name and then change the
 * command, the file and the list. File paths are built from ACTPATH as it is at each call, so
 * UseDefaultFolder has to run before GetFilePath wherever the variable may be empty. Play only
 * queues a name as input and leaves the run to the event loop.
 */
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

// Names are matched without regard to letter case, so "Walls" and "WALLS" are one macro to every
// lookup through GetIndex.
bool sameName(const CJxString& a, const CJxString& b)
{
  return a.toQString().compare(b.toQString(), Qt::CaseInsensitive) == 0;
}

// Gives an empty string for every failure alike: no dictionary, an unknown variable, a value that
// is not a string, or an OdError raised while reading. Callers can't tell these from a variable
// that is really empty.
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
  // The text is encoded because WriteLine is given HTML here: a "<" or "&" in a macro or file name
  // would otherwise be taken as markup.
  if (CJxSystemServices* services = GetJxSystemServices())
    services->WriteLine(CJxString(text).htmlEncoded());
}

void CJxActionMacroManagerImpl::Initialize()
{
  // A second call does nothing, so the classes and commands are registered once until Uninitialize
  // resets the flag.
  if (m_initialized)
    return;
  // The record classes are registered before LoadFolder runs further down, since the macros it
  // reads are made of such records.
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
    // Remembered apart from m_initialized, because without a command stack the recorder's commands
    // are not registered and Uninitialize must not remove them.
    m_commandsRegistered = true;
  }
  const QString folder = UseDefaultFolder();
  if (!folder.isEmpty()) {
    QStringList errors;
    LoadFolder(folder, &errors);
    for (const QString& error : errors)
      report(error);
  }
}

void CJxActionMacroManagerImpl::Uninitialize()
{
  // Makes a repeated stop harmless, and a stop without a start writes no files.
  if (!m_initialized)
    return;
  // Every macro, each to the file of its name in the action folder as it
  // is now.
  UseDefaultFolder();
  // Saving comes before unregisterAll, which empties the list. A macro without a usable path is
  // passed over, and one that fails to save is reported without keeping the others from being
  // saved.
  for (Entry& entry : m_macros) {
    const QString path = GetFilePath(entry.macro->GetName());
    if (path.isEmpty())
      continue;
    if (entry.macro->Save(CJxString(path)))
      entry.path = path;
    else
      report(entry.macro->LastError());
  }
  // The list lets go of its macros while the classes of their records are still registered; the
  // rxUninit calls follow only after that.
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

// Takes the commands off in the reverse order of the list, then empties it even when there is no
// command stack. With the list empty it does nothing, so the destructor can call it after
// Uninitialize has.
void CJxActionMacroManagerImpl::unregisterAll()
{
  OdEdCommandStack* commands = odedRegCmds();
  for (auto it = m_macros.rbegin(); it != m_macros.rend(); ++it)
    if (commands)
      commands->removeCmd(it->macro->groupName(), it->macro->globalName());
  m_macros.clear();
}

QString CJxActionMacroManagerImpl::GetFolder() { return stringVariable(L"ACTPATH"); }

// Returns the folder in use and, when ACTPATH is empty, sets it as a side effect; some callers
// want only that effect and ignore the result. Empty when ACTPATH is empty and no profile or user
// data path can be reached.
QString CJxActionMacroManagerImpl::UseDefaultFolder()
{
  QString folder = GetFolder();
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

// Only builds the path and does not touch the disk: with ACTPATH "/home/u/Actions/" the name
// "Walls" gives "/home/u/Actions/Walls.am". An invalid name gives an empty path too, so callers
// have to test for that before using it.
QString CJxActionMacroManagerImpl::GetFilePath(const CJxString& name)
{
  const QString folder = GetFolder();
  if (folder.isEmpty() || !IsValidName(name))
    return QString();
  return QDir(folder).filePath(name.toQString() + QStringLiteral(".am"));
}

bool CJxActionMacroManagerImpl::IsValidName(const CJxString& name)
{
  // Trimming serves only the test for emptiness: a name with spaces around it passes and keeps
  // them. The length is counted in encoded bytes, not letters: where file names are UTF-8, 125
  // Cyrillic letters take 250 bytes and pass, while 126 take 252 and are refused.
  const QString text = name.toQString();
  if (text.trimmed().isEmpty() || text.contains(QLatin1Char('/')) || text.contains(QLatin1Char('\\')) ||
      QFile::encodeName(text).size() > kMaxNameBytes)
    return false;
  for (const QChar c : text)
    if (c.category() == QChar::Other_Control)
      return false;
  return true;
}

int CJxActionMacroManagerImpl::GetIndex(const CJxString& name, OdSmartPtr<CJxActionMacroImpl>& found) const
{
  // Cleared first, so that a macro the caller's pointer held before is not mistaken for a match.
  found = nullptr;
  for (size_t i = 0; i < m_macros.size(); ++i)
    if (sameName(m_macros[i].macro->GetName(), name)) {
      found = m_macros[i].macro;
      return int(i);
    }
  return -1;
}

int CJxActionMacroManagerImpl::GetIndex(const CJxString& name) const
{
  OdSmartPtr<CJxActionMacroImpl> found;
  return GetIndex(name, found);
}

// Hands out a plain pointer without a reference of its own; a caller that keeps it across a
// deletion should hold it in an OdSmartPtr. An index beyond the list gives null.
CJxActionMacroImpl* CJxActionMacroManagerImpl::GetMacro(unsigned int index) const
{
  return index < m_macros.size() ? m_macros[index].macro.get() : nullptr;
}

CJxActionMacroImpl* CJxActionMacroManagerImpl::GetMacro(const CJxString& name) const
{
  const int index = GetIndex(name);
  return index < 0 ? nullptr : m_macros[size_t(index)].macro.get();
}

CJxActionMacro* CJxActionMacroManagerImpl::GetAt(unsigned int index) { return GetMacro(index); }

CJxActionMacro* CJxActionMacroManagerImpl::GetAt(const CJxString& name) { return GetMacro(name); }

// Numbers come from a counter and are not compared with the names in use. Each call uses one up,
// whether or not a macro is made: the first gives "ActionMacro001", the twelfth "ActionMacro012",
// the thousandth "ActionMacro1000".
CJxString CJxActionMacroManagerImpl::GenerateDefaultName()
{
  return CJxString(QStringLiteral("ActionMacro%1").arg(m_nextDefaultNumber++, 3, 10, QLatin1Char('0')));
}

// Each file stands alone: one that is refused adds a message, if errors is given, and the loop
// goes on with the next.
void CJxActionMacroManagerImpl::LoadFolder(const QString& folder, QStringList* errors)
{
  const QDir dir(folder);
  // Sorted by file name, which settles which of two files naming the same macro is loaded: the
  // first one in that order.
  const QFileInfoList files =
    dir.entryInfoList(QStringList{QStringLiteral("*.am")}, QDir::Files | QDir::Readable, QDir::Name);
  for (const QFileInfo& file : files) {
    OdSmartPtr<CJxActionMacroImpl> macro = OdRxObjectImpl<CJxActionMacroImpl>::createObject();
    if (!macro->Load(CJxString(file.absoluteFilePath()))) {
      if (errors)
        *errors << macro->LastError();
      continue;
    }
    // The name is taken from the loaded macro, not from the file name, so it has to pass the same
    // test as a name given by the user.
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
    // Registered before it is listed, so a macro that the command stack refuses does not enter the
    // list.
    if (OdEdCommandStack* commands = odedRegCmds()) {
      try {
        commands->addCommand(macro.get());
      } catch (const OdError&) {
        if (errors)
          *errors << tr("The macro \"%1\" could not be registered as a command.").arg(name.toQString());
        continue;
      }
    }
    // The file's own path is kept, as it can differ from what GetFilePath gives: "old.am" may hold
    // the macro "Walls". Deleting and renaming then act on the file that was really read.
    m_macros.push_back(Entry{macro, file.absoluteFilePath()});
  }
}

bool CJxActionMacroManagerImpl::CreateActionMacro(const CJxActionList& records, const CJxString& name, bool save)
{
  // A name that no file can bear is refused: the file would go elsewhere,
  // or nowhere.
  if (!IsValidName(name)) {
    report(tr("\"%1\" is not a valid macro name.").arg(name.toQString()));
    return false;
  }
  OdSmartPtr<CJxActionMacroImpl> macro = OdRxObjectImpl<CJxActionMacroImpl>::createObject();
  macro->SetName(name, name);
  // Deep copies are taken, so later changes to the caller's records do not reach the macro.
  macro->Initialize(records);
  // The command stack refuses a name in use (eDuplicateKey): that error is
  // the caller's, and the macro is not kept.
  if (OdEdCommandStack* commands = odedRegCmds())
    commands->addCommand(macro.get());
  if (save)
    UseDefaultFolder();
  const QString path = GetFilePath(name);
  // Listed before the file is written, so the macro stays usable when saving fails below.
  m_macros.push_back(Entry{macro, path});
  if (!save)
    return true;
  if (path.isEmpty()) {
    report(tr("There is no action folder to save the macro \"%1\" in.").arg(name.toQString()));
    return false;
  }
  if (!macro->Save(CJxString(path))) {
    report(macro->LastError());
    return false;
  }
  return true;
}

void CJxActionMacroManagerImpl::DeleteActionMacro(const CJxString& name)
{
  const int index = GetIndex(name);
  if (index < 0)
    return;
  // Held here: a macro that deletes itself while it plays lives on until
  // its command ends, the command stack holding it through the run.
  const Entry entry = m_macros[size_t(index)];
  if (OdEdCommandStack* commands = odedRegCmds()) {
    try {
      commands->removeCmd(entry.macro->groupName(), entry.macro->globalName());
    } catch (const OdError&) {
    }
  }
  // Without an action folder there is no file to remove.
  if (!GetFilePath(name).isEmpty() && !entry.path.isEmpty() && QFileInfo::exists(entry.path) &&
      !QFile::remove(entry.path))
    report(tr("The file \"%1\" could not be deleted.").arg(QDir::toNativeSeparators(entry.path)));
  // Reached also when the command or the file could not be removed, so the macro leaves the list
  // in either case.
  m_macros.erase(m_macros.begin() + index);
}

bool CJxActionMacroManagerImpl::RenameActionMacro(const CJxString& oldName, const CJxString& newName)
{
  const int index = GetIndex(oldName);
  if (index < 0 || !IsValidName(newName))
    return false;
  const int other = GetIndex(newName);
  // Finding the macro itself under the new name is no clash: "walls" to "Walls" differs only in
  // letter case.
  if (other >= 0 && other != index) {
    report(tr("A macro named \"%1\" exists already.").arg(newName.toQString()));
    return false;
  }
  Entry& entry = m_macros[size_t(index)];
  const QString newPath = GetFilePath(newName);
  // Without an action folder the file stays as it is.
  if (!newPath.isEmpty() && !entry.path.isEmpty() && QFileInfo::exists(entry.path) && entry.path != newPath) {
    // The file is moved before the command and the name are touched, so a failure here returns
    // with the macro as it was.
    if (QFileInfo::exists(newPath) || !QFile::rename(entry.path, newPath)) {
      report(tr("The file \"%1\" could not be renamed.").arg(QDir::toNativeSeparators(entry.path)));
      return false;
    }
  }
  OdEdCommandStack* commands = odedRegCmds();
  // The command has to go while the macro still bears its old name, since the stack is asked to
  // remove it by that name; it is added again once SetName has run.
  if (commands)
    commands->removeCmd(entry.macro->groupName(), entry.macro->globalName());
  entry.macro->SetName(newName, newName);
  entry.path = newPath;
  if (commands) {
    try {
      commands->addCommand(entry.macro.get());
    } catch (const OdError&) {
      // Only reported: the new name and the moved file stand, and the macro remains in the list.
      report(tr("The macro \"%1\" could not be registered as a command.").arg(newName.toQString()));
    }
  }
  return true;
}

bool CJxActionMacroManagerImpl::CopyActionMacro(const CJxString& sourceName, const CJxString& newName)
{
  // Holds a reference of its own, so the source stays valid while CreateActionMacro adds to the
  // list.
  OdSmartPtr<CJxActionMacroImpl> source;
  if (GetIndex(sourceName, source) < 0 || !IsValidName(newName))
    return false;
  // A file of the new name is left as it is, as a rename leaves it: the
  // copy would replace it at the end of the run.
  // Without an action folder no file is copied, and the copy is made all
  // the same.
  const QString from = GetFilePath(sourceName), to = GetFilePath(newName);
  if (!to.isEmpty() && QFileInfo::exists(to)) {
    report(tr("The file \"%1\" exists already; the macro \"%2\" was not copied.")
             .arg(QDir::toNativeSeparators(to), sourceName.toQString()));
    return false;
  }
  // Made first: a name in use raises here, before any file is written.
  const bool made = CreateActionMacro(source->GetActions(), newName, false);
  if (!from.isEmpty() && !to.isEmpty())
    QFile::copy(from, to);
  return made;
}

void CJxActionMacroManagerImpl::Play(const CJxString& name)
{
  // The lookup fills this in, and every service needed is checked before any is used; when one is
  // missing, the call ends without a message.
  OdSmartPtr<CJxActionMacroImpl> macro;
  CJxSystemServices* services = GetJxSystemServices();
  OdEdCommandStack* commands = odedRegCmds();
  CJxDocumentManager* documents = services ? services->GetJxDocumentManager() : nullptr;
  if (GetIndex(name, macro) < 0 || !services || !commands || !documents || !documents->GetActiveDocument())
    return;
  // The name goes to the command line only when it runs this very macro: a
  // name that a built-in command or another group answers first would run
  // something else.
  const OdEdCommandPtr found = commands->lookupCmd(macro->globalName());
  // The macro derives from two classes, so the cast picks its command part, the one the stack
  // deals in. A name with a space is refused as well, because a space ends a typed command name.
  if (found.get() != static_cast<OdEdCommand*>(macro.get()) || macro->GetName().toQString().contains(QLatin1Char(' '))) {
    report(tr("The macro \"%1\" can't be run by its name: another command answers to it.")
             .arg(macro->GetName().toQString()));
    return;
  }
  // Queued as typed input: the event loop runs it once the caller is done.
  OdResBufPtr chain = OdResBuf::newRb(kRtString);
  chain->setString(macro->GetName().toOdString());
  chain->setNext(OdResBuf::newRb(kRtNone).get());
  services->QueueExpr(chain);
}
