#include "CJxScaleList.h"
#include <CJxXmlReader.h>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

CJxScaleList::CJxScaleList()
{
  m_scales = {
    {QStringLiteral("1:1"), 1, 1},     {QStringLiteral("1:2"), 1, 2},     {QStringLiteral("1:4"), 1, 4},
    {QStringLiteral("1:5"), 1, 5},     {QStringLiteral("1:8"), 1, 8},     {QStringLiteral("1:10"), 1, 10},
    {QStringLiteral("1:16"), 1, 16},   {QStringLiteral("1:20"), 1, 20},   {QStringLiteral("1:30"), 1, 30},
    {QStringLiteral("1:40"), 1, 40},   {QStringLiteral("1:50"), 1, 50},   {QStringLiteral("1:100"), 1, 100},
    {QStringLiteral("2:1"), 2, 1},     {QStringLiteral("4:1"), 4, 1},     {QStringLiteral("8:1"), 8, 1},
    {QStringLiteral("10:1"), 10, 1},   {QStringLiteral("100:1"), 100, 1},
  };
}

bool CJxScaleList::SaveScaleList(const QString& path) const
{
  QDomDocument doc;
  QDomElement root = doc.createElement(QStringLiteral("scalelist"));
  doc.appendChild(root);
  for (const Scale& s : m_scales) {
    QDomElement e = doc.createElement(QStringLiteral("scale"));
    e.setAttribute(QStringLiteral("name"), s.name);
    e.setAttribute(QStringLiteral("paper"), s.paperUnits);
    e.setAttribute(QStringLiteral("drawing"), s.drawingUnits);
    root.appendChild(e);
  }
  QDir().mkpath(QFileInfo(path).absolutePath());
  QSaveFile f(path);
  if (!f.open(QIODevice::WriteOnly))
    return false;
  f.write(doc.toByteArray(4));
  return f.commit();
}

bool CJxScaleList::LoadScaleList(const QString& path)
{
  QFile f(path);
  QDomDocument doc;
  // A file of ours: no document type declarations, no entities.
  if (!f.open(QIODevice::ReadOnly) || !CJxXmlReader::ReadDocument(f, doc))
    return false;
  QVector<Scale> scales;
  for (QDomElement e = doc.documentElement().firstChildElement(QStringLiteral("scale")); !e.isNull();
       e = e.nextSiblingElement(QStringLiteral("scale")))
    scales.push_back({e.attribute(QStringLiteral("name")), e.attribute(QStringLiteral("paper")).toDouble(),
                      e.attribute(QStringLiteral("drawing")).toDouble()});
  m_scales = scales;
  return true;
}
