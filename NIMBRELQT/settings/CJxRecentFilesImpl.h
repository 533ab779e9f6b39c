#pragma once
// The drawings most recently opened or saved, newest first, at most ten;
// kept with the fixed profile in the group "Recent Files".
#include <CJxDocumentManagerReactor.h>
#include <CJxEditorReactor.h>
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
  // A drawing of an open document saved under a name enters the list; saves
  // of drawings that belong to no document are passed over.
  void saveComplete(OdDbDatabase* database, const OdString& fileName);
  // What hears the kit's editor events for the list (the saves).
  OdRxEventReactor* GetEditorReactor() { return &m_editorEvents; }

  void Load(CJxSettingsImpl* settings);
  void Save(CJxSettingsImpl* settings);

  static QString RecentFilesGroupName() { return QStringLiteral("Recent Files"); }
  static QString RecentFileName(int position) { return QStringLiteral("File ") + QString::number(position); }

private:
  class EditorEvents : public CJxEditorReactor {
  public:
    explicit EditorEvents(CJxRecentFilesImpl* owner) : m_owner(owner) {}
    void saveComplete(OdDbDatabase* database, const OdString& fileName) override
    {
      m_owner->saveComplete(database, fileName);
    }
  private:
    CJxRecentFilesImpl* m_owner;
  };

  QStringList m_files;
  OdStaticRxObject<EditorEvents> m_editorEvents{this};
};
