/*
 * Builds and assigns the entries of the file-name cache, with a disk check on assignment.
 */
#include "CJxResolvedFileData.h"
#include <QFile>
#include <sys/stat.h>

namespace {
std::string encoded(const CJxString& path)
{
  return path.empty() ? std::string() : QFile::encodeName(path.toQString()).toStdString();
}
} // namespace

CJxResolvedFileData::CJxResolvedFileData(const CJxString& name, const CJxString& path, bool found, bool reported)
  : m_name(name), m_path(path), m_encodedPath(encoded(path)), m_found(found), m_reported(reported)
{
}

CJxResolvedFileData& CJxResolvedFileData::operator=(const CJxResolvedFileData& other)
{
  if (this == &other)
    return *this;
  m_name = other.m_name;
  m_path = other.m_path;
  m_encodedPath = other.m_encodedPath;
  m_reported = other.m_reported;
  // A source marked not found skips the disk check; one whose path has gone loses its found mark
  // in this copy only.
  m_found = other.m_found && other.PathExists();
  return *this;
}

bool CJxResolvedFileData::PathExists() const
{
  struct stat st;
  // An empty path counts as missing without asking the system.
  return !m_encodedPath.empty() && ::stat(m_encodedPath.c_str(), &st) == 0;
}
