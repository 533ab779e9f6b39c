/*
 * Turns XML bytes into a tree of CJxUIXmlElement nodes and back. Reading goes through ReadWith,
 * which builds a separate tree and moves it into m_top only once the whole input was accepted, so
 * a failed read leaves the former tree in place. m_top is a nameless holder that is not written
 * itself; its children are the root element and the comments beside it. SaveFile takes the bytes
 * from ToByteArray, which walks the holder with writeNode, and compares them with the file on disk
 * before it replaces anything.
 */
#include "CJxUIXmlDocument.h"
#include <CJxRegularFile.h>
#include <CJxReplacingFile.h>
#include <CJxXmlReader.h>
#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QXmlStreamWriter>

QStringList CJxUIXmlDocument::GetXMLWarning()
{
  // A blank goes on both sides, so "Warning!" becomes " Warning! " and does not touch the comment
  // marks once it is written; AddComment adds no blanks of its own.
  auto padded = [](const char* text) {
    return QLatin1Char(' ') + QCoreApplication::translate("XML-Warning", text) + QLatin1Char(' ');
  };
  return QStringList() << padded("Warning!")
                       << padded("Manually altering this file can generate unpredictable behavior in the "
                                 "application. You can lose customization and migration functionality.")
                       << padded("If you need to change information in the file, use the appropriate commands and "
                                 "dialog boxes in the software.");
}

namespace {

QString tr(const char* text) { return QCoreApplication::translate("CJxUIXmlDocument", text); }

// The names of a file repeat: each is kept once and shared.
class Names {
public:
  // QString shares its characters by reference count: the name handed out uses the buffer of the
  // one in the set and stays valid after the set is gone.
  QString Get(const QStringRef& name)
  {
    auto it = m_names.find(name.toString());
    if (it != m_names.end())
      return *it;
    return *m_names.insert(name.toString());
  }

private:
  QSet<QString> m_names;
};

void writeNode(QXmlStreamWriter& writer, const CJxUIXmlElement& top)
{
  // Without recursion: each entry is a node and the index of its next child.
  std::vector<std::pair<const CJxUIXmlElement*, size_t>> stack;
  // The top node goes on the stack without a start tag, so only what is below it gets written.
  stack.emplace_back(&top, 0);
  while (!stack.empty()) {
    // This is a reference into the vector. The emplace_back for a child element may move the
    // vector's storage, so entry must not be used after it.
    auto& entry = stack.back();
    const CJxUIXmlElement* node = entry.first;
    if (entry.second >= node->GetChildren().size()) {
      stack.pop_back();
      // An empty stack means the top node itself was popped; it had no start tag, so it gets no
      // end tag.
      if (!stack.empty())
        writer.writeEndElement();
      continue;
    }
    // The index moves on before the child is pushed, so the walk resumes at the next sibling when
    // the child is done.
    const CJxUIXmlElement* child = node->GetChildren()[entry.second++].get();
    switch (child->GetKind()) {
    case CJxUIXmlElement::kText:
      writer.writeCharacters(child->GetName());
      break;
    case CJxUIXmlElement::kComment:
      writer.writeComment(child->GetName());
      break;
    case CJxUIXmlElement::kElement:
      writer.writeStartElement(child->GetName());
      for (const CJxUIXmlElement::Attribute& attribute : child->GetAttributes())
        writer.writeAttribute(attribute.first, attribute.second);
      stack.emplace_back(child, 0);
      break;
    }
  }
}

} // namespace

CJxUIXmlDocument::CJxUIXmlDocument() : m_top(QString()) {}
CJxUIXmlDocument::~CJxUIXmlDocument() = default;

bool CJxUIXmlDocument::ReadWith(CJxXmlReader& reader)
{
  // Everything is built in here first; any error return simply drops it together with the nodes
  // read so far.
  CJxUIXmlDocument fresh;
  Names names;
  CJxUIXmlElement* current = &fresh.m_top;
  bool hasRoot = false;
  while (!reader.atEnd()) {
    switch (reader.readNext()) {
    case QXmlStreamReader::StartElement: {
      // The break leaves only the switch. It is the raised error that makes the check after the
      // loop refuse the document.
      if (current == &fresh.m_top && hasRoot) {
        reader.raiseError(tr("The file has more than one root element."));
        break;
      }
      hasRoot = true;
      CJxUIXmlElement* element = current->AppendElement(names.Get(reader.name()));
      const QXmlStreamAttributes attributes = reader.attributes();
      // Well-formed XML has no two attributes of one name in an element, so they are appended
      // without a search for an earlier one.
      element->ReserveAttributes(size_t(attributes.size()));
      for (const QXmlStreamAttribute& attribute : attributes)
        element->AppendAttribute(names.Get(attribute.qualifiedName()), attribute.value().toString());
      current = element;
      break;
    }
    case QXmlStreamReader::EndElement:
      // The holder has no parent, so current can climb back to it but not above it.
      if (current->GetParent())
        current = current->GetParent();
      break;
    // Only a run made wholly of blanks is dropped, inside an element too: one that holds just two
    // blanks comes back without a text node, while " a " is kept as it is.
    case QXmlStreamReader::Characters:
      // Blanks between elements are layout, not content.
      if (current != &fresh.m_top && !reader.reader().isWhitespace())
        current->AppendText(reader.text().toString());
      break;
    case QXmlStreamReader::Comment:
      // Outside the root, current is the holder, so the comment becomes a sibling of the root and
      // keeps its place before or after it.
      current->AppendComment(reader.text().toString());
      break;
    default:
      break;
    }
  }
  // Raised only when there is no earlier error, so that the first message and its cause are kept.
  if (!reader.hasError() && !hasRoot)
    reader.raiseError(tr("The file holds no root element."));
  if (reader.hasError()) {
    m_errorMessage = reader.errorString();
    m_errorLine = int(reader.lineNumber());
    m_errorColumn = int(reader.reader().columnNumber());
    return false;
  }
  // The returned nodes are destroyed at the end of this statement. Element pointers a caller still
  // holds from the former tree are invalid from here on.
  m_top.TakeChildren();
  // AppendChild has to run for each node, since it sets the parent to this document's holder
  // instead of the one in fresh.
  for (auto& node : fresh.m_top.TakeChildren())
    m_top.AppendChild(std::move(node));
  m_errorMessage.clear();
  m_errorLine = m_errorColumn = 0;
  return true;
}

