/*
 * Exposes a multiline text entity as an API note. Getters mostly pass readText a small function
 * that copies one property out, and setters pass changeText one that writes it; the function's
 * true or false tells whether it did its work. Setters with a limited range test the value before
 * calling changeText, so a refused value never reaches the entity. Line spacing is stored as a
 * factor, and the distance form is worked out from that factor and the text height.
 */
#include "vqNote_o.h"
#include "vqMathPoint_o.h"
#include "vqMathVector_o.h"
#include <NimbrelAssert.h>
#include <OdDbDatabase.h>
#include <OdGeContext.h>
#include <vector>

namespace {

// The distance between lines per unit of spacing factor and text height.
const double kLineSpacing = 5.0 / 3.0;

// Both limits are allowed. NaN fails every ordered comparison and would pass the first test, so
// the comparison of the factor with itself is what turns it away.
bool factorInRange(double factor) { return !(factor > 4 || factor < 0.25) && factor == factor; }

// A justification, direction or spacing style outside the tables: reported
// as an assertion, and refused (nothing is written, the answer is 0).
int refused()
{
  NimbrelAssertFuncW(L"0", L"vqNote_o", __LINE__);
  return 0;
}

} // namespace

vqNote_o::vqNote_o(vqObject* parent, OdDbObjectId const& id)
  : vqTextEntityImpl(parent, id)
{
  setVqType(vqNoteType);
}

// Wraps a text object given directly, where the other constructor starts from an object id.
vqNote_o::vqNote_o(vqObject* parent, OdSmartPtr<OdDbMText> const& text)
  : vqTextEntityImpl(parent, OdDbObjectPtr(text.get()))
{
  setVqType(vqNoteType);
}

int vqNote_o::get_BackgroundMask(bool* mask)
{
  // The comma expression assigns the value and then yields true as the function's answer; the
  // short getters and setters below use the same form.
  return readText(mask, [](OdDbMText& t, bool& out) { return out = t.backgroundFillOn(), true; });
}

int vqNote_o::put_BackgroundMask(bool mask)
{
  return changeText([&](OdDbMText& t) { return t.setBackgroundFill(mask), true; });
}

// Four flow directions are folded into two, so reading and writing back does not keep them all: a
// right-to-left note reads as Horizontal, which put_Direction writes as left-to-right.
int vqNote_o::get_Direction(vqNoteDirection_e* direction)
{
  return readText(direction, [](OdDbMText& t, vqNoteDirection_e& out) {
    switch (t.flowDirection()) {
    case OdDbMText::kLtoR:
    case OdDbMText::kRtoL:
      out = vqNoteDirection_Horizontal;
      return true;
    case OdDbMText::kTtoB:
    case OdDbMText::kBtoT:
      out = vqNoteDirection_Vertical;
      return true;
    case OdDbMText::kByStyle:
      out = vqNoteDirection_ByStyle;
      return true;
    }
    // The 0 from refused is dropped by the comma; it is called for the assertion, and false is
    // what readText receives.
    return refused(), false;
  });
}

int vqNote_o::put_Direction(vqNoteDirection_e direction)
{
  OdDbMText::FlowDirection flow;
  switch (direction) {
  case vqNoteDirection_Horizontal: flow = OdDbMText::kLtoR; break;
  case vqNoteDirection_Vertical: flow = OdDbMText::kTtoB; break;
  case vqNoteDirection_ByStyle: flow = OdDbMText::kByStyle; break;
  default: return refused();
  }
  return changeText([&](OdDbMText& t) { return t.setFlowDirection(flow), true; });
}

int vqNote_o::get_Justify(vqNoteJustification_e* justification)
{
  return readText(justification, [](OdDbMText& t, vqNoteJustification_e& out) {
    // The attachment points 1 to 9 and the API's justifications share their numbers, so a range
    // check and a cast are enough.
    const int a = int(t.attachment());
    if (a < 1 || a > 9)
      return refused(), false;
    out = vqNoteJustification_e(a);
    return true;
  });
}

