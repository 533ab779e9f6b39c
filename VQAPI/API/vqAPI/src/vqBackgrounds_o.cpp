/*
 * Gives access to the solid, gradient and image backgrounds the kit stores. Readers go through
 * readKit and writers through writeKit, which open the object, catch the kit's errors and turn the
 * outcome into 1 or 0; readColor and writeColor add the colour conversion and take the kit's
 * getter or setter as a member pointer. Colours cross as red, green and blue only, so an indexed
 * or named one is stored as a true colour. A two-colour gradient has no flag of its own here: the
 * middle colour's word tells it.
 */
#include "vqBackgrounds_o.h"
#include "vqColor_o.h"
#include <OdError.h>

namespace {

// A new colour value of the packed colour word's red, green and blue.
vqColor* colorOf(OdCmColor const& kit)
{
  // Each component is one byte of the word: lower bytes FF8040 give 255, 128, 64. The top byte is
  // left out, so the colour's method is not carried over.
  const OdUInt32 packed = kit.color();
  vqColor_o* color = new vqColor_o(nullptr);
  color->SetRGBColor(long((packed >> 16) & 0xFF), long((packed >> 8) & 0xFF), long(packed & 0xFF));
  return color;
}

// The given colour's components as a true colour, whatever its method.
OdCmColor trueColorOf(vqColor* color)
{
  // An object of another class leaves the zeros in place, which makes black.
  vqColor_o* value = dynamic_cast<vqColor_o*>(color);
  long r = 0, g = 0, b = 0;
  if (value)
    value->GetRGB(&r, &g, &b);
  return OdCmColor::fromRGB(OdUInt8(r), OdUInt8(g), OdUInt8(b));
}

// Reads a value of the kit object: 0 for a null out-pointer or an object
// that does not open as its class.
template <class O, class Out, class Read>
int readKit(O* self, Out* out, Read read)
{
  if (!out)
    return 0;
  // Held until the function returns, so the object stays open while the lambda reads it.
  auto object = self->getObjectPtr(false, false);
  if (object.isNull())
    return 0;
  try {
    read(*object, *out);
  } catch (const OdError&) {
    return 0;
  }
  return 1;
}

// Writes the kit object: 0 when it does not open for write or the kit
// refuses; the drawing's change goes into an undo record.
template <class O, class Write>
int writeKit(O* self, Write write)
{
  try {
    // An object without an id belongs to no drawing, so it has no record to start. For the others
    // the record is started before the open for write, so that the change falls inside it.
    if (!self->GetObjectId().isNull())
      if (vqDocument_o* doc = self->GetvqDoc())
        doc->StartUndoRecord(CJxString());
    auto object = self->getObjectPtr(true, false);
    if (object.isNull())
      return 0;
    // The lambdas passed in here all answer true, so a 0 comes from the failed open or from a kit
    // error.
    return write(*object) ? 1 : 0;
  } catch (const OdError&) {
    return 0;
  }
}

// Clears the caller's pointer before the read, so that a failed read leaves null and not an old
// pointer.
template <class O, class Get>
int readColor(O* self, vqColor** color, Get get)
{
  if (!color)
    return 0;
  *color = nullptr;
  return readKit(self, color, [&](auto& kit, vqColor*& out) { out = colorOf((kit.*get)()); });
}

template <class O, class Set>
int writeColor(O* self, vqColor* color, Set set)
{
  // A null colour is refused before writeKit, so it starts no undo record.
  if (!color)
    return 0;
  const OdCmColor value = trueColorOf(color);
  return writeKit(self, [&](auto& kit) {
    (kit.*set)(value);
    return true;
  });
}

// The word for no colour: the method kNone in the top byte and zeros below. get_UseTwoColors
// compares the whole word with it, so put_UseTwoColors has to store exactly this value.
const OdUInt32 kNoColor = OdUInt32(OdCmColor::kNone) << 24;

} // namespace

// --- solid

