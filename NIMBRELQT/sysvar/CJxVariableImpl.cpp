/*
 * Answers system variables whose value is computed or lives elsewhere: in the current profile, the
 * active drawing, the host services, the main window or the operating system. Small look-up
 * helpers walk from the system services to the object needed and return null when a link is
 * absent, so the get specialisations fall back to an empty text, a fixed number or the variable's
 * own m_value, and the set ones mostly return false. The objects are looked up afresh at each
 * call, so a switch of profile or document shows in the next read. The registration hook must be
 * set before Initialize runs, as Initialize picks between it and the registration without a
 * drawing class.
 */
#include "CJxVariableImpl.h"
#include "CJxSysVarTable.h"
#include "CJxSystemFilesImpl.h"
#include "JxSysVarRegistration.h"
#include <CJxActionRecorder.h>
#include <CJxCommandContext.h>
#include <CJxCommandToken.h>
#include <CJxExecutionContext.h>
#include <CJxDisplayDevice.h>
#include <CJxDocument.h>
#include <CJxDatabaseHistory.h>
#include <CJxDockWidget.h>
#include <CJxDocumentManager.h>
#include <CJxHostAppServices.h>
#include <CJxLanguageManager.h>
#include <CJxMainFrame.h>
#include <CJxProfile.h>
#include <CJxProfileManager.h>
#include <CJxResources.h>
#include <CJxRefEditHistory.h>
#include <CJxSystemFiles.h>
#include <CJxUI.h>
#include <CJxUIWorkspace.h>
#include <CJxUIWorkspaceIterator.h>
#include <CJxUserIO.h>
#include <CJxUtils.h>
#include <OdDbDictionary.h>
#include <OdDbLayout.h>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStandardPaths>
#include <QWidget>
#include <cmath>
#include <memory>
#include <unistd.h>

namespace {

// The registration with the drawing class handed over; none: the
// application-wide variables only.
void (*g_drawingRegistration)() = nullptr;

// Null before the system services or their host services exist, and callers here test for it;
// CJxSysVariable's own host() throws eNotInitializedYet instead. The static_cast is unchecked, so
// it relies on the installed host services being a CJxHostAppServices.
CJxHostAppServices* host()
{
  CJxSystemServices* services = GetJxSystemServices();
  return services ? static_cast<CJxHostAppServices*>(services->GetHostAppServices()) : nullptr;
}

// Follows services, profile manager and current profile, stopping with null at the first one
// absent. The pointer belongs to the profile that is current now, so fetch it per call and do not
// keep it across a profile switch.
CJxSystemFiles* systemFiles()
{
  CJxSystemServices* services = GetJxSystemServices();
  CJxProfileManager* profiles = services ? services->GetJxProfileManager() : nullptr;
  CJxProfile* profile = profiles ? profiles->ProfileGetCurrent() : nullptr;
  return profile ? profile->GetSystemFiles() : nullptr;
}

CJxDocumentManager* documents()
{
  CJxSystemServices* services = GetJxSystemServices();
  return services ? services->GetJxDocumentManager() : nullptr;
}

OdDbDatabase* activeDrawing()
{
  CJxDocument* document = ACTIVE_DOCUMENT();
  return document ? document->GetJxDatabase() : nullptr;
}

// The null drawing marks the change as one of the application, not of a particular drawing. Pair
// it with editorChanged around the change itself.
void editorWillChange(const OdChar* name)
{
  CJxVariableImpl::tellEditor(odedEditor(), nullptr, OdString(name), true);
}

void editorChanged(const OdChar* name)
{
  CJxVariableImpl::tellEditor(odedEditor(), nullptr, OdString(name), false);
}

CJxMainFrame* mainFrame()
{
  CJxSystemServices* services = GetJxSystemServices();
  return services ? services->GetMainFrame() : nullptr;
}

CJxUI* userInterface()
{
  CJxSystemServices* services = GetJxSystemServices();
  return services ? services->GetJxUI() : nullptr;
}

// Whether a visible dock of the main window is named "Design Resources".
bool designResourcesShown()
{
  CJxMainFrame* frame = mainFrame();
  if (!frame)
    return false;
  for (CJxDockWidget* entry : frame->GetDockWidgetList()) {
    // Each list entry is resolved again through its widget, and both the entry and the result may
    // be null, hence the tests at each step.
    CJxDockWidget* dock = entry ? frame->GetDockWidget(entry->GetQWidget()) : nullptr;
    QWidget* widget = dock ? dock->GetQWidget() : nullptr;
    // Matches the object name, not the title shown to the user, so renaming the dock object would
    // make this read as hidden. A match that is not visible does not end the search.
    if (widget && dock->GetObjectName().toQString().compare(QLatin1String("Design Resources"), Qt::CaseInsensitive) == 0 &&
        widget->isVisible())
      return true;
  }
  return false;
}

// The reference-edit history of the active drawing; null without one.
CJxRefEditHistory* refEditHistory()
{
  CJxDocument* document = ACTIVE_DOCUMENT();
  CJxDatabase* drawing = document ? document->GetJxDatabase() : nullptr;
  CJxDatabaseHistory* histories = drawing ? drawing->GetDatabaseHistory() : nullptr;
  // The history is stored under a text key with a general type; the dynamic_cast turns a missing
  // history or one of another class into null, which callers treat as no reference editing.
  return histories ? dynamic_cast<CJxRefEditHistory*>(histories->Get(CJxString(L"REFEDIT"))) : nullptr;
}

} // namespace

