/*
 * Opens an existing local help file, a .qhc collection in Qt Assistant and others in the desktop's
 * default program; an empty name, missing file or folder gives false.
 */
#include "CJxHelp.h"
#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

bool CJxHelp::Help(const CJxString& helpFile, int, QWidget*)
{
  const QFileInfo file(helpFile.toQString());
  if (helpFile.empty() || !file.isFile())
    return false;
  if (file.suffix().compare(QLatin1String("qhc"), Qt::CaseInsensitive) == 0)
    return QProcess::startDetached(QStringLiteral("assistant"),
                                   {QStringLiteral("-collectionFile"), file.absoluteFilePath()});
  return QDesktopServices::openUrl(QUrl::fromLocalFile(file.absoluteFilePath()));
}
