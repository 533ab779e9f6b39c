/*
 * Runs a status bar whose switches mirror drawing and application variables. A click or function
 * key on a mode switch calls a toggle slot, which writes the variable, reads it back and shows the
 * result with setChecked; changes made elsewhere arrive through the Changed methods, which move
 * the button without writing the variable. The left label holds status text, the evaluated mode
 * macro or an in-place editing notice; the right one holds coordinates and gives way to the
 * progress bar while a progressor runs. Starting a progressor may set m_suppressed, which stops
 * the display updates until a later start clears it.
 */
#include "CJxStatusBarImpl.h"
#include "CJxPredefinedShortcut.h"
#include "CJxDIESELParser.h"
#include "CJxDatabaseImpl.h"
#include "CJxDocumentImpl.h"
#include "JxSendCommand.h"
#include <CJxDocumentManager.h>
#include <CJxDatabase.h>
#include <CJxDocument.h>
#include <CJxGridTracker.h>
#include <CJxHostAppServices.h>
#include <CJxPreferences.h>
#include <CJxProfile.h>
#include <CJxProfileManager.h>
#include <CJxRefEditHistory.h>
#include <CJxDatabaseHistory.h>
#include <CJxSystemServices.h>
#include <CJxUnitsFormatter.h>
#include <OdDbHostAppServices.h>
#include <OdError.h>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QToolButton>

namespace {

// Looks texts up in the CJxStatusBarImpl context, the same one the QT_TRANSLATE_NOOP entries are
// marked with; another context would leave them untranslated.
QString tr(const char* text) { return QCoreApplication::translate("CJxStatusBarImpl", text); }

// The application's own host services, needed for variables such as DYNASNAP and DYNMODE; null
// when there are no system services or the host is of another type. kitHost gives the same object
// without the cast, which is enough for OSMODE and COORDS.
CJxHostAppServices* hostServices()
{
  CJxSystemServices* services = GetJxSystemServices();
  return services ? dynamic_cast<CJxHostAppServices*>(services->GetHostAppServices()) : nullptr;
}

OdDbHostAppServices* kitHost()
{
  CJxSystemServices* services = GetJxSystemServices();
  return services ? services->GetHostAppServices() : nullptr;
}

CJxDatabaseImpl* activeDatabase()
{
  CJxDocument* document = ACTIVE_DOCUMENT();
  return document ? dynamic_cast<CJxDatabaseImpl*>(document->GetJxDatabase()) : nullptr;
}

int documentCount()
{
  CJxSystemServices* services = GetJxSystemServices();
  CJxDocumentManager* manager = services ? services->GetJxDocumentManager() : nullptr;
  return manager ? manager->GetDocumentCount() : 0;
}

// OSMODE's bit that suppresses the running object snaps and keeps them.
const OdInt16 kOsnapSuppressed = 0x4000;

struct ButtonSpec {
  // Becomes the object name by which button and setChecked find the switch, so it must match the
  // strings used there and is not translated.
  const char* name;
  const char* text;
};
const ButtonSpec kFirstGroup[] = {{"SNAP", QT_TRANSLATE_NOOP("CJxStatusBarImpl", "Snap")},
                                  {"GRID", QT_TRANSLATE_NOOP("CJxStatusBarImpl", "Grid")},
                                  {"ORTHO", QT_TRANSLATE_NOOP("CJxStatusBarImpl", "Ortho")}};
const ButtonSpec kSecondGroup[] = {{"POLAR", QT_TRANSLATE_NOOP("CJxStatusBarImpl", "Polar")},
                                   {"ESNAP", QT_TRANSLATE_NOOP("CJxStatusBarImpl", "ESnap")},
                                   {"ETRACK", QT_TRANSLATE_NOOP("CJxStatusBarImpl", "ETrack")},
                                   {"LWT", QT_TRANSLATE_NOOP("CJxStatusBarImpl", "LWeight")},
                                   {"MODEL", QT_TRANSLATE_NOOP("CJxStatusBarImpl", "MODEL")}};

QToolButton* makeButton(QWidget* parent, const char* name, const char* text)
{
  auto* button = new QToolButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setText(tr(text));
  button->setFocusPolicy(Qt::NoFocus);
  return button;
}

// The count must equal the length of the specs array, as the loop has no other end. The buttons
// become children of the group box and stand in the order of the array.
QGroupBox* makeGroup(QStatusBar* bar, const char* layoutName, const ButtonSpec* specs, size_t count)
{
  auto* group = new QGroupBox(bar);
  auto* layout = new QHBoxLayout(group);
  layout->setObjectName(QString::fromLatin1(layoutName));
  layout->setContentsMargins(0, 0, 0, 0);
  for (size_t i = 0; i < count; ++i)
    layout->addWidget(makeButton(group, specs[i].name, specs[i].text));
  bar->addWidget(group, 0);
  return group;
}

} // namespace