// Runs the registration that SetDrawingClass stored; without one, Register is instantiated with
// void as the drawing class.
void CJxVariableImpl::Initialize()
{
  if (g_drawingRegistration)
    g_drawingRegistration();
  else
    Register<void>();
}

// Stores the pointer and runs nothing, so a call after Initialize has no effect on what was
// already registered. Passing null goes back to the registration without a drawing class.
void CJxVariableImpl::SetDrawingClass(void (*registration)()) { g_drawingRegistration = registration; }

// Two failures are kept apart: no dictionary in the registry gives a null pointer, which the
// caller must test, while an object of another class under that name raises eNotThatKindOfClass.
OdSmartPtr<OdRxDictionary> CJxVariableImpl::KitDictionary()
{
  const OdRxObjectPtr found = odrxSysRegistry()->getAt(L"ODDB_SYSVARDICT");
  if (found.isNull())
    return OdSmartPtr<OdRxDictionary>();
  OdSmartPtr<OdRxDictionary> dictionary = OdRxDictionary::cast(found.get());
  if (dictionary.isNull())
    throw OdError(eNotThatKindOfClass);
  return dictionary;
}

void CJxVariableImpl::Check()
{
  OdSmartPtr<OdRxDictionary> dictionary = KitDictionary();
  if (dictionary.isNull())
    return;
  OdSmartPtr<OdSysVarInfo> holder;
  // One holder serves the whole loop, each look-up replacing the entry of the one before. A name
  // the dictionary lacks only clears the holder, so the loop goes on to the next name.
  for (int i = 0; i < CJxSysVarTable::kitNameCount(); ++i)
    CheckVaiable(dictionary, holder, CJxString(CJxSysVarTable::kitName(i)));
}

void CJxVariableImpl::CheckVaiable(OdSmartPtr<OdRxDictionary> dictionary, OdSmartPtr<OdSysVarInfo>& holder,
                                   const CJxString& name)
{
  OdRxObjectPtr entry = dictionary->getAt(name.toOdString());
  if (entry.isNull()) {
    holder = nullptr;
    return;
  }
  // x() hands back a reference already counted for the caller, so the smart pointer attaches to it
  // without adding another; a plain assignment would leak one. An object that is no OdSysVarInfo
  // leaves the holder null here, where AddEntry would throw.
  holder = OdSmartPtr<OdSysVarInfo>(static_cast<OdSysVarInfo*>(entry->x(OdSysVarInfo::desc())), kOdRxObjAttach);
}

// Translates a layout variable in place between the object id the drawing keeps and the layout
// name the user sees. A value of another kind, or an id that opens as something other than a
// layout, passes through unchanged.
void CJxVariableImpl::MapTypeFn_LayoutId(OdDbDatabase* pDb, OdResBuf* pValue, int direction)
{
  if (!pDb || !pValue)
    return;
  if (direction == OdSysVarInfo::kToExternal) {
    if (pValue->kind() != OdResBuf::kObjectId)
      return;
    OdDbObjectPtr object = pValue->getObjectId().openObject(OdDb::kForRead);
    if (OdDbLayout* layout = dynamic_cast<OdDbLayout*>(object.get())) {
      pValue->setRestype(5005);
      pValue->setString(layout->getLayoutName());
    }
  } else if (pValue->kind() == OdResBuf::kString) {
    pDb->getLayoutDictionaryId(true);
    const OdDbObjectId id = pDb->findLayoutNamed(pValue->getString());
    // Thrown before the value is touched, so an unknown layout name leaves the caller's buffer
    // holding the text it came with.
    if (id.isNull())
      throw OdError(eKeyNotFound);
    pValue->setRestype(330);
    pValue->setObjectId(id);
  }
}

