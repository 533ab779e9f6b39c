/*
 * Passes questions about who can change files and folders on to JxAddinConfig, cleaning folder
 * paths first.
 */
#include "vqAddinFile.h"
#include <JxAddinConfigFolder.h>
#include <QDir>

bool vqAddinFile::canBeChangedByOthers(QString const& path) { return JxAddinConfig::CanBeChangedByOthers(path); }

QString vqAddinFile::folderRefusal(QString const& folder)
{
  return JxAddinConfig::FolderRefusal(QDir::cleanPath(QDir::fromNativeSeparators(folder)));
}
