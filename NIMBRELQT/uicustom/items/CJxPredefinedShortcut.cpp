#include "CJxPredefinedShortcut.h"
#include "JxSendCommand.h"
#include <CJxDatabase.h>
#include <CJxDisplayDevice.h>
#include <CJxDocument.h>
#include <CJxDocumentManager.h>
#include <CJxHostAppServices.h>
#include <CJxMainFrame.h>
#include <CJxSystemServices.h>
#include <CJxTableEditor.h>
#include <CJxUserIO.h>
#include <OdError.h>
#include <OdResBuf.h>
#include <QCoreApplication>
#include <QKeySequence>
#include <QWidget>

namespace {

CJxPredefinedShortcut::StatusSwitchFn& statusSwitches()
{
  static CJxPredefinedShortcut::StatusSwitchFn press;
  return press;
}

CJxHostAppServices* hostServices(CJxSystemServices* services)
{
  return dynamic_cast<CJxHostAppServices*>(services->GetHostAppServices());
}

// A drawing variable as a whole number; 0 when the drawing has none.
int drawingValue(CJxDatabase* database, const wchar_t* name)
{
  try {
    const OdResBufPtr value = database->getSysVar(OdString(name));
    if (value.isNull())
      return 0;
    switch (value->restype()) {
    case 5010:
    case 90: return int(value->getInt32());
    case 290: return value->getBool() ? 1 : 0;
    default: return int(value->getInt16());
    }
  } catch (const OdError&) {
    return 0;
  }
}

// Sets a drawing variable in the kind of value it has; false when the
// drawing refused it.
bool setDrawingValue(CJxDatabase* database, const wchar_t* name, int n)
{
  try {
    const OdResBufPtr value = database->getSysVar(OdString(name));
    if (value.isNull())
      return false;
    OdResBufPtr next = OdResBuf::newRb(value->restype());
    switch (value->restype()) {
    case 5010:
    case 90: next->setInt32(n); break;
    case 290: next->setBool(n != 0); break;
    default: next->setInt16(OdInt16(n));
    }
    database->setSysVar(OdString(name), next.get());
    return true;
  } catch (const OdError&) {
    return false;
  }
}

// What a status-bar switch does when no status bar presses it: the
// switch's variable is set, and the status bar, when there is one, shows
// the change it hears of.
void setSwitchVariable(CJxPredefinedShortcut::StatusSwitch which, bool on, CJxDatabase* database,
                       CJxHostAppServices* host)
{
  switch (which) {
  case CJxPredefinedShortcut::kGrid: setDrawingValue(database, L"GRIDMODE", on ? 1 : 0); break;
  case CJxPredefinedShortcut::kOrtho: setDrawingValue(database, L"ORTHOMODE", on ? 1 : 0); break;
  case CJxPredefinedShortcut::kSnap: setDrawingValue(database, L"SNAPMODE", on ? 1 : 0); break;
  case CJxPredefinedShortcut::kPolar:
  case CJxPredefinedShortcut::kEntTrack: {
    if (!host)
      return;
    const short bit = which == CJxPredefinedShortcut::kPolar ? 8 : 16;
    host->setDYNASNAP(short(on ? (host->getDYNASNAP() | bit) : (host->getDYNASNAP() & ~bit)));
    break;
  }
  case CJxPredefinedShortcut::kEntSnap: {
    if (!host)
      return;
    const int osmode = host->getOSMODE();
    host->setOSMODE(OdInt16(on ? (osmode & ~CJxPredefinedShortcut::kSnapSuppressed)
                               : (osmode | CJxPredefinedShortcut::kSnapSuppressed)));
    break;
  }
  }
}

void pressSwitch(CJxPredefinedShortcut::StatusSwitch which, bool on, CJxSystemServices* services,
                 CJxDatabase* database)
{
  // The status bar's switches exist only with the main window.
  if (!services->GetMainFrame())
    return;
  try {
    if (statusSwitches() && statusSwitches()(which, on))
      return;
    setSwitchVariable(which, on, database, hostServices(services));
  } catch (const OdError&) {
    // A value the variable refuses leaves it as it is.
  }
}

// The isometric plane: Top, Right, Left and round again.
void nextIsoPlane(CJxSystemServices* services, CJxDocument* document, CJxDatabase* database)
{
  static const char* const planes[] = {QT_TRANSLATE_NOOP("CJxPredefinedShortcut", "IsometricPlane Top"),
                                       QT_TRANSLATE_NOOP("CJxPredefinedShortcut", "IsometricPlane Right"),
                                       QT_TRANSLATE_NOOP("CJxPredefinedShortcut", "IsometricPlane Left")};
  const int pair = drawingValue(database, L"SNAPISOPAIR");
  if (pair < 0 || pair > 2) {
    setDrawingValue(database, L"SNAPISOPAIR", pair);
    return;
  }
  const int next = (pair + 1) % 3;
  if (!setDrawingValue(database, L"SNAPISOPAIR", next))
    return;
  const QString name = QCoreApplication::translate("CJxPredefinedShortcut", planes[pair]);
  services->Write(CJxString(QStringLiteral(" &lt;%1&gt;\r").arg(name)), document);
}

} // namespace