bool CJxVariableImpl::IsDirExists(const CJxString& path) { return QDir(path.toQString()).exists(); }

CJxString CJxVariableImpl::logFileName()
{
  CJxSystemFiles* files = systemFiles();
  QString folder = files ? files->GetLogFilePath().toQString() : QString();
  // Adds the separator only where the profile's path lacks one, so a path given as /var/log or as
  // /var/log/ leads to the same /var/log/history.txt.
  if (!folder.endsWith(QDir::separator()))
    folder += QDir::separator();
  return CJxString(folder + QStringLiteral("history.txt"));
}

CJxString CJxVariableImpl::drawingsFolder()
{
  CJxSystemFiles* files = systemFiles();
  if (!files)
    return CJxString();
  const std::vector<CJxString> folders = files->GetDrawingsPath();
  // Of several drawing folders the first in the list counts; an empty list gives an empty text,
  // and front() must not be reached with it.
  return folders.empty() ? CJxString() : CJxString(canonicalFolder(folders.front().toQString()));
}

QString CJxVariableImpl::canonicalFolder(const QString& path)
{
  if (path.isEmpty())
    return QString();
  const QFileInfo info(path);
  const QString file = info.canonicalFilePath();
  // canonicalFilePath resolves links and is empty for a path that does not exist. A file
  // /a/b/c.dwg that exists gives the resolved /a/b; if it is missing, its folder /a/b is resolved
  // instead, and the result is empty when that is missing too.
  return file.isEmpty() ? QFileInfo(info.absolutePath()).canonicalFilePath() : QFileInfo(file).path();
}

// The top byte of the raw value selects the method and, for method 2, the low byte holds the
// opacity. A top byte of 0 means the value is at most 0xFFFFFF and reads as ByLayer; methods above
// 2 give an empty text.
OdString CJxVariableImpl::hatchTransparencyText(OdUInt32 raw)
{
  if (raw <= 0xFFFFFF)
    return OdString(L"ByLayer");
  switch (raw >> 24) {
  case 1:
    return OdString(L"ByBlock");
  case 2:
    // Opacity from 0 to 255 becomes transparency in percent, rounded to a whole number. For
    // 0x0200007F the low byte is 127, 127 / 255 * 100 is about 49.8, which rounds to 50, and the
    // text is 50; a low byte of 255 gives 0.
    return CJxString(QString::number(100 - std::lround((raw & 0xFF) / 255.0 * 100.0))).toOdString();
  default:
    return OdString();
  }
}

void CJxVariableImpl::endRepeat(const OdDbDatabase* drawing)
{
  // documentOf gives null for a null drawing or one without a document, and dynamic_cast passes
  // null on, so the call then does nothing.
  if (CJxCommandContext* context = dynamic_cast<CJxCommandContext*>(documentOf(drawing)))
    context->SetMultipleActive(false);
}

// A null editor means there is nobody to tell and is no error. Because a reactor's error passes
// through, a setter that calls this with before set must do so ahead of its change, so that the
// error leaves the old value standing.
void CJxVariableImpl::tellEditor(OdEditorImpl* editor, OdDbDatabase* drawing, const OdString& name, bool before)
{
  if (!editor)
    return;
  // The editor's own fan-out: a reactor that raises ends it, and the error
  // leaves the setter for its caller.
  if (before)
    editor->fire_sysVarWillChange(drawing, name);
  else
    editor->fire_sysVarChanged(drawing, name);
}

// Builds a bit sum: 1 for an ordinary command, 2 for a transparent one, 4 for a script, 8 for a
// modal window and 32 for LISP running in command mode. A transparent command inside an ordinary
// one gives 1 + 2 = 3, and with a dialog open 11. Without a document for the drawing the result is
// 0, even if a dialog is open.
short CJxVariableImpl::commandActive(const OdDbDatabase* drawing)
{
  CJxDocument* document = documentOf(drawing);
  if (!document)
    return 0;
  short value = 0;
  const CJxCommandContext* context = dynamic_cast<const CJxCommandContext*>(document);
  if (context && !context->IsQuiescent()) {
    // An ordinary command: the first token that names a command not
    // defined from LISP.
    const unsigned depth = context->GetCommandStackDepth();
    // One matching token settles the bit, so the loop stops there. Tokens without a command and
    // commands registered from LISP are passed over, so a stack holding nothing else leaves the
    // bit clear.
    for (unsigned i = 0; i < depth; ++i) {
      const CJxCommandToken* token = context->GetCommandToken(i);
      if (token && token->GetCommand() && !token->IsLISPRegisteredCommand()) {
        value |= 1;
        break;
      }
    }
    if (context->IsTransparentCommandActive())
      value |= 2;
    if (context->IsScriptActive())
      value |= 4;
    CJxExecutionContext* running = CJxExecutionContext::GetActiveJxExecutionContext();
    if (context->IsLISPActive() && running && running->GetExecutionMode() == CJxExecutionContext::kCommand)
      value |= 32;
  }
  // Tested outside the block above, since a dialog can be open while the command context is
  // quiescent.
  if (modalWindowOpen())
    value |= 8;
  return value;
}