CJxStatusBarImpl::CJxStatusBarImpl(QWidget* parent) : QStatusBar(parent)
{
  setObjectName(QStringLiteral("statusBar"));
  m_leftLabel = new QLabel(QString(), this);
  m_leftLabel->setObjectName(QStringLiteral("left_label"));
  m_leftLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  addWidget(m_leftLabel, 1);

  m_firstGroup = makeGroup(this, "hbox_1", kFirstGroup, 3);
  m_secondGroup = makeGroup(this, "hbox_2", kSecondGroup, 5);
  // The lookup goes by object name, so both groups must have been made before it; earlier it would
  // give null, and the connections below use these pointers.
  m_snapButton = button("SNAP");
  m_gridButton = button("GRID");
  m_orthoButton = button("ORTHO");
  m_polarButton = button("POLAR");
  m_esnapButton = button("ESNAP");
  m_etrackButton = button("ETRACK");
  m_lwtButton = button("LWT");
  m_modelButton = button("MODEL");

  m_layoutButtons = new QWidget(this);
  m_layoutButtons->setObjectName(QStringLiteral("LayoutButtons"));
  auto* layouts = new QHBoxLayout(m_layoutButtons);
  layouts->setObjectName(QStringLiteral("hbox_3"));
  layouts->setContentsMargins(0, 0, 0, 0);
  m_modelLayoutButton = makeButton(m_layoutButtons, "Model", QT_TRANSLATE_NOOP("CJxStatusBarImpl", "Model"));
  m_sheetLayoutButton = makeButton(m_layoutButtons, "Sheet", QT_TRANSLATE_NOOP("CJxStatusBarImpl", "Sheet"));
  m_sheetLayoutButton->setPopupMode(QToolButton::MenuButtonPopup);
  for (QToolButton* layoutButton : {m_modelLayoutButton, m_sheetLayoutButton}) {
    layoutButton->setCheckable(true);
    connect(layoutButton, &QToolButton::toggled, this, &CJxStatusBarImpl::OnMODELLAYOUTButton);
    connect(layoutButton, &QWidget::customContextMenuRequested, this, &CJxStatusBarImpl::DisplayContextMenu);
    layouts->addWidget(layoutButton);
  }
  addWidget(m_layoutButtons, 0);
  // The layout buttons stand in for the sheet tabs the windows do not show.
  CJxPreferencesDisplay* display = nullptr;
  {
    CJxSystemServices* services = GetJxSystemServices();
    CJxProfileManager* profiles = services ? services->GetJxProfileManager() : nullptr;
    CJxProfile* profile = profiles ? profiles->ProfileGetCurrent() : nullptr;
    CJxPreferences* preferences = profile ? profile->GetPreferences() : nullptr;
    display = preferences ? preferences->Display() : nullptr;
  }
  // Without a current profile or its display preferences the layout buttons stay hidden, as if the
  // sheet tabs were shown.
  m_layoutButtons->setVisible(display && !display->GetDisplayLayoutTabs());

  // The coordinate label is as wide as a usual position needs from the start.
  int width = 0;
  {
    QLabel measure(QStringLiteral("10000.0000, 10000.0000, 0.0000"));
    width = measure.sizeHint().width();
  }
  m_coordsLabel = new QLabel(QString(), this);
  m_coordsLabel->setObjectName(QStringLiteral("right_label"));
  m_coordsLabel->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Expanding);
  m_coordsLabel->setMinimumWidth(width);
  addPermanentWidget(m_coordsLabel, 1);

  m_progressBar = new QProgressBar(this);
  m_progressBar->setObjectName(QStringLiteral("Progress"));
  m_progressBar->setRange(0, 100);
  m_progressBar->hide();
  m_progressBar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  m_progressBar->setFocusPolicy(Qt::NoFocus);
  addWidget(m_progressBar, 1);

  // Takes in the buttons nested in the groups as well, so it has to follow their creation. Without
  // it a click would emit no toggled signal and the slots would not run.
  for (QToolButton* toggle : findChildren<QToolButton*>())
    toggle->setCheckable(true);
  // Qt emits customContextMenuRequested only under this policy; the connections to
  // DisplayContextMenu depend on it.
  for (QWidget* widget : {static_cast<QWidget*>(m_snapButton), static_cast<QWidget*>(m_gridButton),
                          static_cast<QWidget*>(m_orthoButton), static_cast<QWidget*>(m_polarButton),
                          static_cast<QWidget*>(m_esnapButton), static_cast<QWidget*>(m_etrackButton),
                          static_cast<QWidget*>(m_lwtButton), static_cast<QWidget*>(m_modelButton),
                          static_cast<QWidget*>(m_modelLayoutButton), static_cast<QWidget*>(m_sheetLayoutButton),
                          static_cast<QWidget*>(m_coordsLabel)})
    widget->setContextMenuPolicy(Qt::CustomContextMenu);

  const std::pair<QToolButton*, void (CJxStatusBarImpl::*)(bool)> toggleSlots[] = {
      {m_snapButton, &CJxStatusBarImpl::OnSNAPButton},     {m_gridButton, &CJxStatusBarImpl::OnGRIDButton},
      {m_orthoButton, &CJxStatusBarImpl::OnORTHOButton},   {m_polarButton, &CJxStatusBarImpl::OnPOLARButton},
      {m_esnapButton, &CJxStatusBarImpl::OnENTSNAPButton}, {m_etrackButton, &CJxStatusBarImpl::OnENTTRACKButton},
      {m_lwtButton, &CJxStatusBarImpl::OnLWTButton}};
  for (const auto& entry : toggleSlots) {
    connect(entry.first, &QToolButton::toggled, this, entry.second);
    connect(entry.first, &QWidget::customContextMenuRequested, this, &CJxStatusBarImpl::DisplayContextMenu);
  }
  // MODEL has no context menu.
  connect(m_modelButton, &QToolButton::toggled, this, &CJxStatusBarImpl::OnMODELButton);
  connect(m_coordsLabel, &QWidget::customContextMenuRequested, this, &CJxStatusBarImpl::DisplayContextMenu);
  setFocusPolicy(Qt::NoFocus);
  // The function keys press the switches as a click does.
  CJxPredefinedShortcut::SetStatusSwitches([this](CJxPredefinedShortcut::StatusSwitch which, bool on) {
    // Calls the slot directly with the wanted state instead of clicking the button; the slot then
    // sets the button silently. True tells the caller that the switch was handled, false that it
    // is none of these.
    switch (which) {
    case CJxPredefinedShortcut::kGrid: OnGRIDButton(on); return true;
    case CJxPredefinedShortcut::kOrtho: OnORTHOButton(on); return true;
    case CJxPredefinedShortcut::kSnap: OnSNAPButton(on); return true;
    case CJxPredefinedShortcut::kPolar: OnPOLARButton(on); return true;
    case CJxPredefinedShortcut::kEntTrack: OnENTTRACKButton(on); return true;
    case CJxPredefinedShortcut::kEntSnap: OnENTSNAPButton(on); return true;
    }
    return false;
  });
}

