// The raster services module "RxRasterServices": pictures made, read and
// written through Qt's image formats (PNG, JPEG and BMP among them), held by
// the kernel's CJxRasterImage.
#include <CJxFile.h>
#include <CJxRasterImage.h>
#include <OdRxRasterServices.h>
#include <QFile>
#include <QImageReader>
#include <CJxReplacingFile.h>
#include <QImageWriter>
#include <cstdint>

namespace {

const char* formatOf(OdUInt32 type)
{
  switch (type) {
  case OdRxRasterServices::kBMP: return "BMP";
  case OdRxRasterServices::kJPEG: return "JPEG";
  case OdRxRasterServices::kPNG: return "PNG";
  default: return nullptr;
  }
}

std::uint32_t bigEndian32(const unsigned char* p) { return (std::uint32_t(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3]; }
std::uint32_t littleEndian32(const unsigned char* p) { return (std::uint32_t(p[3]) << 24) | (p[2] << 16) | (p[1] << 8) | p[0]; }

// The unit of the resolution the file's header carries: PNG's physical
// pixel size in metres, BMP's pixels per metre, JFIF's dots per inch or per
// centimetre; kNone for none (or another kind of file). Qt reads the dots
// themselves; only whether the file gave them is read here.
OdGiRasterImage::ResolutionUnits resolutionUnitsOf(const QString& path)
{
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return OdGiRasterImage::kNone;
  const QByteArray head = file.read(64 * 1024);
  const auto* b = reinterpret_cast<const unsigned char*>(head.constData());
  const qint64 n = head.size();
  if (n >= 8 && head.startsWith("\x89PNG\r\n\x1a\n")) {
    // The chunks before the pixels: pHYs with unit 1 (the metre).
    for (qint64 at = 8; at + 8 <= n;) {
      const std::uint32_t length = bigEndian32(b + at);
      const QByteArray type = head.mid(int(at + 4), 4);
      if (type == "IDAT" || type == "IEND")
        break;
      if (type == "pHYs")
        return length >= 9 && at + 17 <= n && b[at + 16] == 1 ? OdGiRasterImage::kCentimeter : OdGiRasterImage::kNone;
      at += 12 + qint64(length);
    }
    return OdGiRasterImage::kNone;
  }
  if (n >= 46 && b[0] == 'B' && b[1] == 'M' && littleEndian32(b + 14) >= 40)
    return littleEndian32(b + 38) > 0 && littleEndian32(b + 42) > 0 ? OdGiRasterImage::kCentimeter
                                                                   : OdGiRasterImage::kNone;
  if (n >= 18 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF && b[3] == 0xE0 && head.mid(6, 5) == QByteArray("JFIF", 5)) {
    const bool dots = ((b[14] << 8) | b[15]) > 0 && ((b[16] << 8) | b[17]) > 0;
    if (dots && b[13] == 1)
      return OdGiRasterImage::kInch;
    if (dots && b[13] == 2)
      return OdGiRasterImage::kCentimeter;
  }
  return OdGiRasterImage::kNone;
}

} // namespace

class CJxRasterServicesModule : public OdRxRasterServices {
public:
  void initApp() override {}
  void uninitApp() override {}

  OdGiRasterImagePtr createRasterImage(const OdGiRasterImage* source, const OdRxObject*) override
  {
    CJxRasterImagePtr image = CJxRasterImage::Create();
    if (const CJxRasterImage* from = CJxRasterImage::Cast(source))
      image->SetImage(from->GetImage(), CJxRasterImage::kTakeOver);
    return OdGiRasterImagePtr(image.get());
  }

  OdGiRasterImagePtr loadRasterImage(const OdString& fileName) override
  {
    // Only a regular file is read (a pipe would keep the read waiting).
    if (!CJxFile::IsRegularFile(CJxString(fileName)))
      return OdGiRasterImagePtr();
    const QString path = QString::fromStdWString(fileName.str());
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QImage picture = reader.read();
    if (picture.isNull())
      return OdGiRasterImagePtr();
    CJxRasterImagePtr image = CJxRasterImage::Create();
    image->SetImage(picture, CJxRasterImage::kTakeOver);
    const OdGiRasterImage::ResolutionUnits units = resolutionUnitsOf(path);
    if (units != OdGiRasterImage::kNone)
      image->SetResolution(units, picture.dotsPerMeterX(), picture.dotsPerMeterY());
    return OdGiRasterImagePtr(image.get());
  }

  bool saveRasterImage(const OdGiRasterImage* image, const OdString& fileName, OdUInt32 type) override
  {
    const CJxRasterImage* picture = CJxRasterImage::Cast(image);
    const char* format = formatOf(type);
    if (!picture || !format || picture->GetImage().isNull())
      return false;
    // Written whole at the name, never through a link put there.
    return CJxReplacingFile::WriteWith(QString::fromStdWString(fileName.str()), [&](QIODevice& device) {
      QImageWriter writer(&device, format);
      return writer.write(picture->GetImage());
    });
  }

  bool isRasterImageTypeSupported(OdUInt32 type) const override
  {
    const char* format = formatOf(type);
    return format && QImageWriter::supportedImageFormats().contains(QByteArray(format).toLower());
  }
};

KIT_DEFINE_MODULE(CJxRasterServicesModule)
