#pragma once
// One entry of the file search's file-name cache: the name asked for, the
// path it was found at, whether it was found and whether its not-found
// message has been considered. An entry is only as good as the disk: it is
// valid while its path exists, and an entry assigned from one whose path has
// gone is stored as not found.
#include <CJxString.h>
#include <string>

class CJxResolvedFileData {
public:
  CJxResolvedFileData() = default;
  CJxResolvedFileData(const CJxString& name, const CJxString& path, bool found, bool reported);
  CJxResolvedFileData(const CJxResolvedFileData& other) = default;
  CJxResolvedFileData& operator=(const CJxResolvedFileData& other);

  // Found, and the path still exists.
  bool IsValid() const { return m_found && PathExists(); }
  bool PathExists() const;

  const CJxString& GetName() const { return m_name; }
  const CJxString& GetPath() const { return m_path; }
  bool IsFound() const { return m_found; }
  bool IsReported() const { return m_reported; }
  void SetReported(bool reported) { m_reported = reported; }

private:
  CJxString m_name;
  CJxString m_path;
  // The path as the file system takes it, made once: a cache hit costs one
  // existence check.
  std::string m_encodedPath;
  bool m_found = false;
  bool m_reported = false;
};
