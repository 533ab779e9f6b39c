#pragma once
// The drawings most recently opened or saved, newest first, at most ten;
// kept with the fixed profile in the group "Recent Files".
#include <CJxDocumentManagerReactor.h>
#include <CJxRecentFiles.h>
#include <QStringList>

class CJxSettingsImpl;

class CJxRecentFilesImpl : public CJxRecentFiles, public CJxDocumentManagerReactor {
public:
  CJxRecentFilesImpl();
  ~CJxRecentFilesImpl() override;

  void Clear() override { m_files.clear(); }
  // Puts an existing file in front; a file that does not exist is ignored.
  void Add(const CJxString& path) override;
  std::vector<CJxString> GetFileNames() const override;

  // A created document with a file on disk enters the list.
  void DocumentCreated(CJxDocument* document) override;
  // A drawing saved under a name enters the list.
  void saveComplete(const CJxString& fileName) { Add(fileName); }

  void Load(CJxSettingsImpl* settings);
  void Save(CJxSettingsImpl* settings);

  static QString RecentFilesGroupName() { return QStringLiteral("Recent Files"); }
  static QString RecentFileName(int position) { return QStringLiteral("File ") + QString::number(position); }

private:
  QStringList m_files;
};