bool CJxUIXmlDocument::Read(QIODevice& device)
{
  CJxXmlReader reader(&device);
  return ReadWith(reader);
}

bool CJxUIXmlDocument::Read(const QByteArray& data)
{
  CJxXmlReader reader(data);
  return ReadWith(reader);
}

bool CJxUIXmlDocument::ReadFile(const QString& path)
{
  // Read whole: the reader is fastest over memory.
  QByteArray bytes;
  QString why;
  if (!CJxRegularFile::Read(path, CJxXmlReader::kMaxFileBytes, bytes, &why)) {
    m_errorMessage = tr("the file cannot be opened (%1)").arg(why);
    // Nothing was parsed, so there is no position, and one left by an earlier read must not stay
    // beside this message.
    m_errorLine = m_errorColumn = 0;
    return false;
  }
  return Read(bytes);
}

CJxUIXmlElement* CJxUIXmlDocument::GetRoot() const { return m_top.GetFirstChildElement(); }

CJxUIXmlElement* CJxUIXmlDocument::CreateRoot(const QString& name)
{
  // The result of TakeChild is discarded, which destroys the old root and all below it. Comments
  // of the document stay, and the new root goes behind them.
  if (CJxUIXmlElement* old = GetRoot())
    m_top.TakeChild(old);
  return m_top.AppendElement(name);
}

QStringList CJxUIXmlDocument::GetComments() const
{
  QStringList comments;
  for (const auto& node : m_top.GetChildren())
    if (node->GetKind() == CJxUIXmlElement::kComment)
      comments << node->GetName();
  return comments;
}

void CJxUIXmlDocument::AddComment(const QString& text)
{
  // Comments stand before the root element.
  size_t at = 0;
  // With two comments before the root, at stops at 2 and the new one lands directly before the
  // root. Without a root it goes to the end, and a root created later follows it.
  while (at < m_top.GetChildren().size() && !m_top.GetChildren()[at]->IsElement())
    ++at;
  m_top.InsertChild(at, std::unique_ptr<CJxUIXmlElement>(new CJxUIXmlElement(text, CJxUIXmlElement::kComment)));
}

QByteArray CJxUIXmlDocument::ToByteArray() const
{
  QByteArray data;
  QBuffer buffer(&data);
  buffer.open(QIODevice::WriteOnly);
  QXmlStreamWriter writer(&buffer);
  writer.setCodec("UTF-8");
  writer.setAutoFormatting(true);
  writer.setAutoFormattingIndent(4);
  writeNode(writer, m_top);
  // Closed before data is edited below, since the buffer writes into that same array.
  buffer.close();
  // The writer starts its first line with a line break of its own.
  if (data.startsWith('\n'))
    data.remove(0, 1);
  // An empty document therefore gives a single line break, not an empty array.
  if (!data.endsWith('\n'))
    data.append('\n');
  return data;
}

bool CJxUIXmlDocument::SaveFile(const QString& path, QString* error, const QString& temporaryName) const
{
  const QFileInfo info(path);
  if (!QDir().mkpath(info.absolutePath())) {
    if (error)
      *error = tr("the folder %1 cannot be made").arg(QDir::toNativeSeparators(info.absolutePath()));
    return false;
  }
  const QByteArray data = ToByteArray();
  // A file that holds these bytes already is left as it is; a link is no
  // such file, whatever it names.
  if (info.isFile() && !info.isSymLink()) {
    // The size is compared first, so a file of another length is not read at all. The QFile ends
    // with this block and is closed before the replacement starts.
    QFile existing(path);
    if (existing.size() == data.size() && existing.open(QIODevice::ReadOnly) && existing.readAll() == data)
      return true;
  }
  CJxReplacingFile file(path);
  if (!temporaryName.isEmpty())
    file.SetTemporaryName(temporaryName);
  // The order matters: Commit is reached only when every byte was written, so a short write counts
  // as a failure and does not replace the target.
  if (!file.Open() || file.Device().write(data) != data.size() || !file.Commit()) {
    if (error)
      *error = file.ErrorString().isEmpty() ? file.Device().errorString() : file.ErrorString();
    return false;
  }
  return true;
}
