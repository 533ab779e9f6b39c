#pragma once
// The report of a recovery while a damaged drawing is opened: every line
// goes to the report file (when there is one) and nowhere else. The lines
// are kept too, for the reader to tell the user what the recovery found
// (objects dropped, say) once it has ended.
#include <CJxAuditInfo.h>
#include <vector>

class QIODevice;

class CJxAuditInfoOnlyToFile : public CJxAuditInfo {
public:
  explicit CJxAuditInfoOnlyToFile(QIODevice* file = nullptr) : m_file(file) {}
  void SetFile(QIODevice* file) { m_file = file; }
  QIODevice* File() const { return m_file; }
  const std::vector<CJxString>& Lines() const { return m_lines; }

protected:
  void outputString(const CJxString& text) override;

private:
  QIODevice* m_file;   // not owned
  std::vector<CJxString> m_lines;
};