// The registered function holds this object's pointer, so it must be taken back before the object
// goes.
CJxStatusBarImpl::~CJxStatusBarImpl() { CJxPredefinedShortcut::SetStatusSwitches(nullptr); }

unsigned long long CJxStatusBarImpl::GetWindowHandle() const { return (unsigned long long)winId(); }

// findChild searches all levels below the bar, which is how it reaches buttons whose parent is a
// group box; null if no button has the name.
QToolButton* CJxStatusBarImpl::button(const char* name) const
{
  return findChild<QToolButton*>(QString::fromLatin1(name));
}

QToolButton* CJxStatusBarImpl::GetModeButton(const QString& name) const { return findChild<QToolButton*>(name); }

// --- silent setters

void CJxStatusBarImpl::setChecked(const char* name, bool on)
{
  if (m_suppressed)
    return;
  if (QToolButton* toggle = button(name)) {
    // With signals on, setChecked would emit toggled and run the toggle slot, which would write
    // the variable again and echo it. The earlier blocking state is put back, not simply switched
    // off.
    const bool blocked = toggle->blockSignals(true);
    toggle->setChecked(on);
    toggle->blockSignals(blocked);
  }
}

void CJxStatusBarImpl::OnSNAPChanged(bool on) { setChecked("SNAP", on); }
void CJxStatusBarImpl::OnGRIDChanged(bool on) { setChecked("GRID", on && !gridStillTooDense()); }

