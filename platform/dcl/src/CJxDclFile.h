#pragma once
// One dialog file read into its definitions: dialogs and named tiles, each
// a tree of tiles with their attributes as written. A file that is too
// large, nested too deeply, not of the grammar or naming a tile kind nobody
// defines does not load; its one error line names the file and the line.
#include <QMap>
#include <QString>
#include <memory>
#include <vector>

struct CJxDclTileDef {
  QString kind;                   // a built-in kind after expansion
  QString name;                   // the definition's name (top level only)
  QMap<QString, QString> attrs;   // names in lower case, values as written
  std::vector<std::unique_ptr<CJxDclTileDef>> children;
  int line = 0;

  std::unique_ptr<CJxDclTileDef> clone() const;
  QString attr(const QString& name, const QString& fallback = QString()) const { return attrs.value(name, fallback); }
  bool flag(const QString& name) const { return attrs.value(name).compare(QLatin1String("true"), Qt::CaseInsensitive) == 0; }
};

class CJxDclFile {
public:
  static constexpr qint64 kMaxSize = 1024 * 1024;
  static constexpr int kMaxDepth = 64;

  // Reads the file; false with the error line in error.
  bool Load(const QString& path, QString& error);
  // Reads a text as if it were the file of that name.
  bool Parse(const QString& path, const QString& text, QString& error);

  // The dialog of that name, expanded to built-in kinds; null when the
  // file defines no dialog of the name.
  const CJxDclTileDef* FindDialog(const QString& name) const;
  QString GetPath() const { return m_path; }

  static bool IsBuiltInKind(const QString& kind);

private:
  QString m_path;
  std::vector<std::unique_ptr<CJxDclTileDef>> m_definitions; // expanded
};
