#pragma once
// The usage-data service and the recorders that feed it. The service lives
// in a module of its own; GetJxCIP() answers it, or null when no service
// runs (then nothing is recorded). A recorder keeps its records until the
// service asks it to write them into an element of the service's XML
// document; each record is written once.
#include "JxKernelExport.h"
#include "CJxString.h"

class CJxDocument;
class QDomElement;

class JXKERNEL_API CJxCIPRecorder {
public:
  virtual ~CJxCIPRecorder();
  virtual void StartRecording() = 0;
  virtual void StopRecording() = 0;
  // Writes the records kept so far under the parent, in recording order,
  // and forgets them.
  virtual void WriteXML(QDomElement& parent) = 0;
};

class JXKERNEL_API CJxCIP {
public:
  virtual ~CJxCIP();
  // The service starts a recorder it is given and stops one it gives back.
  virtual void AddRecorder(CJxCIPRecorder* recorder) = 0;
  virtual void RemoveRecorder(CJxCIPRecorder* recorder) = 0;
  // The recorder has new records.
  virtual void RecordsAdded(CJxCIPRecorder* recorder) = 0;
  // The text that names the document in the records.
  virtual CJxString GetDocumentId(const CJxDocument* document) const = 0;
  // Stores one named value in the element (as an attribute).
  static void WriteXML(QDomElement& element, const CJxString& name, const CJxString& value);
};

JXKERNEL_API CJxCIP* GetJxCIP();
JXKERNEL_API void SetJxCIP(CJxCIP* service);
