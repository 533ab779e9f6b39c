/*
 * Keeps one plot configuration as plain values: strings for names, numbers for sizes and scales,
 * and a single packed word for the yes/no options. Getters answer straight from the fields. The
 * option setters defined inline meet in setLayoutFlag, which changes one bit and hands the whole
 * word to setPlotLayoutFlags. Setters return nothing, so a caller that must learn of a refused
 * value goes through OdDbPlotSettingsValidator, whose methods answer an OdResult. The DXF and DWG
 * methods carry the same state to and from files.
 */
#pragma once
// How a layout or page setup is plotted: device, paper, margins, scale,
// plot area and style sheet.
#include "OdDbObject.h"
#include "OdGeVector2d.h"

class ODKIT_API OdDbPlotSettings : public OdDbObject {
  KIT_RX_DECLARE(OdDbPlotSettings)
public:
  enum PlotPaperUnits { kInches = 0, kMillimeters = 1, kPixels = 2 };
  // Counts quarter turns, so the angle is the value times 90: k270degrees is 3 * 90.
  enum PlotRotation { k0degrees = 0, k90degrees = 1, k180degrees = 2, k270degrees = 3 };
  enum PlotType { kDisplay = 0, kExtents = 1, kLimits = 2, kView = 3, kWindow = 4, kLayout = 5 };
  enum ShadePlotType { kAsDisplayed = 0, kWireframe = 1, kHidden = 2, kRendered = 3, kVisualStyle = 4, kRenderPreset = 5 };

  OdString getPlotSettingsName() const { return m_pageSetupName; }
  void setPlotSettingsName(const OdString& name);
  OdString getPlotCfgName() const { return m_plotCfgName; }
  void setPlotCfgName(const OdString& name);
  OdString getCanonicalMediaName() const { return m_mediaName; }
  void setCanonicalMediaName(const OdString& name);
  OdString getPlotViewName() const { return m_plotViewName; }
  void setPlotViewName(const OdString& name);
  OdString getCurrentStyleSheet() const { return m_styleSheet; }
  void setCurrentStyleSheet(const OdString& styleSheet);
  void getPlotPaperMargins(double& left, double& bottom, double& right, double& top) const;
  void setPlotPaperMargins(double left, double bottom, double right, double top);
  void getPlotPaperSize(double& width, double& height) const;
  void setPlotPaperSize(double width, double height);
  OdGePoint2d getPlotOrigin() const { return m_plotOrigin; }
  void setPlotOrigin(const OdGePoint2d& origin);
  void getPlotWindowArea(OdGePoint2d& lowerLeft, OdGePoint2d& upperRight) const;
  void setPlotWindowArea(const OdGePoint2d& lowerLeft, const OdGePoint2d& upperRight);
  void getCustomPrintScale(double& numerator, double& denominator) const;
  void setCustomPrintScale(double numerator, double denominator);
  OdInt16 plotLayoutFlags() const { return m_layoutFlags; }
  // The settings of the model layout (the layout flag 1024).
  bool modelType() const { return (m_layoutFlags & 1024) != 0; }
  // Takes the complete word, not a bit to add: start from plotLayoutFlags() to keep the other
  // options. Bit 1024 has no setter of its own and is set here; the starting word 688 with it
  // becomes 1712.
  void setPlotLayoutFlags(OdInt16 flags);
  // Whether plotting applies the style sheet (the layout flag 32).
  bool plotPlotStyles() const { return (m_layoutFlags & 32) != 0; }
  void setPlotPlotStyles(bool plotStyles);
  // The cast does not check the range. The field is a plain OdInt16, so a number outside the enum
  // comes back as a value without an enumerator, and a switch on it needs a default branch. The
  // same holds for plotRotation() and plotType().
  PlotPaperUnits plotPaperUnits() const { return PlotPaperUnits(m_paperUnits); }
  void setPlotPaperUnits(PlotPaperUnits units);
  PlotRotation plotRotation() const { return PlotRotation(m_rotation); }
  void setPlotRotation(PlotRotation rotation);
  PlotType plotType() const { return PlotType(m_plotType); }
  void setPlotType(PlotType type);
  OdInt16 stdScaleType() const { return m_stdScaleType; }
  void setStdScaleType(OdInt16 type);
  double stdScale() const { return m_stdScale; }
  void setStdScale(double scale);
  // Answers the raw number, not a ShadePlotType; convert it before comparing it with that enum's
  // names in typed code.
  OdInt16 shadePlot() const { return m_shadePlot; }
  void setShadePlot(OdInt16 mode);
  OdInt16 shadePlotResLevel() const { return m_shadePlotRes; }
  void setShadePlotResLevel(OdInt16 level);
  OdInt16 shadePlotCustomDPI() const { return m_shadePlotDpi; }
  void setShadePlotCustomDPI(OdInt16 dpi);
  OdGePoint2d paperImageOrigin() const { return m_paperImageOrigin; }
  void setPaperImageOrigin(const OdGePoint2d& origin);
  OdDbObjectId shadePlotId() const { return m_shadePlotId; }
  void setShadePlotId(const OdDbObjectId& id);

