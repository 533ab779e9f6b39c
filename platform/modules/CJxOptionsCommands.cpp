/*
 * Shows drafting settings, display preferences and line-weight settings in Qt dialogs, and asks
 * for the line weights on the command line where no dialog is wanted. The drafting and options
 * dialogs are modeless: their command returns once the window is up, the controls hold the values
 * read at that moment, and a list of apply steps writes them back on OK. Two QPointers remember
 * these dialogs, so that asking again raises the one still visible. The line-weight command
 * instead finishes its work before execute() returns. Drawing variables are read and written
 * through drawingValue() and setDrawingValue(), which look up the active drawing on each call.
 */
#include "CJxOptionsCommands.h"
#include <CJxDatabase.h>
#include <CJxDocument.h>
#include <CJxHostAppServices.h>
#include <CJxMainFrame.h>
#include <CJxPreferences.h>
#include <CJxProfile.h>
#include <CJxProfileManager.h>
#include <CJxSystemServices.h>
#include <CJxCommandContext.h>
#include <CJxExecutionContext.h>
#include <CJxExpressionParser.h>
#include <CJxMessageBox.h>
#include <OdDbHostAppServices.h>
#include <OdEdCommand.h>
#include <OdEdUserIO.h>
#include <OdError.h>
#include <OdResBuf.h>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QPointer>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace {

const wchar_t* const kGroup = L"JXOPTIONS";

// The context must be the same string as in the QT_TRANSLATE_NOOP entries of kSnapModes, as those
// names are translated through this function later.
QString tr(const char* text) { return QCoreApplication::translate("CJxOptionsCommands", text); }

// Holds the last drafting dialog made. The QPointer turns null by itself when Qt deletes the
// dialog, so it never dangles, but it may still point to one that is closed and waiting for
// deletion.
QPointer<QDialog>& draftingDialog()
{
  static QPointer<QDialog> dialog;
  return dialog;
}

QPointer<QDialog>& optionsDialog()
{
  static QPointer<QDialog> dialog;
  return dialog;
}

// Null when there are no system services yet, or when the host services are not of the expected
// class; callers have to test it.
CJxHostAppServices* host()
{
  CJxSystemServices* services = GetJxSystemServices();
  return services ? dynamic_cast<CJxHostAppServices*>(services->GetHostAppServices()) : nullptr;
}

CJxDatabase* activeDrawing()
{
  CJxDocument* document = ACTIVE_DOCUMENT();
  return document ? document->GetJxDatabase() : nullptr;
}

// Reads a variable of the active drawing as an int, whatever integer or boolean type it is stored
// in. No drawing, an unknown variable and an error all give 0, which a caller can't tell from a
// stored 0.
int drawingValue(const wchar_t* name)
{
  CJxDatabase* database = activeDrawing();
  if (!database)
    return 0;
  try {
    const OdResBufPtr value = database->getSysVar(OdString(name));
    if (value.isNull())
      return 0;
    // The getter has to fit the type of the buffer: 290 holds a boolean, 5010 and 90 a 32-bit
    // integer, and the rest are read as 16-bit.
    if (value->restype() == 290)
      return value->getBool() ? 1 : 0;
    if (value->restype() == 5010 || value->restype() == 90)
      return int(value->getInt32());
    return int(value->getInt16());
  } catch (const OdError&) {
    return 0;
  }
}

void setDrawingValue(const wchar_t* name, int n)
{
  CJxDatabase* database = activeDrawing();
  if (!database)
    return;
  try {
    // The present value is read first just for its type, as the new buffer must be of the same
    // type as the variable. A variable that can't be read is therefore not written either.
    const OdResBufPtr value = database->getSysVar(OdString(name));
    if (value.isNull())
      return;
    OdResBufPtr next = OdResBuf::newRb(value->restype());
    if (value->restype() == 290)
      next->setBool(n != 0);
    else if (value->restype() == 5010 || value->restype() == 90)
      next->setInt32(n);
    else
      next->setInt16(OdInt16(n));
    database->setSysVar(OdString(name), next.get());
  } catch (const OdError&) {
  }
}