vqSolidBackground_o::vqSolidBackground_o(vqObject* parent, OdDbObjectId const& id)
  : vqDbObjectImpl(parent, id)
{
  setVqType(vqSolidBackgroundType);
}

vqSolidBackground_o::vqSolidBackground_o(vqObject* parent, OdDbSolidBackgroundPtr const& object)
  : vqDbObjectImpl(parent, OdDbObjectPtr(object.get()))
{
  setVqType(vqSolidBackgroundType);
}

int vqSolidBackground_o::get_Color(vqColor** color)
{
  return readColor(this, color, &OdDbSolidBackground::colorSolid);
}

int vqSolidBackground_o::put_Color(vqColor* color)
{
  return writeColor(this, color, &OdDbSolidBackground::setColorSolid);
}

// --- gradient

vqGradientBackground_o::vqGradientBackground_o(vqObject* parent, OdDbObjectId const& id)
  : vqDbObjectImpl(parent, id)
{
  setVqType(vqGradientBackgroundType);
}

vqGradientBackground_o::vqGradientBackground_o(vqObject* parent, OdDbGradientBackgroundPtr const& object)
  : vqDbObjectImpl(parent, OdDbObjectPtr(object.get()))
{
  setVqType(vqGradientBackgroundType);
}

int vqGradientBackground_o::get_TopColor(vqColor** color)
{
  return readColor(this, color, &OdDbGradientBackground::colorTop);
}

int vqGradientBackground_o::put_TopColor(vqColor* color)
{
  return writeColor(this, color, &OdDbGradientBackground::setColorTop);
}

// On a two-colour gradient the stored word is kNoColor, whose lower bytes are zero, so this
// returns 1 with the colour 0, 0, 0; get_UseTwoColors tells that from a real black.
int vqGradientBackground_o::get_MiddleColor(vqColor** color)
{
  return readColor(this, color, &OdDbGradientBackground::colorMiddle);
}

// Storing a middle colour also ends the two-colour state, since the word is then no longer
// kNoColor.
int vqGradientBackground_o::put_MiddleColor(vqColor* color)
{
  return writeColor(this, color, &OdDbGradientBackground::setColorMiddle);
}

int vqGradientBackground_o::get_BottomColor(vqColor** color)
{
  return readColor(this, color, &OdDbGradientBackground::colorBottom);
}

int vqGradientBackground_o::put_BottomColor(vqColor* color)
{
  return writeColor(this, color, &OdDbGradientBackground::setColorBottom);
}

int vqGradientBackground_o::get_UseTwoColors(bool* two)
{
  return readKit(this, two, [](OdDbGradientBackground& kit, bool& out) { out = kit.colorMiddle().color() == kNoColor; });
}

// Switching on overwrites the middle colour, and switching off does not bring the old one back but
// puts the mean of top and bottom there. A gradient that already has a middle colour keeps it when
// two is false.
int vqGradientBackground_o::put_UseTwoColors(bool two)
{
  return writeKit(this, [&](OdDbGradientBackground& kit) {
    if (two) {
      OdCmColor none;
      none.setColor(kNoColor);
      kit.setColorMiddle(none);
    } else if (kit.colorMiddle().color() == kNoColor) {
      // Each component is averaged in whole numbers: top (255, 0, 100) and bottom (0, 0, 50) give
      // (127, 0, 75). The sums are made as int, so they do not wrap at 255 before the halving.
      const OdCmColor top = kit.colorTop(), bottom = kit.colorBottom();
      kit.setColorMiddle(OdCmColor::fromRGB(OdUInt8((top.red() + bottom.red()) / 2),
                                            OdUInt8((top.green() + bottom.green()) / 2),
                                            OdUInt8((top.blue() + bottom.blue()) / 2)));
    }
    return true;
  });
}

int vqGradientBackground_o::get_Angle(double* angle)
{
  return readKit(this, angle, [](OdDbGradientBackground& kit, double& out) { out = kit.rotation(); });
}

