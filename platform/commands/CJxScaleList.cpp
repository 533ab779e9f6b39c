#include "CJxScaleList.h"
#include <CJxRegularFile.h>
#include <CJxReplacingFile.h>
#include <CJxXmlReader.h>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QBuffer>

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
  // The user's scales, the user's alone, in the place of whatever stands at
  // the name (a link there, never what it names).
  return CJxReplacingFile::Write(path, doc.toByteArray(4), nullptr, 0600);
}

bool CJxScaleList::LoadScaleList(const QString& path)
{
  // A file of ours, read only from a regular file at its name (a named pipe
  // there would hold the reader; what a link names is not the user's
  // list): no document type declarations, no entities.
  QByteArray bytes;
  QDomDocument doc;
  QBuffer buffer(&bytes);
  if (!CJxRegularFile::ReadOwn(path, CJxXmlReader::kMaxFileBytes, bytes) || !buffer.open(QIODevice::ReadOnly) ||
      !CJxXmlReader::ReadDocument(buffer, doc))
    return false;
  QVector<Scale> scales;
  for (QDomElement e = doc.documentElement().firstChildElement(QStringLiteral("scale")); !e.isNull();
       e = e.nextSiblingElement(QStringLiteral("scale")))
    scales.push_back({e.attribute(QStringLiteral("name")), e.attribute(QStringLiteral("paper")).toDouble(),
                      e.attribute(QStringLiteral("drawing")).toDouble()});
  m_scales = scales;
  return true;
}
