#include "vqHelpAssistant.h"
#include "vqUtility.h"
#include <CJxMessageBox.h>
#include <CJxProfile.h>
#include <CJxProfileManager.h>
#include <CJxSystemFiles.h>
#include <CJxSystemServices.h>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QProcess>
#include <QSysInfo>
#include <QTimer>
#include <cstdio>

namespace {

// The viewer takes commands only a moment after it has started.
const int kReadyDelayMs = 1500;
// How long a start may take before the viewer counts as not started.
const int kStartWaitMs = 30000;

QString said(const char* text) { return QCoreApplication::translate("vqHelpAssistant", text); }

// The boxes not yet shown, in the order they were raised, and whether the
// first of them is on its way or on the screen.
struct Boxes {
  QStringList waiting;
  bool showing = false;
};

Boxes& boxes()
{
  static Boxes all;
  return all;
}

void showNextBox();

void postNextBox()
{
  Boxes& all = boxes();
  if (all.showing || all.waiting.isEmpty())
    return;
  all.showing = true;
  QTimer::singleShot(0, showNextBox);
}

void showNextBox()
{
  Boxes& all = boxes();
  const QString text = all.waiting.takeFirst();
  CJxMessageBox::critical(nullptr, QCoreApplication::applicationName(), text, CJxMessageBox::Ok);
  all.showing = false;
  postNextBox();
}

void critical(const QString& text)
{
  // Never inside the process's own signal: the box waits for the user. A
  // box raised while another is up waits until that one is answered, so
  // that the user reads them in the order they came (a box's own loop would
  // otherwise open the next over it).
  boxes().waiting.append(text);
  postNextBox();
}

bool isFile(const QString& path) { return QFileInfo(path).isFile(); }

} // namespace

QString vqHelpAssistant::findHelpFile(QString const& fileName, QString const& profileHelpFile,
                                      QString const& applicationFolder, QString const& languageFolder)
{
  if (fileName.isEmpty())
    return QString();
  if (!profileHelpFile.isEmpty()) {
    const QString beside = QStringLiteral("%1/%2").arg(QFileInfo(profileHelpFile).absolutePath(), fileName);
    if (isFile(beside))
      return beside;
  }
  if (applicationFolder.isEmpty())
    return QString();
  const QString language =
    QStringLiteral("%1/../%2%3%4").arg(applicationFolder, QStringLiteral("Resources"), languageFolder, fileName);
  if (isFile(language))
    return language;
  const QString english = QStringLiteral("%1/../%2/english/%3").arg(applicationFolder, QStringLiteral("Resources"), fileName);
  return isFile(english) ? english : QString();
}

namespace {

// What the search starts from: the profile's help file and the folder of
// the program.
struct HelpPlaces {
  QString profileHelp;
  QString applicationFolder;
};

HelpPlaces helpPlaces()
{
  HelpPlaces places;
  CJxSystemServices* services = GetJxSystemServices();
  CJxProfileManager* profiles = services ? services->GetJxProfileManager() : nullptr;
  CJxProfile* profile = profiles ? profiles->ProfileGetCurrent() : nullptr;
  if (CJxSystemFiles* files = profile ? profile->GetSystemFiles() : nullptr) {
    places.profileHelp = files->GetHelpFile().toQString();
    const QString program = files->GetApplicationPath().toQString();
    if (!program.isEmpty())
      places.applicationFolder = QFileInfo(program).absolutePath();
  }
  if (places.applicationFolder.isEmpty())
    places.applicationFolder = QCoreApplication::applicationDirPath();
  return places;
}

} // namespace

QString vqHelpAssistant::getHelpFilePath(QString const& fileName)
{
  const HelpPlaces places = helpPlaces();
  return findHelpFile(fileName, places.profileHelp, places.applicationFolder,
                      vqUtility::GetLanguage(nullptr).toQString());
}

QStringList vqHelpAssistant::searchedFolders()
{
  const HelpPlaces places = helpPlaces();
  QStringList folders;
  if (!places.profileHelp.isEmpty())
    folders << QFileInfo(places.profileHelp).absolutePath();
  const QString resources = places.applicationFolder + QStringLiteral("/../Resources");
  folders << resources + vqUtility::GetLanguage(nullptr).toQString() << resources + QStringLiteral("/english");
  for (QString& folder : folders)
    folder = QDir::toNativeSeparators(QDir::cleanPath(folder));
  folders.removeDuplicates();
  return folders;
}

QString vqHelpAssistant::profileHelpFile()
{
  const QString file = helpPlaces().profileHelp;
  return isFile(file) ? file : QString();
}

void vqHelpAssistant::openHelp(QString const& path)
{
  if (path.isEmpty())
    return;
  const QFileInfo info(path);
  const QString collection = info.absolutePath() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".qhc");
  const QString shown = isFile(collection) ? collection : path;
  if (CJxMessageBox::isHeadless()) {
    std::fprintf(stderr, "Help: %s\n", QDir::toNativeSeparators(shown).toLocal8Bit().constData());
    return;
  }
  showCollection(shown);
}

