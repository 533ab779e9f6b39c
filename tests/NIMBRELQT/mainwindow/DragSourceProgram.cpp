// A second program that drags a file: a small window at the given place;
// a press on it starts a drag of the file's URL, and its end is printed.
// Usage: drag_source <file> <x> <y>
#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <cstdio>

namespace {
class Source : public QWidget {
public:
  explicit Source(const QString& file) : m_file(file) {}

protected:
  void mousePressEvent(QMouseEvent*) override
  {
    auto* drag = new QDrag(this);
    auto* data = new QMimeData;
    data->setUrls({QUrl::fromLocalFile(m_file)});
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
};
} // namespace

int main(int argc, char** argv)
{
  QApplication app(argc, argv);
  if (argc < 4)
    return 2;
  Source source(QString::fromLocal8Bit(argv[1]));
  source.setWindowFlags(Qt::FramelessWindowHint);
  source.setGeometry(QString::fromLatin1(argv[2]).toInt(), QString::fromLatin1(argv[3]).toInt(), 100, 100);
  source.show();
  std::printf("READY\n");
  std::fflush(stdout);
  return app.exec();
}