bool CJxVariableImpl::modalWindowOpen()
{
  // The cast fails when there is no application object or just a QCoreApplication, and the && then
  // keeps the widget call from running without a GUI.
  return qobject_cast<QApplication*>(QCoreApplication::instance()) && QApplication::activeModalWidget();
}

CJxDocument* CJxVariableImpl::documentOf(const OdDbDatabase* drawing)
{
  CJxDocumentManager* manager = documents();
  return manager && drawing ? manager->GetJxDocument(drawing) : nullptr;
}

// --- computed application-wide variables

// Entries of the current profile's file locations.
template <>
OdString CJxVariableImpl::get<4182, OdString>(const CJxSysVariable<4182, OdString>*)
{
  CJxSystemFiles* files = systemFiles();
  return files ? files->GetCustomDictionary().toOdString() : OdString();
}
// The value goes straight to the profile's files and m_value is left alone, so get reads whatever
// the profile holds. Without a profile the result is false and nothing is stored. The setters for
// 4183, 4211 and 4255 work the same way.
template <>
bool CJxVariableImpl::set<4182, OdString>(CJxSysVariable<4182, OdString>*, const OdString& value, const CJxString&,
                                          bool, OdString*)
{
  CJxSystemFiles* files = systemFiles();
  if (!files)
    return false;
  files->SetCustomDictionary(CJxString(value));
  return true;
}
template <>
OdString CJxVariableImpl::get<4183, OdString>(const CJxSysVariable<4183, OdString>*)
{
  CJxSystemFiles* files = systemFiles();
  return files ? files->GetMainDictionary().toOdString() : OdString();
}
template <>
bool CJxVariableImpl::set<4183, OdString>(CJxSysVariable<4183, OdString>*, const OdString& value, const CJxString&,
                                          bool, OdString*)
{
  CJxSystemFiles* files = systemFiles();
  if (!files)
    return false;
  files->SetMainDictionary(CJxString(value));
  return true;
}
template <>
OdString CJxVariableImpl::get<4211, OdString>(const CJxSysVariable<4211, OdString>*)
{
  CJxSystemFiles* files = systemFiles();
  return files ? files->GetFontFileMap().toOdString() : OdString();
}
template <>
bool CJxVariableImpl::set<4211, OdString>(CJxSysVariable<4211, OdString>*, const OdString& value, const CJxString&,
                                          bool, OdString*)
{
  CJxSystemFiles* files = systemFiles();
  if (!files)
    return false;
  files->SetFontFileMap(CJxString(value));
  return true;
}
template <>
OdString CJxVariableImpl::get<4255, OdString>(const CJxSysVariable<4255, OdString>*)
{
  CJxSystemFiles* files = systemFiles();
  return files ? files->GetTextEditor().toOdString() : OdString();
}
template <>
bool CJxVariableImpl::set<4255, OdString>(CJxSysVariable<4255, OdString>*, const OdString& value, const CJxString&,
                                          bool, OdString*)
{
  CJxSystemFiles* files = systemFiles();
  if (!files)
    return false;
  files->SetTextEditor(CJxString(value));
  return true;
}

// DIMFIT of the active drawing; without one the variable holds it.
template <>
short CJxVariableImpl::get<4188, short>(const CJxSysVariable<4188, short>* variable)
{
  // The drawing's value and m_value are separate stores. A value set while a drawing is active
  // does not reach m_value, so once no drawing is active the variable reads what was last set
  // without one.
  OdDbDatabase* drawing = activeDrawing();
  return drawing ? drawing->dimfit() : variable->m_value;
}
template <>
bool CJxVariableImpl::set<4188, short>(CJxSysVariable<4188, short>* variable, short value, const CJxString&,
                                       bool valid, short*)
{
  // Checked before either store is written, because the drawing is written directly here and not
  // through set_impl.
  if (!valid)
    return false;
  if (OdDbDatabase* drawing = activeDrawing())
    drawing->setDimfit(value);
  else
    variable->m_value = value;
  return true;
}

