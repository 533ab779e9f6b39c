/*
 * Holds the settings of a page setup (device, paper, margins, plotted area, scale, shading) and
 * carries them through the DXF and DWG filers and from one object to another. The setters ask for
 * write access and store what they are given; they check no ranges and adjust no related field, so
 * keeping the values consistent is up to the caller. A new field has to be added to both DXF
 * methods, both DWG methods and the field list in copyFrom.
 */
#include "OdDbPlotSettings.h"
#include "OdDbDxfFiler.h"
#include "OdDbFiling.h"
#include "OdDbDxfFiling.h"
#include "OdError.h"

using namespace OdDbFiling;

KIT_RX_DEFINE_DXF(OdDbPlotSettings, OdDbObject, KIT_RX_CREATOR(OdDbPlotSettings), L"PLOTSETTINGS", L"ObjectDBX Classes")

void OdDbPlotSettings::setPlotSettingsName(const OdString& name) { assertWriteEnabled(); m_pageSetupName = name; }
void OdDbPlotSettings::setPlotCfgName(const OdString& name) { assertWriteEnabled(); m_plotCfgName = name; }
void OdDbPlotSettings::setCanonicalMediaName(const OdString& name) { assertWriteEnabled(); m_mediaName = name; }
void OdDbPlotSettings::setPlotViewName(const OdString& name) { assertWriteEnabled(); m_plotViewName = name; }
void OdDbPlotSettings::setCurrentStyleSheet(const OdString& styleSheet) { assertWriteEnabled(); m_styleSheet = styleSheet; }

void OdDbPlotSettings::getPlotPaperMargins(double& left, double& bottom, double& right, double& top) const
{
  // The array order is left, bottom, right, top; the DXF groups 40 to 43 and copyFrom follow the
  // same order.
  left = m_margins[0];
  bottom = m_margins[1];
  right = m_margins[2];
  top = m_margins[3];
}

void OdDbPlotSettings::setPlotPaperMargins(double left, double bottom, double right, double top)
{
  assertWriteEnabled();
  m_margins[0] = left;
  m_margins[1] = bottom;
  m_margins[2] = right;
  m_margins[3] = top;
}

