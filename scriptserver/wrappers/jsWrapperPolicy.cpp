/*
 * Decides whether a script may run commands or write a file, and builds the error replies for a
 * refusal. The path checks build on pathAllowed, which resolves a name to its canonical form and
 * compares it with the folders from writableFolders. That list and commandsAllowed both get their
 * settings through deciding, and nothing is cached between calls.
 */
#include "jsWrapperPolicy.h"
#include "jsAddinConfig.h"
#include "jsCommand.h"
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QVariantMap>
#include <vqApplication_c.h>
#include <cmath>
#include <vqDocument_c.h>
#include <vqEnums.h>
#include <vqObjectPtrArray.h>
#include <vqString.h>

namespace {

// The last "vqJServerAddin" element in document order of a file whose root
// is "addinmanager", or a null element.
QDomElement deciding()
{
  // Read through the bounded reader; a file that does not read allows what
  // no file allows.
  const QDomDocument document = jsAddinConfig::readDocument(jsAddinConfig::folder());
  if (document.isNull())
    return QDomElement();
  const QDomElement root = document.documentElement();
  if (root.tagName() != QLatin1String("addinmanager"))
    return QDomElement();
  const QDomNodeList found = root.elementsByTagName(QStringLiteral("vqJServerAddin"));
  if (found.isEmpty())
    return QDomElement();
  // Where the element occurs more than once the last one decides alone; attributes and folders of
  // the earlier ones are not merged in.
  return found.at(found.size() - 1).toElement();
}

QString text(vqString const& s)
{
  return QString::fromWCharArray(static_cast<wchar_t*>(s));
}

bool under(QString const& path, QString const& folder)
{
  if (folder.isEmpty())
    return false;
  // The root already ends in a slash; adding another would give "//", which no canonical path
  // starts with.
  if (folder == QLatin1String("/"))
    return path.startsWith(folder);
  // The added slash makes the match end at a folder boundary: /home/ann covers /home/ann/x but not
  // /home/anna/x.
  return path.startsWith(folder + QLatin1Char('/'));
}

} // namespace

bool jsWrapperPolicy::commandsAllowed()
{
  // A null element has no attributes and gives the default "1", so commands are allowed when the
  // file, the element or the attribute is missing.
  return deciding().attribute(QStringLiteral("allowCommands"), QStringLiteral("1")) != QLatin1String("0");
}

QStringList jsWrapperPolicy::writableFolders()
{
  QStringList folders;
  const QString home = QFileInfo(QDir::homePath()).canonicalFilePath();
  if (!home.isEmpty())
    folders << home;
  const QDomElement element = deciding();
  // With a null element the loop does not run, which leaves the home folder alone.
  for (QDomElement e = element.firstChildElement(QStringLiteral("writableFolder")); !e.isNull();
       e = e.nextSiblingElement(QStringLiteral("writableFolder"))) {
    const QString path = e.attribute(QStringLiteral("path"));
    // A relative folder would change its meaning with the current directory of the process.
    if (path.isEmpty() || QDir::isRelativePath(path))
      continue;
    // Stored in canonical form because pathAllowed compares canonical paths as plain text; a
    // folder kept under a link's name would match nothing.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    if (!canonical.isEmpty() && QFileInfo(canonical).isDir())
      folders << canonical;
  }
  return folders;
}

bool jsWrapperPolicy::pathAllowed(QString const& path)
{
  // File system calls end a name at U+0000, so the name checked would not be the one opened.
  if (path.isEmpty() || path.contains(QChar(0)))
    return false;
  const QFileInfo info(QDir::cleanPath(QDir::current().absoluteFilePath(path)));
  const QString name = info.fileName();
  if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
    return false;
  QString canonical;
  // exists() follows links and is false for one whose target is missing. isSymLink() keeps such a
  // link in this branch, where its canonical path is empty and it is refused, instead of passing
  // as a new file in its folder.
  if (info.exists() || info.isSymLink()) {
    canonical = info.canonicalFilePath();
  } else {
    // A file not yet there has no canonical path, so its folder is resolved and the name put back.
    // If /home/ann/out links to /data, then /home/ann/out/a.dwg is judged as /data/a.dwg. A
    // missing folder refuses the path.
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    if (!folder.isEmpty())
      canonical = folder + QLatin1Char('/') + name;
  }
  if (canonical.isEmpty())
    return false;
  const QStringList folders = writableFolders();
  for (QString const& folder : folders)
    if (under(canonical, folder))
      return true;
  return false;
}