// TEXTED mirrors DTEXTED. A value out of range is refused like any other
// refused value, so the user hears of it.
template <>
short CJxVariableImpl::get<4190, short>(const CJxSysVariable<4190, short>* variable)
{
  CJxHostAppServices* h = host();
  return h ? h->getDTEXTED() : variable->m_value;
}
template <>
bool CJxVariableImpl::set<4190, short>(CJxSysVariable<4190, short>* variable, short value, const CJxString& name,
                                       bool valid, short* second)
{
  // set_impl decides first; DTEXTED is written only after it accepts, so a refused value leaves
  // both variables as they were. Reads go to DTEXTED while the host services exist, so a direct
  // change of DTEXTED shows here at once.
  if (!set_impl(variable, value, name, valid, second))
    return false;
  if (CJxHostAppServices* h = host())
    h->setDTEXTED(value);
  return true;
}

// LANGUAGE: 0 (the system's) or a language the language manager offers.
template <>
bool CJxVariableImpl::set<4244, int>(CJxSysVariable<4244, int>* variable, int value, const CJxString& name,
                                     bool valid, int* second)
{
  const CJxLanguageManager::Info& info = CJxUtils::GetLanguageManager()->GetInfoByLangId(value);
  if (info.available)
    return set_impl(variable, value, name, valid, second);
  // A language the manager does not know has no name: its number stands in.
  const QString language = info.name && *info.name ? QString::fromWCharArray(info.name) : QString::number(value);
  // The text is translated with its placeholder still in it and the language is put in afterwards;
  // building the sentence first would give a key that no translation has.
  const QString text =
    QCoreApplication::translate("CJxVariableImpl", "Specified language: %1 is not supported.").arg(language);
  // The message needs an active document with user input and output; without them the language is
  // refused just the same, but silently.
  if (CJxDocument* document = ACTIVE_DOCUMENT())
    if (CJxUserIO* io = document->GetJxUserIO())
      io->Write(CJxString(text));
  return false;
}

// OSNAPHATCH reads 1 while OSOPTIONS has no bit but the one of value 2. It
// holds nothing of its own: any value other than 0 turns it on, and the
// change is OSOPTIONS's, whose setter notifies, records and refuses.
template <>
int CJxVariableImpl::get<4267, int>(const CJxSysVariable<4267, int>* variable)
{
  CJxHostAppServices* h = host();
  if (!h)
    return variable->m_value;
  const int options = h->getOSOPTIONS();
  // Masks out the bit of value 2, which does not count: options 0 and 2 both read 1, while 1, 3
  // and 4 read 0.
  return (options & ~2) == 0 ? 1 : 0;
}
template <>
bool CJxVariableImpl::set<4267, int>(CJxSysVariable<4267, int>*, int value, const CJxString&, bool, int*)
{
  CJxHostAppServices* h = host();
  if (!h)
    return false;
  const int options = h->getOSOPTIONS();
  // Turning on keeps just bit 2, so options 7 become 2. Turning off needs some other bit set:
  // options 5 already have one and stay 5, while 2 becomes 3 by adding bit 1. Either way the next
  // get returns the state asked for, provided that OSOPTIONS takes the value.
  h->setOSOPTIONS(value ? (options & 2) : ((options & ~2) ? options : (options | 1)));
  return true;
}

// SELECTBOX stands for PICKBOX.
template <>
int CJxVariableImpl::get<4308, int>(const CJxSysVariable<4308, int>* variable)
{
  CJxHostAppServices* h = host();
  return h ? int(h->getPICKBOX()) : variable->m_value;
}
template <>
bool CJxVariableImpl::set<4308, int>(CJxSysVariable<4308, int>*, int value, const CJxString&, bool, int*)
{
  CJxHostAppServices* h = host();
  if (!h)
    return false;
  // Writes PICKBOX and not m_value, which serves only as the answer of get while there are no host
  // services.
  h->setPICKBOX(short(value));
  return true;
}

// UOSNAP stands for PDFOSNAP, DWFOSNAP and DGNOSNAP. A value other than 0
// or 1 is dropped without an error, so that the 2 read while the three
// disagree can be set back.
template <>
short CJxVariableImpl::get<4403, short>(const CJxSysVariable<4403, short>* variable)
{
  CJxHostAppServices* h = host();
  if (!h)
    return variable->m_value;
  const bool pdf = h->getPDFOSNAP(), dwf = h->getDWFOSNAP(), dgn = h->getDGNOSNAP();
  // The value 2 is a reading for a mixed state: on, on, off gives 2, while three equal settings
  // give 1 or 0.
  return (pdf == dwf && dwf == dgn) ? short(pdf ? 1 : 0) : short(2);
}
template <>
bool CJxVariableImpl::set<4403, short>(CJxSysVariable<4403, short>* variable, short value, const CJxString& name,
                                       bool valid, short* second)
{
  // Returning true for a refused value is what makes it vanish without an error; the three
  // settings below are then not touched, so writing back a 2 keeps their mixture.
  if (!set_impl(variable, value, name, valid, second))
    return true;
  if (CJxHostAppServices* h = host()) {
    h->setPDFOSNAP(value != 0);
    h->setDWFOSNAP(value != 0);
    h->setDGNOSNAP(value != 0);
  }
  return true;
}

