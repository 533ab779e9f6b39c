#pragma once
// The plot-configuration manager: the plot devices of this machine, the
// printers Qt's print support knows (CUPS) followed by the PDF device that
// is always there, and the media each device offers by their canonical
// (key) and local (display) names.
#include <QString>
#include <utility>
#include <vector>

class CJxPlotConfigManager {
public:
  // The name of the device that writes PDF files.
  static QString PdfDeviceName() { return QStringLiteral("PDF"); }
  // Reads the machine's devices afresh; kinds are bits (1 system printers,
  // 2 the PDF device, 4 and 8 device files, none kept here): 15 all.
  static void Refresh(int kinds);
  // The devices found by the last Refresh (all of them before the first).
  static std::vector<QString> DeviceNames();
  // The media of a device as (canonical, local) names; false when no device
  // of that name is known.
  static bool MediaNames(const QString& device, std::vector<std::pair<QString, QString>>& media);
};