// Whether the grid the GRID button found too dense is on and still too dense
// for the active view (zoomed in, it shows and the button follows GRIDMODE).
bool CJxStatusBarImpl::gridStillTooDense()
{
  // Only OnGRIDButton sets this pointer. It is compared with the active document and never
  // followed, so it may outlive the document it came from.
  if (!m_gridTooDenseDocument)
    return false;
  CJxDocument* document = ACTIVE_DOCUMENT();
  CJxDatabaseImpl* database = activeDatabase();
  if (document && database && document == m_gridTooDenseDocument && database->getGRIDMODE() &&
      CJxGridTracker::IsGridTooDense(document->GetActiveJxView(), database))
    return true;
  // The first check that fails forgets the finding: another drawing active, GRIDMODE off, or a
  // view where the grid now fits. From then on the button follows GRIDMODE until OnGRIDButton
  // finds the grid too dense again.
  m_gridTooDenseDocument = nullptr;
  return false;
}
void CJxStatusBarImpl::OnORTHOChanged(bool on) { setChecked("ORTHO", on); }
void CJxStatusBarImpl::OnPOLARChanged(bool on) { setChecked("POLAR", on); }
void CJxStatusBarImpl::OnOSNAPChanged(bool on, bool) { setChecked("ESNAP", on); }
void CJxStatusBarImpl::OnENTTRACKChanged(bool on) { setChecked("ETRACK", on); }
void CJxStatusBarImpl::OnDYNChanged(bool on) { setChecked("DYN", on); }
void CJxStatusBarImpl::OnLWTChanged(bool on) { setChecked("LWT", on); }

void CJxStatusBarImpl::OnMODELChanged(bool paperSpace)
{
  if (m_suppressed || !m_modelButton)
    return;
  const bool blocked = m_modelButton->blockSignals(true);
  // The button stays pressed in both spaces and only its text tells them apart. A click releases
  // it, so this also presses it again, with signals blocked to keep OnMODELButton from running a
  // second time.
  m_modelButton->setChecked(true);
  m_modelButton->setText(paperSpace ? tr("SHEET") : tr("MODEL"));
  m_modelButton->blockSignals(blocked);
}

// --- toggles

// Echoes go to the drawing's command line; without a drawing there is
// none to write to (the application-wide variables still change).
void CJxStatusBarImpl::echo(const char* message)
{
  CJxDocument* document = ACTIVE_DOCUMENT();
  CJxSystemServices* services = GetJxSystemServices();
  // The message is translated here, so callers pass the marked English text. The angle brackets
  // around it are written as HTML entities.
  if (document && services)
    services->Write(CJxString(QStringLiteral("&lt;") + tr(message) + QStringLiteral("&gt;")), document);
}

// Each toggle writes its variable, shows what the variable took and echoes
// it, also when the variable already had it (a refused value echoes the
// state kept).
void CJxStatusBarImpl::OnSNAPButton(bool on)
{
  CJxDatabaseImpl* database = activeDatabase();
  if (!database) {
    setChecked("SNAP", false);
    return;
  }
  // A refused write ends in the empty handler and the read below decides. If SNAPMODE is 0 and
  // switching it on throws, the button goes back to unchecked and the echo says "Snap Off". The
  // other variable switches follow the same pattern.
  try {
    database->setSNAPMODE(on);
  } catch (const OdError&) {
  }
  const bool after = database->getSNAPMODE();
  setChecked("SNAP", after);
  echo(after ? QT_TRANSLATE_NOOP("CJxStatusBarImpl", "Snap On") : QT_TRANSLATE_NOOP("CJxStatusBarImpl", "Snap Off"));
}