// The object snap modes of OSMODE, by bit.
struct SnapMode {
  // One bit of the mask, so modes combine by OR: Endpoint and Center together are 1 + 4 = 5.
  int bit;
  const char* name;
};
const SnapMode kSnapModes[] = {
  {1, QT_TRANSLATE_NOOP("CJxOptionsCommands", "Endpoint")},
  {2, QT_TRANSLATE_NOOP("CJxOptionsCommands", "Midpoint")},
  {4, QT_TRANSLATE_NOOP("CJxOptionsCommands", "Center")},
  {8, QT_TRANSLATE_NOOP("CJxOptionsCommands", "Node")},
  {16, QT_TRANSLATE_NOOP("CJxOptionsCommands", "Quadrant")},
  {32, QT_TRANSLATE_NOOP("CJxOptionsCommands", "Intersection")},
  {64, QT_TRANSLATE_NOOP("CJxOptionsCommands", "Insertion")},
  {128, QT_TRANSLATE_NOOP("CJxOptionsCommands", "Perpendicular")},
  {256, QT_TRANSLATE_NOOP("CJxOptionsCommands", "Tangent")},
  {512, QT_TRANSLATE_NOOP("CJxOptionsCommands", "Nearest")},
  {2048, QT_TRANSLATE_NOOP("CJxOptionsCommands", "Apparent intersection")},
  {4096, QT_TRANSLATE_NOOP("CJxOptionsCommands", "Extension")},
  {8192, QT_TRANSLATE_NOOP("CJxOptionsCommands", "Parallel")},
};
// Set beside the mode bits to switch object snap off without losing the chosen modes.
const int kSnapsSuppressed = 0x4000;

// Adds a box as a row of its own. The object name is what findChild() can find it by, independent
// of the translated text.
QCheckBox* checkBox(QWidget* page, QFormLayout* form, const QString& text, const QString& name, bool on)
{
  auto* box = new QCheckBox(text, page);
  box->setObjectName(name);
  box->setChecked(on);
  form->addRow(box);
  return box;
}

// A dialog with pages and OK and Cancel; OK runs the apply steps.
struct PagedDialog {
  QDialog* dialog;
  QTabWidget* pages;
  // Shared with the OK handler, which holds its own reference to the same list: steps added after
  // makeDialog() has returned are still run, in the order they were added.
  std::shared_ptr<std::vector<std::function<void()>>> apply;
};

// Builds the empty frame and connects its buttons; the caller adds the pages and the apply steps,
// and shows the dialog. Cancel closes it without running a step.
PagedDialog makeDialog(const QString& title, const QString& name)
{
  // Over the main window, in its style (not in a text window's colours).
  CJxSystemServices* services = GetJxSystemServices();
  CJxMainFrame* frame = services ? services->GetMainFrame() : nullptr;
  auto* dialog = new QDialog(frame ? frame->GetQWidget() : QApplication::activeWindow());
  dialog->setObjectName(name);
  dialog->setWindowTitle(title);
  // Closing destroys the dialog, which in turn clears the QPointer kept for it. The caller must
  // not delete it after a close.
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setMinimumWidth(480);
  auto* layout = new QVBoxLayout(dialog);
  auto* pages = new QTabWidget(dialog);
  pages->setObjectName(QStringLiteral("pages"));
  layout->addWidget(pages);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
  layout->addWidget(buttons);
  auto apply = std::make_shared<std::vector<std::function<void()>>>();
  QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, [dialog, apply]() {
    // The steps run before accept(), while the widgets they read still exist.
    for (auto& step : *apply)
      step();
    dialog->accept();
  });
  QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  return {dialog, pages, apply};
}

