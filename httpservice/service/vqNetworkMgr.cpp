#include "vqNetworkMgr.h"

#include "CJxRegularFile.h"
#include "CJxXmlReader.h"
#include "JxAddinConfigFolder.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QtEndian>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

vqNetworkMgr* netMgr = nullptr;
QString g_configError;

int decimal(const QString& text)
{
  bool ok = false;
  const int value = text.toInt(&ok);
  return ok ? value : 0;
}

QString slashes(QString text)
{
  return text.replace(QLatin1Char('\\'), QLatin1Char('/'));
}

// The canonical form of a folder, or empty when it does not exist.
QString canonicalFolder(const QString& folder)
{
  if (folder.isEmpty())
    return QString();
  const QFileInfo info(folder);
  return info.isDir() ? info.canonicalFilePath() : QString();
}

// The file at folder/relative when it lies inside folder once every link
// is resolved; empty otherwise.
QString containedFile(const QString& folder, const QString& relative)
{
  const QString base = canonicalFolder(folder);
  if (base.isEmpty() || relative.isEmpty())
    return QString();
  const QString file = QFileInfo(base + QLatin1Char('/') + relative).canonicalFilePath();
  const QString prefix = base.endsWith(QLatin1Char('/')) ? base : base + QLatin1Char('/');
  if (file.isEmpty() || !file.startsWith(prefix))
    return QString();
  return file;
}

} // namespace

vqNetworkMgr* getNetworkMgr()
{
  return netMgr;
}

void setNetworkMgr(vqNetworkMgr* manager)
{
  netMgr = manager;
}

QString vqNormalOrigin(const QString& origin, bool allowTrailingSlash)
{
  static const QRegularExpression form(QStringLiteral(
    "^([A-Za-z][A-Za-z0-9+.-]*)://(\\[[0-9A-Fa-f:.]+\\]|[A-Za-z0-9._~-]+)(?::([0-9]{1,5}))?(/?)$"));
  const QRegularExpressionMatch m = form.match(origin);
  if (!m.hasMatch() || (!allowTrailingSlash && !m.captured(4).isEmpty()))
    return QString();
  // The scheme as written: "HTTP://" is no form of "http://".
  const QString scheme = m.captured(1);
  int port;
  if (scheme == QLatin1String("http"))
    port = 80;
  else if (scheme == QLatin1String("https"))
    port = 443;
  else
    return QString();
  if (!m.captured(3).isEmpty()) {
    port = m.captured(3).toInt();
    if (port < 1 || port > 65535)
      return QString();
  }
  return scheme + QStringLiteral("://") + m.captured(2).toLower() + QLatin1Char(':') + QString::number(port);
}

vqNetworkMgr::vqNetworkMgr(const QString& programPath)
  : serverHost(QStringLiteral("localhost")), serverPort(7775), httpHost(QStringLiteral("localhost")), httpPort(7776)
{
  Q_UNUSED(programPath)
  readWebServiceXML();
  appendDefaultSites(httpPort);
}

vqNetworkMgr::~vqNetworkMgr() = default;

QString vqNetworkMgr::getPluginsXmlFolder()
{
  return QDir::toNativeSeparators(JxAddinConfig::Folder() + QLatin1Char('/'));
}

QString vqNetworkMgr::configFile()
{
  return getPluginsXmlFolder() + QStringLiteral("vqJServerAddin.xml");
}

QDomDocument vqNetworkMgr::readConfigDocument()
{
  const QString path = configFile();
  const QFileInfo info(path);
  QDomDocument doc;
  QString fault;
  if (!info.exists() && !info.isSymLink()) {
    g_configError.clear();
    return doc;
  }
  // A file that someone else could have written (or a link, whose target
  // could be anything) would let another user choose the folders served,
  // the pages trusted, the dump file and the script server's ports: it is
  // not read.
  const QString folderRefusal = JxAddinConfig::FolderRefusal(QDir::cleanPath(QDir::fromNativeSeparators(getPluginsXmlFolder())));
  if (!folderRefusal.isEmpty())
    fault = QStringLiteral("its folder can be changed by other users (%1)").arg(folderRefusal);
  else if (JxAddinConfig::CanBeChangedByOthers(path))
    fault = QStringLiteral("it can be changed by other users");
  else
    CJxXmlReader::ReadFile(path, doc, &fault);
  if (!fault.isEmpty()) {
    doc = QDomDocument();
    fault = path + QStringLiteral(" cannot be read, the defaults are used: ") + fault;
    if (fault != g_configError)
      qWarning().noquote() << fault;
  }
  g_configError = fault;
  return doc;
}

