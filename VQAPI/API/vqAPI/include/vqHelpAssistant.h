#pragma once
// The automation interface's help: finding a help collection of the
// installation and showing it in Qt's help viewer, driven through the
// viewer's remote control on its standard input. The GUI thread waits for
// the viewer's start only, never until it is ready: commands given before
// it is ready are sent once it is. Without a display nothing is started.
#include <QByteArray>
#include <QString>
#include <QStringList>

class QProcess;

class vqHelpAssistant {
public:
  // The full path of the help file of that name: beside the profile's help
  // file, else in the resources' folder of the interface language, else in
  // the English one; empty when none holds it.
  static QString getHelpFilePath(QString const& fileName);
  // The folders getHelpFilePath looks in, in its order, as the user reads
  // them (for the message of a help file found in none).
  static QStringList searchedFolders();
  // The help collection the profile names (a ".qhc" of the resources'
  // language folder); empty when it names none or the file is missing.
  static QString profileHelpFile();
  // The same search over given places: the profile's help file, the
  // application's folder and the language folder text ("/german/").
  static QString findHelpFile(QString const& fileName, QString const& profileHelpFile,
                              QString const& applicationFolder, QString const& languageFolder);
  // Shows the help collection at the path: the viewer opens the collection
  // file beside it (the same name with ".qhc"), or the path itself.
  static void openHelp(QString const& path);
  // The part of openHelp with a display: the viewer on the collection file,
  // turned to the collection's start page.
  static void showCollection(QString const& collection);
  // The start page of a help file: its namespace, its folder, "index.html".
  static QString startPage(QString const& helpFile);

  class Assistant {
  public:
    static Assistant& Instance();
    ~Assistant();
    void setHelpFile(QString const& path) { m_helpFile = path; }
    QString helpFile() const { return m_helpFile; }
    // Makes sure the viewer runs; when it cannot be started, the launch
    // box after the start's own.
    void launch();
    bool isAlive() const;
    // Starts the viewer unless it runs; false, with the start's error box,
    // when it cannot be started.
    bool startAssistant();
    void launchErrorMsg();
    // Asks a running viewer to end and waits for it up to 3 seconds.
    void terminate();
    void showDocumentation(QString const& url);
    void showActivateIdentifier(QString const& identifier);
    void showActivateKeyword(QString const& keyword);
    // The major number of the system kernel's release; -1 when unknown.
    static int getMacOsVersion();
    // A command as the viewer reads it: its text and one zero byte.
    static QByteArray commandBytes(QString const& command);
    // The viewer program: Qt's "assistant" of the Qt installation, else
    // the one on the search path.
    static QString viewerProgram();
    // Tests run a stand-in viewer: this program in place of Qt's, set from
    // code only (no file or variable of the environment can change it);
    // empty restores Qt's.
    static void setViewerProgramForTests(QString const& program);
    qint64 processId() const;
    // Whether the viewer is taken to be ready for commands (a while after
    // it started); until then they wait here.
    bool isReady() const { return m_ready; }

  private:
    Assistant() = default;
    void send(QString const& command, bool errorWhenDown);
    void flush();

    QProcess* m_process = nullptr;
    QString m_helpFile;
    QStringList m_pending;
    bool m_ready = false;
  };
};