// The tab the command is asked for (snap 0, grid 1, polar tracking 2,
// object snap 3, object snap tracking 4) as a page of the dialog: snap and
// grid share one, and the object snap tracking switch sits beside polar
// tracking. Any other number gives the first page.
int pageOfTab(int tab)
{
  // For example, 4 opens the polar page (1) and 3 the object snap page (2), while 0, 1 and a stray
  // 9 all open page 0.
  switch (tab) {
  case 2:
  case 4: return 1;
  case 3: return 2;
  default: return 0;
  }
}

// Takes a tab number, not a page index, and maps it with pageOfTab(). If the dialog is already
// visible, it just turns to that page and comes to the front, keeping what the user has ticked so
// far.
void showDraftingOptions(int page)
{
  // A dialog closed a moment ago is deleted later: a new one is made.
  QDialog* open = draftingDialog().data();
  if (open && open->isVisible()) {
    // Relies on the object name "pages" that makeDialog() gives the tab widget; the result is used
    // without a null test, so the two names must stay equal.
    open->findChild<QTabWidget*>(QStringLiteral("pages"))->setCurrentIndex(pageOfTab(page));
    open->raise();
    open->activateWindow();
    return;
  }
  CJxHostAppServices* services = host();
  if (!services)
    throw OdError(eNotInitializedYet);
  PagedDialog d = makeDialog(tr("Drafting Options"), QStringLiteral("DraftingOptions"));
  // What OK sets in the drawing is an undo step of its own.
  d.apply->push_back([]() {
    // This must stay the first step, so that the undo record is open before the later steps set
    // SNAPMODE and GRIDMODE. While another command is running the context is not quiescent, and no
    // record is started.
    CJxDocument* document = ACTIVE_DOCUMENT();
    CJxDatabase* database = document ? document->GetJxDatabase() : nullptr;
    auto* commands = dynamic_cast<CJxCommandContext*>(document);
    if (database && (!commands || commands->IsQuiescent()))
      database->StartUndoRecord(CJxString(L"DRAFTINGOPTIONS"));
  });

  auto* snapPage = new QWidget(d.pages);
  auto* snapForm = new QFormLayout(snapPage);
  QCheckBox* snap = checkBox(snapPage, snapForm, tr("Snap On (F9)"), QStringLiteral("SNAPMODE"), drawingValue(L"SNAPMODE"));
  QCheckBox* grid = checkBox(snapPage, snapForm, tr("Grid On (F7)"), QStringLiteral("GRIDMODE"), drawingValue(L"GRIDMODE"));
  d.pages->addTab(snapPage, tr("Snap and Grid"));
  // The values go to the drawing that is active when OK is pressed, since setDrawingValue() looks
  // it up then.
  d.apply->push_back([snap, grid]() {
    setDrawingValue(L"SNAPMODE", snap->isChecked());
    setDrawingValue(L"GRIDMODE", grid->isChecked());
  });

  auto* polarPage = new QWidget(d.pages);
  auto* polarForm = new QFormLayout(polarPage);
  QCheckBox* polar = checkBox(polarPage, polarForm, tr("Polar Tracking On (F10)"), QStringLiteral("POLAR"),
                              services->getDYNASNAP() & 8);
  QCheckBox* track = checkBox(polarPage, polarForm, tr("Object Snap Tracking On (F11)"), QStringLiteral("ETRACK"),
                              services->getDYNASNAP() & 16);
  d.pages->addTab(polarPage, tr("Polar Tracking"));
  d.apply->push_back([polar, track]() {
    if (CJxHostAppServices* h = host()) {
      // DYNASNAP is read again and just the bits 8 and 16 are replaced, so its other bits survive.
      // From 63 with polar off and tracking on: 63 without 24 is 39, and with 16 it is 55.
      short value = short(h->getDYNASNAP() & ~(8 | 16));
      value = short(value | (polar->isChecked() ? 8 : 0) | (track->isChecked() ? 16 : 0));
      h->setDYNASNAP(value);
    }
  });

  auto* osnapPage = new QWidget(d.pages);
  auto* osnapForm = new QFormLayout(osnapPage);
  // The switch shows as on when at least one bit is set and the suppressing bit is not. The mode
  // boxes below show their bits even while snapping is suppressed.
  const int osmode = services->getOSMODE();
  QCheckBox* osnapOn = checkBox(osnapPage, osnapForm, tr("Object Snap On (F3)"), QStringLiteral("OSNAP"),
                                osmode != 0 && !(osmode & kSnapsSuppressed));
  // Pairs each box with its bit, in a shared vector that the apply step keeps alive after this
  // function has returned.
  auto modes = std::make_shared<std::vector<std::pair<int, QCheckBox*>>>();
  for (const SnapMode& mode : kSnapModes)
    modes->emplace_back(mode.bit, checkBox(osnapPage, osnapForm, tr(mode.name), QString::fromLatin1(mode.name),
                                           osmode & mode.bit));
  d.pages->addTab(osnapPage, tr("Object Snap"));
  d.apply->push_back([osnapOn, modes]() {
    CJxHostAppServices* h = host();
    if (!h)
      return;
    int value = 0;
    for (const auto& mode : *modes)
      if (mode.second->isChecked())
        value |= mode.first;
    // Endpoint and Center ticked with the switch off give 5 + 16384 = 16389, so both modes come
    // back when snapping is turned on again. With no mode ticked the value stays 0, which already
    // means off. Even with every box ticked and the suppressing bit set, the value is 31743 and
    // fits the 16-bit cast.
    if (value && !osnapOn->isChecked())
      value |= kSnapsSuppressed;
    try {
      h->setOSMODE(OdInt16(value));
    } catch (const OdError&) {
    }
  });

  d.pages->setCurrentIndex(pageOfTab(page));
  // Replaces a pointer to a closed dialog that Qt may not have deleted yet.
  draftingDialog() = d.dialog;
  d.dialog->show();
  d.dialog->raise();
  d.dialog->activateWindow();
}

