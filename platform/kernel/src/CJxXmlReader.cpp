#include "CJxXmlReader.h"
#include "CJxRegularFile.h"
#include <QBuffer>
#include <QCoreApplication>
#include <QDomDocument>
#include <QIODevice>

namespace {
QString tr(const char* text) { return QCoreApplication::translate("CJxXmlReader", text); }
}

CJxXmlReader::CJxXmlReader(QIODevice* device, int maxDepth) : m_reader(device), m_maxDepth(maxDepth)
{
  m_reader.setNamespaceProcessing(false);
}

CJxXmlReader::CJxXmlReader(const QByteArray& data, int maxDepth) : m_reader(data), m_maxDepth(maxDepth)
{
  m_reader.setNamespaceProcessing(false);
}

QXmlStreamReader::TokenType CJxXmlReader::readNext()
{
  const QXmlStreamReader::TokenType type = m_reader.readNext();
  switch (type) {
  case QXmlStreamReader::DTD:
    m_reader.raiseError(tr("The file holds a document type declaration, which files of this kind never hold."));
    return QXmlStreamReader::Invalid;
  case QXmlStreamReader::EntityReference:
    m_reader.raiseError(tr("The file refers to an entity, which files of this kind never do."));
    return QXmlStreamReader::Invalid;
  case QXmlStreamReader::StartElement:
    if (++m_depth > m_maxDepth) {
      m_reader.raiseError(tr("The file nests elements more than %1 deep.").arg(m_maxDepth));
      return QXmlStreamReader::Invalid;
    }
    break;
  case QXmlStreamReader::EndElement:
    --m_depth;
    break;
  default:
    break;
  }
  return type;
}

bool CJxXmlReader::readNextStartElement()
{
  while (readNext() != QXmlStreamReader::Invalid) {
    if (m_reader.isEndElement())
      return false;
    if (m_reader.isStartElement())
      return true;
  }
  return false;
}

void CJxXmlReader::skipCurrentElement()
{
  int open = 1;
  while (open > 0 && readNext() != QXmlStreamReader::Invalid) {
    if (m_reader.isEndElement())
      --open;
    else if (m_reader.isStartElement())
      ++open;
  }
}

bool CJxXmlReader::ReadDocument(QIODevice& device, QDomDocument& document, QString* error, int maxDepth)
{
  document = QDomDocument();
  CJxXmlReader reader(&device, maxDepth);
  // The element being read; null at the level of the document. The tree is
  // built without recursion: it follows the start and end of every element.
  QDomElement current;
  bool hasRoot = false;
  auto append = [&](const QDomNode& node) {
    if (current.isNull())
      document.appendChild(node);
    else
      current.appendChild(node);
  };
  while (!reader.atEnd()) {
    switch (reader.readNext()) {
    case QXmlStreamReader::StartElement: {
      if (current.isNull() && hasRoot) {
        reader.raiseError(tr("The file has more than one root element."));
        break;
      }
      hasRoot = true;
      QDomElement element = document.createElement(reader.name().toString());
      for (const QXmlStreamAttribute& attribute : reader.attributes())
        element.setAttribute(attribute.qualifiedName().toString(), attribute.value().toString());
      append(element);
      current = element;
      break;
    }
    case QXmlStreamReader::EndElement: {
      const QDomNode parent = current.parentNode();
      current = parent.isElement() ? parent.toElement() : QDomElement();
      break;
    }
    case QXmlStreamReader::Characters:
      // Blanks between elements are layout, not content.
      if (!current.isNull() && !reader.reader().isWhitespace()) {
        const QString text = reader.text().toString();
        if (reader.reader().isCDATA())
          append(document.createCDATASection(text));
        else
          append(document.createTextNode(text));
      }
      break;
    case QXmlStreamReader::Comment:
      append(document.createComment(reader.text().toString()));
      break;
    case QXmlStreamReader::ProcessingInstruction:
      append(document.createProcessingInstruction(reader.reader().processingInstructionTarget().toString(),
                                                  reader.reader().processingInstructionData().toString()));
      break;
    default:
      break;
    }
  }
  if (!reader.hasError() && !hasRoot)
    reader.raiseError(tr("The file holds no root element."));
  if (reader.hasError()) {
    if (error)
      *error = tr("%1 (line %2)").arg(reader.errorString()).arg(reader.lineNumber());
    document = QDomDocument();
    return false;
  }
  return true;
}

bool CJxXmlReader::ReadFile(const QString& path, QDomDocument& document, QString* error, int maxDepth,
                            qint64 maxBytes)
{
  document = QDomDocument();
  QByteArray bytes;
  if (!CJxRegularFile::Read(path, maxBytes, bytes, error))
    return false;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  return ReadDocument(buffer, document, error, maxDepth);
}