bool jsWrapperPolicy::pathAllowed(vqString const& path)
{
  return pathAllowed(text(path));
}

bool jsWrapperPolicy::drawingPathAllowed(vqString const& path)
{
  const QString name = text(path);
  if (!pathAllowed(name))
    return false;
  // For /home/ann/plan this also checks plan.dwg, plan.dxf and so on, since one of these may be a
  // link that leads out of the writable folders.
  for (const char* extension : {".dwg", ".dxf", ".dwt", ".dws"})
    if (!name.endsWith(QLatin1String(extension), Qt::CaseInsensitive) &&
        !pathAllowed(name + QLatin1String(extension)))
      return false;
  return true;
}

bool jsWrapperPolicy::documentSaveAllowed(vqDocument_c* document)
{
  vqString name;
  if (!document || document->GetPathName(&name) != 1)
    return true;
  const QString path = text(name);
  // The test for a full path comes first because pathAllowed would resolve a bare name against the
  // current directory and might accept it.
  return QDir::isAbsolutePath(path) && pathAllowed(path);
}

bool jsWrapperPolicy::closingSaveAllowed(vqApplication_c* application, vqString const& path)
{
  const QString given = text(path);
  if (!pathAllowed(given))
    return false;
  vqObjectPtrArray documents;
  if (!application || application->GetDocuments(&documents) != 1)
    return true;
  // The application finds the drawing by its name without regard to case.
  bool allowed = true;
  // The loop goes on after a refusal, as each document object has to be deleted here.
  for (unsigned i = 0; i < documents.getSize(); ++i) {
    auto* document = static_cast<vqDocument_c*>(documents[i]);
    vqString name;
    if (allowed && document && document->GetPathName(&name) == 1 &&
        text(name).compare(given, Qt::CaseInsensitive) == 0)
      allowed = pathAllowed(text(name));
    delete document;
  }
  return allowed;
}

QVariant jsWrapperPolicy::error(jsCommand& command, QString const& what)
{
  QVariantMap e;
  e.insert(QStringLiteral("name"), QStringLiteral("vqJServerError"));
  e.insert(QStringLiteral("message"),
           command.ownerType() + QLatin1Char('.') + command.functionName() + QLatin1String(": ") + what);
  return e;
}

QVariant jsWrapperPolicy::disabled(jsCommand& command)
{
  return error(command, QStringLiteral("disabled"));
}

QVariant jsWrapperPolicy::pathRefused(jsCommand& command, int index, QString const& name)
{
  return error(command, QLatin1String("arguments[") + QString::number(index) + QLatin1String("], ") + name +
                            QLatin1String(", path not allowed"));
}

QVariant jsWrapperPolicy::ownPathRefused(jsCommand& command)
{
  return error(command, QStringLiteral("path not allowed"));
}

QVariant jsWrapperPolicy::tooMany(jsCommand& command)
{
  return error(command, QStringLiteral("too many entities"));
}

double jsWrapperPolicy::circularElements(int basedOn, double angleBetween, double fillAngle, long number)
{
  // As the sketch manager counts them: a fill angle of zero is a full turn,
  // which the last element does not repeat.
  if (basedOn != vqBasePatternOn_FillAngleAndAngleBetween)
    return double(number);
  // Only the size of the step counts, not its direction. The test below is written with "not
  // greater" so that NaN also ends there.
  const double between = std::fabs(angleBetween);
  // no step: the sketch manager refuses the pattern and makes nothing
  if (!(between > 1e-10))
    return 0;
  const double fill = std::fabs(fillAngle) <= 1e-10 ? 2 * M_PI : std::fabs(fillAngle);
  // Both ends count: a fill of 1.0 with 0.3 between gives floor(3.33) + 1 = 4. The count stays a
  // double because a tiny step can give more than an integer holds, and it can still be compared
  // with maxNewEntities.
  return std::floor(fill / between) + 1;
}
