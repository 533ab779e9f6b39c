#pragma once
#include <string_view>
#include <QByteArray>
#include <QDomDocument>
#include <QFile>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>

// The HTTP service's one configuration and lookup object: the web-service
// part of vqJServerAddin.xml (the script server's request port, the
// service's own address, the web folders, the trusted sites, the debug
// dump), the file lookup of GET requests, the origin check of POST requests
// and the traffic dump.
class vqNetworkMgr {
public:
  explicit vqNetworkMgr(const QString& programPath);
  ~vqNetworkMgr();
  vqNetworkMgr(const vqNetworkMgr&) = delete;
  vqNetworkMgr& operator=(const vqNetworkMgr&) = delete;

  // The add-in configuration folder, with a trailing separator.
  static QString getPluginsXmlFolder();
  // vqJServerAddin.xml in that folder.
  static QString configFile();
  // That file as a document, read through the bounded reader of the kernel
  // (no document type declarations, no entities, a bounded depth); a null
  // document when it is no regular file, is a link, can be changed by
  // other users or does not read, which is reported once (until the fault
  // changes) and kept in configError.
  static QDomDocument readConfigDocument();
  // Why the configuration file last could not be read; empty when it could
  // (or there is none).
  static QString configError();

  void readWebServiceXML();
  // Without a configured root the service serves only the sample pages
  // installed with it (sample-pages beside the program), and no other
  // folder; the default folder is used only when one is set.
  void updateDefaultDir();
  // The sample pages folder beside the program.
  static QString samplePagesFolder();

  // The first file found for a request path (already percent-decoded,
  // without its query), open for reading. Backslashes in path become
  // slashes. Only regular files inside the web folders are served: a path
  // with a ".." step, or one that leads out of its folder through a link,
  // finds nothing. An empty file counts only when no later folder has the
  // file with content; it comes without an open file.
  struct FoundFile {
    QString fileName;  // empty when no file was found
    std::unique_ptr<QFile> file;  // open on the file; null for an empty one
    qint64 size = 0;  // its size when it was opened
  };
  FoundFile findFile(QString& path);
  // The whole of that file, or empty; for small files (the daemon sends
  // files in blocks). *fileName receives the name of the file found.
  QByteArray getFileContent(QString& path, QString* fileName = nullptr);

  // Whether pages of the origin may post requests: only an origin equal to
  // a trusted one in scheme, host and port; "null" and empty never.
  bool isTrustedSite(const QString& origin) const;
  // The same for the origin's bytes as they came (UTF-8).
  bool isTrustedSite(std::string_view origin) const;

  // The service's own origins are trusted at the port it really listens on.
  void setServicePort(int port);

  // Whether a debug dump is configured.
  bool dumping() const { return !debugDumpFile.isEmpty(); }
  // Appends one record to the debug dump, when one is configured.
  void debugDump(const QString& tag, const QByteArray& text);
  // Removes the dump of an earlier run.
  void initDump();

  QString serverHost;
  int serverPort;
  QString httpHost;
  int httpPort;
  QString rootDirectory;
  QMap<QString, QString> linkedDirectories;
  QString defaultDirectory;
  // The configured sites followed by the service's own origins.
  QStringList trustedSites;
  QString debugDumpFile;

private:
  void appendDefaultSites(int port);
  QStringList m_configuredSites;
  QSet<QString> m_normalSites;  // trustedSites in their normal form
  // The last origin asked about and the answer: a page posts again and
  // again from the same origin.
  mutable QString m_lastOrigin;
  mutable QByteArray m_lastOriginUtf8;  // its bytes, when it was asked about by them
  mutable bool m_lastTrusted = false;
  int m_debugDumpCnt = 0;
};

vqNetworkMgr* getNetworkMgr();
void setNetworkMgr(vqNetworkMgr* manager);

// An origin reduced to "scheme://host:port" with the host in lower case and
// the port always written; empty when the text is no http or https origin
// (the scheme in small letters, as an origin writes it).
QString vqNormalOrigin(const QString& origin, bool allowTrailingSlash = false);
