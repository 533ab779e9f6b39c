// The nine dimension option groups: the accessors generated from
// dim_options.tsv, and the properties that convert between the interface's
// values and the variables by hand.
#include "vqDimOptionGroups.h"
#include "vqColor_o.h"
#include "vqDimStyleUtility.h"
#include "vqDocument_o.h"
#include "vqUtility.h"
#include <CJxDatabase.h>
#include <OdDbBlockTable.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbTextStyleTableRecord.h>
#include <OdDmUtil.h>
#include <OdError.h>
#include <QStringList>
#include <cmath>

#include "vqDimOptionGroups.inc"

namespace {
// In these strings "<>" stands for the measured value, and "\X" puts what follows it below the
// dimension line.
const QString kToken = QStringLiteral("<>");
const QString kBelow = QStringLiteral("\\X");

QString qs(OdString const& s) { return vqUtility::ConvertOdStringToQString(s); }
OdString os(QString const& s) { return vqUtility::ConvertQStringToOdString(s); }

// Prefix and suffix of a DIMPOST or DIMAPOST: the text before the first
// "<>" (all of it when there is none) and between the first and second.
QString prefixOf(QString const& post) { return post.split(kToken, Qt::KeepEmptyParts, Qt::CaseSensitive).value(0); }
// "R<> mm" gives the prefix "R" and the suffix " mm". Without a "<>" the split has a single part,
// so value(1) yields an empty string and does not go out of range.
QString suffixOf(QString const& post) { return post.split(kToken, Qt::KeepEmptyParts, Qt::CaseSensitive).value(1); }

// The arrow's block id for a name: null for the default "ClosedFilled",
// else the block of a built-in arrow (made when the drawing lacks it) or
// the custom block. False when the drawing has no such block.
bool arrowId(OdDbDatabase* db, OdString const& name, bool custom, OdDbObjectId& id)
{
  // A null id is also a valid answer here, the default arrow, so callers have to go by the
  // returned bool and not by the id.
  id = OdDbObjectId();
  try {
    // A custom name is only looked up and no block is made for it. This comes before the test for
    // "ClosedFilled", so a custom block of that name is still found as a block.
    if (custom) {
      OdDbBlockTablePtr table = OdDbBlockTable::cast(db->getBlockTableId().openObject().get());
      id = table.isNull() ? OdDbObjectId() : table->getAt(name);
      return !id.isNull();
    }
    if (QString::compare(qs(name), QStringLiteral("ClosedFilled"), Qt::CaseInsensitive) == 0)
      return true;
    id = OdDmUtil::getArrowId(name, db);
  } catch (OdError const&) {
    // An error counts as an arrow that cannot be had; setArrow then refuses before it has changed
    // a variable.
    return false;
  }
  return !id.isNull();
}

// Exact, letter case included: a built-in arrow's new name is the map's
// capitals, its block's name the kit's spelling, so the two ends split.
bool sameArrow(OdString const& a, OdDbObjectId const& block)
{
  return a.compare(vqDimStyleUtility::getArrowName(block)) == 0;
}

int getArrow(vqObject* group, int which, vqDimensionArrowType_e* type, QString* name)
{
  if (!type || !name)
    return 0;
  return vqDimOptions::read(group, [&](Rec const& r) {
    // With DIMSAH off both ends share DIMBLK, and DIMBLK1 and DIMBLK2 are not consulted. The
    // leader has its own variable and does not depend on DIMSAH.
    const OdDbObjectId id = which == 2 ? r.dimldrblk() : !r.dimsah() ? r.dimblk() : which == 0 ? r.dimblk1() : r.dimblk2();
    const QString arrow = qs(vqDimStyleUtility::getArrowName(id));
    // The map is searched in capitals, so a block name "Dot" is looked up as "DOT". A name it
    // lacks is reported as Custom in its own spelling; for a built-in arrow the caller's name
    // string is left untouched.
    auto it = vqDimStyleUtility::arrowTypeMap.forward.find(arrow.toUpper());
    if (it != vqDimStyleUtility::arrowTypeMap.forward.end()) {
      *type = it->second;
    } else {
      *type = vqDimensionArrowType_Custom;
      *name = arrow;
    }
    return true;
  });
}

// which: 0 start, 1 end, 2 leader.
int setArrow(vqObject* group, int which, vqDimensionArrowType_e type, QString const& custom)
{
  // Resolved before the write because the name needs the document and the block lookup needs the
  // database.
  vqDocument_o* doc = vqDimOptions::document(group);
  OdDbDatabase* db = vqDimOptions::database(group);
  if (!doc || !db)
    return 0;
  const OdString name = vqDimStyleUtility::getArrowName(type, custom, doc);
  if (name.isEmpty())
    return 0;
  // The block of a built-in arrow is made only once the owner or style is
  // open for write: a refused write leaves the drawing as it was.
  return vqDimOptions::write(group, [&](Rec& r) {
    OdDbObjectId id;
    // Comes before any setter, so a missing block refuses the write with the record still
    // unchanged.
    if (!arrowId(db, name, type == vqDimensionArrowType_Custom, id))
      return false;
    // The leader's arrow stands alone, so the handling of the two ends below does not concern it.
    if (which == 2) {
      r.setDimldrblk(id);
      return true;
    }
    const OdDbObjectId other = which == 0 ? r.dimblk2() : r.dimblk1();
    auto setThis = [&](OdDbObjectId const& v) { which == 0 ? r.setDimblk1(v) : r.setDimblk2(v); };
    auto setOther = [&](OdDbObjectId const& v) { which == 0 ? r.setDimblk2(v) : r.setDimblk1(v); };
    // The ends already differ here. If the new name equals the other end's, they fall back to one
    // shared arrow: with custom blocks A at the start and B at the end, setting the start to B
    // turns DIMSAH off and puts B in DIMBLK. Otherwise just the one end changes.
    if (r.dimsah()) {
      if (sameArrow(name, other)) {
        r.setDimsah(false);
        r.setDimblk(id);
      } else {
        setThis(id);
      }
    } else if (sameArrow(name, r.dimblk())) {
      // The name of the arrow in use is written again: it may name another
      // block than the one DIMBLK holds (a user block "DOT" and the arrow
      // "_DOT" share the name "DOT").
      r.setDimblk(id);
    } else {
      // Another arrow splits the two ends.
      const OdDbObjectId common = r.dimblk();
      // The old shared arrow has to go to the other end explicitly, because DIMBLK1 and DIMBLK2
      // take over once DIMSAH is on. With A in DIMBLK, setting the start to B gives DIMBLK1 = B
      // and DIMBLK2 = A, and the end looks as before.
      r.setDimsah(true);
      setThis(id);
      setOther(common);
    }
    return true;
  });
}

int getPost(vqObject* group, bool alternate, bool prefix, QString* out)
{
  if (!out)
    return 0;
  return vqDimOptions::read(group, [&](Rec const& r) {
    // The alternate units keep their text in DIMAPOST and the primary ones in DIMPOST, both in the
    // same form, so one function serves both.
    const QString post = qs(alternate ? r.dimapost() : r.dimpost());
    *out = prefix ? prefixOf(post) : suffixOf(post);
    return true;
  });
}

int putPost(vqObject* group, bool alternate, bool prefix, QString const& value)
{
  return vqDimOptions::write(group, [&](Rec& r) {
    // Prefix and suffix share one variable, so the present string is read inside the write and
    // passed along with the new part; writing the value alone would lose the other side.
    const QString post = qs(alternate ? r.dimapost() : r.dimpost());
    const OdString text = os(prefix ? vqDimStyleUtility::getDimpostForPrefix(post, value)
                                    : vqDimStyleUtility::getDimpostForSuffix(post, value));
    alternate ? r.setDimapost(text) : r.setDimpost(text);
    return true;
  });
}
} // namespace