CJxPredefinedShortcut::CJxPredefinedShortcut(_KeySequence key, QWidget* parent, const char* member,
                                             const char* ambiguousMember, Qt::ShortcutContext context)
  : QShortcut(QKeySequence(int(key)), parent, member, ambiguousMember, context), m_key(key)
{
  setObjectName(NameOf(key));
  connect(this, &QShortcut::activated, this, &CJxPredefinedShortcut::OnPredefinedShortcut);
}

QString CJxPredefinedShortcut::NameOf(_KeySequence key)
{
  return QKeySequence(int(key)).toString(QKeySequence::PortableText);
}

void CJxPredefinedShortcut::RestoreOn(QWidget* window)
{
  if (!window)
    return;
  for (int key = kF1; key <= kF11; ++key)
    if (!window->findChild<QShortcut*>(NameOf(_KeySequence(key))))
      new CJxPredefinedShortcut(_KeySequence(key), window, nullptr, nullptr, Qt::WindowShortcut);
}

void CJxPredefinedShortcut::SetStatusSwitches(StatusSwitchFn press) { statusSwitches() = std::move(press); }

void CJxPredefinedShortcut::OnPredefinedShortcut()
{
  Run(m_key);
  emit predefinedKeyPressed(int(m_key));
}

namespace {
const wchar_t* const kHelpCommand = L"'_HELP";
const wchar_t* const kDraftingOptionsMacro = L"^P'_+DRAFTINGOPTIONS 0";
} // namespace

QStringList CJxPredefinedShortcut::Commands()
{
  return {QString::fromWCharArray(kHelpCommand), QString::fromWCharArray(kDraftingOptionsMacro)};
}

void CJxPredefinedShortcut::Run(_KeySequence key)
{
  CJxSystemServices* services = GetJxSystemServices();
  if (!services)
    return;
  CJxDocumentManager* documents = services->GetJxDocumentManager();
  CJxDocument* document = documents && documents->GetDocumentCount() > 0 ? documents->GetActiveDocument() : nullptr;
  if (key == kF1) {
    CJxSystemServices::CJxExpressionParserData quiet;
    quiet.m_bSuppressCommandOutput = true;
    quiet.m_bSuppressCommandNames = true;
    quiet.m_bDisableHistory = true;
    JxSendCommand(true, document, &quiet, 5005, kHelpCommand, 5000);
    // Help may have closed nothing, but it may have run anything: the
    // drawing is looked up again.
    document = documents && documents->GetDocumentCount() > 0 ? documents->GetActiveDocument() : nullptr;
  }
  // Without a drawing only help works.
  if (!document)
    return;
  // The note editor keeps every key but help; the table editor takes
  // first the keys it uses.
  const CJxUserIO* input = document->GetJxUserIO();
  if (key != kF1 && input && input->GetActiveNoteEditor())
    return;
  if (CJxTableEditor::IsInTableEdit(document) && CJxTableEditor::ProcessShortcuts(document, QKeySequence(int(key))))
    return;
  CJxDatabase* database = document->GetJxDatabase();
  if (!database)
    return;
  CJxHostAppServices* host = hostServices(services);
  try {
    switch (key) {
    case kF2:
      if (CJxMainFrame* frame = services->GetMainFrame())
        frame->ShowTextWindow(!frame->IsTextWindowVisible());
      break;
    case kF3: {
      if (!host)
        break;
      const int osmode = host->getOSMODE();
      if (osmode == 0) {
        // No running snaps to switch: the user chooses some.
        JxSendMacro(document, nullptr, CJxString(kDraftingOptionsMacro));
        return;
      }
      const int toggled = osmode ^ kSnapSuppressed;
      pressSwitch(kEntSnap, !(toggled & kSnapSuppressed), services, database);
      break;
    }
    case kF4:
      if (host && (host->getTABMODE() == 0 || host->getTABMODE() == 1))
        host->setTABMODE(short(host->getTABMODE() == 0 ? 1 : 0));
      break;
    case kF5: nextIsoPlane(services, document, database); break;
    case kF6:
      if (host) {
        const short coords = host->getCOORDS();
        host->setCOORDS(coords >= 0 && coords <= 2 ? short((coords + 1) % 3) : coords);
      }
      break;
    case kF7: pressSwitch(kGrid, drawingValue(database, L"GRIDMODE") == 0, services, database); break;
    case kF8: pressSwitch(kOrtho, drawingValue(database, L"ORTHOMODE") == 0, services, database); break;
    case kF9: pressSwitch(kSnap, drawingValue(database, L"SNAPMODE") == 0, services, database); break;
    case kF10:
      if (host)
        pressSwitch(kPolar, !(host->getDYNASNAP() & 8), services, database);
      break;
    case kF11:
      if (host)
        pressSwitch(kEntTrack, !(host->getDYNASNAP() & 16), services, database);
      break;
    default: break;
    }
  } catch (const OdError&) {
    // A value a variable refuses leaves it as it is.
  }
  // A key's command may have closed the drawing: refresh only one still open.
  if (documents && documents->GetDocumentCount() > 0 && documents->GetActiveDocument() == document)
    if (CJxDisplayDevice* device = document->GetJxDisplayDevice())
      device->Refresh();
}