// Walks from the system services through the current profile to its display settings, and gives
// null as soon as one link is missing.
CJxPreferencesDisplay* displayPreferences()
{
  CJxSystemServices* services = GetJxSystemServices();
  CJxProfileManager* profiles = services ? services->GetJxProfileManager() : nullptr;
  CJxProfile* profile = profiles ? profiles->ProfileGetCurrent() : nullptr;
  CJxPreferences* preferences = profile ? profile->GetPreferences() : nullptr;
  return preferences ? preferences->Display() : nullptr;
}

// Works like the drafting dialog: raises the visible one, or else makes a new one from the current
// preferences and throws when these can't be reached.
void showOptions()
{
  QDialog* open = optionsDialog().data();
  if (open && open->isVisible()) {
    open->raise();
    open->activateWindow();
    return;
  }
  CJxPreferencesDisplay* display = displayPreferences();
  if (!display)
    throw OdError(eNotInitializedYet);
  PagedDialog d = makeDialog(tr("Options"), QStringLiteral("Options"));
  auto* page = new QWidget(d.pages);
  auto* form = new QFormLayout(page);
  auto* font = new QFontComboBox(page);
  font->setObjectName(QStringLiteral("TextFont"));
  font->setCurrentFont(QFont(display->GetTextFont().toQString()));
  auto* size = new QSpinBox(page);
  size->setObjectName(QStringLiteral("TextFontSize"));
  // The range comes before the value, because QSpinBox clamps to it: a stored size of 80 would
  // show as 72.
  size->setRange(4, 72);
  size->setValue(display->GetTextFontSize());
  form->addRow(tr("Command line font:"), font);
  form->addRow(tr("Font size:"), size);
  d.pages->addTab(page, tr("Display"));
  d.apply->push_back([font, size]() {
    // The preferences are looked up again, not captured, as the profile may have changed while the
    // dialog was open.
    if (CJxPreferencesDisplay* p = displayPreferences()) {
      p->SetTextFont(CJxString(font->currentFont().family()));
      p->SetTextFontSize(size->value());
    }
  });
  optionsDialog() = d.dialog;
  d.dialog->show();
  d.dialog->raise();
  d.dialog->activateWindow();
}