// A getter given a null out-pointer answers at once what the null column of
// dim_options.tsv says for its row, as the generated ones do.

// --- Line
int vqDimensionStyleLineOptions_g::GetExtensionLineFixedLength(bool* on, double* length)
{
  if (!on || !length)
    return 1;
  // Both values come from one read, so they belong to the same state of the style or owner.
  return vqDimOptions::read(this, [&](Rec const& r) {
    *on = r.dimfxlon();
    *length = r.dimfxl();
    return true;
  });
}

int vqDimensionStyleLineOptions_g::SetExtensionLineFixedLength(bool on, double length)
{
  // Refused before the owner is opened for write, so a bad length neither changes the drawing nor
  // causes a redraw.
  if (length < 0)
    return 0;
  return vqDimOptions::write(this, [&](Rec& r) {
    r.setDimfxlon(on);
    r.setDimfxl(length);
    return true;
  });
}

// --- Arrows
int vqDimensionStyleArrowsOptions_g::GetStartArrow(vqDimensionArrowType_e* type, QString* name) { return getArrow(this, 0, type, name); }
int vqDimensionStyleArrowsOptions_g::SetStartArrow(vqDimensionArrowType_e type, QString const& name) { return setArrow(this, 0, type, name); }
int vqDimensionStyleArrowsOptions_g::GetEndArrow(vqDimensionArrowType_e* type, QString* name) { return getArrow(this, 1, type, name); }
int vqDimensionStyleArrowsOptions_g::SetEndArrow(vqDimensionArrowType_e type, QString const& name) { return setArrow(this, 1, type, name); }
int vqDimensionStyleArrowsOptions_g::GetLeaderArrow(vqDimensionArrowType_e* type, QString* name) { return getArrow(this, 2, type, name); }
int vqDimensionStyleArrowsOptions_g::SetLeaderArrow(vqDimensionArrowType_e type, QString const& name) { return setArrow(this, 2, type, name); }

