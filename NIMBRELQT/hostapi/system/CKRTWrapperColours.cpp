// Colours through the host C interface: the colour dialog, index colours as
// RGB values and colour references, the drawing window's background and
// the drawing-area colours of the Display preferences.
#include "CKRTWrapper.h"
#include <CJxColorPalette.h>
#include <CJxDatabaseImpl.h>
#include <CJxDocumentImpl.h>
#include <CJxDocumentManager.h>
#include <CJxMainFrame.h>
#include <CJxPreferences.h>
#include <CJxProfile.h>
#include <CJxProfileManager.h>
#include <CJxQtColorPicker.h>
#include <CJxSystemServices.h>
#include <JxResBufCodes.h>
#include <OdCmEntityColor.h>
#include <OdDbLayerTableRecord.h>
#include <QColor>
#include <QPointer>

namespace {

// Translates between palette indices, colour references with red in the low byte, and Qt colours
// with red in the high byte, for callers of the host interface. The calls read from the palette,
// the current document's display device or the Display preferences of the current profile, which
// are looked up afresh on each use. Numbered desktop colours go through a table of getter and
// setter pairs, and a new model background is also passed on to the open drawings.
CJxPreferencesDisplay* displayPreferences()
{
  CJxSystemServices* services = GetJxSystemServices();
  CJxProfileManager* manager = services ? services->GetJxProfileManager() : nullptr;
  CJxProfile* profile = manager ? manager->ProfileGetCurrent() : nullptr;
  CJxPreferences* prefs = profile ? profile->GetPreferences() : nullptr;
  return prefs ? prefs->Display() : nullptr;
}

// The drawing-area colour a number selects: model background, crosshair X,
// Y and Z; 1 and 5 select none.
struct DesktopColour {
  // Both pointers are null for a number that selects no colour, so callers must test them before
  // the call.
  unsigned (CJxPreferencesDisplay::*get)() const;
  void (CJxPreferencesDisplay::*set)(const unsigned&);
};

const DesktopColour* desktopColour(unsigned short which)
{
  // The position in the table is the number callers pass, so entries must keep their order and the
  // empty ones their place.
  static const DesktopColour colours[] = {
    {&CJxPreferencesDisplay::GetGraphicsWinModelBackgrndColor, &CJxPreferencesDisplay::SetGraphicsWinModelBackgrndColor},
    {nullptr, nullptr},
    {&CJxPreferencesDisplay::GetCrosshairXAxisColor, &CJxPreferencesDisplay::SetCrosshairXAxisColor},
    {&CJxPreferencesDisplay::GetCrosshairYAxisColor, &CJxPreferencesDisplay::SetCrosshairYAxisColor},
    {&CJxPreferencesDisplay::GetCrosshairZAxisColor, &CJxPreferencesDisplay::SetCrosshairZAxisColor},
    {nullptr, nullptr}};
  return which < 6 ? &colours[which] : nullptr;
}

} // namespace

// Runs the picker modally, starting from the given index, and returns an error with out untouched
// when the user cancels. The first argument is not used.
int CKRTWrapper::krt_getcolorindex(int, int initial, int option, int* out)
{
  ResetVUDUZEZ();
  if (!out)
    return kRtError;
  CJxSystemServices* services = GetJxSystemServices();
  CJxMainFrame* frame = services ? services->GetMainFrame() : nullptr;
  // The picker is a child of the main window and may be destroyed along with it; QPointer then
  // turns null, where a plain pointer would dangle.
  QPointer<CJxQtColorPicker> picker = new CJxQtColorPicker(frame ? frame->GetQWidget() : nullptr, QColor(Qt::black),
                                                           true, option != 0);
  picker->setWriteForeground(false);
  picker->setColor(initial);
  const bool accepted = picker->exec() == QDialog::Accepted;
  // The dialog's own loop may have closed the main window and its children.
  if (!picker)
    return kRtError;
  const QString chosen = picker->getColor();
  // Deleted once its colour has been read and before the result is tested, so a cancelled dialog
  // is freed as well.
  delete picker.data();
  if (!accepted)
    return kRtError;
  // The picker answers in text: the two names become 256 and 0, and a short text such as "30" is
  // read as the number 30.
  if (chosen == QLatin1String("ByLayer"))
    *out = 256;
  else if (chosen == QLatin1String("ByBlock"))
    *out = 0;
  else if (chosen.size() <= 3)
    *out = chosen.toInt();
  return kRtNormal;
}

int CKRTWrapper::krt_getbackgroundcolorref(unsigned* out)
{
  ResetVUDUZEZ();
  CJxDisplayDevice* device = m_document ? m_document->GetJxDisplayDevice() : nullptr;
  // Without a display device (headless) there is no background to read.
  if (!out || !m_document || !device)
    return kRtError;
  // Qt keeps red in the high byte and a colour reference in the low one, so the channels are
  // packed one by one: pure red is returned as 0x0000FF.
  const QColor c = QColor::fromRgb(device->GetBackgroundColor());
  *out = unsigned(c.red()) | unsigned(c.green()) << 8 | unsigned(c.blue()) << 16;
  return kRtNormal;
}

