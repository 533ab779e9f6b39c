#pragma once
// Where the files a drawing names were found: one record per drawing, a map
// from a file name (as the file search cleans it: the file-name part, in
// upper case) to the full path it was found at.
#include <CJxString.h>
#include <map>

class CJxFindFileDatabaseData {
public:
  std::map<CJxString, CJxString>& GetData() { return m_data; }
  const std::map<CJxString, CJxString>& GetData() const { return m_data; }

private:
  std::map<CJxString, CJxString> m_data;
};