// The line weights a drawing knows, in hundredths of a millimetre.
const int kLineweights[] = {0,  5,  9,  13, 15,  18,  20,  25,  30,  35,  40,  50,
                            53, 60, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211};

// A line weight as the settings show it, in LWUNITS (1 millimetres, 0 inches).
QString lineweightText(int weight, bool millimetres)
{
  // Weights are hundredths of a millimetre, and an inch has 2540 of them: 25 reads as 0.25 mm or
  // as 0.010".
  if (millimetres)
    return tr("%1 mm").arg(weight / 100.0, 0, 'f', 2);
  return tr("%1\"").arg(weight / 2540.0, 0, 'f', 3);
}

// The settings are asked on the command line when a script or a macro
// answers them, when FILEDIA is 0, or when no one sees a dialog.
bool lineweightDialogWanted()
{
  CJxExecutionContext* context = CJxExecutionContext::GetActiveJxExecutionContext();
  CJxExpressionParser* parser = context ? context->GetJxExpressionParser() : nullptr;
  // Input still waiting in the parser belongs to a script or macro; a dialog would leave those
  // answers unused.
  if (parser && !parser->IsEmpty())
    return false;
  CJxSystemServices* services = GetJxSystemServices();
  OdDbHostAppServices* hostServices = services ? services->GetHostAppServices() : nullptr;
  return hostServices && hostServices->getFILEDIA() && !CJxMessageBox::isHeadless();
}

// The line-weight settings in their dialog: OK stores the three values.
void lineweightDialog()
{
  // A modal dialog on the stack: exec() returns after OK or Cancel, and the widgets can still be
  // read after it because the dialog lives until the end of the function.
  CJxSystemServices* services = GetJxSystemServices();
  CJxMainFrame* frame = services ? services->GetMainFrame() : nullptr;
  QDialog dialog(frame ? frame->GetQWidget() : QApplication::activeWindow());
  dialog.setObjectName(QStringLiteral("LineweightSettings"));
  dialog.setWindowTitle(tr("Lineweight Settings"));
  auto* layout = new QVBoxLayout(&dialog);
  auto* form = new QFormLayout;
  layout->addLayout(form);
  auto* display = new QCheckBox(tr("Display Lineweight"), &dialog);
  display->setObjectName(QStringLiteral("LWDISPLAY"));
  display->setChecked(drawingValue(L"LWDISPLAY") != 0);
  form->addRow(display);
  auto* units = new QComboBox(&dialog);
  units->setObjectName(QStringLiteral("LWUNITS"));
  // The item data is the LWUNITS value itself and equals the index, 0 for inches and 1 for
  // millimetres, which the preselection below depends on.
  units->addItem(tr("Inches (in)"), 0);
  units->addItem(tr("Millimeters (mm)"), 1);
  units->setCurrentIndex(drawingValue(L"LWUNITS") ? 1 : 0);
  form->addRow(tr("Units for listing:"), units);
  auto* weights = new QComboBox(&dialog);
  weights->setObjectName(QStringLiteral("LWDEFAULT"));
  const auto list = [weights, units]() {
    // On the first call the box is empty, so the drawing's default is taken; later calls keep the
    // weight the user has chosen. It must be read before clear(), which discards it.
    const int chosen = weights->currentData().isValid() ? weights->currentData().toInt() : drawingValue(L"LWDEFAULT");
    weights->clear();
    for (int weight : kLineweights)
      weights->addItem(lineweightText(weight, units->currentData().toInt() != 0), weight);
    const int at = weights->findData(chosen);
    // A weight that is not in the table falls back to 25, so the box always has a valid entry for
    // OK to store.
    weights->setCurrentIndex(at >= 0 ? at : weights->findData(25));
  };
  // Fills the box once by hand, as the signal is connected after the units were set and fires on a
  // later change.
  list();
  QObject::connect(units, QOverload<int>::of(&QComboBox::currentIndexChanged), weights, [list](int) { list(); });
  form->addRow(tr("Default:"), weights);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  layout->addWidget(buttons);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  if (dialog.exec() != QDialog::Accepted)
    return;
  setDrawingValue(L"LWDISPLAY", display->isChecked() ? 1 : 0);
  setDrawingValue(L"LWUNITS", units->currentData().toInt());
  setDrawingValue(L"LWDEFAULT", weights->currentData().toInt());
}