// --- Fit
int vqDimensionStyleFitOptions_g::get_FitGeometry(vqDimensionFitGeometry_e* fit)
{
  if (!fit)
    return 1;
  // The converter's own result is passed on, so a combination it does not accept makes the getter
  // answer 0.
  return vqDimOptions::read(this, [&](Rec const& r) { return vqDimStyleUtility::convertToDimFitGeometry(r.dimtix(), r.dimatfit(), fit); });
}

int vqDimensionStyleFitOptions_g::put_FitGeometry(vqDimensionFitGeometry_e fit)
{
  // Relies on the enumerators between these two being consecutive; a new one placed outside them
  // would be refused.
  if (fit < vqDimensionFitGeometry_Automatic || fit > vqDimensionFitGeometry_KeepTextBetweenExtensionLines)
    return 0;
  bool tix = false;
  const short atfit = vqDimStyleUtility::convertFromDimFitGeometry(fit, &tix);
  return vqDimOptions::write(this, [&](Rec& r) {
    r.setDimtix(tix);
    // With DIMTIX on, the stored DIMATFIT is left as it is, so the earlier choice survives while
    // text is forced between the extension lines.
    if (!tix)
      r.setDimatfit(atfit);
    return true;
  });
}

int vqDimensionStyleFitOptions_g::GetDimensionScale(vqDimensionScale_e* method, double* factor)
{
  if (!method || !factor)
    return 1;
  return vqDimOptions::read(this, [&](Rec const& r) {
    // A DIMSCALE of 0 is not a factor but the mark for scaling by the sheet, so the method is
    // reported alone and the caller's factor is not written.
    const double scale = r.dimscale();
    if (scale == 0) {
      *method = vqDimensionScale_ScaleDimensionsAccordingToSheet;
    } else {
      *method = vqDimensionScale_UseScaleFactor;
      *factor = scale;
    }
    return true;
  });
}

int vqDimensionStyleFitOptions_g::SetDimensionScale(vqDimensionScale_e method, double factor)
{
  // A negative factor is refused for both methods, even though the sheet method stores 0 and does
  // not use the factor.
  if (factor < 0)
    return 0;
  const double scale = method == vqDimensionScale_ScaleDimensionsAccordingToSheet ? 0.0 : factor;
  return vqDimOptions::write(this, [&](Rec& r) {
    r.setDimscale(scale);
    return true;
  });
}

// --- Text
int vqDimensionStyleTextOptions_g::get_Style(QString* name)
{
  if (!name)
    return 1;
  return vqDimOptions::read(this, [&](Rec const& r) {
    // An id that does not open as a text style makes the getter answer 0 and leaves the caller's
    // name as it was.
    OdDbTextStyleTableRecordPtr style = OdDbTextStyleTableRecord::cast(r.dimtxsty().openObject().get());
    if (style.isNull())
      return false;
    *name = qs(style->getName());
    return true;
  });
}