int vqNote_o::put_Justify(vqNoteJustification_e justification)
{
  const int a = int(justification);
  if (a < 1 || a > 9)
    return refused();
  return changeText([&](OdDbMText& t) {
    // The new anchor is the frame's point of that justification, so that
    // the text does not move.
    std::vector<OdGePoint3d> p;
    t.getBoundingPoints(p);
    // All four corners are needed for the table below; with fewer the note is left as it is.
    if (p.size() < 4)
      return false;
    auto mid = [](OdGePoint3d const& u, OdGePoint3d const& v) {
      return OdGePoint3d((u.x + v.x) * 0.5, (u.y + v.y) * 0.5, (u.z + v.z) * 0.5);
    };
    // Listed in the order of the justification numbers, row by row, with p[0] and p[1] ending the
    // first row and p[2] and p[3] the last. Justification 5 takes anchors[4], the middle of the
    // diagonal: corners (0, 4) and (10, 0) give (5, 2).
    const OdGePoint3d anchors[9] = {p[0],         mid(p[0], p[1]), p[1], mid(p[0], p[2]), mid(p[0], p[3]),
                                    mid(p[1], p[3]), p[2],         mid(p[2], p[3]), p[3]};
    // The corners were read under the old attachment. Location and attachment must change
    // together, since either one alone would shift the text.
    t.setLocation(anchors[a - 1]);
    t.setAttachment(OdDbMText::AttachmentPoint(a));
    return true;
  });
}

int vqNote_o::get_LineSpacingStyle(vqNoteLineSpacingStyle_e* style)
{
  return readText(style, [](OdDbMText& t, vqNoteLineSpacingStyle_e& out) {
    const int s = t.lineSpacingStyle();
    if (s != vqNoteLineSpacingStyle_AtLeast && s != vqNoteLineSpacingStyle_Exactly)
      return refused(), false;
    out = vqNoteLineSpacingStyle_e(s);
    return true;
  });
}

int vqNote_o::put_LineSpacingStyle(vqNoteLineSpacingStyle_e style)
{
  if (style != vqNoteLineSpacingStyle_AtLeast && style != vqNoteLineSpacingStyle_Exactly)
    return refused();
  return changeText([&](OdDbMText& t) { return t.setLineSpacingStyle(OdInt16(style)), true; });
}

// A factor of 1 with a text height of 3 gives a distance of 5.
int vqNote_o::get_LineSpaceDistance(double* distance)
{
  return readText(distance, [](OdDbMText& t, double& out) {
    return out = t.lineSpacingFactor() * kLineSpacing * t.textHeight(), true;
  });
}

int vqNote_o::put_LineSpaceDistance(double distance)
{
  // A refused distance records nothing.
  double height = 0;
  if (get_TextHeight(&height) != 1)
    return 0;
  // The inverse of get_LineSpaceDistance: at height 3 a distance of 10 gives factor 2, while 25
  // gives 5 and is refused. A zero height gives an infinity or NaN, which the range check also
  // refuses.
  const double factor = distance / (height * kLineSpacing);
  if (!factorInRange(factor))
    return 0;
  return changeText([&](OdDbMText& t) { return t.setLineSpacingFactor(factor), true; });
}

int vqNote_o::get_LineSpaceFactor(double* factor)
{
  return readText(factor, [](OdDbMText& t, double& out) { return out = t.lineSpacingFactor(), true; });
}

int vqNote_o::put_LineSpaceFactor(double factor)
{
  if (!factorInRange(factor))
    return 0;
  return changeText([&](OdDbMText& t) { return t.setLineSpacingFactor(factor), true; });
}

int vqNote_o::get_Rotation(double* rotation)
{
  return readText(rotation, [](OdDbMText& t, double& out) { return out = t.rotation(), true; });
}

int vqNote_o::put_Rotation(double rotation)
{
  return changeText([&](OdDbMText& t) { return t.setRotation(rotation), true; });
}

int vqNote_o::get_TextHeight(double* height)
{
  return readText(height, [](OdDbMText& t, double& out) { return out = t.textHeight(), true; });
}

int vqNote_o::put_TextHeight(double height)
{
  // The spacing factor is not touched, so the distance grows with the height: at factor 1, going
  // from 3 to 6 takes get_LineSpaceDistance from 5 to 10.
  return changeText([&](OdDbMText& t) { return t.setTextHeight(height), true; });
}

int vqNote_o::get_Width(double* width)
{
  return readText(width, [](OdDbMText& t, double& out) { return out = t.width(), true; });
}

int vqNote_o::put_Width(double width)
{
  return changeText([&](OdDbMText& t) { return t.setWidth(width), true; });
}

// The contents are the raw string with its inline formatting codes, not the plain text as
// displayed.
int vqNote_o::get_Text(QString* contents)
{
  return readText(contents, [](OdDbMText& t, QString& out) {
    return out = vqUtility::ConvertOdStringToQString(t.contents()), true;
  });
}

int vqNote_o::put_Text(QString const& contents)
{
  const OdString kit = vqUtility::ConvertQStringToOdString(contents);
  return changeText([&](OdDbMText& t) { return t.setContents(kit), true; });
}

