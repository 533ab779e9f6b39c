#include "CJxActionMacroImpl.h"
#include <CJxXmlReader.h>
#include <QCoreApplication>
#include <QDir>
#include <QDomDocument>
#include <QDomElement>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>
#include <QSaveFile>
#include <QDomNamedNodeMap>
#include <QXmlStreamWriter>

namespace {
QString tr(const char* text)
{
  return QCoreApplication::translate("CJxActionMacroImpl", text);
}

// Writes an element with its children. The DOM keeps attributes in no
// fixed order; written "type" first and the others by name, the same macro
// gives the same bytes in every run.
void writeElement(QXmlStreamWriter& out, const QDomElement& element)
{
  out.writeStartElement(element.tagName());
  const QDomNamedNodeMap attributes = element.attributes();
  QStringList names;
  for (int i = 0; i < attributes.count(); ++i)
    names << attributes.item(i).nodeName();
  std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
    const bool aType = a == QLatin1String("type"), bType = b == QLatin1String("type");
    return aType != bType ? aType : a < b;
  });
  for (const QString& name : names)
    out.writeAttribute(name, element.attribute(name));
  for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
    writeElement(out, child);
  out.writeEndElement();
}
}

bool CJxActionMacroImpl::Save(const CJxString& path)
{
  m_error.clear();
  const QString file = path.toQString();
  const QString folder = QFileInfo(file).absolutePath();
  if (!QDir(folder).exists() && !QDir().mkpath(folder)) {
    m_error = tr("The folder \"%1\" could not be created.").arg(QDir::toNativeSeparators(folder));
    return false;
  }
  QDomDocument document;
  QDomElement root = document.createElement(QStringLiteral("macro"));
  document.appendChild(root);
  SaveXML(root);

  QSaveFile out(file);
  if (!out.open(QIODevice::WriteOnly)) {
    m_error = tr("The file \"%1\" could not be opened for writing: %2")
                .arg(QDir::toNativeSeparators(file), out.errorString());
    return false;
  }
  QXmlStreamWriter writer(&out);
  writer.setCodec("UTF-8");
  writer.setAutoFormatting(true);
  writer.setAutoFormattingIndent(4);
  writer.writeStartDocument();
  writeElement(writer, root);
  writer.writeEndDocument();
  if (writer.hasError() || !out.commit()) {
    m_error = tr("The file \"%1\" could not be written: %2").arg(QDir::toNativeSeparators(file), out.errorString());
    return false;
  }
  return true;
}

bool CJxActionMacroImpl::SaveXML(QDomElement& root)
{
  root.setAttribute(QStringLiteral("name"), m_globalName.toQString());
  CJxActionSaver::SaveList(m_records, root);
  return true;
}

bool CJxActionMacroImpl::Load(const CJxString& path)
{
  m_error.clear();
  const QString file = path.toQString();
  const QFileInfo info(file);
  if (info.isFile() && info.size() > kMaxFileSize) {
    m_error = tr("The macro file \"%1\" is larger than %2 MB and was not read.")
                .arg(QDir::toNativeSeparators(file))
                .arg(kMaxFileSize / (1024 * 1024));
    return false;
  }
  QDomDocument document;
  QString reason;
  if (!CJxXmlReader::ReadFile(file, document, &reason)) {
    m_error = tr("The macro file \"%1\" could not be read: %2").arg(QDir::toNativeSeparators(file), reason);
    return false;
  }
  // Read into a macro of its own first, so that a file refused halfway
  // leaves this one as it was.
  CJxActionMacroImpl read;
  QDomElement root = document.documentElement();
  read.m_globalName = read.m_localName = CJxString(root.attribute(QStringLiteral("name")));
  int budget = CJxActionSaver::kMaxRecords;
  if (!CJxActionSaver::LoadList(root, read.m_records, budget)) {
    m_error = tr("The macro file \"%1\" holds more than %2 actions and was not read.")
                .arg(QDir::toNativeSeparators(file))
                .arg(CJxActionSaver::kMaxRecords);
    return false;
  }
  m_globalName = read.m_globalName;
  m_localName = read.m_localName;
  for (const OdSmartPtr<CJxActionRecord>& record : read.m_records)
    m_records.append(record);
  return true;
}

bool CJxActionMacroImpl::LoadXML(QDomElement& root)
{
  m_globalName = m_localName = CJxString(root.attribute(QStringLiteral("name")));
  int budget = CJxActionSaver::kMaxRecords;
  CJxActionSaver::LoadList(root, m_records, budget);
  return true;
}