int CKRTWrapper::krt_getcolorref(int index, unsigned* out)
{
  ResetVUDUZEZ();
  if (!out || index < 0 || !m_document || !m_document->GetJxDatabase())
    return kRtError;
  // The palette holds 256 colours.
  if (index > 256)
    return kRtError;
  try {
    // 256 stands for the current layer's colour and is resolved first, because the layer's index
    // may itself be 0 or 7 and need the cases below. Without a layer 7 is used, and a negative
    // index loses its sign.
    if (index == 256) {
      OdDbObjectPtr object = m_document->GetJxDatabase()->getCLAYER().openObject();
      OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::cast(object.get());
      index = layer.isNull() ? 7 : layer->colorIndex();
      if (index < 0)
        index = -index;
    }
    // These indices have no palette colour of their own here; the caller gets the model background
    // from the preferences, already a colour reference.
    if (index == 0 || index == 256) {
      CJxPreferencesDisplay* display = displayPreferences();
      if (!display)
        return kRtError;
      *out = display->GetGraphicsWinModelBackgrndColor();
      return kRtNormal;
    }
    if (index == 7) {
      // The device paints 7 in the colour that stands out from its
      // background: black on a light one, white on a dark one.
      CJxDisplayDevice* device = m_document->GetJxDisplayDevice();
      // Black is assumed when neither a device nor preferences can tell the background.
      QRgb background = 0;
      if (device) {
        background = device->GetBackgroundColor();
      } else if (CJxPreferencesDisplay* display = displayPreferences()) {
        const unsigned ref = display->GetGraphicsWinModelBackgrndColor();
        // The preference has red in the low byte, so it is unpacked into Qt's order before the
        // contrast is worked out.
        background = qRgb(int(ref & 0xFF), int((ref >> 8) & 0xFF), int((ref >> 16) & 0xFF));
      }
      const QRgb foreground = CJxColorPalette::Foreground(background);
      *out = unsigned(qRed(foreground)) | unsigned(qGreen(foreground)) << 8 | unsigned(qBlue(foreground)) << 16;
      return kRtNormal;
    }
    *out = OdCmEntityColor::lookUpRGB(OdUInt8(index));
  } catch (const OdError&) {
    // Errors thrown while opening the layer or reading the palette end here as a result code and
    // do not reach the caller as exceptions.
    return kRtError;
  }
  return kRtNormal;
}

// Always reports an error and changes nothing.
int CKRTWrapper::krt_setcolorref(int, unsigned, unsigned*)
{
  ResetVUDUZEZ();
  return kRtError;
}

int CKRTWrapper::krt_getdesktopcolor(short which, short* out)
{
  ResetVUDUZEZ();
  // The cast turns a negative number into a large one, -1 into 65535, so the single upper bound in
  // the table lookup rejects it too.
  const DesktopColour* colour = desktopColour((unsigned short)which);
  if (!colour || !out)
    return kRtError;
  // Numbers 1 and 5 are valid but have no preference behind them; they read as 7 even when no
  // profile is available.
  if (!colour->get) {
    *out = 7;
    return kRtNormal;
  }
  CJxPreferencesDisplay* display = displayPreferences();
  if (!display)
    return kRtError;
  const unsigned ref = (display->*colour->get)();
  *out = short(OdCmEntityColor::lookUpACI(OdUInt8(ref), OdUInt8(ref >> 8), OdUInt8(ref >> 16)) & 0xFF);
  return kRtNormal;
}

int CKRTWrapper::krt_setdesktopcolor(short which, short index)
{
  ResetVUDUZEZ();
  const DesktopColour* colour = desktopColour((unsigned short)which);
  // As an unsigned value a negative index exceeds 256 and is refused.
  if (!colour || (unsigned short)index > 256)
    return kRtError;
  const unsigned ref = OdCmEntityColor::lookUpRGB(OdUInt8(index & 0xFF));
  // Numbers 1 and 5 accept any valid index and store nothing, matching the fixed answer
  // krt_getdesktopcolor gives for them.
  if (!colour->set)
    return kRtNormal;
  CJxPreferencesDisplay* display = displayPreferences();
  if (!display)
    return kRtError;
  (display->*colour->set)(ref);
  // Only number 0 is the model background; the crosshair colours are just stored.
  if (which == 0)
    ShowModelBackground(ref);
  return kRtNormal;
}

// The views of model space take the new background at once.
void CKRTWrapper::ShowModelBackground(unsigned colorref)
{
  CJxSystemServices* services = GetJxSystemServices();
  CJxDocumentManager* documents = services ? services->GetJxDocumentManager() : nullptr;
  if (!documents)
    return;
  // The device takes Qt's order, so 0x0000FF, red as a colour reference, becomes qRgb(255, 0, 0).
  const QRgb color = qRgb(int(colorref & 0xFF), int(colorref >> 8 & 0xFF), int(colorref >> 16 & 0xFF));
  for (OdUInt16 i = 0; i < documents->GetDocumentCount(); ++i) {
    CJxDocument* document = documents->GetDocumentByIndex(i);
    CJxDatabase* database = document ? document->GetJxDatabase() : nullptr;
    CJxDisplayDevice* device = document ? document->GetJxDisplayDevice() : nullptr;
    // Drawings whose active layout is not model space keep their background, as do documents
    // without a device or database.
    if (!device || !database || database->getActiveLayoutBTRId() != database->getModelSpaceId())
      continue;
    device->SetBackgroundColor(color);
    device->Redraw();
  }
}

int CKRTWrapper::krt_getrgb(int index)
{
  ResetVUDUZEZ();
  // The palette's colour reference turned round: red in the high byte.
  const OdUInt32 ref = OdCmEntityColor::lookUpRGB(OdUInt8(index));
  // Swaps the outer bytes and keeps green in the middle: 0x112233 becomes 0x332211. The masks also
  // drop whatever the palette value holds above its low 24 bits.
  return int((ref & 0xFF) << 16 | (ref & 0xFF00) | (ref >> 16 & 0xFF));
}