QString vqNetworkMgr::configError()
{
  return g_configError;
}

void vqNetworkMgr::readWebServiceXML()
{
  const QDomDocument doc = readConfigDocument();
  if (doc.isNull())
    return;
  const QDomElement root = doc.documentElement();
  if (root.tagName() != QLatin1String("addinmanager"))
    return;
  for (QDomElement vellmark = root.firstChildElement(QStringLiteral("vellmark")); !vellmark.isNull();
       vellmark = vellmark.nextSiblingElement(QStringLiteral("vellmark"))) {
    for (QDomElement web = vellmark.firstChildElement(QStringLiteral("webservice")); !web.isNull();
         web = web.nextSiblingElement(QStringLiteral("webservice"))) {
      for (QDomElement e = web.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        if (e.tagName() == QLatin1String("vqJServerAddin")) {
          serverPort = decimal(e.attribute(QStringLiteral("port")));
          continue;
        }
        if (e.tagName() != QLatin1String("vqHttpApiService"))
          continue;
        httpHost = e.attribute(QStringLiteral("host"));
        httpPort = decimal(e.attribute(QStringLiteral("port")));
        for (QDomElement s = e.firstChildElement(); !s.isNull(); s = s.nextSiblingElement()) {
          const QString tag = s.tagName();
          if (tag == QLatin1String("rootDirectory"))
            rootDirectory = s.attribute(QStringLiteral("path"));
          else if (tag == QLatin1String("linkedDirectory"))
            linkedDirectories[s.attribute(QStringLiteral("linkedFolder"))] = slashes(s.attribute(QStringLiteral("path")));
          else if (tag == QLatin1String("trustedSite"))
            m_configuredSites.append(slashes(s.attribute(QStringLiteral("site"))));
          else if (tag == QLatin1String("debugDump"))
            debugDumpFile = slashes(s.attribute(QStringLiteral("file")));
        }
      }
    }
  }
}

void vqNetworkMgr::appendDefaultSites(int port)
{
  // The service's own pages, by the configured host name and by address;
  // nothing else is trusted unless the configuration says so.
  trustedSites = m_configuredSites;
  for (const QString& own : {QStringLiteral("http://") + httpHost + QLatin1Char(':') + QString::number(port),
                             QStringLiteral("http://127.0.0.1:") + QString::number(port)})
    if (!trustedSites.contains(own))
      trustedSites.append(own);
  m_normalSites.clear();
  m_lastOrigin.clear();
  m_lastOriginUtf8 = QByteArray();
  for (const QString& site : trustedSites) {
    const QString normal = vqNormalOrigin(site, true);
    if (!normal.isEmpty())
      m_normalSites.insert(normal);
  }
}

void vqNetworkMgr::setServicePort(int port)
{
  appendDefaultSites(port);
}

QString vqNetworkMgr::samplePagesFolder()
{
  const QString appDir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
  return appDir.isEmpty() ? QString() : appDir + QStringLiteral("/sample-pages");
}

void vqNetworkMgr::updateDefaultDir()
{
  // Never the program's own folder or its parent: they hold the programs,
  // their libraries and the build's and the user's configuration, which no
  // page may read.
  if (rootDirectory.isEmpty())
    rootDirectory = QDir::toNativeSeparators(samplePagesFolder());
}