// Works on the text directly because it has three results. They are written only once the note has
// been opened, so a failed call leaves the caller's values alone.
int vqNote_o::GetPosition(double* x, double* y, double* z)
{
  if (!x || !y || !z)
    return 0;
  OdDbMTextPtr t = text();
  if (t.isNull())
    return 0;
  const OdGePoint3d at = t->location();
  *x = at.x;
  *y = at.y;
  *z = at.z;
  return 1;
}

int vqNote_o::SetPosition(double x, double y, double z)
{
  return changeText([&](OdDbMText& t) { return t.setLocation(OdGePoint3d(x, y, z)), true; });
}

int vqNote_o::GetNormal(vqMathVector** normal)
{
  if (!normal)
    return 0;
  *normal = nullptr;
  OdDbMTextPtr t = text();
  if (t.isNull()) {
    NimbrelAssertFuncW(L"!pNote.isNull()", L"vqNote_o", __LINE__);
    return 0;
  }
  *normal = vqMathResult(new vqMathVector_o(vqMathResultParent(this), t->normal()));
  return 1;
}

int vqNote_o::SetNormal(vqMathVector* normal)
{
  OdGeVector3d n;
  // A vector of no length has no direction and is refused here, before normalize is called on it.
  // A given (0, 0, 5) is stored as (0, 0, 1).
  if (!normal || normal->GetCoordinates(&n.x, &n.y, &n.z) != 1 || n.isZeroLength(OdGeContext::gTol))
    return 0;
  // A normal keeps the vector's direction only: it is of unit length.
  n.normalize();
  return changeText([&](OdDbMText& t) { return t.setNormal(n), true; });
}

int vqNote_o::get_UseDrawingBackgroundColor(bool* use)
{
  return readText(use, [](OdDbMText& t, bool& out) { return out = t.useBackgroundColorOn(), true; });
}

int vqNote_o::put_UseDrawingBackgroundColor(bool use)
{
  return changeText([&](OdDbMText& t) { return t.setUseBackgroundColor(use), true; });
}

int vqNote_o::get_BackgroundFillColor(vqColor** color)
{
  if (!color)
    return 0;
  OdDbMTextPtr t = text();
  if (t.isNull())
    return 0;
  *color = nullptr;
  // A true colour, when the note has one, stands before its index.
  OdCmColor fill;
  // Only the low 24 bits hold the colour, red highest: 0xFF8000 gives 255, 128 and 0. With no true
  // colour and an index outside 1 to 255, the result wraps a default colour.
  const OdUInt32 rgb = OdUInt32(t->backgroundTrueColor()) & 0xFFFFFF;
  if (t->backgroundTrueColor() != 0)
    fill = OdCmColor::fromRGB(OdUInt8(rgb >> 16), OdUInt8(rgb >> 8), OdUInt8(rgb));
  else if (t->backgroundFillColorIndex() >= 1 && t->backgroundFillColorIndex() <= 255)
    fill = OdCmColor::fromIndex(t->backgroundFillColorIndex());
  *color = vqColor_o::MakeValue(fill);
  return 1;
}

int vqNote_o::put_BackgroundFillColor(vqColor* color)
{
  vqColor_o* value = dynamic_cast<vqColor_o*>(color);
  if (!value)
    return 0;
  const OdCmColor fill = value->GetOdColor();
  // Only an indexed or a true colour can be stored as a fill; other colour methods are refused
  // before the note is changed.
  if (!fill.isByACI() && !fill.isByColor())
    return 0;
  return changeText([&](OdDbMText& t) {
    if (fill.isByACI()) {
      // The 0 clears any true colour, which get_BackgroundFillColor would otherwise prefer to the
      // new index.
      t.setBackgroundFillColor(fill.colorIndex(), 0);
      return true;
    }
    // A true colour keeps the index the note has, for readers of the index
    // alone.
    const OdInt16 index = t.backgroundFillColorIndex() >= 1 && t.backgroundFillColorIndex() <= 255
                              ? t.backgroundFillColorIndex()
                              : OdInt16(7);
    t.setBackgroundFillColor(index, OdInt32(fill.rgb() & 0xFFFFFF));
    return true;
  });
}

int vqNote_o::get_BackgroundBorderOffsetFactor(double* factor)
{
  return readText(factor, [](OdDbMText& t, double& out) { return out = t.getBackgroundScaleFactor(), true; });
}

int vqNote_o::put_BackgroundBorderOffsetFactor(double factor)
{
  // The range is 1 to 5 with both ends allowed. NaN passes the two comparisons, so it needs the
  // test of its own.
  if (factor < 1 || factor > 5 || factor != factor)
    return 0;
  return changeText([&](OdDbMText& t) { return t.setBackgroundScaleFactor(factor), true; });
}
