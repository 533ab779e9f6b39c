#pragma once
// The files a crash leaves about the application's state: "history.txt"
// (the active drawing's command-line text) and "variables.txt" in the log
// folder, one description of each open drawing ("<base name>.txt") in the
// profile's temporary folder, and "crash.xml" for a test harness that made
// the folder "NimbrelATF" in the system's temporary location.
//
// A crash runs in a signal handler, where nothing may be asked of the
// application's objects: the texts are prepared beforehand on the GUI
// thread, whenever the event loop waits, a command starts or ends, a
// drawing comes or goes, and twice a second while anything runs that lets
// events through (scripts and LISP evaluations do) (Update). While the loop
// waits (UpdateWhileIdle, which runs after every event a script or a page
// sends) only what a request may change at once is taken again, the
// command-line text, the records of commands that came and the active
// command; the rest (the folders, the drawings' files, the clock's zone,
// the newest record's text while no record comes) at most twice a second. The crash only writes them out with write(2) (Write). The
// record of commands run grows by appending to storage that a crash may read
// at any moment; the other texts are swapped in whole.
#include <CJxDocumentManagerReactor.h>
#include <CJxString.h>
#include <OdEditor.h>
#include <QByteArray>
#include <QElapsedTimer>
#include <QString>
#include <atomic>
#include <vector>

class CJxCrashManager;
class CJxDocument;
class CJxDocumentManager;
class CJxSystemServices;
class QTimer;

class CJxCrashReport {
public:
  static CJxCrashReport& Instance();

  // Starts following the application (its editor and its documents) and
  // prepares the texts; Uninstall stops.
  void Install();
  void Uninstall();
  bool IsInstalled() const { return m_installed; }

  // Brings the prepared texts up to date. GUI thread.
  void Update();
  // The same when the event loop waits: everything at most twice a second,
  // in between the texts a request or a command changes. GUI thread.
  void UpdateWhileIdle();
  // Writes the prepared files and attaches them to the manager's report
  // (none when it is null). Async-signal-safe: plain writes of what Update
  // prepared, no allocation, no lock.
  void Write(CJxCrashManager* manager) const;

  // The description of a drawing ("File Name : ...", up to "History : ").
  static QString DrawingDescription(const QString& fileName, int originalVersion, int savedVersion, bool active);
  // A drawing version's display name ("AutoCAD 2013" for vAC27).
  static QString VersionName(int version);
  // Text made safe for XML character data and attribute values.
  static QByteArray EscapeXml(const QByteArray& text);

private:
  CJxCrashReport() = default;

  // What a crash writes; never changed once published.
  struct Prepared {
    struct Drawing {
      QByteArray path;
      QByteArray text;
      bool history = false;  // the record of commands follows the text
      bool operator==(const Drawing& o) const { return path == o.path && text == o.text && history == o.history; }
    };
    QByteArray historyPath, historyText;
    QByteArray variablesPath, variablesText;
    QByteArray xmlFolder, xmlPath, xmlActiveCommand;
    long utcOffset = 0;  // seconds east of UTC, for the time of the crash
    std::vector<Drawing> drawings;
    QByteArray openRecord;  // the newest record of commands, which may still grow
    bool operator==(const Prepared& o) const;
  };

  // The record of commands run, one line each: append-only storage in
  // blocks, which a crash reads up to the length published last.
  class Records {
  public:
    ~Records() { Clear(); }
    void Append(const QByteArray& text);
    void Clear();
    void WriteTo(int fd) const;
  private:
    struct Block;
    std::atomic<Block*> m_head{nullptr};
    Block* m_tail = nullptr;
  };

  // Points at which the state worth reporting changes.
  class EditorEvents : public OdEditorReactor {
  public:
    void commandWillStart(const OdString&) override { Instance().Update(); }
    void commandEnded(const OdString&) override { Instance().Update(); }
    void commandCancelled(const OdString&) override { Instance().Update(); }
    void commandFailed(const OdString&) override { Instance().Update(); }
    void lispWillStart(const OdString&) override { Instance().Update(); }
    void lispEnded() override { Instance().Update(); }
    void lispCancelled() override { Instance().Update(); }
    void saveComplete(OdDbDatabase*, const OdString&) override { Instance().Update(); }
  };
  class DocumentEvents : public CJxDocumentManagerReactor {
  public:
    void DocumentCreated(CJxDocument*) override { Instance().Update(); }
    void DocumentDestroyed(CJxDocument*, const CJxString&) override { Instance().Update(); }
    void DatabaseAttached(CJxDocument*) override { Instance().Update(); }
    void DocumentActivated(CJxDocument*) override { Instance().Update(); }
  };

  void UpdateRecords(Prepared& p, bool everything);
  // Prepares the texts: all of them, or (everything false) only those of
  // UpdateWhileIdle, the others kept from the last published.
  void Prepare(bool everything);
  void PrepareHistory(Prepared& p, CJxDocument* active, bool everything);
  void PrepareEverythingElse(Prepared& p, CJxSystemServices* services, CJxDocumentManager* documents,
                             CJxDocument* active);
  void Publish(Prepared* p);

  // What the texts taken again between the full rounds come from. While it
  // stands as it was, those texts do too, and nothing is prepared: the loop
  // waits after every request, most of which change none of it.
  struct Sources {
    const void* history = nullptr;  // the active drawing, with its text's revision
    int revision = -1;
    size_t records = 0;  // the records of commands, and whether the newest is there
    bool newest = false;
    CJxString command;  // the active command
    bool operator==(const Sources& o) const
    {
      return history == o.history && revision == o.revision && records == o.records && newest == o.newest &&
             command == o.command;
    }
  };
  static Sources SourcesNow(CJxDocument* active);

  bool m_installed = false;
  QTimer* m_timer = nullptr;
  bool m_updating = false;
  QElapsedTimer m_sinceEverything;  // since everything was last prepared
  OdStaticRxObject<EditorEvents> m_editorEvents;
  OdStaticRxObject<DocumentEvents> m_documentEvents;
  std::atomic<Prepared*> m_current{nullptr};
  Prepared* m_retired = nullptr;  // kept one round, for a crash on another thread
  Records m_records;
  size_t m_recorded = 0;  // records appended to m_records
  // The command-line text of the active drawing, taken again when it changed.
  const void* m_historyOf = nullptr;
  int m_historyRevision = -1;
  QByteArray m_historyText;
  Sources m_sources;  // as the texts were last prepared from
};