vqNetworkMgr::FoundFile vqNetworkMgr::findFile(QString& path)
{
  path = slashes(path);
  updateDefaultDir();
  FoundFile found;
  if (path.contains(QChar(0)))
    return found;
  QStringList steps;
  for (const QString& step : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
    if (step == QLatin1String(".."))
      return found;
    if (step != QLatin1String("."))
      steps.append(step);
  }
  if (steps.isEmpty())
    return found;
  const QString name = steps.last();
  // Candidates in order: a linked folder named by the first step, the root
  // with the whole path, the default folder and the root with the name.
  QList<QPair<QString, QString>> candidates;
  if (steps.size() > 1) {
    const QString linked = linkedDirectories.value(steps.first());
    if (!linked.isEmpty())
      candidates.append({linked, steps.mid(1).join(QLatin1Char('/'))});
  }
  candidates.append({rootDirectory, steps.join(QLatin1Char('/'))});
  candidates.append({defaultDirectory, name});
  candidates.append({rootDirectory, name});
  for (const auto& candidate : candidates) {
    const QString file = containedFile(candidate.first, candidate.second);
    if (file.isEmpty())
      continue;
    // Regular files only: a named pipe or a device would block the service.
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
      continue;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
      ::close(fd);
      continue;
    }
    if (st.st_size == 0) {
      ::close(fd);
      if (found.fileName.isEmpty())
        found.fileName = file;
      continue;
    }
    auto opened = std::make_unique<QFile>();
    if (!opened->open(fd, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
      ::close(fd);
      continue;
    }
    found.fileName = file;
    found.file = std::move(opened);
    found.size = st.st_size;
    return found;
  }
  return found;
}

QByteArray vqNetworkMgr::getFileContent(QString& path, QString* fileName)
{
  FoundFile found = findFile(path);
  if (fileName)
    *fileName = found.fileName;
  if (!found.file)
    return QByteArray();
  const QByteArray bytes = found.file->read(found.size);
  return bytes.size() == found.size ? bytes : QByteArray();
}

bool vqNetworkMgr::isTrustedSite(const QString& origin) const
{
  if (origin.isEmpty() || origin == QLatin1String("null"))
    return false;
  if (origin == m_lastOrigin)
    return m_lastTrusted;
  // Backslashes stand for slashes; an entry written with "www." also
  // trusts the same origin without it (not the reverse).
  QString slashed = origin;
  slashed.replace(QLatin1Char('\\'), QLatin1Char('/'));
  QString withWww = slashed;
  withWww.replace(QLatin1String("http://"), QLatin1String("http://www."))
      .replace(QLatin1String("https://"), QLatin1String("https://www."));
  const QString normal = vqNormalOrigin(slashed);
  const QString normalWww = vqNormalOrigin(withWww);
  m_lastTrusted = (!normal.isEmpty() && m_normalSites.contains(normal))
                  || (!normalWww.isEmpty() && m_normalSites.contains(normalWww));
  m_lastOrigin = origin;
  m_lastOriginUtf8 = QByteArray();
  return m_lastTrusted;
}

bool vqNetworkMgr::isTrustedSite(std::string_view origin) const
{
  if (origin.empty() || origin == "null")
    return false;
  if (!m_lastOriginUtf8.isNull() && origin == std::string_view(m_lastOriginUtf8.constData(), size_t(m_lastOriginUtf8.size())))
    return m_lastTrusted;
  const bool trusted = isTrustedSite(QString::fromUtf8(origin.data(), int(origin.size())));
  m_lastOriginUtf8 = QByteArray(origin.data(), int(origin.size()));
  return trusted;
}

void vqNetworkMgr::initDump()
{
  if (!debugDumpFile.isEmpty())
    QFile::remove(debugDumpFile);
}

void vqNetworkMgr::debugDump(const QString& tag, const QByteArray& text)
{
  if (debugDumpFile.isEmpty())
    return;
  // The dump holds the traffic of the automation interface: private to its
  // owner from its first byte, a regular file (never written through a
  // link, never waited for as a named pipe would be).
  const int fd = CJxRegularFile::OpenForAppend(debugDumpFile, 0600);
  if (fd < 0)
    return;
  const int n = m_debugDumpCnt++;
  const QByteArray record = QByteArray::number(n) + ": " + tag.toUtf8() + '\n' + text + '\n';
  QByteArray out(4, '\0');
  qToBigEndian(quint32(record.size()), reinterpret_cast<uchar*>(out.data()));
  out += record;
  qint64 written = 0;
  while (written < out.size()) {
    const ssize_t w = ::write(fd, out.constData() + written, size_t(out.size() - written));
    if (w <= 0)
      break;
    written += w;
  }
  ::close(fd);
}
