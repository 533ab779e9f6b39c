// The application-options object: element colours through the current
// profile's preferences, application options through the variables.
#include "vqApplicationOptions_o.h"
#include "vqOptionVariables.h"
#include "vqApplication_o.h"
#include "vqColor_o.h"
#include "vqSysVars_o.h"
#include <CJxDatabase.h>
#include <CJxDisplayDevice.h>
#include <CJxDocument.h>
#include <CJxDocumentManager.h>
#include <CJxPreferences.h>
#include <CJxProfile.h>
#include <CJxProfileManager.h>
#include <CJxString.h>
#include <CJxSystemServices.h>
#include <OdCmEntityColor.h>
#include <OdError.h>
#include <OdSysVarDictionary.h>
#include <QColor>

// setOption casts a refusal straight to the public result type, so the three values must agree; a
// mismatch stops the build here instead of reporting the wrong reason.
static_assert(vqSetApplicationOptionResult_NoVariable == int(vqOptionRefusal_NoVariable) && vqSetApplicationOptionResult_ReadOnly == int(vqOptionRefusal_ReadOnly) &&
                vqSetApplicationOptionResult_InvalidValue == int(vqOptionRefusal_InvalidValue),
              "the shared refusals are this enumeration's");

namespace {

// Walks from the system services to the current profile and gives null as soon as a step is
// missing. Nothing is cached, so a change of profile takes effect at the next call.
CJxPreferences* preferences()
{
  CJxSystemServices* hub = GetJxSystemServices();
  CJxProfileManager* profiles = hub ? hub->GetJxProfileManager() : nullptr;
  CJxProfile* profile = profiles ? profiles->ProfileGetCurrent() : nullptr;
  return profile ? profile->GetPreferences() : nullptr;
}

CJxDocument* activeDocument()
{
  CJxSystemServices* hub = GetJxSystemServices();
  CJxDocumentManager* manager = hub ? hub->GetJxDocumentManager() : nullptr;
  return manager ? manager->GetActiveDocument() : nullptr;
}

// Null when there is no active document; the option helpers pass that null on as it is.
CJxDatabase* activeDatabase()
{
  CJxDocument* document = activeDocument();
  return document ? document->GetJxDatabase() : nullptr;
}

// The element's packed colour; false for an element outside the table.
bool readPacked(CJxPreferencesDisplay* display, CJxPreferencesDrafting* drafting, vqElementColor_e element,
                unsigned int* packed)
{
  // The drafting preferences are used for the snap marker alone and may be null for every other
  // element; GetElementColor makes sure they are present for that one.
  switch (element) {
  case vqElementColor_CommandWindowBackground: *packed = display->GetTextWinBackgrndColor(); return true;
  case vqElementColor_CommandWindowText: *packed = display->GetTextWinTextColor(); return true;
  case vqElementColor_CursorX: *packed = display->GetCrosshairXAxisColor(); return true;
  case vqElementColor_CursorY: *packed = display->GetCrosshairYAxisColor(); return true;
  case vqElementColor_CursorZ: *packed = display->GetCrosshairZAxisColor(); return true;
  case vqElementColor_ESnapCue: *packed = unsigned(drafting->GetDynaSnapMarkerColor()); return true;
  case vqElementColor_ModelReferenceGuides: *packed = display->GetAutoTrackingVecColor(); return true;
  case vqElementColor_ModelBackground: *packed = display->GetGraphicsWinModelBackgrndColor(); return true;
  case vqElementColor_ModelCrosshair: *packed = display->GetModelCrosshairColor(); return true;
  case vqElementColor_SheetReferenceGuides: *packed = display->GetLayoutAutoTrackingVecColor(); return true;
  case vqElementColor_SheetBackground: *packed = display->GetGraphicsWinLayoutBackgrndColor(); return true;
  case vqElementColor_SheetCrosshair: *packed = display->GetLayoutCrosshairColor(); return true;
  default: return false;
  }
}

// The counterpart of readPacked, with the same set of elements. False means that nothing was
// stored.
bool writePacked(CJxPreferencesDisplay* display, CJxPreferences* all, vqElementColor_e element, unsigned int packed)
{
  switch (element) {
  case vqElementColor_CommandWindowBackground: display->SetTextWinBackgrndColor(packed); return true;
  case vqElementColor_CommandWindowText: display->SetTextWinTextColor(packed); return true;
  case vqElementColor_CursorX: display->SetCrosshairXAxisColor(packed); return true;
  case vqElementColor_CursorY: display->SetCrosshairYAxisColor(packed); return true;
  case vqElementColor_CursorZ: display->SetCrosshairZAxisColor(packed); return true;
  // The snap marker colour lives in the drafting preferences, which are fetched only here, so the
  // other elements can be set without them.
  case vqElementColor_ESnapCue: {
    CJxPreferencesDrafting* drafting = all->Drafting();
    if (!drafting)
      return false;
    drafting->SetDynaSnapMarkerColor(int(packed));
    return true;
  }
  case vqElementColor_ModelReferenceGuides: display->SetAutoTrackingVecColor(packed); return true;
  case vqElementColor_ModelBackground: display->SetGraphicsWinModelBackgrndColor(packed); return true;
  case vqElementColor_ModelCrosshair: display->SetModelCrosshairColor(packed); return true;
  case vqElementColor_SheetReferenceGuides: display->SetLayoutAutoTrackingVecColor(packed); return true;
  case vqElementColor_SheetBackground: display->SetGraphicsWinLayoutBackgrndColor(packed); return true;
  case vqElementColor_SheetCrosshair: display->SetLayoutCrosshairColor(packed); return true;
  default: return false;
  }
}

// A new background reaches the view when its layout kind is shown and no
// reference is being edited.
void recolourView(vqElementColor_e element, unsigned int packed)
{
  // The other elements have no part in the view's background colour.
  if (element != vqElementColor_ModelBackground && element != vqElementColor_SheetBackground)
    return;
  CJxDocument* document = activeDocument();
  CJxDatabase* database = document ? document->GetJxDatabase() : nullptr;
  CJxDisplayDevice* device = document ? document->GetJxDisplayDevice() : nullptr;
  if (!database || !device)
    return;
  // A non-zero TILEMODE means the model is shown. With TILEMODE 1 a new sheet background gives
  // model true against false for the element, so the view is left alone and only the preference
  // changes.
  OdResBufPtr tile = database->getSysVar(L"TILEMODE");
  const bool model = !tile.isNull() && tile->getInt16() != 0;
  if (model != (element == vqElementColor_ModelBackground))
    return;
  // REFEDITNAME holds a name while a reference is being edited in place; the view then keeps its
  // present background.
  OdResBufPtr refedit = database->getSysVar(L"REFEDITNAME");
  if (!refedit.isNull() && !refedit->getString().isEmpty())
    return;
  // The packed colour has red in the low byte while qRgb puts red highest, so the bytes are taken
  // apart and not passed as one number: 0x0080FF becomes red 255, green 128, blue 0.
  device->SetBackgroundColor(qRgb(int(packed & 0xff), int((packed >> 8) & 0xff), int((packed >> 16) & 0xff)));
}

// The common end of the setters: the shared first steps, then the store.
template <class Fill>
int setOption(QString const& name, vqSetApplicationOptionResult_e* result, Fill fill)
{
  // The result pointer is the only way to report a refusal, so without it nothing is tried.
  if (!result)
    return 0;
  CJxDatabase* database = activeDatabase();
  OdResBufPtr current, value;
  // The refusal is tested as a number: zero goes on to the store, anything else ends the call. The
  // fill function puts the caller's value into the buffer and refuses a type it can't hold by
  // returning false.
  if (const vqOptionRefusal_e refusal = vqPrepareOption(name, database, fill, current, value)) {
    *result = vqSetApplicationOptionResult_e(refusal);
    // A refusal still returns 1, because the call itself worked and the reason is in the result.
    // The int and the result have to be checked separately.
    return 1;
  }
  *result = vqSetApplicationOptionResult_e(
    vqSysVars_o::SetVariableApplicationOptions(CJxString(name), database, value));
  return 1;
}

// The common start of the getters: the variable's value, or NoVariable.
template <class Read>
int getOption(QString const& name, vqGetApplicationOptionResult_e* result, Read read)
{
  *result = vqReadOption(name, activeDatabase(), read) ? vqGetApplicationOptionResult_Success
                                                       : vqGetApplicationOptionResult_NoVariable;
  // Also 1 when the variable was not read; the result tells the two cases apart.
  return 1;
}

// An integer into a value of the variable's type, cut to the width that
// type holds; the variable's own setter then judges what results.
bool putInteger(OdResBuf* value, int type, long number, bool int32)
{
  // The type code decides the width, and int32 tells which option family is asking. Code 5010 is
  // open only to the 32-bit family and 5011 only to the 16-bit one; 280 and 5003 serve both.
  switch (type) {
  case 280:
    // The low byte is taken as signed before it is widened: 300 becomes 44, and 200 becomes -56.
    value->setInt16(OdInt16(OdInt8(number & 0xff)));
    return true;
  case 5003:
    // The low 16 bits are kept as a signed number, so 70000 becomes 4464.
    value->setInt16(OdInt16(number & 0xffff));
    return true;
  case 5011:
    // A colour by index: the low 16 bits, unsigned.
    if (int32)
      return false;
    // The buffer only has a signed 16-bit setter, so 40000 is held as -25536; readInteger turns
    // the same bits back into 40000.
    value->setInt16(OdInt16(OdUInt16(number & 0xffff)));
    return true;
  case 5010:
    if (!int32)
      return false;
    // Where long has 64 bits the upper half is dropped, so 4294967297 becomes 1.
    value->setInt32(OdInt32(number & 0xffffffffL));
    return true;
  default:
    return false;
  }
}

// The reverse of putInteger with the same pairing of codes and families. On false the output is
// not touched, which is why the callers set it to 0 beforehand.
bool readInteger(OdResBuf const* value, long* out, bool int32)
{
  switch (value->restype()) {
  case 280: *out = long(OdInt8(value->getInt16())); return true;
  case 5003: *out = long(value->getInt16()); return true;
  case 5011:
    if (int32)
      return false;
    *out = long(OdUInt16(value->getInt16()));
    return true;
  case 5010:
    if (!int32)
      return false;
    *out = long(value->getInt32());
    return true;
  default: return false;
  }
}

} // namespace