// A name that names no text style changes nothing and answers 0.
int vqDimensionStyleTextOptions_g::put_Style(QString const& name)
{
  // The name is resolved before anything is opened for write, so an unknown name also causes no
  // redraw.
  const OdDbObjectId id = vqDimOptions::textStyleId(this, name);
  if (id.isNull())
    return 0;
  return vqDimOptions::write(this, [&](Rec& r) {
    r.setDimtxsty(id);
    return true;
  });
}

int vqDimensionStyleTextOptions_g::get_FillColor(vqColor** color)
{
  if (!color)
    return 1;
  return vqDimOptions::read(this, [&](Rec const& r) {
    // DIMTFILL is the mode: 0 no fill, 1 the drawing's background, 2 the colour in DIMTFILLCLR.
    // The first two have no colour of their own and are reported as kNone and kForeground, the
    // same two values the setter looks for. Another mode answers 0.
    switch (r.dimtfill()) {
    case 0: *color = vqDimOptions::newColor(OdCmColor(OdCmColor::kNone)); return true;
    case 1: *color = vqDimOptions::newColor(OdCmColor(OdCmColor::kForeground)); return true;
    case 2: *color = vqDimOptions::newColor(r.dimtfillclr()); return true;
    default: return false;
    }
  });
}

int vqDimensionStyleTextOptions_g::put_FillColor(vqColor* color)
{
  if (!color)
    return 0;
  // The cast is unchecked, so the colour has to be a vqColor_o, the class that newColor makes. Its
  // value is copied out before the write begins.
  const OdCmColor c = static_cast<vqColor_o*>(color)->GetOdColor();
  return vqDimOptions::write(this, [&](Rec& r) {
    if (c == OdCmColor(OdCmColor::kNone)) {
      r.setDimtfill(0);
    } else if (c == OdCmColor(OdCmColor::kForeground)) {
      r.setDimtfill(1);
    } else {
      // DIMTFILLCLR is written in this mode alone; choosing no fill or the background leaves the
      // last fill colour stored.
      r.setDimtfill(2);
      r.setDimtfillclr(c);
    }
    return true;
  });
}

// DIMGAP carries both: its sign is the frame, its magnitude the offset.
int vqDimensionStyleTextOptions_g::get_FrameDimensionText(bool* framed)
{
  if (!framed)
    return 1;
  // The same sign marks the Basic calculation in the tolerance group: with DIMTOL and DIMLIM off,
  // a framed text reads there as Basic.
  return vqDimOptions::read(this, [&](Rec const& r) { *framed = r.dimgap() < 0; return true; });
}

int vqDimensionStyleTextOptions_g::put_FrameDimensionText(bool framed)
{
  return vqDimOptions::write(this, [&](Rec& r) {
    // The magnitude is taken first, so repeated calls do not flip the frame: 0.09 framed becomes
    // -0.09, stays -0.09 when framed again, and returns to 0.09 when the frame is taken off.
    const double gap = std::fabs(r.dimgap());
    r.setDimgap(framed ? -gap : gap);
    return true;
  });
}

int vqDimensionStyleTextOptions_g::get_OffsetFromDimensionLines(double* offset)
{
  if (!offset)
    return 1;
  return vqDimOptions::read(this, [&](Rec const& r) { *offset = std::fabs(r.dimgap()); return true; });
}

int vqDimensionStyleTextOptions_g::put_OffsetFromDimensionLines(double offset)
{
  // A negative offset has to be refused, because in DIMGAP the sign would be read as a frame.
  if (offset < 0)
    return 0;
  return vqDimOptions::write(this, [&](Rec& r) {
    // The frame is carried over from the old value: with a DIMGAP of -0.09, an offset of 0.2 is
    // stored as -0.2, and without a frame as 0.2.
    r.setDimgap(r.dimgap() < 0 ? -std::fabs(offset) : std::fabs(offset));
    return true;
  });
}