QString vqHelpAssistant::startPage(QString const& helpFile)
{
  // The build names each collection's namespace after its file.
  return QStringLiteral("org.tessarine.%1/doc/index.html").arg(QFileInfo(helpFile).completeBaseName());
}

void vqHelpAssistant::showCollection(QString const& collection)
{
  Assistant& viewer = Assistant::Instance();
  viewer.setHelpFile(collection);
  viewer.launch();
  if (viewer.isAlive())
    viewer.showDocumentation(startPage(collection));
}

// --- the viewer

vqHelpAssistant::Assistant& vqHelpAssistant::Assistant::Instance()
{
  // Made on first use, gone with the application object (a viewer still
  // running is asked to end then).
  static Assistant* assistant = nullptr;
  if (!assistant) {
    assistant = new Assistant;
    qAddPostRoutine([]() {
      delete assistant;
      assistant = nullptr;
    });
  }
  return *assistant;
}

vqHelpAssistant::Assistant::~Assistant()
{
  terminate();
  delete m_process;
}

namespace {
QString& viewerOverride()
{
  static QString program;
  return program;
}
} // namespace

void vqHelpAssistant::Assistant::setViewerProgramForTests(QString const& program) { viewerOverride() = program; }

QString vqHelpAssistant::Assistant::viewerProgram()
{
  if (!viewerOverride().isEmpty())
    return viewerOverride();
  const QString bundled = QLibraryInfo::location(QLibraryInfo::BinariesPath) + QStringLiteral("/assistant");
  return QFileInfo(bundled).isExecutable() ? bundled : QStringLiteral("assistant");
}

QByteArray vqHelpAssistant::Assistant::commandBytes(QString const& command)
{
  QByteArray bytes = command.toLocal8Bit();
  bytes.append('\0');
  return bytes;
}

bool vqHelpAssistant::Assistant::isAlive() const
{
  return m_process && m_process->state() != QProcess::NotRunning;
}

qint64 vqHelpAssistant::Assistant::processId() const { return m_process ? m_process->processId() : 0; }

bool vqHelpAssistant::Assistant::startAssistant()
{
  if (isAlive())
    return true;
  if (!m_process) {
    m_process = new QProcess;
    QObject::connect(m_process, &QProcess::started, [this]() {
      QTimer::singleShot(kReadyDelayMs, [this]() {
        m_ready = true;
        flush();
      });
    });
    QObject::connect(m_process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished),
                     [this](int, QProcess::ExitStatus) { m_ready = false; });
  }
  m_ready = false;
  m_process->start(viewerProgram(),
                   {QStringLiteral("-collectionFile"), m_helpFile, QStringLiteral("-enableRemoteControl")},
                   QIODevice::ReadWrite);
  // Only the start is waited for (a program that cannot be run fails at
  // once); the moment until the viewer is ready is the timer's.
  if (!m_process->waitForStarted(kStartWaitMs)) {
    m_pending.clear();
    critical(said("Unable to launch HTML Help"));
    return false;
  }
  return true;
}

void vqHelpAssistant::Assistant::launchErrorMsg() { critical(said("Error: Can't start assistant")); }

void vqHelpAssistant::Assistant::launch()
{
  if (!isAlive() && !startAssistant())
    launchErrorMsg();
}

void vqHelpAssistant::Assistant::terminate()
{
  if (!isAlive())
    return;
  m_process->terminate();
  if (!m_process->waitForFinished(3000))
    m_process->kill();
  m_process->waitForFinished(1000);
  m_pending.clear();
  m_ready = false;
}

void vqHelpAssistant::Assistant::send(QString const& command, bool errorWhenDown)
{
  if (!isAlive() && !startAssistant()) {
    if (errorWhenDown)
      launchErrorMsg();
    return;
  }
  m_pending.append(command);
  if (m_ready)
    flush();
}

void vqHelpAssistant::Assistant::flush()
{
  if (!m_process || !m_ready)
    return;
  for (const QString& command : m_pending)
    m_process->write(commandBytes(command));
  m_pending.clear();
}

void vqHelpAssistant::Assistant::showDocumentation(QString const& url)
{
  send(QStringLiteral("SetSource qthelp://") + url, false);
}

void vqHelpAssistant::Assistant::showActivateIdentifier(QString const& identifier)
{
  send(QStringLiteral("activateIdentifier ") + identifier, true);
}

void vqHelpAssistant::Assistant::showActivateKeyword(QString const& keyword)
{
  send(QStringLiteral("activateKeyword ") + keyword, true);
}

int vqHelpAssistant::Assistant::getMacOsVersion()
{
  // The kernel's release, "6.1.0-18-amd64": its major number.
  bool ok = false;
  const int major = QSysInfo::kernelVersion().section(QLatin1Char('.'), 0, 0).toInt(&ok);
  return ok ? major : -1;
}