vqApplicationOptions_o::vqApplicationOptions_o()
{
  setVqType(vqApplicationOptionsType);
}

// Turns a packed colour, red in the low byte, into an indexed colour when the palette holds
// exactly that colour, and into a true colour otherwise.
OdCmColor vqApplicationOptions_o::UnpackColor(unsigned int packed)
{
  const OdUInt8 red = OdUInt8(packed & 0xff);
  const OdUInt8 green = OdUInt8((packed >> 8) & 0xff);
  const OdUInt8 blue = OdUInt8((packed >> 16) & 0xff);
  // Black is returned as a true colour before the palette is searched, so it never becomes an
  // index.
  if (packed == 0)
    return OdCmColor::fromRGB(0, 0, 0);
  // The lookup gives an index for any colour, even one the palette does not hold, so the index is
  // turned back into a colour and compared before it is used.
  const OdUInt8 index = OdCmEntityColor::lookUpACI(red, green, blue);
  const OdUInt32 indexColour = OdCmEntityColor::lookUpRGB(index);
  // Only the low 24 bits are colour; the mask keeps whatever the top byte carries out of the
  // comparison.
  if ((indexColour & 0xffffff) == (packed & 0xffffff))
    return OdCmColor::fromIndex(OdInt16(index));
  return OdCmColor::fromRGB(red, green, blue);
}

