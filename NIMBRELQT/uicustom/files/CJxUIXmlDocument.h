#pragma once
// A user-interface file as an element tree: read through the safe reader
// (no document type declarations, no entities, a bounded depth), written
// UTF-8 with an indentation of four spaces and no XML declaration, the
// comments before the root element first. A file is replaced only by a
// completely written new one.
#include "CJxUIXmlElement.h"
#include <QByteArray>
#include <QStringList>

class QIODevice;

class CJxUIXmlDocument {
public:
  CJxUIXmlDocument();
  ~CJxUIXmlDocument();
  CJxUIXmlDocument(const CJxUIXmlDocument&) = delete;
  CJxUIXmlDocument& operator=(const CJxUIXmlDocument&) = delete;

  // The comment lines at the head of every group and workspace file the
  // application writes: the warning against editing it by hand.
  static QStringList GetXMLWarning();

  // Reads a whole document; false, with the reader's message and position
  // kept, when it is not well-formed or holds what the safe reader refuses.
  bool Read(QIODevice& device);
  bool Read(const QByteArray& data);
  // False too when the file cannot be opened ("the file cannot be opened
  // (not a regular file)"): only a regular file of the size the XML reader
  // takes is read, a named pipe or a device is refused at once.
  bool ReadFile(const QString& path);
  const QString& GetErrorMessage() const { return m_errorMessage; }
  int GetErrorLine() const { return m_errorLine; }
  int GetErrorColumn() const { return m_errorColumn; }

  // The root element; null for an empty document.
  CJxUIXmlElement* GetRoot() const;
  // A new root element, replacing an earlier one.
  CJxUIXmlElement* CreateRoot(const QString& name);
  // A comment before the root element.
  void AddComment(const QString& text);
  // The texts of the comments before the root element.
  QStringList GetComments() const;

  QByteArray ToByteArray() const;
  // Writes to a temporary file beside the target (of that name when given)
  // and puts it in the target's place, replacing a link there rather than
  // writing the file it names; the folder is made when missing. False, with
  // the reason and the target untouched, when anything fails.
  bool SaveFile(const QString& path, QString* error = nullptr, const QString& temporaryName = QString()) const;

private:
  bool ReadWith(class CJxXmlReader& reader);

  // The nodes at the level of the document: comments and the root.
  CJxUIXmlElement m_top;
  QString m_errorMessage;
  int m_errorLine = 0;
  int m_errorColumn = 0;
};