// ACADPREFIX: the support and then the driver folders that exist, in their
// order and as often as the lists give them, separated by semicolons.
template <>
OdString CJxVariableImpl::get<4410, OdString>(const CJxSysVariable<4410, OdString>*)
{
  CJxSystemFiles* files = systemFiles();
  if (!files)
    return OdString();
  // The support list is taken into a local vector, so appending the driver folders does not alter
  // the list kept by the profile.
  std::vector<CJxString> folders = files->GetSupportPath();
  for (const CJxString& f : files->GetDriversPath())
    folders.push_back(f);
  QString text;
  for (const CJxString& folder : folders) {
    const QString path = folder.toQString();
    // QDir takes an empty path for the current directory, which exists, so an empty entry must be
    // sorted out first or it would add a lone semicolon.
    if (!path.isEmpty() && QDir(path).exists())
      text += path + QLatin1Char(';');
  }
  // Each folder was written with a semicolon after it, and the last one goes here: /a and /c
  // around a missing /b give /a;/c. With no folder at all the text stays empty.
  while (text.endsWith(QLatin1Char(';')))
    text.chop(1);
  return CJxString(text).toOdString();
}

// ACTDB: the number of the active document.
template <>
short CJxVariableImpl::get<4412, short>(const CJxSysVariable<4412, short>*)
{
  CJxDocumentManager* manager = documents();
  CJxDocument* active = manager && manager->GetDocumentCount() > 0 ? manager->GetActiveDocument() : nullptr;
  // Reads -1 when no document is open; the manager is asked for the active one only after the
  // count shows there is one.
  return active ? short(active->GetJxNumber()) : short(-1);
}
template <>
bool CJxVariableImpl::set<4412, short>(CJxSysVariable<4412, short>* variable, short value, const CJxString&, bool,
                                       short* second)
{
  CJxDocumentManager* manager = documents();
  CJxDocument* document =
    manager && manager->GetDocumentCount() > 0 ? manager->GetDocumentByJxNumber(OdUInt16(value)) : nullptr;
  // The document is looked up before the editor is told, so an unknown number returns false
  // without a notice and without a change.
  if (!document)
    return false;
  // A reactor that raises here leaves before SetActiveDocument, so the active document and m_value
  // stay as they were.
  editorWillChange(L"ACTDB");
  manager->SetActiveDocument(document);
  // The second place to store the value is optional and may be null. Neither copy is what get
  // returns, as that asks the manager.
  if (second)
    *second = value;
  variable->m_value = value;
  editorChanged(L"ACTDB");
  return true;
}

template <>
short CJxVariableImpl::get<4414, short>(const CJxSysVariable<4414, short>*)
{
  CJxUI* ui = userInterface();
  return ui && ui->GetCleanScreenState() ? 1 : 0;
}

template <>
OdString CJxVariableImpl::get<4415, OdString>(const CJxSysVariable<4415, OdString>*)
{
  CJxSystemServices* services = GetJxSystemServices();
  CJxProfileManager* profiles = services ? services->GetJxProfileManager() : nullptr;
  CJxProfile* profile = profiles ? profiles->ProfileGetCurrent() : nullptr;
  return profile ? profile->GetName().toOdString() : OdString();
}

template <>
OdString CJxVariableImpl::get<4424, OdString>(const CJxSysVariable<4424, OdString>*)
{
  // This is the locale of the operating system in the form de_DE, independent of the language
  // chosen through LANGUAGE.
  return CJxString(QLocale::system().name()).toOdString();
}

// The memory of the process, in bytes (at most the largest int).
template <>
int CJxVariableImpl::get<4425, int>(const CJxSysVariable<4425, int>*)
{
  const long long bytes = GetAllocatedMemory(static_cast<unsigned int>(getpid()));
  // Capped before the cast: 3 GiB are 3221225472 bytes, beyond an int, and read as 2147483647
  // where a plain cast would come out negative.
  return bytes > 0x7FFFFFFFLL ? 0x7FFFFFFF : int(bytes);
}

