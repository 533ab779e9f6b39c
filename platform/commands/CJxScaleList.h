#pragma once
// The list of annotation scales offered to the user.
#include <QString>
#include <QVector>

class CJxScaleList {
public:
  struct Scale { QString name; double paperUnits; double drawingUnits; };
  CJxScaleList();
  const QVector<Scale>& scales() const { return m_scales; }
  // Writes the list as XML ("scalelist.xml"); false when it cannot be written.
  bool SaveScaleList(const QString& path) const;
  bool LoadScaleList(const QString& path);
private:
  QVector<Scale> m_scales;
};