int vqDimensionStyleTextOptions_g::get_Alignment(vqDimensionTextAlignment_e* alignment)
{
  if (!alignment)
    return 1;
  return vqDimOptions::read(this, [&](Rec const& r) {
    // DIMTIH makes text inside the extension lines horizontal and DIMTOH text outside them. Both
    // on is horizontal, both off is aligned, and outside alone is the ISO way. Inside alone has no
    // enumerator, so it answers 0.
    const bool inside = r.dimtih(), outside = r.dimtoh();
    if (inside && !outside)
      return false;
    *alignment = inside ? vqDimensionTextAlignment_AlignHorizontally
               : outside ? vqDimensionTextAlignment_UseISOStandard
                         : vqDimensionTextAlignment_AlignWithDimensionLines;
    return true;
  });
}

int vqDimensionStyleTextOptions_g::put_Alignment(vqDimensionTextAlignment_e alignment)
{
  if (alignment < vqDimensionTextAlignment_UseISOStandard || alignment > vqDimensionTextAlignment_AlignWithDimensionLines)
    return 0;
  return vqDimOptions::write(this, [&](Rec& r) {
    // The mirror of the getter: horizontal sets both, ISO sets DIMTOH alone, and aligned clears
    // both. The combination the getter refuses is therefore not written from here.
    r.setDimtih(alignment == vqDimensionTextAlignment_AlignHorizontally);
    r.setDimtoh(alignment != vqDimensionTextAlignment_AlignWithDimensionLines);
    return true;
  });
}

// --- Linear
int vqDimensionStyleLinearDimensionOptions_g::get_DecimalSeparator(vqLinearDimensionDecimalSeparator_e* separator)
{
  if (!separator)
    return 1;
  return vqDimOptions::read(this, [&](Rec const& r) {
    *separator = vqDimStyleUtility::convertToDecimalSeparator(r.dimdsep());
    return true;
  });
}

int vqDimensionStyleLinearDimensionOptions_g::put_DecimalSeparator(vqLinearDimensionDecimalSeparator_e separator)
{
  // Converted outside the write, so the function passed to it just stores a finished value.
  const short sep = vqDimStyleUtility::convertFromDecimalSeparator(separator);
  return vqDimOptions::write(this, [&](Rec& r) {
    r.setDimdsep(sep);
    return true;
  });
}

// The two flags are alternate and prefix: false, true means the prefix held in DIMPOST.
int vqDimensionStyleLinearDimensionOptions_g::get_Prefix(QString* prefix) { return getPost(this, false, true, prefix); }
int vqDimensionStyleLinearDimensionOptions_g::put_Prefix(QString const& prefix) { return putPost(this, false, true, prefix); }
int vqDimensionStyleLinearDimensionOptions_g::get_Suffix(QString* suffix) { return getPost(this, false, false, suffix); }
int vqDimensionStyleLinearDimensionOptions_g::put_Suffix(QString const& suffix) { return putPost(this, false, false, suffix); }

int vqDimensionStyleLinearDimensionOptions_g::get_ZeroesDisplayFollowSheetDimensions(bool* sheet)
{
  if (!sheet)
    return 1;
  // What is read is the sign of DIMLFAC: a negative factor is applied to dimensions in a layout
  // and not to those in model space. The zero display itself is not touched.
  return vqDimOptions::read(this, [&](Rec const& r) { *sheet = r.dimlfac() < 0; return true; });
}

int vqDimensionStyleLinearDimensionOptions_g::put_ZeroesDisplayFollowSheetDimensions(bool sheet)
{
  return vqDimOptions::write(this, [&](Rec& r) {
    // Just the sign changes and the linear scale keeps its size: 25.4 becomes -25.4 when set and
    // 25.4 again when cleared.
    const double f = std::fabs(r.dimlfac());
    r.setDimlfac(sheet ? -f : f);
    return true;
  });
}

// --- Dual
int vqDimensionStyleDualDimensionOptions_g::get_Prefix(QString* prefix) { return getPost(this, true, true, prefix); }
int vqDimensionStyleDualDimensionOptions_g::put_Prefix(QString const& prefix) { return putPost(this, true, true, prefix); }
// The first flag is true throughout this group, which sends the text to DIMAPOST and leaves the
// primary units' DIMPOST alone.
int vqDimensionStyleDualDimensionOptions_g::get_Suffix(QString* suffix) { return getPost(this, true, false, suffix); }
int vqDimensionStyleDualDimensionOptions_g::put_Suffix(QString const& suffix) { return putPost(this, true, false, suffix); }