template <>
OdString CJxVariableImpl::get<4426, OdString>(const CJxSysVariable<4426, OdString>*)
{
  const QStringList folders = QStandardPaths::standardLocations(QStandardPaths::DocumentsLocation);
  // standardLocations lists the user's own writable folder first and shared ones after it, so the
  // first entry is the one wanted.
  return folders.isEmpty() ? OdString() : CJxString(folders.first()).toOdString();
}

// OPMSTATE: whether the properties palette shows; docked, it must also be
// in front of the docks that share its place.
template <>
short CJxVariableImpl::get<4427, short>(const CJxSysVariable<4427, short>*)
{
  CJxMainFrame* frame = mainFrame();
  QWidget* palette = frame ? frame->GetPropertiesWindow() : nullptr;
  if (!palette)
    return 0;
  CJxDockWidget* dock = frame->GetDockWidget(palette);
  QWidget* widget = dock ? dock->GetQWidget() : nullptr;
  if (!widget)
    return 0;
  // A floating palette is a window of its own and shares its place with no other dock, so
  // visibility alone decides and IsOnTop is not asked.
  if (widget->isWindow())
    return widget->isVisible() ? 1 : 0;
  return widget->isVisible() && dock->IsOnTop() ? 1 : 0;
}

template <>
OdString CJxVariableImpl::get<4429, OdString>(const CJxSysVariable<4429, OdString>*)
{
  return OdString(L"Linux");
}

// Reference editing keeps these names in the active drawing's "REFEDIT"
// history; without one there is nothing to name.
template <>
OdString CJxVariableImpl::get<4431, OdString>(const CJxSysVariable<4431, OdString>*)
{
  CJxRefEditHistory* history = refEditHistory();
  return history ? history->GetREFEDITNAME().toOdString() : OdString();
}
template <>
bool CJxVariableImpl::set<4431, OdString>(CJxSysVariable<4431, OdString>*, const OdString& value,
                                          const CJxString& name, bool, OdString*)
{
  CJxRefEditHistory* history = refEditHistory();
  if (!history)
    return false;
  const OdString text = name.toOdString();
  // The notices carry the name the caller passed, with no drawing. They enclose the change, so an
  // error raised by the first one leaves the old name in the history.
  if (OdEditorImpl* editor = odedEditor())
    editor->fire_sysVarWillChange(nullptr, text);
  history->SetREFEDITNAME(CJxString(value));
  if (OdEditorImpl* editor = odedEditor())
    editor->fire_sysVarChanged(nullptr, text);
  return true;
}
template <>
OdString CJxVariableImpl::get<4432, OdString>(const CJxSysVariable<4432, OdString>*)
{
  CJxRefEditHistory* history = refEditHistory();
  return history ? history->GetBEDITNAME().toOdString() : OdString();
}
template <>
bool CJxVariableImpl::set<4432, OdString>(CJxSysVariable<4432, OdString>*, const OdString& value, const CJxString&,
                                          bool, OdString*)
{
  CJxRefEditHistory* history = refEditHistory();
  if (!history)
    return false;
  history->SetBEDITNAME(CJxString(value));
  return true;
}

template <>
OdString CJxVariableImpl::get<4433, OdString>(const CJxSysVariable<4433, OdString>*)
{
  // Exactly one separator at the end, also when the folder is unknown.
  QString root = QDir::toNativeSeparators(CJxSystemFilesImpl::GetPath(0, true, false, false).toQString());
  // The separators were made native above, as this loop compares with the native one. A root of
  // /opt/app// is cut to /opt/app and gets one back; an empty root becomes a single separator.
  while (root.endsWith(QDir::separator()))
    root.chop(1);
  return CJxString(root + QDir::separator()).toOdString();
}

template <>
OdGePoint2d CJxVariableImpl::get<4436, OdGePoint2d>(const CJxSysVariable<4436, OdGePoint2d>* variable)
{
  // The size of the active document's display device, which is what the
  // drawing is drawn on (the document window around it may be larger).
  if (CJxDocument* document = ACTIVE_DOCUMENT())
    if (CJxDisplayDevice* device = document->GetJxDisplayDevice())
      return OdGePoint2d(double(device->GetWidth()), double(device->GetHeight()));
  // Reached when no document is active or the document has no display device; the variable then
  // answers with the size it holds itself.
  return variable->m_value;
}

template <>
OdString CJxVariableImpl::get<4441, OdString>(const CJxSysVariable<4441, OdString>*)
{
  CJxSystemFiles* files = systemFiles();
  return files ? files->GetTempPath().toOdString() : OdString();
}

