/*
 * Reads XML through a stream reader that refuses document type declarations, entity references,
 * malformed attribute and instruction names, and nesting beyond a limit. Tokens must be pulled
 * through readNext, which keeps the depth and raises these errors; the element helpers and
 * ReadDocument do so. A raised error leaves the stream reader invalid, which ends their loops.
 * ReadDocument turns the tokens into a DOM tree, and ReadFile puts a size-limited read of the file
 * before it.
 */
#include "CJxXmlReader.h"
#include "CJxRegularFile.h"
#include <QBuffer>
#include <QCoreApplication>
#include <QDomDocument>
#include <QIODevice>

namespace {
// Free functions have no tr of their own, so the translation context is given by name.
QString tr(const char* text) { return QCoreApplication::translate("CJxXmlReader", text); }

// Expects a whole code point, not a UTF-16 unit, since the last range lies above 0xFFFF. The gaps
// at 0xD7 and 0xF7 leave out the multiplication and division signs.
bool isNameStart(uint c)
{
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':' || (c >= 0xC0 && c <= 0xD6) ||
         (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) || (c >= 0x370 && c <= 0x37D) ||
         (c >= 0x37F && c <= 0x1FFF) || c == 0x200C || c == 0x200D || (c >= 0x2070 && c <= 0x218F) ||
         (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF) || (c >= 0xF900 && c <= 0xFDCF) ||
         (c >= 0xFDF0 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0xEFFFF);
}

// Adds the characters that may follow but not start a name: "a-1" passes and "1-a" does not.
bool isNameChar(uint c)
{
  return isNameStart(c) || c == '-' || c == '.' || (c >= '0' && c <= '9') || c == 0xB7 ||
         (c >= 0x300 && c <= 0x36F) || c == 0x203F || c == 0x2040;
}

// Whether the text is an XML name. The stream reader takes the names of
// attributes and of processing instructions without data as they come, so
// that a control character or a NUL in one would reach the tree, and a
// document written from the tree would not read.
bool isXmlName(const QStringRef& name)
{
  const int n = name.size();
  if (n == 0)
    return false;
  for (int i = 0; i < n; ++i) {
    // Taken before a surrogate pair moves i on, so that a pair at the start is still tested as a
    // first character.
    const bool first = i == 0;
    uint c = name.at(i).unicode();
    // A pair is joined into one code point and its second half consumed; a surrogate without its
    // partner fails the name.
    if (QChar::isHighSurrogate(c) && i + 1 < n && name.at(i + 1).isLowSurrogate())
      c = QChar::surrogateToUcs4(ushort(c), name.at(++i).unicode());
    else if (QChar::isSurrogate(c))
      return false;
    if (!(first ? isNameStart(c) : isNameChar(c)))
      return false;
  }
  return true;
}
} // namespace

CJxXmlReader::CJxXmlReader(QIODevice* device, int maxDepth) : m_reader(device), m_maxDepth(maxDepth)
{
  // With namespace processing off, a prefix that was never declared is not an error.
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
  // A declaration can define entities that expand far beyond the size of the file, so reading
  // stops as soon as its token arrives.
  case QXmlStreamReader::DTD:
    m_reader.raiseError(tr("The file holds a document type declaration, which files of this kind never hold."));
    return QXmlStreamReader::Invalid;
  case QXmlStreamReader::EntityReference:
    m_reader.raiseError(tr("The file refers to an entity, which files of this kind never do."));
    return QXmlStreamReader::Invalid;
  case QXmlStreamReader::StartElement:
    // The count rises before the test, so a limit of 2 lets two nested elements through and stops
    // at the third. It need not be taken back, as the error ends the reading.
    if (++m_depth > m_maxDepth) {
      m_reader.raiseError(tr("The file nests elements more than %1 deep.").arg(m_maxDepth));
      return QXmlStreamReader::Invalid;
    }
    for (const QXmlStreamAttribute& attribute : m_reader.attributes())
      if (!isXmlName(attribute.qualifiedName())) {
        m_reader.raiseError(tr("The file holds an attribute whose name is no XML name."));
        return QXmlStreamReader::Invalid;
      }
    break;
  case QXmlStreamReader::ProcessingInstruction: {
    // A target is a name without a colon, and never "xml" in any case (as
    // the stream reader itself requires of a target followed by data).
    const QStringRef target = m_reader.processingInstructionTarget();
    if (!isXmlName(target) || target.contains(QLatin1Char(':')) ||
        target.compare(QLatin1String("xml"), Qt::CaseInsensitive) == 0) {
      m_reader.raiseError(tr("The file holds a processing instruction whose target is no XML name."));
      return QXmlStreamReader::Invalid;
    }
    break;
  }
  case QXmlStreamReader::EndElement:
    // An empty element such as <a/> also reports an end, so the count stays balanced.
    --m_depth;
    break;
  default:
    break;
  }
  return type;
}

// Gives true on the start of the next child, and false at the end of the enclosing element or on
// an error. The caller has to read or skip each child to its end, or the next call steps into that
// child.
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
  // Must be called on a start element, which counts as the first open one. For <a><b/></a> the
  // count runs 1, 2, 1, 0. Going through readNext keeps the depth right and applies the checks to
  // skipped content too.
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
  // With no element open the node goes to the document itself, which keeps comments and
  // instructions outside the root.
  auto append = [&](const QDomNode& node) {
    if (current.isNull())
      document.appendChild(node);
    else
      current.appendChild(node);
  };
  while (!reader.atEnd()) {
    switch (reader.readNext()) {
    case QXmlStreamReader::StartElement: {
      // After the root closes, current is null again, and only hasRoot tells a second root from
      // the first.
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
      // The root's parent is the document, not an element, so closing the root makes current null.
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
  // Raised only when nothing failed before, so that an earlier message is not replaced.
  if (!reader.hasError() && !hasRoot)
    reader.raiseError(tr("The file holds no root element."));
  if (reader.hasError()) {
    if (error)
      *error = tr("%1 (line %2)").arg(reader.errorString()).arg(reader.lineNumber());
    // The partly built tree is discarded; on failure the caller gets an empty document.
    document = QDomDocument();
    return false;
  }
  return true;
}

bool CJxXmlReader::ReadFile(const QString& path, QDomDocument& document, QString* error, int maxDepth,
                            qint64 maxBytes)
{
  // Cleared before the file is read, so a failed read does not leave the caller's previous tree in
  // place.
  document = QDomDocument();
  QByteArray bytes;
  if (!CJxRegularFile::Read(path, maxBytes, bytes, error))
    return false;
  // The buffer works on bytes without copying it, so bytes has to outlive the parsing.
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  return ReadDocument(buffer, document, error, maxDepth);
}