int vqDimensionStyleDualDimensionOptions_g::get_Insertion(vqDualDimensionInsertPlacement_e* placement)
{
  if (!placement)
    return 0;
  // The place of the alternate units is recorded in the primary string: a "\X" in DIMPOST puts
  // them below, so DIMAPOST is not consulted.
  return vqDimOptions::read(this, [&](Rec const& r) {
    *placement = qs(r.dimpost()).contains(kBelow) ? vqDualDimensionInsertPlacement_BelowPrimaryUnits
                                                   : vqDualDimensionInsertPlacement_AfterPrimaryUnits;
    return true;
  });
}

int vqDimensionStyleDualDimensionOptions_g::put_Insertion(vqDualDimensionInsertPlacement_e placement)
{
  return vqDimOptions::write(this, [&](Rec& r) {
    QString post = qs(r.dimpost());
    // Every "\X" is removed before one is appended, so repeated calls do not pile them up: "R<>\X"
    // stays "R<>\X" for below and becomes "R<>" for after.
    post.remove(kBelow);
    if (placement == vqDualDimensionInsertPlacement_BelowPrimaryUnits)
      post += kBelow;
    r.setDimpost(os(post));
    return true;
  });
}

// --- Tolerance
int vqDimensionStyleToleranceOptions_g::get_Calculation(vqToleranceCalculation_e* calculation)
{
  if (!calculation)
    return 0;
  // None until the values are read; tolerances and limits both on are no
  // calculation of their own.
  *calculation = vqToleranceCalculation_None;
  return vqDimOptions::read(this, [&](Rec const& r) {
    // DIMGAP counts only when both flags are off, where a negative value means Basic. With DIMTOL
    // alone the two values decide by exact comparison: 0.1 and 0.1 are Symmetrical, 0.1 and 0.2
    // are Deviation.
    const bool tol = r.dimtol(), lim = r.dimlim();
    if (tol && lim)
      *calculation = vqToleranceCalculation_None;
    else if (lim)
      *calculation = vqToleranceCalculation_Limits;
    else if (tol)
      *calculation = r.dimtp() == r.dimtm() ? vqToleranceCalculation_Symmetrical : vqToleranceCalculation_Deviation;
    else
      *calculation = r.dimgap() < 0 ? vqToleranceCalculation_Basic : vqToleranceCalculation_None;
    return true;
  });
}

// A value outside the five, and Basic with a DIMGAP of 0 (which would read
// back as None), answer 0 before anything is written.
int vqDimensionStyleToleranceOptions_g::put_Calculation(vqToleranceCalculation_e calculation)
{
  // The five enumerators have to stay consecutive from Basic to Symmetrical for this test to hold.
  if (calculation < vqToleranceCalculation_Basic || calculation > vqToleranceCalculation_Symmetrical)
    return 0;
  return vqDimOptions::write(this, [&](Rec& r) {
    if (calculation == vqToleranceCalculation_Basic && r.dimgap() == 0)
      return false;
    const bool tol = calculation == vqToleranceCalculation_Deviation || calculation == vqToleranceCalculation_Symmetrical;
    // At most one of the two flags is on after this, so the getter does not meet the case of both.
    r.setDimtol(tol);
    r.setDimlim(calculation == vqToleranceCalculation_Limits);
    // Every choice but Basic makes DIMGAP positive, which also takes off the frame that the text
    // group reads from the same sign. The magnitude, the text offset, is kept.
    const double gap = std::fabs(r.dimgap());
    r.setDimgap(calculation == vqToleranceCalculation_Basic ? -gap : gap);
    // Equal values would read back as Symmetrical, so the lower one is moved by a hair: 0.1 and
    // 0.1 become 0.1 and 0.10000001. Values that already differ are kept.
    if (calculation == vqToleranceCalculation_Deviation && r.dimtp() == r.dimtm())
      r.setDimtm(r.dimtp() + 1e-8);
    // The upper value wins: 0.1 above and 0.2 below become 0.1 for both.
    if (calculation == vqToleranceCalculation_Symmetrical)
      r.setDimtm(r.dimtp());
    return true;
  });
}

