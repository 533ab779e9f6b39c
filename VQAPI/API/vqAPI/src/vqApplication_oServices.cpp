// The application's small services: its version, the main window, the
// language, the recent files, zoom, and the service objects it hands out.
#include "vqApplication_o.h"
#include "vqApplicationOptions_o.h"
#include "vqMacroManager_o.h"
#include "vqSupportFiles_o.h"
#include "vqCommandRun.h"
#include "vqDbObject.h"
#include "vqDocument_o.h"
#include "vqEntityHelper_o.h"
#include "vqPrintManager_o.h"
#include "vqResBufHelper.h"
#include "vqUtility.h"
#include "vqWindowHandle.h"
#include <CJxDocument.h>
#include <CJxDocumentManager.h>
#include <CJxMainFrame.h>
#include <CJxProfile.h>
#include <CJxProfileManager.h>
#include <CJxRecentFiles.h>
#include <CJxSystemServices.h>
#include <QWidget>

#ifndef VQAPI_REVISION
#define VQAPI_REVISION "0"
#endif

namespace {

// Gives null as soon as one link is missing, be it the service hub, the main frame or its widget,
// so callers test the result before they use it.
QWidget* mainWidget()
{
  CJxSystemServices* hub = GetJxSystemServices();
  CJxMainFrame* frame = hub ? hub->GetMainFrame() : nullptr;
  return frame ? frame->GetQWidget() : nullptr;
}

} // namespace

int vqApplication_o::GetVersion(QString* version)
{
  if (!version)
    return 0;
  // The revision is the checkout's, taken when the build was configured.
  *version = QStringLiteral("13.0.0." VQAPI_REVISION);
  return 1;
}

int vqApplication_o::get_Visible(bool* visible)
{
  QWidget* widget = mainWidget();
  if (!visible || !widget)
    return 0;
  *visible = widget->isVisible();
  return 1;
}

int vqApplication_o::put_Visible(bool visible)
{
  QWidget* widget = mainWidget();
  if (!widget)
    return 0;
  widget->setVisible(visible);
  // The state is read back rather than assumed: the answer is 0 when the window did not end up as
  // asked, for instance when a parent widget is still hidden.
  return widget->isVisible() == visible;
}

int vqApplication_o::get_WindowState(vqWindowState_e* state)
{
  QWidget* widget = mainWidget();
  if (!state || !widget)
    return 0;
  const Qt::WindowStates states = widget->windowState();
  // The window state is a set of flags, and a maximized window that was then minimized carries
  // both, so minimized is tested first. Full screen counts as maximized.
  if (states & Qt::WindowMinimized)
    *state = vqWindowState_Min;
  else if (states & (Qt::WindowMaximized | Qt::WindowFullScreen))
    *state = vqWindowState_Max;
  else
    *state = vqWindowState_Norm;
  return 1;
}

int vqApplication_o::put_WindowState(vqWindowState_e state)
{
  QWidget* widget = mainWidget();
  if (!widget)
    return 0;
  // Each of these Qt calls also shows a hidden window. A value outside the three leaves the window
  // as it is and still answers 1.
  switch (state) {
  case vqWindowState_Min: widget->showMinimized(); break;
  case vqWindowState_Max: widget->showMaximized(); break;
  case vqWindowState_Norm: widget->showNormal(); break;
  default: break;
  }
  return 1;
}

// Without native windows the call still succeeds and the handle is 0, so a caller has to check the
// handle as well as the answer.
int vqApplication_o::GetHWND(long* handle)
{
  CJxSystemServices* hub = GetJxSystemServices();
  CJxMainFrame* frame = hub ? hub->GetMainFrame() : nullptr;
  if (!handle || !frame)
    return 0;
  *handle = vqHasNativeWindows() ? long(frame->GetWindowHandle()) : 0;
  return 1;
}

// The number is cast as it comes, so the values of ApplicationLanguage must match those of
// vqLanguage_e.
int vqApplication_o::GetLanguage(vqLanguage_e* language)
{
  if (!language)
    return 0;
  *language = vqLanguage_e(vqUtility::ApplicationLanguage());
  return 1;
}

// The list is emptied first without deleting the strings it pointed to, and stays empty on
// failure. Each entry is a new string to which no pointer is kept here, so freeing it falls to the
// caller.
int vqApplication_o::GetRecentFiles(QList<QString*>* files)
{
  if (!files)
    return 0;
  *files = QList<QString*>();
  CJxSystemServices* hub = GetJxSystemServices();
  CJxProfileManager* profiles = hub ? hub->GetJxProfileManager() : nullptr;
  // The recent files are taken from the fixed profile, not from the current one.
  CJxProfile* fixed = profiles ? profiles->ProfileGetFixed() : nullptr;
  CJxRecentFiles* recent = fixed ? fixed->GetRecentFiles() : nullptr;
  if (!recent)
    return 0;
  for (CJxString const& path : recent->GetFileNames())
    files->append(new QString(path.toQString()));
  return 1;
}

