/*
 * Gives access to one single-line text entity: its contents, placement, justification, style
 * values and normal, with 1 returned for success and 0 for refusal. Property reads mostly pass a
 * lambda to readText and edits pass one to changeText, while the point and normal getters open the
 * text themselves. Justification numbers are translated to and from the kit's horizontal and
 * vertical modes through one table, which the alignment point setter also relies on. Which of the
 * text's two points anchors it depends on those modes, so the modes are examined before a point is
 * moved.
 */
#include "vqSimpleNote_o.h"
#include "vqMathPoint_o.h"
#include "vqMathVector_o.h"
#include <OdDbDatabase.h>
#include <OdGeContext.h>
#include <OdGeMatrix3d.h>

namespace {

// One horizontal and vertical mode pair, held as plain integers so that it compares directly with
// the kit's enum values.
struct Modes
{
  int horizontal;
  int vertical;
};

// The kit modes of justifications 1 to 15.
const Modes kModes[15] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {0, 3}, {1, 3},
                          {2, 3}, {0, 2}, {1, 2}, {2, 2}, {0, 1}, {1, 1}, {2, 1}};

// The justification of a mode pair; 0 for a pair no justification has.
int justificationOf(int horizontal, int vertical)
{
  // Aligned, middle and fit read alike whatever their vertical mode.
  if (horizontal == 3)
    return 4;
  if (horizontal == 4)
    return 5;
  if (horizontal == 5)
    return 6;
  // The table index is the justification less one: the pair (1, 2) is found at index 10 and gives
  // 11.
  for (int j = 0; j < 15; ++j)
    if (kModes[j].horizontal == horizontal && kModes[j].vertical == vertical)
      return j + 1;
  return 0;
}

// True for aligned and fit text on the baseline, which is stretched between two points, position
// and alignment point, and so has no single anchor.
bool isBaselineSpan(OdDbText const& t)
{
  return t.verticalMode() == OdDb::kTextBase &&
         (t.horizontalMode() == OdDb::kTextAlign || t.horizontalMode() == OdDb::kTextFit);
}

} // namespace

vqSimpleNote_o::vqSimpleNote_o(vqObject* parent, OdDbObjectId const& id)
  : vqTextEntityImpl(parent, id)
{
  setVqType(vqSimpleNoteType);
}

vqSimpleNote_o::vqSimpleNote_o(vqObject* parent, OdSmartPtr<OdDbText> const& entity)
  : vqTextEntityImpl(parent, OdDbObjectPtr(entity.get()))
{
  setVqType(vqSimpleNoteType);
}

// Moves the text so that its position lands on the point. A baseline span has just its first point
// set, which can change its length and direction; other text is shifted as a whole.
void vqSimpleNote_o::SetRealPosition(OdSmartPtr<OdDbText> text, OdGePoint3d const& point)
{
  if (text.isNull())
    return;
  if (isBaselineSpan(*text)) {
    text->setPosition(point);
    return;
  }
  // The shift is taken from the position read before the mirror flags are touched: from (2, 3, 0)
  // to (5, 3, 0) the text is translated by (3, 0, 0).
  const OdGePoint3d from = text->position();
  const bool inX = text->isMirroredInX(), inY = text->isMirroredInY();
  // Both mirror flags are off while the text is transformed and are put back afterwards, so the
  // move works on unmirrored text and the caller's flags survive it.
  text->mirrorInX(false);
  text->mirrorInY(false);
  text->transformBy(OdGeMatrix3d::translation(point - from));
  text->mirrorInX(inX);
  text->mirrorInY(inY);
}

int vqSimpleNote_o::GetPosition(double* x, double* y, double* z)
{
  if (!x || !y || !z)
    return 0;
  *x = *y = *z = 0;
  OdDbTextPtr t = text();
  if (t.isNull())
    return 0;
  const OdGePoint3d p = t->position();
  *x = p.x, *y = p.y, *z = p.z;
  return 1;
}

int vqSimpleNote_o::SetPosition(double x, double y, double z)
{
  return changeText([&](OdDbText& t) { return SetRealPosition(OdDbTextPtr(&t), OdGePoint3d(x, y, z)), true; });
}

int vqSimpleNote_o::GetAlignmentPoint(double* x, double* y, double* z)
{
  if (!x || !y || !z)
    return 0;
  *x = *y = *z = 0;
  OdDbTextPtr t = text();
  if (t.isNull())
    return 0;
  const OdGePoint3d p = t->alignmentPoint();
  *x = p.x, *y = p.y, *z = p.z;
  return 1;
}

// What the point means follows the justification: the start of the baseline for aligned and fit,
// the position for justification 1, and the alignment point itself for the others. A mode pair
// without a justification changes nothing.
int vqSimpleNote_o::SetAlignmentPoint(double x, double y, double z)
{
  const OdGePoint3d point(x, y, z);
  return changeText([&](OdDbText& t) {
    const int j = justificationOf(t.horizontalMode(), t.verticalMode());
    if (j == 0)
      return false;
    if (j == 4 || j == 6) {
      // The baseline keeps its length and direction.
      const OdGeVector3d span = t.alignmentPoint() - t.position();
      // The span had to be read before this line moves its start. With ends (0, 0, 0) and (10, 0,
      // 0), the point (5, 5, 0) gives (5, 5, 0) and (15, 5, 0).
      t.setPosition(point);
      t.setAlignmentPoint(point + span);
    } else if (j == 1) {
      SetRealPosition(OdDbTextPtr(&t), point);
      t.setAlignmentPoint(OdGePoint3d(0, 0, 0));
    } else {
      t.setAlignmentPoint(point);
    }
    return true;
  });
}