void OdDbPlotSettings::getPlotPaperSize(double& width, double& height) const { width = m_paperWidth; height = m_paperHeight; }
void OdDbPlotSettings::setPlotPaperSize(double width, double height) { assertWriteEnabled(); m_paperWidth = width; m_paperHeight = height; }
void OdDbPlotSettings::setPlotOrigin(const OdGePoint2d& origin) { assertWriteEnabled(); m_plotOrigin = origin; }
void OdDbPlotSettings::getPlotWindowArea(OdGePoint2d& lowerLeft, OdGePoint2d& upperRight) const { lowerLeft = m_windowMin; upperRight = m_windowMax; }
void OdDbPlotSettings::setPlotWindowArea(const OdGePoint2d& lowerLeft, const OdGePoint2d& upperRight)
{
  // The corners are stored as given; they are not sorted, so the caller must pass the lower left
  // one first.
  assertWriteEnabled();
  m_windowMin = lowerLeft;
  m_windowMax = upperRight;
}
void OdDbPlotSettings::getCustomPrintScale(double& numerator, double& denominator) const { numerator = m_numerator; denominator = m_denominator; }
// The two numbers are kept apart and not divided here, so a zero denominator is stored like any
// other value. The standard scale and its type stay as they were.
void OdDbPlotSettings::setCustomPrintScale(double numerator, double denominator) { assertWriteEnabled(); m_numerator = numerator; m_denominator = denominator; }
void OdDbPlotSettings::setPlotLayoutFlags(OdInt16 flags) { assertWriteEnabled(); m_layoutFlags = flags; }
void OdDbPlotSettings::setPlotPlotStyles(bool plotStyles)
{
  // Bit 32 of the layout flags holds this setting, and the other bits are kept: flags 8 become 40
  // when it is turned on, and 40 becomes 8 when it is turned off. The write check happens in
  // setPlotLayoutFlags.
  setPlotLayoutFlags(OdInt16(plotStyles ? (m_layoutFlags | 32) : (m_layoutFlags & ~32)));
}
// Units, rotation and plot type are kept as 16-bit integers, the form in which both filers carry
// them, so a number read from a file is held unchanged even if the enum has no such value.
void OdDbPlotSettings::setPlotPaperUnits(PlotPaperUnits units) { assertWriteEnabled(); m_paperUnits = OdInt16(units); }
void OdDbPlotSettings::setPlotRotation(PlotRotation rotation) { assertWriteEnabled(); m_rotation = OdInt16(rotation); }
void OdDbPlotSettings::setPlotType(PlotType type) { assertWriteEnabled(); m_plotType = OdInt16(type); }
// Sets the type alone; m_stdScale does not follow. A caller who wants the matching factor can take
// it from standardScaleValue and pass it to setStdScale.
void OdDbPlotSettings::setStdScaleType(OdInt16 type) { assertWriteEnabled(); m_stdScaleType = type; }
void OdDbPlotSettings::setStdScale(double scale) { assertWriteEnabled(); m_stdScale = scale; }
void OdDbPlotSettings::setShadePlot(OdInt16 mode) { assertWriteEnabled(); m_shadePlot = mode; }
void OdDbPlotSettings::setShadePlotResLevel(OdInt16 level) { assertWriteEnabled(); m_shadePlotRes = level; }
void OdDbPlotSettings::setShadePlotCustomDPI(OdInt16 dpi) { assertWriteEnabled(); m_shadePlotDpi = dpi; }
void OdDbPlotSettings::setPaperImageOrigin(const OdGePoint2d& origin) { assertWriteEnabled(); m_paperImageOrigin = origin; }
void OdDbPlotSettings::setShadePlotId(const OdDbObjectId& id) { assertWriteEnabled(); m_shadePlotId = id; }

OdResult OdDbPlotSettings::dxfInFields(OdDbDxfFiler* pFiler)
{
  OdResult res = OdDbObject::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  // Each group is handled on its own, so their order doesn't matter, and a group that is absent
  // leaves its field at the value it had before the read.
  dxfInSubclass(pFiler, L"AcDbPlotSettings", [&](int code) {
    switch (code) {
    case 1: m_pageSetupName = pFiler->rdString(); break;
    case 2: m_plotCfgName = pFiler->rdString(); break;
    case 4: m_mediaName = pFiler->rdString(); break;
    case 6: m_plotViewName = pFiler->rdString(); break;
    case 40: m_margins[0] = pFiler->rdDouble(); break;
    case 41: m_margins[1] = pFiler->rdDouble(); break;
    case 42: m_margins[2] = pFiler->rdDouble(); break;
    case 43: m_margins[3] = pFiler->rdDouble(); break;
    case 44: m_paperWidth = pFiler->rdDouble(); break;
    case 45: m_paperHeight = pFiler->rdDouble(); break;
    // Points come as two separate groups here, one for each coordinate, unlike the points of an
    // OLE frame, which are read whole.
    case 46: m_plotOrigin.x = pFiler->rdDouble(); break;
    case 47: m_plotOrigin.y = pFiler->rdDouble(); break;
    case 48: m_windowMin.x = pFiler->rdDouble(); break;
    case 49: m_windowMin.y = pFiler->rdDouble(); break;
    // The window's second corner goes on at 140, not at 50; dxfOutFields uses the same numbers,
    // and the two lists have to change together.
    case 140: m_windowMax.x = pFiler->rdDouble(); break;
    case 141: m_windowMax.y = pFiler->rdDouble(); break;
    case 142: m_numerator = pFiler->rdDouble(); break;
    case 143: m_denominator = pFiler->rdDouble(); break;
    case 70: m_layoutFlags = pFiler->rdInt16(); break;
    case 72: m_paperUnits = pFiler->rdInt16(); break;
    case 73: m_rotation = pFiler->rdInt16(); break;
    case 74: m_plotType = pFiler->rdInt16(); break;
    case 7: m_styleSheet = pFiler->rdString(); break;
    case 75: m_stdScaleType = pFiler->rdInt16(); break;
    case 76: m_shadePlot = pFiler->rdInt16(); break;
    case 77: m_shadePlotRes = pFiler->rdInt16(); break;
    case 78: m_shadePlotDpi = pFiler->rdInt16(); break;
    case 147: m_stdScale = pFiler->rdDouble(); break;
    case 148: m_paperImageOrigin.x = pFiler->rdDouble(); break;
    case 149: m_paperImageOrigin.y = pFiler->rdDouble(); break;
    case 333: m_shadePlotId = pFiler->rdObjectId(); break;
    // Tells the subclass reader that this group was not taken.
    default: return false;
    }
    return true;
  });
  return eOk;
}

