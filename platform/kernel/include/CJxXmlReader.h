#pragma once
// Reads the application's own XML files (settings, command aliases,
// user-interface files) as plain element trees. What such a file never
// holds is refused as an error before it can do harm: a document type
// declaration (with it, entities that expand a few bytes into gigabytes),
// a reference to an entity other than the five predefined ones, and
// elements nested deeper than a limit (which would make a recursive reader
// overflow its stack). Names of attributes and targets of processing
// instructions that are no XML names (which QXmlStreamReader lets through)
// are refused too: a tree holding one would be written as a file that does
// not read.
//
// Use it in place of QXmlStreamReader (the same reading calls), or read a
// whole file into a QDomDocument with ReadDocument.
#include "JxKernelExport.h"
#include <QString>
#include <QXmlStreamReader>

class QDomDocument;
class QIODevice;

class JXKERNEL_API CJxXmlReader {
public:
  // Elements deeper than this (the root is level 1) are refused.
  static const int kMaxDepth = 128;
  // A file larger than this is refused by ReadFile unread.
  static const qint64 kMaxFileBytes = qint64(64) << 20;

  explicit CJxXmlReader(QIODevice* device, int maxDepth = kMaxDepth);
  explicit CJxXmlReader(const QByteArray& data, int maxDepth = kMaxDepth);

  // As QXmlStreamReader's, with the refusals above raised as errors.
  QXmlStreamReader::TokenType readNext();
  bool readNextStartElement();
  void skipCurrentElement();

  bool atEnd() const { return m_reader.atEnd(); }
  bool hasError() const { return m_reader.hasError(); }
  QString errorString() const { return m_reader.errorString(); }
  void raiseError(const QString& message) { m_reader.raiseError(message); }
  QXmlStreamReader::TokenType tokenType() const { return m_reader.tokenType(); }
  bool isStartElement() const { return m_reader.isStartElement(); }
  bool isEndElement() const { return m_reader.isEndElement(); }
  QStringRef name() const { return m_reader.name(); }
  QXmlStreamAttributes attributes() const { return m_reader.attributes(); }
  QStringRef text() const { return m_reader.text(); }
  qint64 lineNumber() const { return m_reader.lineNumber(); }
  // The level of the element the reader is in (0 outside the root).
  int depth() const { return m_depth; }
  // The reader underneath, for what is not repeated here.
  QXmlStreamReader& reader() { return m_reader; }

  // Reads the whole device into the document: elements with their
  // attributes, text, CDATA sections, comments and processing instructions.
  // False, with the document empty and the reason in error (with its line),
  // when the device holds no well-formed document with a root element or
  // holds anything refused above.
  static bool ReadDocument(QIODevice& device, QDomDocument& document, QString* error = nullptr,
                           int maxDepth = kMaxDepth);
  // Reads the file at path as ReadDocument does. Only a regular file of at
  // most maxBytes is read (a named pipe or a device would block the reader,
  // a folder holds no document; see CJxRegularFile): anything else, a file
  // that cannot be opened and one that holds no document give false with
  // the reason in error.
  static bool ReadFile(const QString& path, QDomDocument& document, QString* error = nullptr,
                       int maxDepth = kMaxDepth, qint64 maxBytes = kMaxFileBytes);

private:
  QXmlStreamReader m_reader;
  int m_depth = 0;
  int m_maxDepth;
};