OdString od(const QString& text) { return OdString(text.toStdWString()); }

// The line-weight settings asked on the command line, option after option,
// until Enter alone.
void lineweightPrompts(OdEdUserIO* io)
{
  // As the switch below goes by position, both halves must list the options in the same order:
  // Display 0, Units 1, Default 2.
  const OdString options = od(tr("Display Units Default")) + OdString(L" _Display Units Default");
  for (;;) {
    // Read on each turn, so that the status line and the default question follow a change of units
    // just made.
    const bool millimetres = drawingValue(L"LWUNITS") != 0;
    io->putString(od(tr("\nDisplay: %1  Units: %2  Default: %3")
                       .arg(drawingValue(L"LWDISPLAY") ? tr("ON") : tr("OFF"))
                       .arg(millimetres ? tr("Millimeters") : tr("Inches"))
                       .arg(lineweightText(drawingValue(L"LWDEFAULT"), millimetres))));
    int option;
    try {
      option = io->getKeyword(od(tr("\nEnter a lineweight option [Display/Units/Default]: ")), options, -1,
                              OdEd::kInpThrowEmpty);
    } catch (const OdEdEmptyInput&) {
      return;
    }
    switch (option) {
    case 0: {
      const bool on = drawingValue(L"LWDISPLAY") != 0;
      // Without kInpThrowEmpty, Enter takes the default index, which is the present state; ON is
      // index 0, so the answer is turned round before it is stored as 1 or 0.
      const int answer = io->getKeyword(od(tr("\nDisplay lineweights [ON/OFF] <%1>: ").arg(on ? tr("ON") : tr("OFF"))),
                                        od(tr("ON OFF")) + OdString(L" _ON OFF"), on ? 0 : 1);
      setDrawingValue(L"LWDISPLAY", answer == 0 ? 1 : 0);
      break;
    }
    case 1: {
      const int answer =
        io->getKeyword(od(tr("\nUnits for listing [Millimeters/Inches] <%1>: ").arg(millimetres ? tr("Millimeters") : tr("Inches"))),
                       od(tr("Millimeters Inches")) + OdString(L" _Millimeters Inches"), millimetres ? 0 : 1);
      setDrawingValue(L"LWUNITS", answer == 0 ? 1 : 0);
      break;
    }
    case 2: {
      const int current = drawingValue(L"LWDEFAULT");
      // Hundredths of a millimetre in one listing unit, used to turn the stored weight into the
      // number asked for and to compare the answer.
      const double unit = millimetres ? 100.0 : 2540.0;
      const double value =
        io->getReal(od(tr("\nDefault lineweight in %1 <%2>: ")
                         .arg(millimetres ? tr("millimeters") : tr("inches"))
                         .arg(lineweightText(current, millimetres))),
                    OdEd::kInpDefault, current / unit);
      int found = -1;
      for (int weight : kLineweights)
        if (std::fabs(weight / unit - value) < 0.5 / unit)
          found = weight;
      if (found < 0) {
        io->putString(od(tr("\n%1 is no standard lineweight.").arg(value)));
        break;
      }
      setDrawingValue(L"LWDEFAULT", found);
      break;
    }
    default: return;
    }
  }
}

