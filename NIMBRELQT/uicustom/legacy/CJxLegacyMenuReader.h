#pragma once
// What the readers of the older text menu files share: the file read whole
// (a regular file of at most kMaxFileBytes) with its codec (byte-order
// mark, valid UTF-8, else the locale's), logical
// lines (a line whose last character is "+" goes on in the next one) with
// a push-back of the last, the split of a "uid [label] macro" line, and the
// command definitions, menu items and image-menu ids they make.
#include <QBuffer>
#include <QByteArray>
#include <QString>
#include <QTextStream>
#include <memory>

class CJxUIGroupImpl;
class CJxUIItemDefinitionImpl;

class CJxLegacyMenuReader {
public:
  // A menu file larger than this is not read: the bound of a customisation
  // archive.
  static const qint64 kMaxFileBytes;

  explicit CJxLegacyMenuReader(CJxUIGroupImpl* group) : m_group(group) {}
  virtual ~CJxLegacyMenuReader();
  CJxLegacyMenuReader(const CJxLegacyMenuReader&) = delete;
  CJxLegacyMenuReader& operator=(const CJxLegacyMenuReader&) = delete;

  // The next logical line, or the last one again after a push-back.
  QString GetLine();
  void SkipReadLine(bool skip) { m_pushBack = skip; }
  // Whether a line is left: a pushed-back one or one in the stream.
  bool HasMore() const { return m_pushBack || (m_stream && !m_stream->atEnd()); }

  // "uid [label] macro": the text before the first "[" (trimmed; empty
  // without one), the text up to the first "]" after it (empty without
  // one) and what follows (all that is left without a "]").
  static void SplitLine(const QString& line, QString& uid, QString& label, QString& macro);
  static QString TrimLeft(const QString& text);
  static QString TrimRight(const QString& text);
  // The id of an image-menu item's command: "ID_IMI_", the label with
  // spaces as "_", "_", the macro without "^P" and "^C" up to its first
  // ";", all without "&" and "." and in capitals.
  static QString CreateImageMenuItemId(const QString& label, const QString& macro);
  // Whether the text of the stream, read from its start, holds only
  // characters an XML text may hold: what these files bring is written to
  // the group's file, so a file holding others (NUL and the other control
  // characters but tab and the line ends) is no menu file. The stream is
  // left at its start.
  static bool IsMenuText(QTextStream& stream);

protected:
  // Reads the file and sets the stream on it; false when it cannot be read,
  // is no regular file (a named pipe, a device) or is too large.
  bool Open(const QString& path);
  void Rewind();
  void Close();
  // The group's definition of the id, or a new one added to the group.
  // made tells which.
  CJxUIItemDefinitionImpl* DefinitionOf(const QString& id, bool* made = nullptr);
  // A new definition of the id, added to the group.
  CJxUIItemDefinitionImpl* CreateDefinition(const QString& id);
  // Whether the UI manager holds another group of that name.
  bool IsNameTaken(const QString& name) const;
  static QString UniqueId();

  CJxUIGroupImpl* m_group;
  QByteArray m_bytes;
  QBuffer m_buffer;
  std::unique_ptr<QTextStream> m_stream;
  QString m_line;
  bool m_pushBack = false;
};