// A grid too dense for the view is still switched on (GRIDMODE 1: it shows
// once the view is zoomed in), but the button is left unchecked, as
// nothing is displayed, also when the command's end refreshes the buttons.
void CJxStatusBarImpl::OnGRIDButton(bool on)
{
  CJxDocument* document = ACTIVE_DOCUMENT();
  CJxDatabaseImpl* database = activeDatabase();
  // Dropped before the new state is written; only the density test at the end may set it again,
  // for the document active now.
  m_gridTooDenseDocument = nullptr;
  if (!database) {
    setChecked("GRID", false);
    return;
  }
  try {
    database->setGRIDMODE(on);
  } catch (const OdError&) {
  }
  const bool after = database->getGRIDMODE();
  setChecked("GRID", after);
  echo(after ? QT_TRANSLATE_NOOP("CJxStatusBarImpl", "Grid On") : QT_TRANSLATE_NOOP("CJxStatusBarImpl", "Grid Off"));
  // The document needs no test of its own: after can only be true with a database, and that came
  // from the active document.
  if (after && CJxGridTracker::IsGridTooDense(document->GetActiveJxView(), database)) {
    if (CJxSystemServices* services = GetJxSystemServices())
      services->Write(CJxString(tr("Grid too dense to display ")), nullptr);
    m_gridTooDenseDocument = document;
    setChecked("GRID", false);
  }
}

void CJxStatusBarImpl::OnORTHOButton(bool on)
{
  CJxDatabaseImpl* database = activeDatabase();
  if (!database) {
    setChecked("ORTHO", false);
    return;
  }
  try {
    database->setORTHOMODE(on);
  } catch (const OdError&) {
  }
  const bool after = database->getORTHOMODE();
  setChecked("ORTHO", after);
  echo(after ? QT_TRANSLATE_NOOP("CJxStatusBarImpl", "Ortho On") : QT_TRANSLATE_NOOP("CJxStatusBarImpl", "Ortho Off"));
}

namespace {
// Sets or clears a bit of DYNASNAP; whether the bit is set afterwards.
bool setDynasnapBit(short bit, bool on)
{
  CJxHostAppServices* host = hostServices();
  if (!host)
    return false;
  const short before = host->getDYNASNAP();
  try {
    // Touches one bit and keeps the others: with DYNASNAP at 17, bit 8 on gives 25, and bit 8 off
    // from 25 gives 17 again.
    host->setDYNASNAP(short(on ? (before | bit) : (before & ~bit)));
  } catch (const OdError&) {
  }
  // Read back rather than assumed, so a refused write reports the bit as it stayed. Without host
  // services the result is false, and the button ends unchecked.
  return (host->getDYNASNAP() & bit) != 0;
}
} // namespace

void CJxStatusBarImpl::OnPOLARButton(bool on)
{
  // DYNASNAP belongs to the host services, not to a drawing, so this works with no drawing open;
  // only the echo is then left out. Object tracking below uses bit 16 of the same variable.
  const bool after = setDynasnapBit(8, on);
  setChecked("POLAR", after);
  echo(after ? QT_TRANSLATE_NOOP("CJxStatusBarImpl", "Polar On") : QT_TRANSLATE_NOOP("CJxStatusBarImpl", "Polar Off"));
}

void CJxStatusBarImpl::OnENTTRACKButton(bool on)
{
  const bool after = setDynasnapBit(16, on);
  setChecked("ETRACK", after);
  echo(after ? QT_TRANSLATE_NOOP("CJxStatusBarImpl", "ETrack On") : QT_TRANSLATE_NOOP("CJxStatusBarImpl", "ETrack Off"));
}

