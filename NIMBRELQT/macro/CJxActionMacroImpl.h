#pragma once
// An action macro: a name and the recorded steps that repeat a piece of
// work. Its file is one UTF-8 XML document (".am"); see Save and Load.
#include "CJxActionSaver.h"
#include <CJxCommand.h>
#include <QString>

class QDomElement;

//
// A macro is a command of the kit's command stack as well, in the group of
// the action macros; running it plays its records in the active drawing.
class CJxActionMacroImpl : public CJxCommand {
public:
  CJxActionMacroImpl();
  CJxActionMacroImpl(const CJxString& name, const CJxActionList& records);

  const CJxString& GetGlobalName() const { return m_globalName; }
  const CJxString& GetLocalName() const { return m_localName; }
  void SetName(const CJxString& name)
  {
    m_globalName = m_localName = name;
    SetGlobalName(name);
    SetLocalName(name);
  }
  const CJxActionList& GetRecords() const { return m_records; }
  CJxActionList& GetRecords() { return m_records; }

  // Writes the macro to the file at path, making its folder first. The file
  // is replaced only once the whole text is written: a failed write keeps
  // the file there was. False (the reason in LastError) when the folder
  // can't be made or the file not written.
  bool Save(const CJxString& path);
  bool SaveXML(QDomElement& root);
  // Reads the file at path into the macro. False, leaving the macro as it
  // was and the reason in LastError, for a file that can't be read, is not
  // a regular file, is larger than kMaxFileSize, isn't well-formed XML (or
  // holds a document type, entities or nesting beyond the reader's limit)
  // or holds more than CJxActionSaver::kMaxRecords records.
  bool Load(const CJxString& path);
  bool LoadXML(QDomElement& root);
  const QString& LastError() const { return m_error; }

  static const qint64 kMaxFileSize = 32 * 1024 * 1024;

  // Plays the records in the context's drawing: command, interaction and
  // selection records are sent as input one at a time, the others passed
  // over. A step that fails asks whether to go on (headless: no). The
  // recorder's playing state and the undo block end on every path. 5100,
  // or -5002 when the playback was cancelled.
  int Execute(CJxCommandContext* context) override;
  // Applies a recorded property change to each object of the main
  // selection that has the property: a buffer whose type is the outcome
  // (5100 also with nothing selected; the first refusal ends it).
  static OdSmartPtr<OdResBuf> PlaybackPropertyAction(CJxCommandContext* context, OdSmartPtr<CJxPropertyChanged> record);

private:
  CJxString m_globalName;
  CJxString m_localName;
  CJxActionList m_records;
  QString m_error;
};