// Compares identity, not contents: another object giving the same options is not the same.
int vqApplicationOptions_o::IsSame(vqApplicationOptions* other)
{
  return other == this;
}

// Returns 0 when the output pointer or the preferences are missing. An element outside the table
// gives 1 with a null colour, so callers must test the pointer as well.
int vqApplicationOptions_o::GetElementColor(vqElementColor_e element, vqColor** color)
{
  if (!color)
    return 0;
  *color = nullptr;
  CJxPreferences* all = preferences();
  CJxPreferencesDisplay* display = all ? all->Display() : nullptr;
  if (!display)
    return 0;
  CJxPreferencesDrafting* drafting = nullptr;
  // Drafting preferences are required for the snap marker only, so their absence does not block
  // the other colours.
  if (element == vqElementColor_ESnapCue && !(drafting = all->Drafting()))
    return 0;
  unsigned int packed = 0;
  if (!readPacked(display, drafting, element, &packed))
    return 1;
  // A reference into the table, so the assignment below also stores the new object there. It is
  // taken after readPacked has accepted the element, and unknown elements therefore leave no
  // entry.
  vqColor_o*& held = m_elementColors[int(element)];
  if (!held)
    held = new vqColor_o(this);
  // One colour object per element is kept and refilled on each call. A pointer from an earlier
  // call is the same object and shows the newer colour after this.
  held->SetOdColor(UnpackColor(packed));
  *color = held;
  return 1;
}