void CJxStatusBarImpl::OnENTSNAPButton(bool on)
{
  OdDbHostAppServices* host = kitHost();
  if (!host) {
    setChecked("ESNAP", false);
    return;
  }
  const OdInt16 osmode = host->getOSMODE();
  // With OSMODE 0 a click in either direction opens the options, as there is nothing to suppress
  // or restore. With only the suppress bit set (0x4000) just switching on does; switching off goes
  // on below and leaves 0x4000 as it is.
  if (osmode == 0 || (osmode == kOsnapSuppressed && on)) {
    // No snap kind is chosen: the drafting options open on their snap page.
    if (CJxDocument* document = ACTIVE_DOCUMENT()) {
      const CJxSystemServices::CJxExpressionParserData data;
      JxSendMacro(document, &data, CJxString(L"^P'_+DRAFTINGOPTIONS 3"));
    }
    // Reads OSMODE as it stands right after the macro was sent. The button is checked only if a
    // snap kind is set and the suppress bit is clear; nothing is echoed on this path.
    const OdInt16 now = host->getOSMODE();
    setChecked("ESNAP", now != 0 && !(now & kOsnapSuppressed));
    return;
  }
  try {
    // The chosen kinds survive the switch: 0x0021 becomes 0x4021 when switched off and 0x0021
    // again when switched on.
    host->setOSMODE(OdInt16(on ? (osmode & ~kOsnapSuppressed) : (osmode | kOsnapSuppressed)));
  } catch (const OdError&) {
  }
  const OdInt16 now = host->getOSMODE();
  const bool after = now != 0 && !(now & kOsnapSuppressed);
  setChecked("ESNAP", after);
  echo(after ? QT_TRANSLATE_NOOP("CJxStatusBarImpl", "ESnaps On") : QT_TRANSLATE_NOOP("CJxStatusBarImpl", "ESnaps Off"));
}

// The sign of DYNMODE is the switch; its size the setting kept.
void CJxStatusBarImpl::OnDYNButton(bool on)
{
  CJxHostAppServices* host = hostServices();
  if (!host)
    return;
  const short d = host->getDYNMODE();
  // On turns -3 into 3 and leaves 3; off turns 3 into -3 and leaves -3. Zero has no size to
  // restore, so on gives 3, while off keeps 0.
  const short value = on ? short(d < 0 ? -d : (d == 0 ? 3 : d)) : short(d > 0 ? -d : d);
  try {
    host->setDYNMODE(value);
  } catch (const OdError&) {
  }
}

void CJxStatusBarImpl::OnLWTButton(bool on)
{
  CJxDatabaseImpl* database = activeDatabase();
  if (!database) {
    setChecked("LWT", false);
    return;
  }
  try {
    database->setLWDISPLAY(on);
  } catch (const OdError&) {
  }
  // Shows what LWDISPLAY holds after the attempt; unlike snap, grid and ortho, this switch writes
  // no echo.
  setChecked("LWT", database->getLWDISPLAY());
}

// The argument is ignored, since the button is kept pressed and its state says nothing. The next
// step is chosen from the space the drawing is in.
void CJxStatusBarImpl::OnMODELButton(bool)
{
  CJxDocument* document = ACTIVE_DOCUMENT();
  CJxDatabase* database = document ? document->GetJxDatabase() : nullptr;
  if (!database) {
    OnMODELChanged(false);
    return;
  }
  const CJxSystemServices::CJxExpressionParserData data;
  // Three cases: with TILEMODE on, TILEMODE is sent with 0 to leave the model tab; with it off and
  // model space current, SHEETMODE goes to the sheet; otherwise MODELMODE goes into model space.
  if (database->getTILEMODE())
    JxSendCommand(true, document, &data, -5002, -5002, 5005, L"._TILEMODE", 5010, 0, 5000);
  else if (database->currentSpaceId() == database->getModelSpaceId())
    JxSendCommand(true, document, &data, -5002, -5002, 5005, L"._SHEETMODE", 5000);
  else
    JxSendCommand(true, document, &data, -5002, -5002, 5005, L"._MODELMODE", 5000);
  // The button shows the space the drawing is in now, whether the command
  // switched it or not (or is still waiting to run).
  if (CJxDocument* still = ACTIVE_DOCUMENT())
    if (CJxDatabase* now = still->GetJxDatabase())
      OnMODELChanged(now->currentSpaceId() != now->getModelSpaceId());
}

// --- texts

CJxString CJxStatusBarImpl::GetText(bool status) const
{
  return CJxString(status ? m_leftLabel->text() : m_coordsLabel->text());
}

