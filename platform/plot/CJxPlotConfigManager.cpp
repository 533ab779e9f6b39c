/*
 * Keeps one process-wide list of device names, filled on the first request or by an explicit
 * refresh. Media queries go straight to Qt and do not consult that list.
 */
#include "CJxPlotConfigManager.h"
#include <QPageSize>
#include <QPrinterInfo>

namespace {
std::vector<QString>& devices()
{
  static std::vector<QString> list;
  return list;
}
bool& refreshed()
{
  static bool done = false;
  return done;
}
} // namespace

void CJxPlotConfigManager::Refresh(int kinds)
{
  std::vector<QString>& list = devices();
  list.clear();
  if (kinds & 1)
    for (const QString& name : QPrinterInfo::availablePrinterNames())
      list.push_back(name);
  if (kinds & 2)
    list.push_back(PdfDeviceName());
  // Set even when the list came out empty, so DeviceNames does not search again on each call.
  refreshed() = true;
}

std::vector<QString> CJxPlotConfigManager::DeviceNames()
{
  if (!refreshed())
    Refresh(15);
  return devices();
}

bool CJxPlotConfigManager::MediaNames(const QString& device, std::vector<std::pair<QString, QString>>& media)
{
  media.clear();
  // Tested before the printer lookup, so a system printer with this same name gets Qt's page
  // sizes, not its own.
  if (device == PdfDeviceName()) {
    for (int id = 0; id < int(QPageSize::LastPageSize); ++id) {
      const QPageSize size{QPageSize::PageSizeId(id)};
      if (size.isValid() && size.id() != QPageSize::Custom)
        media.emplace_back(size.key(), size.name());
    }
    return true;
  }
  const QPrinterInfo printer = QPrinterInfo::printerInfo(device);
  if (printer.isNull() || device.isEmpty())
    return false;
  for (const QPageSize& size : printer.supportedPageSizes())
    media.emplace_back(size.key(), size.name());
  return true;
}
