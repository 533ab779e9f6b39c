#include "vqAddinFile.h"
#include <QFile>
#include <sys/stat.h>
#include <unistd.h>

bool vqAddinFile::canBeChangedByOthers(QString const& path)
{
  struct stat info;
  if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
    return false;
  if (S_ISLNK(info.st_mode))
    return true;
  if (info.st_mode & (S_IWGRP | S_IWOTH))
    return true;
  return info.st_uid != ::geteuid() && info.st_uid != 0;
}