int vqApplication_o::Zoom(vqZoomRange_e range, QList<double> const& lowerLeft, QList<double> const& upperRight)
{
  // Any range other than fit and bounds becomes a window zoom, and so needs both corners.
  const QString option = range == vqZoomRange_Fit      ? QStringLiteral("_Fit")
                         : range == vqZoomRange_Bounds ? QStringLiteral("_Bounds")
                                                       : QStringLiteral("_Window");
  OdResBufPtr chain;
  if (option == QLatin1String("_Window")) {
    // The sizes are checked before the lambda below indexes the lists. A corner of two values gets
    // z = 0: {10, 20} becomes (10, 20, 0).
    if (lowerLeft.size() < 2 || upperRight.size() < 2)
      return 0;
    auto point = [](QList<double> const& xyz) {
      return OdGePoint3d(xyz[0], xyz[1], xyz.size() > 2 ? xyz[2] : 0.0);
    };
    chain = vqResBufHelper::create(QStringLiteral("_ZOOM"), option, point(lowerLeft), point(upperRight));
  } else {
    chain = vqResBufHelper::create(QStringLiteral("_ZOOM"), option);
  }
  CJxDocument* document = ACTIVE_DOCUMENT();
  vqDocument_o* apiDocument = document ? getDocument(document) : nullptr;
  if (!apiDocument)
    return 0;
  // The undo record is started only after the corners and the document have been checked, so a
  // refused call starts none.
  apiDocument->StartUndoRecord(CJxString(L"Zoom"));
  // Starts as the failure value, so a run that reports nothing answers 0. Any other error code
  // counts as success.
  vqRunCommandError_e error = vqRunCommand_InvalidCommand;
  vqCommandRun::runCommand(document, chain, true, &error, true);
  return error != vqRunCommand_InvalidCommand;
}

int vqApplication_o::GetSystemFiles(vqSystemFiles** files)
{
  if (!files)
    return 0;
  // Made on the first call and handed out again afterwards. The static_cast is unchecked, so the
  // member may hold nothing but a vqSystemFiles_o.
  if (!m_pSystemFiles)
    m_pSystemFiles = new vqSystemFiles_o(this);
  *files = static_cast<vqSystemFiles_o*>(m_pSystemFiles);
  return 1;
}

int vqApplication_o::GetDrawingSupportFiles(vqDrawingSupportFiles** files)
{
  if (!files)
    return 0;
  if (!m_pDrawingSupportFiles)
    m_pDrawingSupportFiles = new vqDrawingSupportFiles_o(this);
  *files = static_cast<vqDrawingSupportFiles_o*>(m_pDrawingSupportFiles);
  return 1;
}

int vqApplication_o::GetInterfaceFiles(vqInterfaceFiles** files)
{
  if (!files)
    return 0;
  if (!m_pInterfaceFiles)
    m_pInterfaceFiles = new vqInterfaceFiles_o(this);
  *files = static_cast<vqInterfaceFiles_o*>(m_pInterfaceFiles);
  return 1;
}

int vqApplication_o::GetMacroManager(vqMacroManager** manager)
{
  if (!manager)
    return 0;
  if (!m_pMacroManager)
    m_pMacroManager = new vqMacroManager_o(this);
  *manager = static_cast<vqMacroManager_o*>(m_pMacroManager);
  return 1;
}

int vqApplication_o::GetPrintManager(vqPrintManager** manager)
{
  if (!manager)
    return 0;
  // No member keeps the print manager: it is looked up among this object's children, and a new one
  // is made when none is found or the one found is of another class.
  vqObject* found = findVqChild(vqPrintManagerType);
  vqPrintManager_o* kept = dynamic_cast<vqPrintManager_o*>(found);
  *manager = kept ? kept : new vqPrintManager_o(this);
  return 1;
}

int vqApplication_o::GetApplicationOptions(vqApplicationOptions** options)
{
  if (!options)
    return 0;
  // One object of the process, outside the object tree: it outlives the
  // application object.
  static vqApplicationOptions_o* single = new vqApplicationOptions_o;
  *options = single;
  return 1;
}

int vqApplication_o::GetEntityHelper(vqEntityHelper** helper)
{
  if (!helper)
    return 0;
  *helper = vqEntityHelper_o::instance();
  return 1;
}

int vqApplication_o::IsTemporaryEntity(vqObject* object, bool* temporary)
{
  if (!temporary)
    return 0;
  *temporary = false;
  // A null object fails the cast too, and gets the answer 0 with the flag false. A database object
  // counts as temporary while its object id is null.
  vqDbObject* db = dynamic_cast<vqDbObject*>(object);
  if (!db)
    return 0;
  *temporary = db->GetObjectId().isNull();
  return 1;
}
