/*
 * Reads a plot style table from its compressed file and finds the pen that decides a plotted
 * colour and lineweight. Read inflates the text, flattens its sections into path and value pairs,
 * builds the pens and only then replaces the members. A table holds either pens numbered by colour
 * index or styles found by name. Color and Weight pick a numbered pen themselves; for a named
 * table they use the pen passed in, which EntityPen can look up.
 */
#include "CJxPlotStyleTable.h"
#include "CJxColorPalette.h"
#include <OdDbEntity.h>
#include <OdDbLayerTableRecord.h>
#include <OdError.h>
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
// as written and compressed, then the compressed text; named tells the
// table's kind.
bool inflateText(const QByteArray& data, QByteArray& text, bool& named, QString* error)
{
  const int codec = data.indexOf(kCodec);
  const QByteArray header = codec < 0 ? QByteArray() : data.left(codec);
  named = header.contains("STBVER");
  if (!data.startsWith("PIAFILEVERSION_") || codec < 0 || !(named || header.contains("CTBVER"))) {
    if (error)
      *error = QStringLiteral("not a plot style table");
    return false;
  }
  const int after = codec + int(sizeof kCodec - 1);
  // The checksum may be missing, so the sizes are tried four bytes past the codec's name, then
  // right behind it: with the name at 48, at 63 and then 59. A layout counts only if the text
  // inflates to exactly the size written.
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

// Fades a colour towards white: 100 keeps it, 0 gives white, and a channel of 55 at 50 becomes 255
// - 200 * 50 / 100 = 155.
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
  bool named = false;
  if (!inflateText(data, text, named, error))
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
    // A line opens a section only without an equals sign, so a value ending in a brace stays a
    // value.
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
  // Widths by their index; one that is missing, negative or no number gets no entry, and a pen
  // naming it keeps its default weight.
  std::map<int, double> weights;
  for (int i = 0; i < 256; ++i) {
    auto found = values.find(QStringLiteral("custom_lineweight_table/%1").arg(i));
    bool ok = false;
    const double mm = found == values.end() ? 0 : found->second.toDouble(&ok);
    if (ok && mm >= 0 && std::isfinite(mm))
      weights[i] = mm;
  }
  std::array<Pen, 256> pens;
  std::map<QString, Pen> styles;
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
    Pen pen;
    bool ok = false;
    // A colour written as a negative number works too: cut to 32 bits, -1023410169 becomes
    // 0xC3000007, index 7.
    const quint32 color = quint32(value("color").toLongLong(&ok));
    if (ok) {
      // By colour (0xC2RRGGBB) or by index (0xC30000 and the index, 1 to
      // 255); anything else, the entity's own colour that the tables give
      // every pen left as it is (0xC3FFFFFF) among it, draws the entity's
      // own colour.
      if (color >> 24 == 0xC2) {
        pen.ownColor = false;
        pen.color = color & 0xFFFFFFu;
      } else if (color >> 24 == 0xC3 && (color & 0xFFFF00u) == 0 && (color & 0xFF) >= 1) {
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
      // The lineweight is an index into the widths, not a width. The pen keeps hundredths, so 0.25
      // becomes 25, and the cap of 20 gives at most 2000, within 16 bits.
      const auto found = weights.find(weight);
      if (found != weights.end())
        pen.weight = std::int16_t(std::lround(std::min(found->second, 20.0) * 100));
    }
    if (!named) {
      // Style 0 is the pen of colour index 1; pens[0] is not filled, as index 0 means no pen.
      pens[std::size_t(i + 1)] = pen;
      continue;
    }
    // The names are written quoted at their start only.
    QString name = value("name");
    if (name.startsWith(QLatin1Char('"')))
      name.remove(0, 1);
    if (name.endsWith(QLatin1Char('"')))
      name.chop(1);
    // Lower case here matches the lower case StylePen searches by; of two names that then agree,
    // emplace keeps the first.
    name = name.trimmed().toLower();
    // "Normal" draws every entity as it is, whatever the file says of it.
    if (!name.isEmpty() && name != QLatin1String("normal"))
      styles.emplace(name, pen);
  }
  if (read == 0) {
    if (error)
      *error = QStringLiteral("the table has no plot styles");
    return false;
  }
  // Nothing above touches the members, so a failed read leaves the table loaded before in use.
  m_named = named;
  m_pens = pens;
  m_styles = std::move(styles);
  // These point into the styles just replaced.
  m_entityPens.clear();
  m_indices.clear();
  // Counting down lets the lowest index win where several share one colour.
  for (int i = 255; i >= 1; --i)
    m_indices[CJxColorPalette::IndexColor(i) & 0xFFFFFFu] = i;
  return true;
}

// The pointer holds until the next successful Read; null means no such style, or Normal.
const CJxPlotStyleTable::Pen* CJxPlotStyleTable::StylePen(const QString& name) const
{
  const auto found = m_styles.find(name.trimmed().toLower());
  return found == m_styles.end() ? nullptr : &found->second;
}

const CJxPlotStyleTable::Pen* CJxPlotStyleTable::EntityPen(OdDbStub* entity) const
{
  if (!m_named || !entity)
    return nullptr;
  const auto known = m_entityPens.find(entity);
  if (known != m_entityPens.end())
    return known->second;
  const Pen* pen = nullptr;
  try {
    OdDbEntityPtr e = OdDbEntity::cast(OdDbObjectId(entity).openObject().get());
    if (!e.isNull()) {
      OdDbObjectId styleId;
      OdString name;
      // A style set by layer is looked up by the layer's style name; kinds other than these two
      // leave the name empty, which finds no pen.
      const OdDb::PlotStyleNameType kind = e->getPlotStyleNameId(styleId);
      if (kind == OdDb::kPlotStyleNameByLayer) {
        OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::cast(e->layerId().openObject().get());
        if (!layer.isNull())
          name = layer->plotStyleName();
      } else if (kind == OdDb::kPlotStyleNameById) {
        name = e->plotStyleName();
      }
      pen = StylePen(QString::fromWCharArray(name.c_str(), name.getLength()));
    }
  } catch (const OdError&) {
    // Drawn as it is.
  }
  m_entityPens.emplace(entity, pen);
  return pen;
}

// Colour 0 stands for the foreground and takes pen 7; a colour off the palette gives 0, no pen.
int CJxPlotStyleTable::indexOf(std::uint32_t color) const
{
  if (color == 0)
    return 7;
  const auto found = m_indices.find(color & 0xFFFFFFu);
  return found == m_indices.end() ? 0 : found->second;
}

QRgb CJxPlotStyleTable::Color(std::uint32_t color, QRgb foreground, const Pen* named) const
{
  const QRgb own = color ? QRgb(color) : (0xFF000000u | foreground);
  const int index = m_named ? 0 : indexOf(color);
  const Pen* pen = m_named ? named : index ? &m_pens[std::size_t(index)] : nullptr;
  if (!pen)
    return own;
  // Screening fades the entity's own colour as well as a pen's; the alpha is then set to opaque.
  return 0xFF000000u | screened(pen->ownColor ? own : pen->color, pen->screening);
}

std::int16_t CJxPlotStyleTable::Weight(std::uint32_t color, std::int16_t weight, const Pen* named) const
{
  const int index = m_named ? 0 : indexOf(color);
  const Pen* pen = m_named ? named : index ? &m_pens[std::size_t(index)] : nullptr;
  // A negative pen weight means the pen sets none, so the entity's own stays; 0 is a real width
  // and wins.
  return pen && pen->weight >= 0 ? pen->weight : weight;
}
