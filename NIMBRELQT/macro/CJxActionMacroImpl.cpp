#include "CJxActionMacroImpl.h"
#include <CJxXmlReader.h>
#include <QCoreApplication>
#include <QDir>
#include <QDomDocument>
#include <QDomElement>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>

namespace {
QString tr(const char* text)
{
  return QCoreApplication::translate("CJxActionMacroImpl", text);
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
  QTextStream stream(&out);
  stream.setCodec("UTF-8");
  document.save(stream, 4, QDomNode::EncodingFromTextStream);
  stream.flush();
  if (stream.status() != QTextStream::Ok || !out.commit()) {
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
