#pragma once
// An action macro: a name and the recorded steps that repeat a piece of
// work. Its file is one UTF-8 XML document (".am"); see Save and Load.
#include "CJxActionSaver.h"
#include <CJxActionMacro.h>
#include <CJxCommand.h>
#include <QString>

class QDomElement;

//
// A macro is a command of the kit's command stack as well, in the group of
// the action macros; running it plays its records in the active drawing.
// Macros are counted by references: made with
// OdRxObjectImpl<CJxActionMacroImpl>::createObject() and held through
// OdSmartPtr by the manager's list and the command stack, so a macro that
// is deleted while it plays lives until its command has ended.
class CJxActionMacroImpl : public CJxActionMacro, public CJxCommand {
public:
  CJxActionMacroImpl();
  // Named, holding deep copies of the records (see Initialize).
  CJxActionMacroImpl(const CJxString& name, const CJxActionList& records);
  ~CJxActionMacroImpl() override;

  const CJxString& GetName() const override { return m_globalName; }
  const CJxString& GetGlobalName() const { return m_globalName; }
  const CJxString& GetLocalName() const { return m_localName; }
  void SetName(const CJxString& globalName, const CJxString& localName)
  {
    m_globalName = globalName;
    m_localName = localName;
    SetGlobalName(globalName);
    SetLocalName(localName);
  }
  void SetName(const CJxString& name) { SetName(name, name); }

  int GetActionCount() const override { return int(m_records.size()); }
  // OdError_InvalidIndex for an index that is negative or not below the
  // count.
  CJxActionRecord* GetAt(int index) override;
  const CJxActionRecord* GetAt(int index) const override;
  // Has no effect: the list is not changed.
  void Remove(CJxActionRecord*) override {}
  const CJxActionList& GetActions() const { return m_records; }
  const CJxActionList& GetRecords() const { return m_records; }
  CJxActionList& GetRecords() { return m_records; }
  // Appends deep copies of the records that a macro keeps (see
  // CopyActions) behind those it holds.
  void Initialize(const CJxActionList& records) { CopyActions(records, m_records); }
  // Appends to target clones of the command, interaction, selection and
  // property-change records of source, a command's nested records copied
  // and filtered the same way at every depth; every other kind is passed
  // over. OdError_NotThatKindOfClass when a clone is no action record.
  static void CopyActions(const CJxActionList& source, CJxActionList& target);
  // Appends the record, taking over the reference the caller hands in.
  void AddAction(CJxActionRecord* record);
  // The saver part of a record of a stored kind, or null.
  static CJxActionSaver* GetSaver(OdSmartPtr<CJxActionRecord> record) { return CJxActionSaver::GetSaver(record.get()); }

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
