#pragma once
// vqPrintManager_o: the print manager (type id 11), one per application, a
// child of the application object. It keeps print settings of its own (a
// kit plot-settings object in no drawing) that every setter changes
// through the kit's plot-settings validator, over the export library's
// plot configurations: the system's printers and the file devices "PDF"
// and "SVG". PrintOut plots the active document's current layout with
// them.
#include <vqPrintManager_d.h>
#include <OdDbPlotSettings.h>
#include <OdDbObjectId.h>

class CJxDocument;
class CJxPlPlotConfig;
class OdDbPlotSettingsValidator;
class vqDocument_o;

class vqPrintManager_o : public vqPrintManager_d
{
public:
  explicit vqPrintManager_o(vqObject* parent);
  ~vqPrintManager_o() override;

  int IsSame(vqPrintManager* other) override;
  // The current configuration's device; choosing a name no device bears
  // answers false and keeps the printer.
  int get_Printer(QString* name) override;
  int put_Printer(QString const& name) override;
  int GetPaperSize(double* length, double* width) override;
  int SetClosestValidPaperSize(double length, double width) override;
  int get_ScaleToFit(bool* on) override;
  int put_ScaleToFit(bool on) override;
  int get_UserScale(bool* on) override;
  int put_UserScale(bool on) override;
  int get_ScaleLineWeight(bool* on) override;
  int put_ScaleLineWeight(bool on) override;
  int GetPrintMargins(double* top, double* bottom, double* left, double* right) override;
  int SetPrintMargins(double top, double bottom, double left, double right) override;
  int get_StyleTable(QString* name) override;
  int put_StyleTable(QString const& name) override;
  int get_ViewDisplayStyle(vqViewDisplayStyle_e* style) override;
  int put_ViewDisplayStyle(vqViewDisplayStyle_e style) override;
  int get_Quality(long* quality) override;
  int put_Quality(long quality) override;
  int get_Orientation(vqPrintOrientation_e* orientation) override;
  int put_Orientation(vqPrintOrientation_e orientation) override;
  int get_PrintOnCenter(bool* on) override;
  int put_PrintOnCenter(bool on) override;
  int GetPrintOffset(double* x, double* y) override;
  int SetPrintOffset(double x, double y) override;
  // Prints the active document's current layout: true when the plot was
  // done (or, for no copies, when all was set up); false when it failed,
  // among them a missing folder, a file that cannot be replaced or a
  // device that refuses.
  int PrintOut(long copies, QString const& fileName) override;
  int AvailablePaperSizes(QList<QString*>* names) override;
  int get_PaperSize(QString* name) override;
  int put_PaperSize(QString const& name) override;
  int GetUserScaleValue(double* paperUnits, double* drawingUnits) override;
  int SetUserScaleValue(double paperUnits, double drawingUnits) override;
  int GetStandardScale(vqStandardPrintScale_e* type, double* value) override;
  int SetStandardScale(vqStandardPrintScale_e type) override;
  int SetPrintRange(vqPrintRange_e range, QString const& viewName, bool withinWindow, double xmin, double ymin,
                    double xmax, double ymax) override;
  int get_PrintInverse(bool* on) override;
  int put_PrintInverse(bool on) override;
  int get_HideGeometryOnSheet(bool* on) override;
  int put_HideGeometryOnSheet(bool on) override;
  int get_PrintInBackground(bool* on) override;
  int put_PrintInBackground(bool on) override;
  int get_PrintSheetLast(bool* on) override;
  int put_PrintSheetLast(bool on) override;
  int get_UseAssignedLineWeight(bool* on) override;
  int put_UseAssignedLineWeight(bool on) override;
  int get_UseAssignedPrintStyle(bool* on) override;
  int put_UseAssignedPrintStyle(bool on) override;
  int GetPrintRange(vqPrintRange_e* range, QString* viewName, bool* withinWindow, double* xmin, double* ymin,
                    double* xmax, double* ymax) override;
  int GetAvailablePrinters(QList<QString*>* names) override;
  int AvailablePaperSizesInLocale(QList<QString*>* names) override;
  int PaperSizeInLocale(QString const& paperSize, QString* name) override;

  // The plot rotation (0 to 3) for paper that is tall or not, the
  // orientation and the inversion.
  int RotationFor(bool tall, int orientation, bool inverse) const;
  // The table to its first values.
  void InitRotation();
  // The settings' plot rotation from the table, for their paper unrotated.
  void UpdateOrientation(OdDbPlotSettings* settings, OdDbObjectId const& layoutId);
  void GetOrigPaperSize(double& width, double& length, OdDbPlotSettings* settings, OdDbObjectId const& layoutId);
  // A world window to the active view's coordinates, corners sorted.
  static void ConvertToView(CJxDocument* document, double& xmin, double& ymin, double& xmax, double& ymax);
  // The plot alone: CJxCommandPlotBase's answer, -5001 for a missing
  // document, settings, layout or no copies.
  int DoPlot(vqDocument_o* document, OdDbPlotSettings* settings, OdDbObjectId const& layoutId,
             QString const& fileName, long copies) const;
  OdDbPlotSettings* settings() const { return m_pSettings.get(); }

private:
  static OdDbPlotSettingsValidator* validator();
  CJxPlPlotConfig* currentConfig() const;

  bool m_bWithinWindow = false;
  OdDbPlotSettingsPtr m_pSettings;
  int m_nOrientation = 1;
  bool m_bPrintInverse = false;
  int m_rotationTable[8];
  bool m_bScaleToFit = false;
};
