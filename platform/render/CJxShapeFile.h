#pragma once
// A reader of shape files: the compiled form (".shx", "AutoCAD-86 shapes
// 1.0" or "1.1": a header, an index of shape numbers and byte counts, then
// each shape's name and strokes) and the source form (".shp": "*number,
// bytes,NAME" lines, each followed by its bytes). It reads the shapes'
// numbers, names and stroke bytes; fonts of the other compiled kinds (big
// and Unicode fonts) are refused.
#include <QByteArray>
#include <QString>
#include <vector>

class CJxShapeFile
{
public:
  struct Shape {
    unsigned short number = 0;
    QString name;
    QByteArray bytes;
  };

  // Reads the file; false (with the reason in error()) for a file that
  // cannot be read or holds no shapes of a known form.
  bool Read(QString const& path);
  // The same from the file's content.
  bool Parse(QByteArray const& content);
  const std::vector<Shape>& Shapes() const { return m_shapes; }
  // The shape of the name, compared without regard to case; null for none.
  const Shape* Find(QString const& name) const;
  QString error() const { return m_error; }

private:
  bool parseCompiled(QByteArray const& content, int dataStart);
  bool parseSource(QByteArray const& content);
  std::vector<Shape> m_shapes;
  QString m_error;
};