void CJxStatusBarImpl::SetText(const CJxString& text, bool status)
{
  if (m_suppressed)
    return;
  if (!status) {
    setCoordsText(text.toQString());
    return;
  }
  // Empty text with a drawing open asks for the standing text: the evaluated mode macro first,
  // then the in-place editing notice, and only then a blank label. Text that is not empty, or no
  // open drawing, goes straight to the label.
  if (documentCount() > 0 && text.empty()) {
    if (!m_modeMacroText.empty()) {
      m_leftLabel->setText(m_modeMacroText.toQString());
      return;
    }
    CJxHostAppServices* host = hostServices();
    CJxDatabase* database = activeDatabase();
    if (database && host && !host->getREFEDITNAME().isEmpty()) {
      // An external reference edited in place says so; so does a block
      // edited in the block editor.
      CJxDatabaseHistory* histories = database->GetDatabaseHistory();
      auto* refedit = histories ? dynamic_cast<CJxRefEditHistory*>(histories->Get(CJxString(L"REFEDIT"))) : nullptr;
      CJxRefEditSettings* top = refedit ? refedit->Top() : nullptr;
      // An open block editor counts as a reference here, whatever the top REFEDIT entry says;
      // without either, the notice speaks of a block.
      const bool reference = (top && top->IsXref()) || !host->getBEDITNAME().isEmpty();
      m_leftLabel->setText(reference ? tr("Editing Reference In-Place") : tr("Editing Block In-Place"));
      return;
    }
  }
  m_leftLabel->setText(text.toQString());
}

void CJxStatusBarImpl::setCoordsText(const QString& shown)
{
  // Each text is measured as a label showing it would be: a wider one
  // widens the label, which never narrows again (texts of the same length
  // differ in width, "iii" against "WWW").
  {
    // A throwaway label gives the size hint, so the real one does not change while measuring. It
    // must have the same font, or the width would be that of other glyphs.
    QLabel measure(shown);
    measure.setFont(m_coordsLabel->font());
    const int needed = measure.sizeHint().width();
    if (m_coordsLabel->minimumWidth() < needed)
      m_coordsLabel->setMinimumWidth(needed);
  }
  // Shown at once, so the position follows the pointer even while the
  // event loop is busy.
  m_coordsLabel->setText(shown);
  // setText only schedules a paint; repaint does it now.
  m_coordsLabel->repaint();
}

void CJxStatusBarImpl::RefreshCoords(const OdGePoint3d& point, bool relative, const OdGePoint3d* other)
{
  if (m_suppressed)
    return;
  CJxDatabase* database = activeDatabase();
  CJxUnitsFormatter* formatter = database ? database->GetUnitsFormatter() : nullptr;
  OdDbHostAppServices* host = kitHost();
  if (!formatter)
    return;
  // Without a host COORDS counts as 1, which means the absolute position.
  const int coords = host ? host->getCOORDS() : 1;
  OdGePoint3d shown = point;
  int flags = 0;
  // All three conditions must hold for a relative display. The offset runs from point to other:
  // point (1, 2, 0) and other (4, 6, 0) show 3, 4, 0, with the flag telling the formatter that it
  // is an offset.
  if (other && coords == 2 && relative) {
    shown = OdGePoint3d(other->x - point.x, other->y - point.y, other->z - point.z);
    flags = CJxUnitsFormatter::kRelativePoint;
  }
  QString text;
  // With any other result the label keeps its last position instead of showing a half-made text.
  if (formatter->PointToString(text, shown, flags, -1, -1, L',') == 5100)
    setCoordsText(text);
}

void CJxStatusBarImpl::sysVarChanged(OdDbDatabase* database, const OdString&)
{
  if (m_suppressed)
    return;
  CJxDocument* active = ACTIVE_DOCUMENT();
  // A null database stands for a change tied to no drawing and is let through, as UpdateButtons
  // relies on; a change in a drawing that is not active is ignored.
  if (!active || (database && database != active->GetJxDatabase()))
    return;
  CJxHostAppServices* host = hostServices();
  if (!host || documentCount() == 0)
    return;
  // The name of the changed variable is not looked at: the macro is evaluated anew each time,
  // since its expressions may read other variables.
  const CJxString macro = host->getMODEMACRO();
  if (macro.empty()) {
    m_modeMacroText = CJxString();
  } else {
    OdSmartPtr<OdResBuf> result;
    CJxDIESELParser parser(active, true);
    const CJxString evaluated = parser.ParseString(macro, result);
    // A macro that evaluates to nothing is shown as it was written. The result is kept so that
    // SetText can bring it back later when it gets an empty text.
    m_modeMacroText = evaluated.empty() ? macro : evaluated;
  }
  SetText(m_modeMacroText, true);
}

// --- state