// The angle here is the slant of the letters, the kit's oblique angle; the direction of the text
// line is get_Rotation's.
int vqSimpleNote_o::get_Angle(double* angle)
{
  if (angle)
    *angle = 0;
  // The comma expression stores the value and then yields true, which is the lambda's report of
  // success; the other short lambdas work the same way.
  return readText(angle, [](OdDbText& t, double& out) { return out = t.oblique(), true; });
}

int vqSimpleNote_o::put_Angle(double angle)
{
  return changeText([&](OdDbText& t) { return t.setOblique(angle), true; });
}

int vqSimpleNote_o::get_Contents(QString* contents)
{
  return readText(contents, [](OdDbText& t, QString& out) {
    return out = vqUtility::ConvertOdStringToQString(t.textString()), true;
  });
}

int vqSimpleNote_o::put_Contents(QString const& contents)
{
  return changeText([&](OdDbText& t) { return t.setTextString(vqUtility::ConvertQStringToOdString(contents)), true; });
}

int vqSimpleNote_o::get_Height(double* height)
{
  if (height)
    *height = 0;
  return readText(height, [](OdDbText& t, double& out) { return out = t.height(), true; });
}

int vqSimpleNote_o::put_Height(double height)
{
  return changeText([&](OdDbText& t) { return t.setHeight(height), true; });
}

// No default is stored first, unlike in the numeric getters, as 0 is not a justification.
int vqSimpleNote_o::get_Justify(vqTextJustification_e* justification)
{
  return readText(justification, [](OdDbText& t, vqTextJustification_e& out) {
    const int j = justificationOf(t.horizontalMode(), t.verticalMode());
    if (j == 0)
      return false;
    out = vqTextJustification_e(j);
    return true;
  });
}

int vqSimpleNote_o::put_Justify(vqTextJustification_e justification)
{
  const int j = int(justification);
  if (j < 1 || j > 15)
    return 0;
  // The anchor is read before the modes change, because isDefaultAlignment() depends on them. Text
  // of justification 1 at (4, 2, 0) that is given 11 gets the modes (1, 2) and the alignment point
  // (4, 2, 0).
  return changeText([&](OdDbText& t) {
    // The text stays anchored where it was.
    const OdGePoint3d anchor = t.isDefaultAlignment() ? t.position() : t.alignmentPoint();
    t.setHorizontalMode(OdDb::TextHorzMode(kModes[j - 1].horizontal));
    t.setVerticalMode(OdDb::TextVertMode(kModes[j - 1].vertical));
    t.setAlignmentPoint(anchor);
    return true;
  });
}

int vqSimpleNote_o::get_Rotation(double* rotation)
{
  if (rotation)
    *rotation = 0;
  return readText(rotation, [](OdDbText& t, double& out) { return out = t.rotation(), true; });
}

int vqSimpleNote_o::put_Rotation(double rotation)
{
  return changeText([&](OdDbText& t) { return t.setRotation(rotation), true; });
}

// Spacing is the kit's width factor, a ratio that scales the characters' width.
int vqSimpleNote_o::get_Spacing(double* spacing)
{
  if (spacing)
    *spacing = 0;
  return readText(spacing, [](OdDbText& t, double& out) { return out = t.widthFactor(), true; });
}

int vqSimpleNote_o::put_Spacing(double spacing)
{
  // Written as a negated comparison so that NaN is refused along with zero and negative factors.
  if (!(spacing > 0))
    return 0;
  return changeText([&](OdDbText& t) { return t.setWidthFactor(spacing), true; });
}

int vqSimpleNote_o::get_Backwards(bool* backwards)
{
  if (backwards)
    *backwards = false;
  return readText(backwards, [](OdDbText& t, bool& out) { return out = t.isMirroredInX(), true; });
}

int vqSimpleNote_o::put_Backwards(bool backwards)
{
  return changeText([&](OdDbText& t) { return t.mirrorInX(backwards), true; });
}

int vqSimpleNote_o::get_UpsideDown(bool* upsideDown)
{
  if (upsideDown)
    *upsideDown = false;
  return readText(upsideDown, [](OdDbText& t, bool& out) { return out = t.isMirroredInY(), true; });
}

int vqSimpleNote_o::put_UpsideDown(bool upsideDown)
{
  return changeText([&](OdDbText& t) { return t.mirrorInY(upsideDown), true; });
}

int vqSimpleNote_o::get_Thickness(double* thickness)
{
  if (thickness)
    *thickness = 0;
  return readText(thickness, [](OdDbText& t, double& out) { return out = t.thickness(), true; });
}

int vqSimpleNote_o::put_Thickness(double thickness)
{
  return changeText([&](OdDbText& t) { return t.setThickness(thickness), true; });
}

int vqSimpleNote_o::GetNormal(vqMathVector** normal)
{
  if (!normal)
    return 0;
  *normal = nullptr;
  OdDbTextPtr t = text();
  if (t.isNull()) {
    NimbrelAssertFuncW(L"!pText.isNull()", L"vqSimpleNote_o", __LINE__);
    return 0;
  }
  *normal = vqMathResult(new vqMathVector_o(vqMathResultParent(this), t->normal()));
  return 1;
}

int vqSimpleNote_o::SetNormal(vqMathVector* normal)
{
  // The tests run left to right: n is filled by GetCoordinates before its length is tested, and a
  // zero vector is refused because it cannot be normalized. A vector (0, 0, 5) is stored as (0, 0,
  // 1).
  OdGeVector3d n;
  if (!normal || normal->GetCoordinates(&n.x, &n.y, &n.z) != 1 || n.isZeroLength(OdGeContext::gTol))
    return 0;
  // A normal keeps the vector's direction only: it is of unit length.
  n.normalize();
  return changeText([&](OdDbText& t) { return t.setNormal(n), true; });
}
