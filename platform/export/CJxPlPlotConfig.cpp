/*
 * Keeps the list of plot devices, one configuration per device name made when first asked for, and
 * each configuration's paper in millimetres. Devices are listed at the first query and paper is
 * read at the first lookup; both then stay as they are until a refresh. The manager's constructor
 * hands the kit's validator a media source whose answers go through config(), so the validator and
 * direct callers work from the same paper and the same margins set by hand.
 */
#include "CJxPlPlotConfig.h"
#include <OdDbPlotSettingsValidator.h>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <cmath>
#include <limits>

namespace {
const QString kPdf = QStringLiteral("PDF");
const QString kSvg = QStringLiteral("SVG");

QString text(const OdString& s) { return QString::fromWCharArray(s.c_str(), s.getLength()); }
OdString odText(const QString& s) { return OdString(s.toStdWString().c_str()); }
} // namespace

// What the kit's validator asks of the devices.
class CJxPlPlotConfigManager::Source : public OdDbPlotMediaSource {
public:
  explicit Source(CJxPlPlotConfigManager* manager) : m_manager(manager) {}
  // Const for the kit, yet a query here can list the devices, create a configuration and load its
  // paper.
  bool hasDevice(const OdString& device) const override { return m_manager->hasDevice(text(device)); }
  bool media(const OdString& device, const OdString& canonical, double& width, double& height,
             double margins[4]) const override
  {
    CJxPlPlotConfig* config = m_manager->config(text(device));
    QSizeF size;
    QMarginsF m;
    if (!config || !config->media(text(canonical), size, m))
      return false;
    width = size.width();
    height = size.height();
    margins[0] = m.left();
    margins[1] = m.bottom();
    margins[2] = m.right();
    margins[3] = m.top();
    return true;
  }
  OdString defaultMedia(const OdString& device) const override
  {
    CJxPlPlotConfig* config = m_manager->config(text(device));
    std::vector<QString> names;
    if (config)
      config->getCanonicalMediaNameList(names);
    // The first paper is the default, A4 for the file devices; an unknown device or one without
    // paper gives an empty name.
    return names.empty() ? OdString() : odText(names.front());
  }
  OdString closestMedia(const OdString& device, double width, double height) const override
  {
    CJxPlPlotConfig* config = m_manager->config(text(device));
    if (!config)
      return OdString();
    std::vector<QString> names;
    config->getCanonicalMediaNameList(names);
    QString best;
    double bestOff = std::numeric_limits<double>::max();
    for (const QString& name : names) {
      QSizeF size;
      QMarginsF m;
      if (!config->media(name, size, m))
        continue;
      // The distance is the larger of the two side differences, for the better of the upright and
      // the turned sheet. With 300 by 200 asked, A4 (210 by 297) is 97 off upright and 10 off
      // turned, so 10 counts, within the limit of 15.
      const double straight = std::max(std::fabs(size.width() - width), std::fabs(size.height() - height));
      const double turned = std::max(std::fabs(size.width() - height), std::fabs(size.height() - width));
      const double off = std::min(straight, turned);
      if (off < bestOff) {
        bestOff = off;
        best = name;
      }
    }
    // Near: within 5 percent of the longer side.
    return !best.isEmpty() && bestOff <= 0.05 * std::max(width, height) ? odText(best) : OdString();
  }

private:
  CJxPlPlotConfigManager* m_manager;
};

CJxPlPlotConfig::CJxPlPlotConfig(const QString& device) : m_device(device) {}

bool CJxPlPlotConfig::isFileDevice() const { return m_device == kPdf || m_device == kSvg; }

void CJxPlPlotConfig::load()
{
  // Pointers that find gave out end here. Margins set by hand live in m_margins and outlast the
  // reload.
  m_paper.clear();
  // Set before the device is looked up, so a printer that is gone counts as loaded with no paper
  // and is not looked up again each time.
  m_loaded = true;
  if (isFileDevice()) {
    const QPageSize a4(QPageSize::A4);
    m_paper.push_back({a4.key(), a4.name(), a4.size(QPageSize::Millimeter), QMarginsF()});
    for (int id = 0; id < int(QPageSize::LastPageSize); ++id) {
      const QPageSize size{QPageSize::PageSizeId(id)};
      if (size.isValid() && size.id() != QPageSize::Custom && size.id() != QPageSize::A4)
        m_paper.push_back({size.key(), size.name(), size.size(QPageSize::Millimeter), QMarginsF()});
    }
    return;
  }
  const QPrinterInfo info = QPrinterInfo::printerInfo(m_device);
  if (info.isNull())
    return;
  QPrinter printer(info, QPrinter::HighResolution);
  for (const QPageSize& size : info.supportedPageSizes()) {
    // The smallest margins depend on the paper, so each size is set before the layout is read.
    printer.setPageSize(size);
    QPageLayout layout = printer.pageLayout();
    layout.setUnits(QPageLayout::Millimeter);
    m_paper.push_back({size.key(), size.name(), size.size(QPageSize::Millimeter), layout.minimumMargins()});
  }
}