  // The layout flags one by one (DXF group 70): viewport borders 1,
  // centred 4, hidden 8, standard scale 16, line-weight scaling 64,
  // line weights 128, viewports first 512.
  bool plotViewportBorders() const { return (m_layoutFlags & 1) != 0; }
  void setPlotViewportBorders(bool on) { setLayoutFlag(1, on); }
  bool plotCentered() const { return (m_layoutFlags & 4) != 0; }
  void setPlotCentered(bool on) { setLayoutFlag(4, on); }
  bool plotHidden() const { return (m_layoutFlags & 8) != 0; }
  void setPlotHidden(bool on) { setLayoutFlag(8, on); }
  bool useStandardScale() const { return (m_layoutFlags & 16) != 0; }
  void setUseStandardScale(bool on) { setLayoutFlag(16, on); }
  bool scaleLineweights() const { return (m_layoutFlags & 64) != 0; }
  void setScaleLineweights(bool on) { setLayoutFlag(64, on); }
  bool printLineweights() const { return (m_layoutFlags & 128) != 0; }
  void setPrintLineweights(bool on) { setLayoutFlag(128, on); }
  bool drawViewportsFirst() const { return (m_layoutFlags & 512) != 0; }
  void setDrawViewportsFirst(bool on) { setLayoutFlag(512, on); }
  // Both forms of getStdScale and stdScale() read the same field, whether or not
  // useStandardScale() is on, so test that flag before relying on the ratio.
  void getStdScale(double& scale) const { scale = m_stdScale; }
  double getStdScale() const { return m_stdScale; }
  // The paper-units-per-drawing-unit ratio of a standard scale type (0 to
  // 32, DXF group 75); 0 for scale to fit and for a type that is none.
  static double standardScaleValue(int type);

  // Takes the plot settings of any plot-settings object, a layout's among
  // them (what is a layout's own stays as it was).
  void copyFrom(const OdRxObject* pSource) override;

  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;
  // DWG fields are read back by position, so reading must follow the order of writing exactly. A
  // field added to the class needs a place in both filer pairs and in copyFrom, or it is lost on
  // saving or copying.
  OdResult dwgInFields(OdDbDwgFiler* pFiler) override;
  void dwgOutFields(OdDbDwgFiler* pFiler) const override;

private:
  // Sets or clears one bit and leaves the rest. With 688, turning on bit 8 gives 696 and turning
  // it off again gives 688. The arithmetic is done in int, hence the cast back to OdInt16.
  void setLayoutFlag(int bit, bool on) { setPlotLayoutFlags(OdInt16(on ? (m_layoutFlags | bit) : (m_layoutFlags & ~bit))); }
  OdString m_pageSetupName, m_plotCfgName, m_mediaName, m_plotViewName, m_styleSheet;
  double m_margins[4] = {7.5, 20, 7.5, 20};
  // 215.9 / 25.4 is 8.5 and 279.4 / 25.4 is 11, so these defaults are millimetre figures although
  // m_paperUnits starts as kInches.
  double m_paperWidth = 215.9, m_paperHeight = 279.4;
  OdGePoint2d m_plotOrigin;
  OdGePoint2d m_windowMin, m_windowMax;
  double m_numerator = 1, m_denominator = 1;
  double m_stdScale = 1;
  OdGePoint2d m_paperImageOrigin;
  OdDbObjectId m_shadePlotId;
  // 688 is 512 + 128 + 32 + 16: viewports first, line weights, plot styles and standard scale are
  // on, and the model bit 1024 is off.
  OdInt16 m_layoutFlags = 688;
  OdInt16 m_paperUnits = kInches;
  OdInt16 m_rotation = k0degrees;
  OdInt16 m_plotType = kLayout;
  // Held apart from m_stdScale and the custom numerator and denominator, which all start at a
  // ratio of 1.
  OdInt16 m_stdScaleType = 16;
  OdInt16 m_shadePlot = 0;
  OdInt16 m_shadePlotRes = 2;
  OdInt16 m_shadePlotDpi = 300;
};
typedef OdSmartPtr<OdDbPlotSettings> OdDbPlotSettingsPtr;