void OdDbPlotSettings::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbObject::dxfOutFields(pFiler);
  // The marker must come before the fields, as dxfInFields looks for them under this name.
  pFiler->wrSubclassMarker(L"AcDbPlotSettings");
  pFiler->wrString(1, m_pageSetupName);
  pFiler->wrString(2, m_plotCfgName);
  pFiler->wrString(4, m_mediaName);
  pFiler->wrString(6, m_plotViewName);
  pFiler->wrDouble(40, m_margins[0]);
  pFiler->wrDouble(41, m_margins[1]);
  pFiler->wrDouble(42, m_margins[2]);
  pFiler->wrDouble(43, m_margins[3]);
  pFiler->wrDouble(44, m_paperWidth);
  pFiler->wrDouble(45, m_paperHeight);
  pFiler->wrDouble(46, m_plotOrigin.x);
  pFiler->wrDouble(47, m_plotOrigin.y);
  pFiler->wrDouble(48, m_windowMin.x);
  pFiler->wrDouble(49, m_windowMin.y);
  pFiler->wrDouble(140, m_windowMax.x);
  pFiler->wrDouble(141, m_windowMax.y);
  pFiler->wrDouble(142, m_numerator);
  pFiler->wrDouble(143, m_denominator);
  pFiler->wrInt16(70, m_layoutFlags);
  pFiler->wrInt16(72, m_paperUnits);
  pFiler->wrInt16(73, m_rotation);
  pFiler->wrInt16(74, m_plotType);
  pFiler->wrString(7, m_styleSheet);
  pFiler->wrInt16(75, m_stdScaleType);
  pFiler->wrInt16(76, m_shadePlot);
  pFiler->wrInt16(77, m_shadePlotRes);
  pFiler->wrInt16(78, m_shadePlotDpi);
  pFiler->wrDouble(147, m_stdScale);
  pFiler->wrDouble(148, m_paperImageOrigin.x);
  pFiler->wrDouble(149, m_paperImageOrigin.y);
  pFiler->wrObjectIdOpt(333, m_shadePlotId);
}

OdResult OdDbPlotSettings::dwgInFields(OdDbDwgFiler* pFiler)
{
  OdResult res = OdDbObject::dwgInFields(pFiler);
  // The order here is not that of the DXF groups (the style sheet, for one, comes right after the
  // names). What counts is that it matches dwgOutFields field by field; a swap on one side alone
  // would put values into the wrong members.
  rdAll(pFiler, m_pageSetupName, m_plotCfgName, m_mediaName, m_plotViewName, m_styleSheet, m_margins[0], m_margins[1],
        m_margins[2], m_margins[3], m_paperWidth, m_paperHeight, m_plotOrigin, m_windowMin, m_windowMax, m_numerator,
        m_denominator, m_stdScale, m_paperImageOrigin, m_shadePlotId, m_layoutFlags, m_paperUnits, m_rotation, m_plotType,
        m_stdScaleType, m_shadePlot, m_shadePlotRes, m_shadePlotDpi);
  return res;
}

