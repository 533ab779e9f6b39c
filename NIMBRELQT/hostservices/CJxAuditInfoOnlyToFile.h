#pragma once
// The report of a recovery while a damaged drawing is opened: every line
// goes to the report file (when there is one) and nowhere else.
#include <CJxAuditInfo.h>
#include <memory>

class CJxReplacingFile;
class QIODevice;
class QString;

class CJxAuditInfoOnlyToFile : public CJxAuditInfo {
public:
  explicit CJxAuditInfoOnlyToFile(QIODevice* file = nullptr);
  ~CJxAuditInfoOnlyToFile() override;
  void SetFile(QIODevice* file) { m_file = file; }
  // Reports into "<complete base name>.adt" beside the drawing, a file made
  // anew (a link at that name is replaced, never written through); it takes
  // its name once the report ends with EndReport.
  void ReportBeside(const QString& drawingPath);
  void EndReport();
  QIODevice* File() const { return m_file; }

protected:
  void outputString(const CJxString& text) override;

private:
  QIODevice* m_file;   // not owned
  std::unique_ptr<CJxReplacingFile> m_report;
};