// Stores the colour in the preferences first and then brings the view into line. The order matters
// because writePacked rejects unknown elements before the view is touched.
int vqApplicationOptions_o::SetElementColor(vqElementColor_e element, vqColor* color)
{
  CJxPreferences* all = preferences();
  CJxPreferencesDisplay* display = all ? all->Display() : nullptr;
  if (!color || !display)
    return 0;
  long red = 0, green = 0, blue = 0;
  if (!color->GetRGB(&red, &green, &blue))
    return 0;
  // Packs red lowest, the layout UnpackColor takes apart. Red 255, green 128, blue 0 gives
  // 0x0080FF. The masks keep a component above 255 from spilling into its neighbour.
  const unsigned int packed = unsigned(red & 0xff) | unsigned(green & 0xff) << 8 | unsigned(blue & 0xff) << 16;
  // An OdError from the preferences or from the view is turned into the plain failure value and
  // does not reach the caller.
  try {
    if (!writePacked(display, all, element, packed))
      return 0;
    recolourView(element, packed);
  } catch (const OdError&) {
    return 0;
  }
  return 1;
}

// The value is set to false before the lookup, so it is defined even when the variable can't be
// read.
int vqApplicationOptions_o::GetApplicationOptionBool(vqApplicationOptionBool_e option, bool* value,
                                                     vqGetApplicationOptionResult_e* result)
{
  if (!value || !result)
    return 0;
  *value = false;
  return getOption(vqSysVars_o::GetApplicationOptionNameForBool(option), result,
                   [value](OdSysVarInfo*, OdResBuf* rb) {
                     // A switch may be stored as a true bool (290) or as a 16-bit integer (5003),
                     // where any non-zero number counts as true.
                     if (rb->restype() == 290)
                       *value = rb->getBool();
                     else if (rb->restype() == 5003)
                       *value = rb->getInt16() != 0;
                     else
                       return false;
                     return true;
                   });
}

int vqApplicationOptions_o::SetApplicationOptionBool(vqApplicationOptionBool_e option, bool value,
                                                     vqSetApplicationOptionResult_e* result)
{
  return setOption(vqSysVars_o::GetApplicationOptionNameForBool(option), result,
                   [value](OdSysVarInfo*, CJxDatabase*, int type, OdResBuf* rb) {
                     // Here the type comes as an argument and the buffer is to be filled
                     // accordingly; for an integer variable true is written as 1.
                     if (type == 290)
                       rb->setBool(value);
                     else if (type == 5003)
                       rb->setInt16(value ? 1 : 0);
                     else
                       return false;
                     return true;
                   });
}

int vqApplicationOptions_o::GetApplicationOptionInt16(vqApplicationOptionInt16_e option, long* value,
                                                      vqGetApplicationOptionResult_e* result)
{
  if (!value || !result)
    return 0;
  *value = 0;
  // Passing false shuts out the 32-bit code 5010, so a wide value is refused and not cut.
  return getOption(vqSysVars_o::GetApplicationOptionNameForInt16(option), result,
                   [value](OdSysVarInfo*, OdResBuf* rb) { return readInteger(rb, value, false); });
}

// A number too wide for the variable is cut by putInteger before the variable's setter sees it, so
// 70000 for code 5003 arrives there as 4464.
int vqApplicationOptions_o::SetApplicationOptionInt16(vqApplicationOptionInt16_e option, long value,
                                                      vqSetApplicationOptionResult_e* result)
{
  return setOption(vqSysVars_o::GetApplicationOptionNameForInt16(option), result,
                   [value](OdSysVarInfo*, CJxDatabase*, int type, OdResBuf* rb) {
                     return type != 5010 && putInteger(rb, type, value, false);
                   });
}

int vqApplicationOptions_o::GetApplicationOptionInt32(vqApplicationOptionInt32_e option, long* value,
                                                      vqGetApplicationOptionResult_e* result)
{
  if (!value || !result)
    return 0;
  *value = 0;
  // Passing true admits 5010 along with the narrower 280 and 5003, but not the colour index 5011.
  return getOption(vqSysVars_o::GetApplicationOptionNameForInt32(option), result,
                   [value](OdSysVarInfo*, OdResBuf* rb) { return readInteger(rb, value, true); });
}