void CJxStatusBarImpl::UpdateButtons(CJxDocument* document)
{
  // The bar shows the active drawing only, so a refresh for another one must not overwrite its
  // buttons.
  if (m_suppressed || !document || document != ACTIVE_DOCUMENT())
    return;
  if (auto* database = dynamic_cast<CJxDatabaseImpl*>(document->GetJxDatabase())) {
    OnMODELChanged(database->currentSpaceId() != database->getModelSpaceId());
    const bool ortho = database->getORTHOMODE();
    OnORTHOChanged(ortho);
    // Ortho on releases the polar button without changing the DYNASNAP bit; with ortho off the
    // polar button is left as it is. ESNAP and ETRACK are not refreshed here.
    if (ortho)
      OnPOLARChanged(false);
    OnGRIDChanged(database->getGRIDMODE());
    OnSNAPChanged(database->getSNAPMODE());
    OnLWTChanged(database->getLWDISPLAY());
  }
  UpdateLayoutsButtons();
  // Refreshes the left label too, through the mode macro, with null standing for no particular
  // drawing.
  sysVarChanged(nullptr, OdString());
}

void CJxStatusBarImpl::SetVisible(bool visible)
{
  if (m_suppressed)
    return;
  // Stays true when the preferences cannot be reached, so the MODEL button is used and the layout
  // buttons stay hidden. The two are alternatives: tabs shown gives MODEL, tabs hidden gives the
  // layout buttons.
  bool tabs = true;
  {
    CJxSystemServices* services = GetJxSystemServices();
    CJxProfileManager* profiles = services ? services->GetJxProfileManager() : nullptr;
    CJxProfile* profile = profiles ? profiles->ProfileGetCurrent() : nullptr;
    CJxPreferences* preferences = profile ? profile->GetPreferences() : nullptr;
    if (CJxPreferencesDisplay* display = preferences ? preferences->Display() : nullptr)
      tabs = display->GetDisplayLayoutTabs();
  }
  // The groups go before their buttons and come back after them, so the buttons change while their
  // frame is hidden.
  if (!visible) {
    m_firstGroup->hide();
    m_secondGroup->hide();
  }
  for (QToolButton* toggle : {m_snapButton, m_gridButton, m_orthoButton, m_polarButton, m_esnapButton,
                              m_etrackButton, m_lwtButton})
    toggle->setVisible(visible);
  m_modelButton->setVisible(visible && tabs);
  m_coordsLabel->setVisible(visible);
  m_leftLabel->clear();
  m_layoutButtons->setVisible(visible && !tabs);
  if (visible) {
    m_firstGroup->show();
    m_secondGroup->show();
  }
}

// --- progress

void CJxStatusBarImpl::StartProgressor(const CJxString& text)
{
  CJxHostAppServices* host = hostServices();
  // Decided anew at each start. While it is set the toggle slots still write their variables and
  // echo; only the display stands still.
  m_suppressed = host && (host->getDEBUGMODE() & 0x10000000);
  if (m_suppressed)
    return;
  // The coordinates make room for the progress bar until StopProgressor shows them again.
  m_coordsLabel->hide();
  m_progressBar->reset();
  m_progressBar->show();
  m_progressRunning = true;
  SetText(text, true);
}

// A start under DEBUGMODE's bit 0x10000000 freezes the whole bar; only a
// later start with the bit clear thaws it, the stop leaves it frozen.
void CJxStatusBarImpl::StopProgressor()
{
  if (m_suppressed)
    return;
  m_progressRunning = false;
  m_progressBar->hide();
  m_coordsLabel->show();
  // A space, not an empty text: with a drawing open, SetText would answer an empty one with the
  // mode macro or the editing notice.
  SetText(CJxString(L" "), true);
  SetText(CJxString(L" "), false);
}

void CJxStatusBarImpl::MeterProgress(double percent)
{
  if (m_suppressed)
    return;
  // The fraction is cut off, so 99.9 shows as 99. Qt ignores a value outside the range 0 to 100
  // and the bar keeps its last one.
  m_progressBar->setValue(int(percent));
}

// Kept as a flag of its own, because a widget's visibility also depends on whether its window is
// shown.
bool CJxStatusBarImpl::IsProgressShown() const { return m_progressRunning; }
int CJxStatusBarImpl::ProgressValue() const { return m_progressBar->value(); }
