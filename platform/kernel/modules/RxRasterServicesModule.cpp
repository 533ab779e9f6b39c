// The raster services module "RxRasterServices": pictures made, read and
// written through Qt's image formats (PNG, JPEG and BMP among them), held by
// the kernel's CJxRasterImage.
#include <CJxFile.h>
#include <CJxRasterImage.h>
#include <OdRxRasterServices.h>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>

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
    QImageReader reader(QString::fromStdWString(fileName.str()));
    reader.setAutoTransform(true);
    const QImage picture = reader.read();
    if (picture.isNull())
      return OdGiRasterImagePtr();
    CJxRasterImagePtr image = CJxRasterImage::Create();
    image->SetImage(picture, CJxRasterImage::kTakeOver);
    return OdGiRasterImagePtr(image.get());
  }

  bool saveRasterImage(const OdGiRasterImage* image, const OdString& fileName, OdUInt32 type) override
  {
    const CJxRasterImage* picture = CJxRasterImage::Cast(image);
    const char* format = formatOf(type);
    if (!picture || !format || picture->GetImage().isNull())
      return false;
    QImageWriter writer(QString::fromStdWString(fileName.str()), format);
    return writer.write(picture->GetImage());
  }

  bool isRasterImageTypeSupported(OdUInt32 type) const override
  {
    const char* format = formatOf(type);
    return format && QImageWriter::supportedImageFormats().contains(QByteArray(format).toLower());
  }
};

KIT_DEFINE_MODULE(CJxRasterServicesModule)