void OdDbPlotSettings::dwgOutFields(OdDbDwgFiler* pFiler) const
{
  OdDbObject::dwgOutFields(pFiler);
  // Must list the same fields in the same order as dwgInFields.
  wrAll(pFiler, m_pageSetupName, m_plotCfgName, m_mediaName, m_plotViewName, m_styleSheet, m_margins[0], m_margins[1],
        m_margins[2], m_margins[3], m_paperWidth, m_paperHeight, m_plotOrigin, m_windowMin, m_windowMax, m_numerator,
        m_denominator, m_stdScale, m_paperImageOrigin, m_shadePlotId, m_layoutFlags, m_paperUnits, m_rotation, m_plotType,
        m_stdScaleType, m_shadePlot, m_shadePlotRes, m_shadePlotDpi);
}

// Turns a standard scale type into its factor, paper size over drawing size. Type 8 gives 1/48, a
// quarter inch to the foot; type 20 gives 1/10. The factor 1 stands twice, at 15 as a foot to the
// foot and at 16 as the ratio 1:1, so a type can't be found back from its factor alone.
double OdDbPlotSettings::standardScaleValue(int type)
{
  // Inch-per-foot scales, then ratios.
  static const double values[33] = {0,        1 / 1536.0, 1 / 768.0, 1 / 384.0, 1 / 192.0, 1 / 128.0, 1 / 96.0,
                                    1 / 64.0, 1 / 48.0,   1 / 32.0,  1 / 24.0,  1 / 16.0,  1 / 12.0,  1 / 4.0,
                                    1 / 2.0,  1,          1,         1 / 2.0,   1 / 4.0,   1 / 8.0,   1 / 10.0,
                                    1 / 16.0, 1 / 20.0,   1 / 30.0,  1 / 40.0,  1 / 50.0,  1 / 100.0, 2,
                                    4,        8,          10,        100,       1000};
  // Types outside 0 to 32 give 0, the same as type 0, so a caller must test for 0 before dividing
  // by the result.
  return type >= 0 && type <= 32 ? values[type] : 0;
}

// Copies from an object of the same class or of another class that shares these settings, such as
// one derived from this. The second case takes over the plot settings alone and leaves whatever
// else this object holds.
void OdDbPlotSettings::copyFrom(const OdRxObject* pSource)
{
  const OdDbPlotSettings* src = dynamic_cast<const OdDbPlotSettings*>(pSource);
  // The cast also gives null for a null source, so that raises the error too.
  if (!src)
    throw OdError(eNotThatKindOfClass);
  // With equal classes the general object copy does the whole work; the field list below serves
  // only for differing ones.
  if (src->isA() == isA()) {
    OdDbObject::copyFrom(pSource);
    return;
  }
  // Asked for only after the source has been accepted, so a refused copy leaves this object
  // untouched.
  assertWriteEnabled();
  m_pageSetupName = src->m_pageSetupName;
  m_plotCfgName = src->m_plotCfgName;
  m_mediaName = src->m_mediaName;
  m_plotViewName = src->m_plotViewName;
  m_styleSheet = src->m_styleSheet;
  for (int i = 0; i < 4; ++i)
    m_margins[i] = src->m_margins[i];
  m_paperWidth = src->m_paperWidth;
  m_paperHeight = src->m_paperHeight;
  m_plotOrigin = src->m_plotOrigin;
  m_windowMin = src->m_windowMin;
  m_windowMax = src->m_windowMax;
  m_numerator = src->m_numerator;
  m_denominator = src->m_denominator;
  m_stdScale = src->m_stdScale;
  m_paperImageOrigin = src->m_paperImageOrigin;
  // An object id means something only within its own database, so a copy between databases gets a
  // null id instead of one that points into the source's drawing.
  m_shadePlotId = database() == src->database() ? src->m_shadePlotId : OdDbObjectId();
  m_layoutFlags = src->m_layoutFlags;
  m_paperUnits = src->m_paperUnits;
  m_rotation = src->m_rotation;
  m_plotType = src->m_plotType;
  m_stdScaleType = src->m_stdScaleType;
  m_shadePlot = src->m_shadePlot;
  m_shadePlotRes = src->m_shadePlotRes;
  m_shadePlotDpi = src->m_shadePlotDpi;
}
