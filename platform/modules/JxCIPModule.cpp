// The usage-data module. This build sends usage data nowhere: the module
// registers a service only when the environment variable TESS_USAGE_XML
// names a file, and that service keeps every record the recorders give it
// in one XML document, written to that file (owner-only, replaced whole)
// each time records arrive and when the module stops. Without the variable
// there is no service and nothing is recorded.
#include <CJxCIP.h>
#include <CJxDatabase.h>
#include <CJxDocument.h>
#include <CJxFileData.h>
#include <OdRxModule.h>
#include <QDomDocument>
#include <QFile>
#include <CJxReplacingFile.h>
#include <algorithm>
#include <vector>

namespace {

class CJxLocalUsageService : public CJxCIP {
public:
  explicit CJxLocalUsageService(const QString& path) : m_path(path)
  {
    m_document.appendChild(m_document.createProcessingInstruction(QStringLiteral("xml"),
                                                                  QStringLiteral("version=\"1.0\" encoding=\"UTF-8\"")));
    m_root = m_document.createElement(QStringLiteral("usage"));
    m_document.appendChild(m_root);
    Save();
  }
  ~CJxLocalUsageService() override
  {
    // What the recorders still hold, then they stop.
    const std::vector<CJxCIPRecorder*> recorders = m_recorders;
    for (CJxCIPRecorder* recorder : recorders) {
      recorder->WriteXML(m_root);
      recorder->StopRecording();
    }
    Save();
  }

  void AddRecorder(CJxCIPRecorder* recorder) override
  {
    if (!recorder || std::find(m_recorders.begin(), m_recorders.end(), recorder) != m_recorders.end())
      return;
    m_recorders.push_back(recorder);
    recorder->StartRecording();
  }
  void RemoveRecorder(CJxCIPRecorder* recorder) override
  {
    auto found = std::find(m_recorders.begin(), m_recorders.end(), recorder);
    if (found == m_recorders.end())
      return;
    m_recorders.erase(found);
    recorder->WriteXML(m_root);
    recorder->StopRecording();
    Save();
  }
  void RecordsAdded(CJxCIPRecorder* recorder) override
  {
    if (std::find(m_recorders.begin(), m_recorders.end(), recorder) == m_recorders.end())
      return;
    recorder->WriteXML(m_root);
    Save();
  }
  CJxString GetDocumentId(const CJxDocument* document) const override
  {
    const CJxDatabase* database = document ? document->GetJxDatabase() : nullptr;
    return database ? database->GetFileData()->GetFileName() : CJxString();
  }

private:
  void Save()
  {
    // The user's own record, the user's alone, in the place of whatever
    // stands at its name (a link there, never what it names).
    CJxReplacingFile::Write(m_path, m_document.toByteArray(2), nullptr, 0600);
  }

  QString m_path;
  QDomDocument m_document;
  QDomElement m_root;
  std::vector<CJxCIPRecorder*> m_recorders;
};

class JxCIPModule : public OdRxModule {
public:
  void initApp() override
  {
    const QString path = QFile::decodeName(qgetenv("TESS_USAGE_XML"));
    if (path.isEmpty() || GetJxCIP())
      return;
    m_service = new CJxLocalUsageService(path);
    SetJxCIP(m_service);
  }
  void uninitApp() override
  {
    if (!m_service)
      return;
    delete m_service;
    m_service = nullptr;
    SetJxCIP(nullptr);
  }

private:
  CJxLocalUsageService* m_service = nullptr;
};

} // namespace

KIT_DEFINE_MODULE(JxCIPModule)
