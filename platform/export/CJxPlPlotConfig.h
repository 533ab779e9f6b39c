#pragma once
// The plot configurations of the export library: the devices a plot can
// go to and the paper each offers. The devices are the printers Qt's print
// support lists (CUPS), then the two file devices "PDF" (QPdfWriter) and
// "SVG" (QSvgGenerator). Paper comes from QPageSize: its key is the
// canonical name, its name the locale one; a file device offers every
// paper size Qt knows, starting with A4, and prints to the edge (no
// margins) unless margins are set; a printer offers what it supports with
// the margins it reports.
//
// The manager also tells the drawing kit's plot-settings validator which
// devices and paper exist, so settings name only those.
#include <OdArray.h>
#include <QMap>
#include <QMarginsF>
#include <QSizeF>
#include <QString>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class CJxPlPlotConfigInfo {
public:
  CJxPlPlotConfigInfo() = default;
  CJxPlPlotConfigInfo(const QString& name, int type) : m_name(name), m_type(type) {}
  const QString& deviceName() const { return m_name; }
  // 0 for every device listed here (printers and file devices alike).
  int deviceType() const { return m_type; }

private:
  QString m_name;
  int m_type = 0;
};

class CJxPlPlotConfig {
public:
  explicit CJxPlPlotConfig(const QString& device);
  const QString& deviceName() const { return m_device; }
  // "PDF" or "SVG": the device writes the file a plot names.
  bool isFileDevice() const;
  // Reads the device's paper afresh.
  void refreshMediaNameList();
  // The canonical paper names, in the device's order.
  void getCanonicalMediaNameList(std::vector<QString>& names);
  // The locale name of a canonical one (the canonical name itself when the
  // device has no such paper).
  QString getLocaleMediaName(const QString& canonical);
  // The paper's size as (width, length) and printable margins as (left,
  // bottom, right, top) in millimetres, turned by the plot rotation (0 to
  // 3 quarter turns; odd ones swap width and length); the answer is 1 when
  // the device has the paper, else 0 with everything 0.
  int getMediaBounds(const QString& canonical, int rotation, std::pair<double, double>& size, double margins[4]);
  // The paper's size and margins unrotated; false when there is none.
  bool media(const QString& canonical, QSizeF& size, QMarginsF& margins);
  // Margins of the paper from now on (left, bottom, right, top, mm).
  void setMediaMargins(const QString& canonical, double left, double bottom, double right, double top);
  // A printer's output into the named file instead of the printer.
  void setPlotToFile(bool on) { m_toFile = on; }
  bool plotToFile() const { return m_toFile; }

private:
  struct Paper {
    QString canonical, local;
    QSizeF size;
    QMarginsF margins;
  };
  void load();
  const Paper* find(const QString& canonical);

  QString m_device;
  bool m_loaded = false;
  bool m_toFile = false;
  std::vector<Paper> m_paper;
  QMap<QString, QMarginsF> m_margins; // set by setMediaMargins
};

class CJxPlPlotConfigManager {
public:
  CJxPlPlotConfigManager();
  ~CJxPlPlotConfigManager();
  // The devices of the last refresh (refreshed once before the first).
  void getDevices(OdArray<CJxPlPlotConfigInfo>& devices);
  // Reads the devices afresh: 1 the system's printers, 2 the file
  // devices; 15 all.
  void refreshList(int kinds);
  // The configuration plots go to; null until one is made current.
  CJxPlPlotConfig* currentConfig() const { return m_current; }
  // Makes the named device's configuration current and gives it; null
  // (and the current one kept) when no device bears the name.
  CJxPlPlotConfig* setCurrentConfig(const QString& device);
  // The named device's configuration; null for a name no device bears.
  CJxPlPlotConfig* config(const QString& device);
  bool hasDevice(const QString& device);

private:
  void ensureListed();
  std::vector<CJxPlPlotConfigInfo> m_devices;
  bool m_listed = false;
  std::map<QString, std::unique_ptr<CJxPlPlotConfig>> m_configs;
  CJxPlPlotConfig* m_current = nullptr;
  class Source;
  std::unique_ptr<Source> m_source;
};

// The process's plot-configuration manager, made on the first call.
CJxPlPlotConfigManager* GetPlotConfigManager();