int vqApplicationOptions_o::SetApplicationOptionInt32(vqApplicationOptionInt32_e option, long value,
                                                      vqSetApplicationOptionResult_e* result)
{
  return setOption(vqSysVars_o::GetApplicationOptionNameForInt32(option), result,
                   [value](OdSysVarInfo*, CJxDatabase*, int type, OdResBuf* rb) {
                     // Colour indexes belong to the 16-bit call, so 5011 is refused here, matching
                     // the getter.
                     return type != 5011 && putInteger(rb, type, value, true);
                   });
}

int vqApplicationOptions_o::GetApplicationOptionDouble(vqApplicationOptionDouble_e option, double* value,
                                                       vqGetApplicationOptionResult_e* result)
{
  if (!value || !result)
    return 0;
  *value = 0.0;
  return getOption(vqSysVars_o::GetApplicationOptionNameForDouble(option), result,
                   [value](OdSysVarInfo*, OdResBuf* rb) {
                     const int type = rb->restype();
                     // These three codes are the ones read through getDouble. An integer variable
                     // is refused instead of being converted, and the value then stays 0.0.
                     if (type != 5001 && type != 5004 && type != 5008)
                       return false;
                     *value = rb->getDouble();
                     return true;
                   });
}

int vqApplicationOptions_o::SetApplicationOptionDouble(vqApplicationOptionDouble_e option, double value,
                                                       vqSetApplicationOptionResult_e* result)
{
  return setOption(vqSysVars_o::GetApplicationOptionNameForDouble(option), result,
                   [value](OdSysVarInfo*, CJxDatabase*, int type, OdResBuf* rb) {
                     // The same three codes as in the getter, so what can be read as a double can
                     // also be offered for writing.
                     if (type != 5001 && type != 5004 && type != 5008)
                       return false;
                     rb->setDouble(value);
                     return true;
                   });
}

// Reads plain text directly and turns an object reference or an integer into its external name
// through the variable's own mapping function.
int vqApplicationOptions_o::GetApplicationOptionString(vqApplicationOptionString_e option, QString* value,
                                                       vqGetApplicationOptionResult_e* result)
{
  if (!value || !result)
    return 0;
  value->clear();
  return getOption(vqSysVars_o::GetApplicationOptionNameForString(option), result,
                   [value](OdSysVarInfo* entry, OdResBuf* rb) {
                     const int type = rb->restype();
                     if (type == 5005) {
                       *value = QString::fromStdWString(rb->getString().str());
                       return true;
                     }
                     if (type != 330 && type != 5003)
                       return false;
                     // Without a mapping function there is no name to show, and the text stays
                     // empty although the read counts as done.
                     if (entry->mapTypeFn()) {
                       try {
                         // The mapping rewrites the buffer in place, from the stored form to the
                         // text form, so getString is valid only after this call.
                         entry->mapTypeFn()(activeDatabase(), rb, OdSysVarInfo::kToExternal);
                         *value = QString::fromStdWString(rb->getString().str());
                       } catch (const OdError&) {
                         // A failed mapping gives an empty string and still counts as a read
                         // value, not as a missing variable.
                         value->clear();
                       }
                     }
                     return true;
                   });
}

int vqApplicationOptions_o::SetApplicationOptionString(vqApplicationOptionString_e option, QString const& value,
                                                       vqSetApplicationOptionResult_e* result)
{
  return setOption(vqSysVars_o::GetApplicationOptionNameForString(option), result,
                   [&value](OdSysVarInfo* entry, CJxDatabase* database, int type, OdResBuf* rb) {
                     const OdString text(value.toStdWString());
                     if (type == 5005) {
                       rb->setString(text);
                       return true;
                     }
                     // Narrower than the getter: a 5003 variable can be read as a name but not set
                     // by one.
                     if (type != 330)
                       return false;
                     if (entry->mapTypeFn()) {
                       // The mapping works in place, so the name goes into a buffer of its own, is
                       // turned into the internal form there, and only then replaces the contents
                       // of the value to be stored.
                       OdResBufPtr named = OdResBuf::newRb(5005, text);
                       entry->mapTypeFn()(database, named.get(), OdSysVarInfo::kToInternal);
                       rb->copyFrom(named.get());
                     }
                     return true;
                   });
}