// LINEWEIGHT: the display, the listing units and the default of line
// weights, in a dialog or on the command line; what it sets is one undo
// step of its own.
class CJxLineweightCommand : public OdEdCommand {
public:
  const OdString groupName() const override { return kGroup; }
  const OdString globalName() const override { return OdString(L"LINEWEIGHT"); }
  // May run inside another command. Unlike the commands below it leaves out kNoUndoMarker, because
  // its values are set before execute() returns.
  OdInt32 flags() const override { return OdInt32(kTransparent); }
  void execute(OdEdCommandContext* ctx) override
  {
    OdEdUserIO* io = ctx ? ctx->userIO() : nullptr;
    if (!io || !activeDrawing())
      throw OdError(eNoDatabase);
    if (lineweightDialogWanted())
      lineweightDialog();
    else
      lineweightPrompts(io);
  }
  void addRef() override {}
  void release() override {}
};

// Gives a function a command name in the group. The function runs in execute() and may throw
// OdError, which is passed on.
class CJxOptionsCommand : public OdEdCommand {
public:
  CJxOptionsCommand(const wchar_t* name, std::function<void(OdEdCommandContext*)> run)
    : m_name(name), m_run(std::move(run)) {}
  const OdString groupName() const override { return kGroup; }
  const OdString globalName() const override { return m_name; }
  // Run inside another command too; nothing to undo: the dialog applies
  // its values later.
  OdInt32 flags() const override { return OdInt32(kTransparent | kNoUndoMarker); }
  void execute(OdEdCommandContext* ctx) override { m_run(ctx); }
  // The objects belong to commands() and are deleted when that list is cleared; the command stack
  // must not do so through its counting.
  void addRef() override {}
  void release() override {}

private:
  OdString m_name;
  std::function<void(OdEdCommandContext*)> m_run;
};

// Owns the registered option commands, which have to live as long as the command stack knows them.
std::vector<std::unique_ptr<CJxOptionsCommand>>& commands()
{
  static std::vector<std::unique_ptr<CJxOptionsCommand>> list;
  return list;
}

} // namespace

// Null when no such dialog exists. The result stays the property of Qt and disappears when the
// dialog is closed, so it is not to be kept.
QDialog* JxDraftingOptionsDialog() { return draftingDialog().data(); }
QDialog* JxOptionsDialog() { return optionsDialog().data(); }

void JxRegisterOptionsCommands()
{
  auto& list = commands();
  list.clear();
  list.emplace_back(new CJxOptionsCommand(L"DRAFTINGOPTIONS", [](OdEdCommandContext*) { showDraftingOptions(0); }));
  list.emplace_back(new CJxOptionsCommand(L"+DRAFTINGOPTIONS", [](OdEdCommandContext* ctx) {
    OdEdUserIO* io = ctx ? ctx->userIO() : nullptr;
    if (!io)
      throw OdError(eNoDatabase);
    // Enter alone gives 0, the snap tab. The number is passed on unchecked, since pageOfTab()
    // accepts any value.
    const int page = io->getInt(OdString(tr("\nTab index <0>: ").toStdWString()), OdEd::kInpDefault, 0);
    showDraftingOptions(page);
  }));
  list.emplace_back(new CJxOptionsCommand(L"OPTIONS", [](OdEdCommandContext*) { showOptions(); }));
  for (auto& c : list)
    odedRegCmds()->addCommand(c.get());
  // Not part of the list above, but static, so it outlives its registration. It reports the same
  // group and is removed together with the others.
  static CJxLineweightCommand lineweight;
  odedRegCmds()->addCommand(&lineweight);
}

void JxUnregisterOptionsCommands()
{
  if (OdEdCommandStack* stack = odedRegCmds())
    stack->removeGroup(kGroup);
  commands().clear();
  // A dialog may still be open here, with handlers that are code of this module. Deleting a null
  // pointer does nothing, so no test is needed.
  delete draftingDialog().data();
  delete optionsDialog().data();
}
