// A second program that drags a file: a small window at the given place;
// a press on it starts a drag of the file's URL, and its end is printed.
// With "geometry" the drag is one of geometry as a drawing view offers it:
// the marker text, the drawing's URL, a token of a drag under way in this
// program and the base point (0,0,0).
// Usage: drag_source <file> <x> <y> [geometry]
#include <QApplication>
#include <QDataStream>
#include <QDrag>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <cstdio>

namespace {
class Source : public QWidget {
public:
  Source(const QString& file, bool geometry) : m_file(file), m_geometry(geometry) {}

protected:
  void mousePressEvent(QMouseEvent*) override
  {
    auto* drag = new QDrag(this);
    auto* data = new QMimeData;
    data->setUrls({QUrl::fromLocalFile(m_file)});
    if (m_geometry) {
      data->setText(QStringLiteral("._DROPGEOMETRY"));
      data->setData(QStringLiteral("application/x-tessarine-drag-token"), QByteArray("0123456789abcdef0123456789abcdef"));
      QByteArray base;
      QDataStream out(&base, QIODevice::WriteOnly);
      out << qint32(3) << 0.0 << 0.0 << 0.0;
      data->setData(QStringLiteral("BASE_POINT"), base);
      QByteArray none;
      QDataStream count(&none, QIODevice::WriteOnly);
      count << qint32(0);
      data->setData(QStringLiteral("ENTITIES"), none);
    }
    drag->setMimeData(data);
    const Qt::DropAction done = drag->exec(Qt::CopyAction);
    std::printf("DRAG ENDED %d\n", int(done));
    std::fflush(stdout);
    // The drag ends at the release; the target reads the data after it,
    // from this program: it stays a while to answer.
    QTimer::singleShot(3000, qApp, &QApplication::quit);
  }

private:
  QString m_file;
  bool m_geometry;
};
} // namespace

int main(int argc, char** argv)
{
  QApplication app(argc, argv);
  if (argc < 4)
    return 2;
  Source source(QString::fromLocal8Bit(argv[1]), argc > 4 && QLatin1String(argv[4]) == QLatin1String("geometry"));
  source.setWindowFlags(Qt::FramelessWindowHint);
  source.setGeometry(QString::fromLatin1(argv[2]).toInt(), QString::fromLatin1(argv[3]).toInt(), 100, 100);
  source.show();
  std::printf("READY\n");
  std::fflush(stdout);
  return app.exec();
}
