#pragma once
// vqAddin: one add-in of the add-in list, as read from its configuration
// file or made from a library file: its names, library, identifier, picture,
// start-up flag, and, once loaded, its library. Copies share the library.
#include <QSharedPointer>
#include <QString>

class QLibrary;

class vqAddin
{
public:
  // A new record with the next cookie.
  vqAddin();
  // A copy of every field; the copy uses the same library and cookie.
  vqAddin(vqAddin const& other);
  vqAddin& operator=(vqAddin const& other);
  // Disconnects and unloads a loaded add-in, as unload does.
  ~vqAddin();

  // Numbers the records in the order they are made, from 1.
  static int cookieCounter;

  // Writes a new configuration file for the record into the folder (never
  // replacing one): readable and writable by its owner only. False when the
  // file exists or can't be written.
  bool storeToXML(QString const& folder) const;
  // Rewrites the start-up flag of the record's own element in its existing
  // file; false when the record is unmodified or the file can't be rewritten.
  bool updateXML(QString const& folder) const;

  // Loads the library and connects the add-in; error 0 when it connected, 3
  // when not (also for a library others can change, which is not opened).
  // Answers the loaded flag.
  bool load(int& error);
  // Disconnects the add-in and unloads its library when the add-in allows
  // it: true only when the library was unloaded. The record is not loaded
  // afterwards in every case; the library stays with it.
  bool unload();
  // The file to load for a library path: the path when a file is there,
  // else the file of that name in the application folder when there is
  // one, else the path unchanged.
  static QString absoluteFilePath(QString const& path);
  // Whether the library of a library record exists (where load looks).
  bool libraryExists() const;
  // The file a load opens: the library's file once it has one, else the
  // found library as a full path; empty for a record without a library.
  QString libraryFile() const;
  // Whether the library, as there, could have been changed by other users:
  // the file, a link to it or a folder on its way lets someone else write.
  // Such a library is not loaded. False for a missing one.
  bool libraryCanBeChangedByOthers() const;

  // Names, paths and flags.
  QString const& getConfigFileName() const { return m_configFileName; }
  void setConfigFileName(QString const& name) { m_configFileName = name; }
  QString const& getName() const { return m_name; }
  void setName(QString const& name) { m_name = name; }
  QString const& getGroupName() const { return m_groupName; }
  void setGroupName(QString const& name) { m_groupName = name; }
  QString const& getHelp() const { return m_help; }
  void setHelp(QString const& help) { m_help = help; }
  QString const& getBitmap() const { return m_bitmap; }
  void setBitmap(QString const& bitmap) { m_bitmap = bitmap; }
  // The library path as written; getDllPath gives it in native separators.
  QString const& getDllPathRaw() const { return m_dllPath; }
  void setDllPath(QString const& path) { m_dllPath = path; }
  QString getDllPath() const;
  QString const& getAddinCLSID() const { return m_clsid; }
  // Stores the identifier normalised: a UUID becomes its upper-case text
  // without braces; any other text is kept as it is.
  void setAddinCLSID(QString const& id);
  bool isCom() const { return m_bCom; }
  void setCom(bool com) { m_bCom = com; }
  bool isLoadOnStartup() const { return m_bLoadOnStartup; }
  // The start-up rule: a changed value marks the record modified.
  void setLoadOnStartup(bool load);
  bool isModified() const { return m_bModified; }
  bool isHidden() const { return m_bHidden; }
  void setHidden(bool hidden) { m_bHidden = hidden; }
  bool isLoaded() const { return m_bLoaded; }
  void setLoaded(bool loaded) { m_bLoaded = loaded; }
  int getCookie() const { return m_cookie; }
  QLibrary* getLibrary() const { return m_library.data(); }
  // The position of the record's element among the add-in elements of its
  // file, as read; -1 for a record not read from a file.
  int getElementIndex() const { return m_elementIndex; }
  void setElementIndex(int index) { m_elementIndex = index; }

  // The picture to show: the bitmap, else a picture beside the library
  // named like it (.bmp, .jpg, .ico or .png); empty when there is none.
  QString getBitmapPathResoved() const;

  // Creates the folder, with its missing parents, readable by its owner
  // only, when it does not exist.
  static void ensureFolderExist(QString const& folder);
  // True when the file exists and can't be opened for appending.
  static bool fileIsReadOnly(QString const& path);

private:
  // Disconnects a loaded add-in (reporting a refusal when asked); true when
  // its library was unloaded.
  bool disconnect(bool report);

  QString m_configFileName;
  QString m_name;
  QString m_dllPath;
  QString m_help;
  QString m_bitmap;
  QString m_clsid;
  QString m_groupName;
  bool m_bCom = false;
  bool m_bLoadOnStartup = false;
  bool m_bModified = false;
  bool m_bHidden = false;
  QSharedPointer<QLibrary> m_library;
  int m_cookie;
  bool m_bLoaded = false;
  int m_elementIndex = -1;
};
