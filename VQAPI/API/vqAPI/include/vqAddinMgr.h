#pragma once
// vqAddinMgr: the add-in manager of the application object. It reads the
// add-in configuration files into its list, loads and unloads the add-ins
// the list holds, adds an add-in from a library file, and reports to the
// user: on the command line of the active document, else collected while
// the automation interface starts, else in a message box.
#include <QList>
#include <QMessageBox>
#include <QString>
#include <QStringList>

class vqAddin;
class vqVisibleAddinList;

class vqAddinMgr
{
public:
  enum vqLoadAddinError { vqLoadAddin_NoError = 0, vqLoadAddin_NotLoaded = 3 };

  vqAddinMgr();
  // The dialog's copy: a copy of every record (sharing its library), no saved
  // list, no pending messages, nothing loading, not collecting.
  vqAddinMgr(vqAddinMgr const& other);
  vqAddinMgr& operator=(vqAddinMgr const&) = delete;
  ~vqAddinMgr();

  // The add-in configuration folder, ending with a separator.
  static QString getPluginsXmlFolder();
  // Reads every configuration file of the folder into the list. A file that
  // others can change, one that is no add-in configuration file, a library
  // that is missing and a library already listed are reported and not listed
  // (a missing library stays listed, not loadable).
  void generateAddinList();
  // Rewrites the start-up flag of every modified record.
  void storeAddinList();
  vqAddin* findAddInByFileName(QString const& path) const;
  vqAddin* findAddInByCLSID(QString const& id) const;

  // At start-up: the component records, then the library records, marked
  // for start-up; a library add-in that does not connect, or whose library
  // others can change (never opened), is reported.
  void loadAddins();
  void loadComAddins();
  void loadCppAddins();
  // At shutdown: every loaded record, components first.
  void unloadAddins();
  void unloadComAddins();
  void unloadCppAddins();
  // Loads one record under the loading protocol; 3 for no record.
  int loadAddin(vqAddin* record);
  // Adds or loads the add-in of a library file (the LISP function
  // "vqapiload", a library opened as an application). A library that others
  // can change is refused with its reason, without a question.
  bool openDllFile(QString const& path);
  // The record of a library file that is not listed yet.
  vqAddin* makeAddin(QString const& path) const;
  // While a record loads without an identifier, gives it the add-in's one.
  void setCurrentAddinUuid(QString const& uuid);
  vqAddin* getLoadingAddin() const { return m_pLoadingAddin; }

  // Around a reset of the current profile.
  void SaveLoadedAddins();
  void RestoreLoadedAddins();
  // The dialog's copy protocol.
  void copySettings(vqAddinMgr const& copy);
  void resetIsLoaded();
  // Deletes every record (a loaded one is disconnected) and empties the list.
  void clear();

  QList<vqAddin*> const& getAddinList() const { return m_addinList; }
  // Appends a record; the manager owns it.
  void appendAddin(vqAddin* record) { m_addinList.append(record); }
  vqVisibleAddinList getVisibleAddinList();

  // Collecting: reports that can't go to the command line wait in the
  // pending messages.
  void setCollectingMessages(bool collect) { m_bCollecting = collect; }
  bool isCollectingMessages() const { return m_bCollecting; }
  QStringList const& getPendingMessages() const { return m_pendingMessages; }
  // The pending messages, which the list then no longer holds.
  QStringList takePendingMessages();

  void showMessage(QString const& text, QString const& title, int code, QMessageBox::Icon icon,
                   QMessageBox::StandardButtons buttons);
  // Prints the text on the command line, else collects it while collecting;
  // true when it was printed or collected.
  bool printMessage(QString const& text);
  static int showMessageBox(QString const& text, QString const& title, int code, QMessageBox::Icon icon,
                            QMessageBox::StandardButtons buttons);
  // Reports through the application's manager, else in a message box.
  static void report(QString const& text);

private:
  // Prints on the command line of the active document; false when none.
  static bool printLine(QString const& text);
  void reportInline(QString const& text);
  void readFile(QString const& folder, QString const& entry, int& nameCounter);
  // Loads a record under the loading protocol; a library that others can
  // change is reported and not loaded (refused set when given).
  int loadUnderProtocol(vqAddin* record, bool* refused = nullptr);
  // Reports a record whose library others can change; true for one.
  bool refuseChangeable(vqAddin* record);

  QList<vqAddin*> m_addinList;
  QList<vqAddin*> m_savedList;
  vqAddin* m_pLoadingAddin = nullptr;
  bool m_bCollecting = false;
  QStringList m_pendingMessages;
};
