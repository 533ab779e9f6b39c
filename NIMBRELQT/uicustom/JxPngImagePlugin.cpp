#include "JxPngImagePlugin.h"
#include <QImageReader>
#include <QStringList>

namespace {

// While a reader of the handler below picks its own handler, this plug-in
// declines, so that the reader takes the built-in one.
thread_local int t_choosing = 0;

// Reads through a QImageReader held on the same device that asks for the
// "png" format with its guessing off: the PNG handler built into QtGui, and
// no plug-in. Every option that handler has is passed on.
class JxPngReadHandler : public QImageIOHandler {
public:
  explicit JxPngReadHandler(QIODevice* device) : m_reader(device, QByteArrayLiteral("png"))
  {
    m_reader.setAutoDetectImageFormat(false);
    setFormat(QByteArrayLiteral("png"));
  }

  // Qt asks this while it still picks the handler, when no other reader may
  // pick one: until the first read or option, the answer is the built-in
  // handler's before it has read anything, the file's PNG signature.
  bool canRead() const override
  {
    if (m_chosen)
      return m_reader.canRead();
    return device() && device()->peek(8) == QByteArray("\x89PNG\r\n\x1a\n", 8);
  }

  bool read(QImage* image) override { return reader().read(image); }

  bool supportsOption(ImageOption option) const override
  {
    switch (option) {
    case Size:
    case ImageFormat:
    case Description:
    case Gamma:
    case Quality:
    case ScaledSize:
      return reader().supportsOption(option);
    default:
      return false;
    }
  }

  QVariant option(ImageOption option) const override
  {
    if (!supportsOption(option))
      return QVariant();
    switch (option) {
    case Size:
      return m_reader.size();
    case ImageFormat:
      return m_reader.imageFormat();
    case Gamma:
      QT_WARNING_PUSH
      QT_WARNING_DISABLE_DEPRECATED
      return m_reader.gamma();
      QT_WARNING_POP
    case Quality:
      return m_reader.quality();
    case ScaledSize:
      return m_reader.scaledSize();
    case Description: {
      // The handler's texts, in the form QImageReader parses them back.
      QStringList parts;
      const QStringList keys = m_reader.textKeys();
      for (const QString& key : keys)
        parts << key + QLatin1String(": ") + m_reader.text(key);
      return parts.join(QLatin1String("\n\n"));
    }
    default:
      return QVariant();
    }
  }

  void setOption(ImageOption option, const QVariant& value) override
  {
    if (!supportsOption(option))
      return;
    switch (option) {
    case Gamma:
      QT_WARNING_PUSH
      QT_WARNING_DISABLE_DEPRECATED
      m_reader.setGamma(value.toFloat());
      QT_WARNING_POP
      break;
    case Quality:
      m_reader.setQuality(value.toInt());
      break;
    case ScaledSize:
      m_reader.setScaledSize(value.toSize());
      break;
    default:
      break;
    }
  }

private:
  // The reader makes its handler on the first question. That is asked
  // here, while this plug-in declines, so that it is the built-in one; and
  // not before the first read or option, since Qt picks handlers one at a
  // time and this one was made while the outer reader picked it.
  QImageReader& reader() const
  {
    if (!m_chosen) {
      ++t_choosing;
      m_reader.supportsOption(QImageIOHandler::Size);
      --t_choosing;
      m_chosen = true;
    }
    return m_reader;
  }

  mutable QImageReader m_reader;
  mutable bool m_chosen = false;
};

} // namespace

QImageIOPlugin::Capabilities JxPngImagePlugin::capabilities(QIODevice*, const QByteArray& format) const
{
  if (t_choosing > 0 || format != "png")
    return {};
  return CanRead;
}

QImageIOHandler* JxPngImagePlugin::create(QIODevice* device, const QByteArray& format) const
{
  if (format != "png")
    return nullptr;
  auto* handler = new JxPngReadHandler(device);
  handler->setDevice(device);
  return handler;
}