int vqGradientBackground_o::put_Angle(double angle)
{
  // The angle passes unconverted both ways, in the kit's own unit.
  return writeKit(this, [&](OdDbGradientBackground& kit) {
    kit.setRotation(angle);
    return true;
  });
}

// --- image

vqImageBackground_o::vqImageBackground_o(vqObject* parent, OdDbObjectId const& id)
  : vqDbObjectImpl(parent, id)
{
  setVqType(vqImageBackgroundType);
}

vqImageBackground_o::vqImageBackground_o(vqObject* parent, OdDbImageBackgroundPtr const& object)
  : vqDbObjectImpl(parent, OdDbObjectPtr(object.get()))
{
  setVqType(vqImageBackgroundType);
}

int vqImageBackground_o::get_FileName(QString* fileName)
{
  return readKit(this, fileName, [](OdDbImageBackground& kit, QString& out) {
    out = vqUtility::ConvertOdStringToQString(kit.imageFilename());
  });
}

int vqImageBackground_o::put_FileName(QString const& fileName)
{
  const OdString name = vqUtility::ConvertQStringToOdString(fileName);
  return writeKit(this, [&](OdDbImageBackground& kit) {
    kit.setImageFilename(name);
    return true;
  });
}

int vqImageBackground_o::get_Position(vqImageBackgroundPosition_e* position)
{
  return readKit(this, position, [](OdDbImageBackground& kit, vqImageBackgroundPosition_e& out) {
    // Tiling is asked first, so an image that is both tiled and fitted reads as tiled; with
    // neither flag it reads as centred.
    out = kit.useTiling()     ? vqImageBackgroundPosition_Tile
          : kit.fitToScreen() ? vqImageBackgroundPosition_Stretch
                              : vqImageBackgroundPosition_Center;
  });
}

int vqImageBackground_o::put_Position(vqImageBackgroundPosition_e position)
{
  // Checked before writeKit, so an unknown value starts no undo record; it also means that the
  // default case below can only be the tiled position.
  if (position != vqImageBackgroundPosition_Center && position != vqImageBackgroundPosition_Stretch &&
      position != vqImageBackgroundPosition_Tile)
    return 0;
  return writeKit(this, [&](OdDbImageBackground& kit) {
    switch (position) {
    case vqImageBackgroundPosition_Center:
      // Both flags must go, as get_Position reports the centre only when neither is set.
      kit.setUseTiling(false);
      kit.setFitToScreen(false);
      break;
    case vqImageBackgroundPosition_Stretch:
      // Only the fit is switched on: a tiled picture stays tiled, and reads
      // back as tiled, until the centre position clears both.
      kit.setFitToScreen(true);
      break;
    // The fit flag stays as it was; get_Position still answers tiled, because tiling outranks it.
    default: kit.setUseTiling(true); break;
    }
    return true;
  });
}

// Defines the getter and the setter of one double property from the kit's two method names. The
// value passes unchanged and without a range check here, so a refusal can only come from the kit.
#define VQ_IMAGE_DOUBLE(Name, getter, setter)                                                              \
  int vqImageBackground_o::get_##Name(double* value)                                                      \
  {                                                                                                       \
    return readKit(this, value, [](OdDbImageBackground& kit, double& out) { out = kit.getter(); });        \
  }                                                                                                       \
  int vqImageBackground_o::put_##Name(double value)                                                       \
  {                                                                                                       \
    return writeKit(this, [&](OdDbImageBackground& kit) {                                                 \
      kit.setter(value);                                                                                  \
      return true;                                                                                        \
    });                                                                                                   \
  }

// This line, for example, yields get_OffsetX calling xOffset and put_OffsetX calling setXOffset.
VQ_IMAGE_DOUBLE(OffsetX, xOffset, setXOffset)
VQ_IMAGE_DOUBLE(OffsetY, yOffset, setYOffset)
VQ_IMAGE_DOUBLE(ScaleX, xScale, setXScale)
VQ_IMAGE_DOUBLE(ScaleY, yScale, setYScale)
#undef VQ_IMAGE_DOUBLE
