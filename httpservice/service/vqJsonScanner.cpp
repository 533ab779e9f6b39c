#include "vqJsonScanner.h"

namespace {

bool isSpace(char c)
{
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool isWordChar(char c)
{
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '+' || c == '-'
         || c == '.';
}

} // namespace

vqJsonScanner::Result vqJsonScanner::scan(const QByteArray& bytes, int from, int* end)
{
  const int n = bytes.size();
  const char* b = bytes.constData();
  int i = from;
  while (i < n && isSpace(b[i]))
    ++i;
  if (i >= n)
    return Incomplete;
  const char first = b[i];
  if (first == '{' || first == '[' || first == '"') {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (; i < n; ++i) {
      const char c = b[i];
      if (inString) {
        if (escaped)
          escaped = false;
        else if (c == '\\')
          escaped = true;
        else if (c == '"') {
          inString = false;
          if (depth == 0) {
            *end = i + 1;
            return Complete;
          }
        }
        continue;
      }
      if (c == '"')
        inString = true;
      else if (c == '{' || c == '[')
        ++depth;
      else if (c == '}' || c == ']') {
        if (--depth <= 0) {
          *end = i + 1;
          return depth == 0 ? Complete : Invalid;
        }
      }
    }
    return Incomplete;
  }
  if (!isWordChar(first))
    return Invalid;
  while (i < n && isWordChar(b[i]))
    ++i;
  *end = i;
  return Complete;
}
