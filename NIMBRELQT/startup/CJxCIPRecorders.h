#pragma once
// The usage-data recorders: commands that ended with a kit error, modules
// loaded by name through the applications manager, and one snapshot of the
// workspace's toolbars and shown dock windows. They record only while a
// usage-data service runs (GetJxCIP()); what the service does with the XML
// is its own business.
#include <CJxCIP.h>
#include <CJxDocumentManagerReactor.h>
#include <CJxString.h>
#include <QDomDocument>
#include <vector>

class CJxAppInfo;
class CJxDocument;
class CJxUIWorkspace;

class CJxCIPExceptionRecorder : public CJxCIPRecorder {
public:
  struct CJxCIPExceptionRecord {
    CJxString m_drawing;
    CJxString m_command;
    CJxString m_error;
  };

  ~CJxCIPExceptionRecorder() override;
  // It records whenever it is called.
  void StartRecording() override {}
  void StopRecording() override {}
  void WriteXML(QDomElement& parent) override;
  // A command of the document ended with the kit error.
  void RecordException(const CJxDocument* document, const CJxString& command, const CJxString& error);

private:
  std::vector<CJxCIPExceptionRecord> m_records;
};

// A command of the document ended with the kit error: recorded while a
// usage-data service runs (the command parser's recorder of failed commands).
void JxRecordCommandError(const CJxDocument* document, const CJxString& command, const CJxString& error);

// The process's exception recorder, handed to the service on the first call
// that finds one; null without a service.
CJxCIPExceptionRecorder* GetCIPExceptionRecorder();

class CJxCIPPluginDataRecord {
public:
  CJxCIPPluginDataRecord(const CJxString& fileName, const CJxString& type) : m_fileName(fileName), m_type(type) {}
  void WriteXML(QDomElement& parent) const;

private:
  CJxString m_fileName;
  CJxString m_type;
};

class CJxCIPPluginRecorder : public CJxCIPRecorder {
public:
  void StartRecording() override { m_recording = true; }
  void StopRecording() override { m_recording = false; }
  void WriteXML(QDomElement& parent) override;
  // An application loaded by name: its application name and type text.
  void OnPluginLoaded(const CJxAppInfo* entry);
  bool IsRecording() const { return m_recording; }

private:
  std::vector<CJxCIPPluginDataRecord> m_records;
  bool m_recording = false;
};

class CJxCIPUIDataRecord {
public:
  // The workspace's name, its toolbars and its shown dock windows; nothing
  // without a workspace.
  explicit CJxCIPUIDataRecord(CJxUIWorkspace* workspace);
  void WriteXML(QDomElement& parent) const;
  const QDomDocument& Document() const { return m_document; }

private:
  QDomDocument m_document;
};

// Takes its snapshot when the first document is made while it records;
// one snapshot in its life.
class CJxCIPUIRecorder : public CJxCIPRecorder, public CJxDocumentManagerReactor {
public:
  ~CJxCIPUIRecorder() override;
  void StartRecording() override;
  void StopRecording() override;
  void WriteXML(QDomElement& parent) override;
  void DocumentCreated(CJxDocument* document) override;
  void addRef() override {}
  void release() override {}
  long numRefs() const override { return 1; }
  bool IsRecording() const { return m_recording; }

private:
  std::vector<CJxCIPUIDataRecord> m_records;
  bool m_recording = false;
  bool m_snapshotTaken = false;
};