void CJxPlPlotConfig::refreshMediaNameList() { load(); }

const CJxPlPlotConfig::Paper* CJxPlPlotConfig::find(const QString& canonical)
{
  if (!m_loaded)
    load();
  for (const Paper& p : m_paper)
    if (p.canonical == canonical)
      return &p;
  return nullptr;
}

void CJxPlPlotConfig::getCanonicalMediaNameList(std::vector<QString>& names)
{
  if (!m_loaded)
    load();
  names.clear();
  for (const Paper& p : m_paper)
    names.push_back(p.canonical);
}

QString CJxPlPlotConfig::getLocaleMediaName(const QString& canonical)
{
  const Paper* p = find(canonical);
  return p ? p->local : canonical;
}

bool CJxPlPlotConfig::media(const QString& canonical, QSizeF& size, QMarginsF& margins)
{
  const Paper* p = find(canonical);
  if (!p)
    return false;
  size = p->size;
  margins = m_margins.value(canonical, p->margins);
  return true;
}

int CJxPlPlotConfig::getMediaBounds(const QString& canonical, int rotation, std::pair<double, double>& size,
                                    double margins[4])
{
  QSizeF s;
  QMarginsF m;
  size = {0, 0};
  for (int i = 0; i < 4; ++i)
    margins[i] = 0;
  if (!media(canonical, s, m))
    return 0;
  const double unturned[4] = {m.left(), m.bottom(), m.right(), m.top()};
  // Whole quarter turns fold into 0 to 3: 5 becomes 1 and -1 becomes 3.
  const int r = ((rotation % 4) + 4) % 4;
  // A4 with margins 5, 10, 15, 20 (left, bottom, right, top) at rotation 1 gives 297 by 210 with
  // margins 10, 15, 20, 5.
  size = r % 2 ? std::make_pair(s.height(), s.width()) : std::make_pair(s.width(), s.height());
  // A quarter turn brings the paper's bottom edge to the left.
  for (int i = 0; i < 4; ++i)
    margins[i] = unturned[(i + r) % 4];
  return 1;
}

void CJxPlPlotConfig::setMediaMargins(const QString& canonical, double left, double bottom, double right, double top)
{
  m_margins.insert(canonical, QMarginsF(left, top, right, bottom));
}

CJxPlPlotConfigManager::CJxPlPlotConfigManager() : m_source(new Source(this))
{
  OdDbPlotSettingsValidator::setMediaSource(m_source.get());
}

CJxPlPlotConfigManager::~CJxPlPlotConfigManager()
{
  // Another source set since then stays in place.
  if (OdDbPlotSettingsValidator::mediaSource() == m_source.get())
    OdDbPlotSettingsValidator::setMediaSource(nullptr);
}

void CJxPlPlotConfigManager::ensureListed()
{
  if (!m_listed)
    refreshList(15);
}

void CJxPlPlotConfigManager::refreshList(int kinds)
{
  // The new list replaces the old, so kinds 2 alone leaves no printers. Configurations are kept,
  // so pointers from config() and the current one stay valid.
  m_devices.clear();
  // A printer named PDF or SVG is passed over, since isFileDevice tells by the name alone.
  if (kinds & 1)
    for (const QString& name : QPrinterInfo::availablePrinterNames())
      if (name != kPdf && name != kSvg)
        m_devices.emplace_back(name, 0);
  if (kinds & 2) {
    m_devices.emplace_back(kPdf, 0);
    m_devices.emplace_back(kSvg, 0);
  }
  m_listed = true;
}

void CJxPlPlotConfigManager::getDevices(OdArray<CJxPlPlotConfigInfo>& devices)
{
  ensureListed();
  devices.clear();
  for (const CJxPlPlotConfigInfo& info : m_devices)
    devices.append(info);
}

bool CJxPlPlotConfigManager::hasDevice(const QString& device)
{
  ensureListed();
  for (const CJxPlPlotConfigInfo& info : m_devices)
    if (info.deviceName() == device)
      return true;
  return false;
}

CJxPlPlotConfig* CJxPlPlotConfigManager::config(const QString& device)
{
  if (device.isEmpty() || !hasDevice(device))
    return nullptr;
  // The map owns the configuration, whose address stays the same as others are added. A device
  // that leaves the list gives null above, but has its old margins again when it comes back.
  std::unique_ptr<CJxPlPlotConfig>& kept = m_configs[device];
  if (!kept)
    kept.reset(new CJxPlPlotConfig(device));
  return kept.get();
}

CJxPlPlotConfig* CJxPlPlotConfigManager::setCurrentConfig(const QString& device)
{
  CJxPlPlotConfig* found = config(device);
  if (found)
    m_current = found;
  return found;
}

CJxPlPlotConfigManager* GetPlotConfigManager()
{
  static CJxPlPlotConfigManager manager;
  return &manager;
}