namespace {
int putTolerance(vqObject* group, bool upper, double value)
{
  if (value < 0)
    return 0;
  return vqDimOptions::write(group, [&](Rec& r) {
    // Worked out before either setter runs, because the first one would already make the two
    // values differ. In a symmetrical tolerance both move together: 0.1 and 0.1 with a new maximum
    // of 0.2 become 0.2 and 0.2, so it stays symmetrical. Otherwise just the one asked for
    // changes.
    const bool symmetrical = r.dimtol() && !r.dimlim() && r.dimtp() == r.dimtm();
    if (upper || symmetrical)
      r.setDimtp(value);
    if (!upper || symmetrical)
      r.setDimtm(value);
    return true;
  });
}
} // namespace

int vqDimensionStyleToleranceOptions_g::get_MaximumValue(double* value)
{
  if (!value)
    return 0;
  return vqDimOptions::read(this, [&](Rec const& r) { *value = r.dimtp(); return true; });
}
// Shares putTolerance with the minimum, so in a symmetrical tolerance either setter changes both
// values.
int vqDimensionStyleToleranceOptions_g::put_MaximumValue(double value) { return putTolerance(this, true, value); }
int vqDimensionStyleToleranceOptions_g::get_MinimumValue(double* value)
{
  if (!value)
    return 0;
  return vqDimOptions::read(this, [&](Rec const& r) { *value = r.dimtm(); return true; });
}
int vqDimensionStyleToleranceOptions_g::put_MinimumValue(double value) { return putTolerance(this, false, value); }
// A second name for the Scale property: both calls go to the same accessor, so its answers for
// null or refused values apply here too.
int vqDimensionStyleToleranceOptions_g::get_ScaleTolerance(double* scale) { return get_Scale(scale); }
int vqDimensionStyleToleranceOptions_g::put_ScaleTolerance(double scale) { return put_Scale(scale); }

// --- Angular
int vqDimensionStyleAngularDimensionOptions_g::get_Format(vqDimensionStyleAngleFormat_e* format)
{
  if (!format)
    return 0;
  // An angular unit the converter has no format for makes the getter answer 0.
  return vqDimOptions::read(this, [&](Rec const& r) { return vqDimStyleUtility::convertAUnitToAngleFormat(r.dimaunit(), format); });
}

int vqDimensionStyleAngularDimensionOptions_g::put_Format(vqDimensionStyleAngleFormat_e format)
{
  // A negative unit is how the converter reports a format it does not know; it is tested here so
  // that it cannot reach DIMAUNIT.
  const short unit = vqDimStyleUtility::convertAngleFormatToAUnit(format);
  if (unit < 0)
    return 0;
  return vqDimOptions::write(this, [&](Rec& r) {
    r.setDimaunit(unit);
    return true;
  });
}

// --- Radial and diameter
int vqDimensionStyleRadialDiameterDimensionOptions_g::GetCenterMarkDisplay(vqDimensionCenterMarkDisplay_e* display, double* size)
{
  if (!display || !size)
    return 1;
  // DIMCEN holds both answers: its sign and a value of 0 tell the kind of mark, its magnitude the
  // size. A DIMCEN of -0.09 therefore gives a size of 0.09.
  return vqDimOptions::read(this, [&](Rec const& r) {
    *display = vqDimStyleUtility::convertDimcenToCenterMarkDisplay(r.dimcen());
    *size = std::fabs(r.dimcen());
    return true;
  });
}

int vqDimensionStyleRadialDiameterDimensionOptions_g::SetCenterMarkDisplay(vqDimensionCenterMarkDisplay_e display, double size)
{
  // The sign of DIMCEN is taken by the kind of display, so a negative size cannot be accepted as a
  // size.
  if (size < 0)
    return 0;
  // Display and size are merged into one signed number before the write, so a single setter
  // changes both together.
  const double cen = vqDimStyleUtility::convertCenterMarkDisplayToDimcen(display, size);
  return vqDimOptions::write(this, [&](Rec& r) {
    r.setDimcen(cen);
    return true;
  });
}
