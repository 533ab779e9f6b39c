#include "CJxPlotStyleTable.h"
#include "CJxColorPalette.h"
#include <QFile>
#include <QList>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <map>
#include <zlib.h>

namespace {

const char kCodec[] = "pmzlibcodec";
// Larger texts are no table.
const quint32 kLargestText = 16u << 20;

quint32 u32At(const QByteArray& data, int at)
{
  const auto* p = reinterpret_cast<const unsigned char*>(data.constData() + at);
  return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
}

// The text after the codec's name: the checksum (when written), the sizes
// as written and compressed, then the compressed text.
bool inflateText(const QByteArray& data, QByteArray& text, QString* error)
{
  const int codec = data.indexOf(kCodec);
  if (!data.startsWith("PIAFILEVERSION_") || codec < 0 || !data.left(codec).contains("CTBVER")) {
    if (error)
      *error = QStringLiteral("not a colour-dependent plot style table");
    return false;
  }
  const int after = codec + int(sizeof kCodec - 1);
  for (int sizes : {after + 4, after}) {
    if (data.size() < sizes + 8)
      continue;
    const quint32 size = u32At(data, sizes), packed = u32At(data, sizes + 4);
    const qint64 stream = sizes + 8;
    if (size == 0 || size > kLargestText || packed == 0 || stream + packed > data.size())
      continue;
    text.resize(int(size));
    uLongf written = size;
    if (uncompress(reinterpret_cast<Bytef*>(text.data()), &written,
                   reinterpret_cast<const Bytef*>(data.constData() + stream), packed) == Z_OK && written == size)
      return true;
  }
  text.clear();
  if (error)
    *error = QStringLiteral("the compressed text of the table cannot be read");
  return false;
}

QRgb screened(QRgb c, int screening)
{
  const int s = std::clamp(screening, 0, 100);
  auto channel = [s](int v) { return 255 - (255 - v) * s / 100; };
  return qRgb(channel(qRed(c)), channel(qGreen(c)), channel(qBlue(c)));
}

} // namespace

bool CJxPlotStyleTable::ReadFile(const QString& path, QString* error)
{
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    if (error)
      *error = QStringLiteral("cannot open %1").arg(path);
    return false;
  }
  if (file.size() > qint64(kLargestText)) {
    if (error)
      *error = QStringLiteral("%1 is too large for a plot style table").arg(path);
    return false;
  }
  return Read(file.readAll(), error);
}

bool CJxPlotStyleTable::Read(const QByteArray& data, QString* error)
{
  QByteArray text;
  if (!inflateText(data, text, error))
    return false;
  // The values by their section path: "plot_style/0/color".
  std::map<QString, QString> values;
  QStringList path;
  for (const QByteArray& raw : text.split('\n')) {
    const QString line = QString::fromUtf8(raw).trimmed();
    if (line.isEmpty())
      continue;
    if (line == QLatin1String("}")) {
      if (!path.isEmpty())
        path.removeLast();
      continue;
    }
    const int eq = line.indexOf(QLatin1Char('='));
    if (eq < 0 && line.endsWith(QLatin1Char('{'))) {
      path << line.left(line.size() - 1).trimmed();
      continue;
    }
    if (eq <= 0)
      continue;
    QStringList key = path;
    key << line.left(eq).trimmed();
    values[key.join(QLatin1Char('/'))] = line.mid(eq + 1).trimmed();
  }
  std::map<int, double> weights;
  for (int i = 0; i < 256; ++i) {
    auto found = values.find(QStringLiteral("custom_lineweight_table/%1").arg(i));
    bool ok = false;
    const double mm = found == values.end() ? 0 : found->second.toDouble(&ok);
    if (ok && mm >= 0 && std::isfinite(mm))
      weights[i] = mm;
  }
  std::array<Pen, 256> pens;
  int read = 0;
  for (int i = 0; i < 255; ++i) {
    const QString at = QStringLiteral("plot_style/%1/").arg(i);
    auto value = [&](const char* key) {
      auto found = values.find(at + QLatin1String(key));
      return found == values.end() ? QString() : found->second;
    };
    if (value("name").isNull() && value("color").isNull())
      continue;
    ++read;
    Pen& pen = pens[std::size_t(i + 1)];
    bool ok = false;
    const quint32 color = quint32(value("color").toLongLong(&ok));
    if (ok) {
      // By colour (0xC2RRGGBB) or by index (0xC3 and the index); anything
      // else draws the entity's own colour.
      if (color >> 24 == 0xC2) {
        pen.ownColor = false;
        pen.color = color & 0xFFFFFFu;
      } else if (color >> 24 == 0xC3 && (color & 0xFF) >= 1) {
        pen.ownColor = false;
        pen.color = CJxColorPalette::IndexColor(int(color & 0xFF)) & 0xFFFFFFu;
      }
    }
    const QString screen = value("screen").isNull() ? value("screening") : value("screen");
    const int screening = screen.toInt(&ok);
    if (ok)
      pen.screening = std::clamp(screening, 0, 100);
    const int weight = value("lineweight").toInt(&ok);
    if (ok) {
      const auto found = weights.find(weight);
      if (found != weights.end())
        pen.weight = std::int16_t(std::lround(std::min(found->second, 20.0) * 100));
    }
  }
  if (read == 0) {
    if (error)
      *error = QStringLiteral("the table has no plot styles");
    return false;
  }
  m_pens = pens;
  m_indices.clear();
  for (int i = 255; i >= 1; --i)
    m_indices[CJxColorPalette::IndexColor(i) & 0xFFFFFFu] = i;
  return true;
}

int CJxPlotStyleTable::indexOf(std::uint32_t color) const
{
  if (color == 0)
    return 7;
  const auto found = m_indices.find(color & 0xFFFFFFu);
  return found == m_indices.end() ? 0 : found->second;
}

QRgb CJxPlotStyleTable::Color(std::uint32_t color, QRgb foreground) const
{
  const QRgb own = color ? QRgb(color) : (0xFF000000u | foreground);
  const int index = indexOf(color);
  if (index == 0)
    return own;
  const Pen& pen = m_pens[std::size_t(index)];
  return 0xFF000000u | screened(pen.ownColor ? own : pen.color, pen.screening);
}

std::int16_t CJxPlotStyleTable::Weight(std::uint32_t color, std::int16_t weight) const
{
  const int index = indexOf(color);
  return index && m_pens[std::size_t(index)].weight >= 0 ? m_pens[std::size_t(index)].weight : weight;
}
