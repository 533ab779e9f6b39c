#pragma once
// The export library, as far as the application calls it: writes the
// layouts of a drawing to a picture or vector file through the render
// library's painter. PNG, JPG, BMP and TIFF are pictures (Qt's image
// writers), SVG, EMF (libEMF) and slides vector pictures, PDF a page per
// layout fitted to the paper. A file is written to a temporary file beside
// it and renamed over the target; only a regular file (or none) is
// replaced.
#include <OdDbObjectId.h>
#include <QRectF>
#include <QString>

class OdDbDatabase;
class OdDbPlotSettings;

class CJxExportSettings {
public:
  // Paper units for ConvertUnits.
  enum Units { kInches = 0, kMillimeters = 1, kPixels = 2 };

  CJxExportSettings(const OdDbObjectId& layoutId, const OdDbPlotSettings* plotSettings, const QString& fileName,
                    bool useDialog);
  // The paper of the plot settings (the layout's when none were given) in
  // millimetres as the settings' rotation turns it: width, length, then
  // the printable margins left, bottom, right, top. False (all 0) when
  // there are neither settings nor a layout.
  bool GetPaperSize_mm(double& width, double& length, double& left, double& bottom, double& right,
                       double& top) const;
  OdDbObjectId GetLayoutId() const { return m_layoutId; }
  QString GetFileName() const { return m_fileName; }
  void SetDPI(int x, int y) { m_dpiX = x; m_dpiY = y; }
  int GetDPIX() const { return m_dpiX; }
  int GetDPIY() const { return m_dpiY; }
  void SetPaperRect_mm(const QRectF& r) { m_paper = r; }
  QRectF GetPaperRect_mm() const { return m_paper; }
  void SetPageRect_mm(const QRectF& r) { m_page = r; }
  QRectF GetPageRect_mm() const { return m_page; }
  void SetLayoutIdArray(const OdDbObjectIdArray& ids) { m_layouts = ids; }
  const OdDbObjectIdArray& GetLayoutIdArray() const { return m_layouts; }
  void SetScaledToFit(bool fit) { m_fit = fit; }
  bool IsScaledToFit() const { return m_fit; }
  // A rectangle from one paper unit to another at a resolution.
  static QRectF ConvertUnits(const QRectF& r, int from, int to, double dpiX, double dpiY);

  // Whether each layout of the array gets a page of its own (1) or only
  // the first is written (0).
  int m_pagePerLayout = 0;

private:
  OdDbObjectId m_layoutId;
  const OdDbPlotSettings* m_plotSettings = nullptr;
  QString m_fileName;
  int m_dpiX = 96, m_dpiY = 96;
  QRectF m_paper, m_page;
  OdDbObjectIdArray m_layouts;
  bool m_fit = false;
};

class CJxExport {
public:
  enum _ExportFormat {
    kBmp = 1,
    kEmf = 4,
    kJpg = 8,
    kPdf = 16,
    kPng = 17,
    kSld = 20,
    kSvg = 24,
    kTiff = 32
  };
  // true only when the file was written.
  static bool Export(_ExportFormat format, const CJxExportSettings& settings);
  // The screen's resolution (96 by 96 without a screen).
  static void GetScreen(int& dpiX, int& dpiY);
};
