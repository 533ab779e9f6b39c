#pragma once
// What the API module's tests share: a configuration folder of add-ins made
// by the test in a temporary folder, and the add-ins built for the tests.
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// A configuration folder of its own, named to the add-in manager through
// TESSARINE_ADDIN_CONFIG_DIR while the object lives.
class VqAddinFolder {
public:
  VqAddinFolder()
  {
    m_path = m_dir.path() + QStringLiteral("/addinConfigs");
    QDir().mkpath(m_path);
    QFile::setPermissions(m_path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("TESSARINE_ADDIN_CONFIG_DIR", m_path.toLocal8Bit());
  }
  ~VqAddinFolder() { qunsetenv("TESSARINE_ADDIN_CONFIG_DIR"); }

  QString path() const { return m_path; }
  QString file(QString const& name) const { return m_path + QLatin1Char('/') + name; }
  // Writes a file of the folder, readable and writable by its owner only.
  QString write(QString const& name, QString const& text) const
  {
    QFile f(file(name));
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(text.toUtf8());
    f.close();
    QFile::setPermissions(f.fileName(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return f.fileName();
  }
  QString read(QString const& name) const
  {
    QFile f(file(name));
    f.open(QIODevice::ReadOnly);
    return QString::fromUtf8(f.readAll());
  }
  // One add-in element naming the library.
  static QString addin(QString const& library, bool startup = true, QString const& name = QString())
  {
    return QStringLiteral("<addin name=\"%1\" help=\"h\" startup=\"%2\"><cpp pathname=\"%3\" uuid=\"\"/></addin>")
      .arg(name, startup ? QStringLiteral("1") : QStringLiteral("0"), library);
  }
  static QString document(QString const& addins, QString const& version = QString())
  {
    return QStringLiteral("<addinmanager><vellmark version=\"%1\">%2</vellmark></addinmanager>").arg(version, addins);
  }

private:
  QTemporaryDir m_dir;
  QString m_path;
};

// The add-in libraries built for the tests.
inline QString testAddin(const char* name)
{
  if (QByteArray(name) == "logging" || QByteArray(name) == "sticky")
    return QStringLiteral(TS_VQAPI_ADDIN_DIR "/libvqTestAddin%1.so")
      .arg(QByteArray(name) == "logging" ? QStringLiteral("Logging") : QStringLiteral("Sticky"));
  return QStringLiteral(TS_VQINTERFACE_ADDIN_DIR "/libvqTestAddin%1.so").arg(QString::fromLatin1(name));
}