template <>
short CJxVariableImpl::get<4442, short>(const CJxSysVariable<4442, short>*)
{
  return 0;  // no viewport of this application is maximised
}

// Shares its test with 4448, so the two variables read alike; a change to designResourcesShown
// affects both.
template <>
short CJxVariableImpl::get<4443, short>(const CJxSysVariable<4443, short>*)
{
  return designResourcesShown() ? 1 : 0;
}

template <>
short CJxVariableImpl::get<4446, short>(const CJxSysVariable<4446, short>*)
{
  CJxMainFrame* frame = mainFrame();
  QWidget* window = frame ? frame->GetCommandWindow() : nullptr;
  return window && window->isVisible() ? 1 : 0;
}

template <>
short CJxVariableImpl::get<4448, short>(const CJxSysVariable<4448, short>*)
{
  return designResourcesShown() ? 1 : 0;
}

template <>
OdString CJxVariableImpl::get<4451, OdString>(const CJxSysVariable<4451, OdString>*)
{
  CJxResources* resources = GetJxResources();
  // Before the resources exist, the name given to the Qt application object stands in.
  return resources ? resources->GetApplicationName().toOdString()
                   : CJxString(QCoreApplication::applicationName()).toOdString();
}

template <>
OdString CJxVariableImpl::get<4452, OdString>(const CJxSysVariable<4452, OdString>*)
{
  // Passing null works because the getter of 4451 ignores its argument; if that one ever reads
  // m_value, this call must pass a real variable. Its specialisation also has to stay above this
  // line, since a specialisation must be declared before its first use.
  return get<4451, OdString>(nullptr);
}

// ACTRECORDERSTATE: 1 while the active document's recorder records, 2
// while it plays back, else 0.
template <>
short CJxVariableImpl::get<4459, short>(const CJxSysVariable<4459, short>*)
{
  CJxDocument* document = ACTIVE_DOCUMENT();
  CJxActionRecorder* recorder = document ? document->GetActionRecorder() : nullptr;
  if (!recorder)
    return 0;
  // Recording is tested first, so it wins should the recorder report both states.
  return recorder->IsRecording() ? 1 : recorder->IsPlaying() ? 2 : 0;
}

template <>
OdString CJxVariableImpl::get<4462, OdString>(const CJxSysVariable<4462, OdString>*)
{
  CJxSystemServices* services = GetJxSystemServices();
  return services ? services->GetVersion().toOdString() : OdString();
}

// WSCURRENT: the current workspace of the user interface. Setting it makes
// the workspace of that name (in any letter case) current.
template <>
OdString CJxVariableImpl::get<4465, OdString>(const CJxSysVariable<4465, OdString>*)
{
  CJxUI* ui = userInterface();
  CJxUIWorkspace* current = ui ? ui->GetCurrentWorkspace() : nullptr;
  return current ? current->GetName().toOdString() : OdString();
}
template <>
bool CJxVariableImpl::set<4465, OdString>(CJxSysVariable<4465, OdString>*, const OdString& value, const CJxString&,
                                          bool, OdString*)
{
  CJxUI* ui = userInterface();
  CJxUIWorkspace* current = ui ? ui->GetCurrentWorkspace() : nullptr;
  // Without a current workspace the change is refused at once, even if one of the wanted name
  // exists.
  if (!current)
    return false;
  const QString wanted = CJxString(value).toQString();
  // The workspace already current counts as success with no notice to the editor and no update of
  // the interface.
  if (current->GetName().toQString().compare(wanted, Qt::CaseInsensitive) == 0)
    return true;
  // The iterator is owned here and freed on each way out, including an error raised by a reactor.
  // It may be null, which the loop condition covers.
  std::unique_ptr<CJxUIWorkspaceIterator> it(ui->CreateWorkspaceIterator());
  for (; it && !it->Done(); it->Next()) {
    CJxUIWorkspace* workspace = it->GetItem();
    // Null items and other names are skipped, with continue still running Next(). The first match
    // is taken, so a later workspace differing only in letter case is not reached.
    if (!workspace || workspace->GetName().toQString().compare(wanted, Qt::CaseInsensitive) != 0)
      continue;
    editorWillChange(L"WSCURRENT");
    ui->SetCurrentWorkspace(workspace);
    // The interface is refreshed before the editor is told, so reactors to the change find the new
    // workspace already in place.
    ui->Update(false);
    editorChanged(L"WSCURRENT");
    return true;
  }
  // No workspace has the name: nothing was changed and no notice was sent.
  return false;
}
