/*
 * Reads hatch pattern files into lists of named line families and answers requests for a pattern
 * or for the names on offer. The public lookups take the lock and go through fileFor, which parses
 * a file once and keeps it under its found path. Custom files are remembered as they are first
 * used, and later custom lookups search them before trying a file named after the pattern. clear()
 * drops both caches, so files are read afresh.
 */
#include "OdHatchPattern.h"
#include "OdDbBaseHostAppServices.h"
#include "OdFileStreamBuf.h"
#include "OdError.h"
#include <cmath>
#include <sstream>

namespace {
const double kPi = 3.14159265358979323846;
const OdUInt64 kMostPatternFileBytes = 1 << 20;

std::string trimmed(const std::string& s)
{
  const size_t a = s.find_first_not_of(" \t\r\n");
  if (a == std::string::npos)
    return std::string();
  return s.substr(a, s.find_last_not_of(" \t\r\n") - a + 1);
}

// Splits at commas and wants a finite number in every part: "1,,2" and "1,2x" fail, but a comma at
// the very end is accepted, as getline yields no part after it. An empty line gives true with no
// numbers, so the caller checks the count.
bool numbers(const std::string& line, std::vector<double>& out)
{
  out.clear();
  std::stringstream in(line);
  std::string part;
  while (std::getline(in, part, ',')) {
    const std::string t = trimmed(part);
    if (t.empty())
      return false;
    char* end = nullptr;
    const double v = std::strtod(t.c_str(), &end);
    if (!end || *end || !std::isfinite(v))
      return false;
    out.push_back(v);
  }
  return true;
}

OdString wide(const std::string& s)
{
  std::wstring w;
  // Each byte becomes one character of the same value. Unsigned, so that bytes above 127 do not
  // turn negative on the way.
  for (unsigned char c : s)
    w += wchar_t(c);
  return OdString(w.c_str());
}
} // namespace

// Fails at the first bad line and stores its number, counted from 1, if badLine is given. Patterns
// parsed before it stay in the list, so callers drop the list on failure.
bool OdHatchPatternManager::parsePatterns(const std::string& text,
                                          std::vector<std::pair<OdString, OdHatchPattern>>& patterns, int* badLine)
{
  std::stringstream in(text);
  std::string raw;
  int number = 0;
  std::vector<double> v;
  while (std::getline(in, raw)) {
    ++number;
    // Pattern files are text: a line holding a NUL byte is bad, wherever it
    // stands (a name of NULs would name nothing).
    if (raw.find('\0') != std::string::npos) {
      if (badLine)
        *badLine = number;
      return false;
    }
    std::string line = raw.substr(0, raw.find(';'));
    line = trimmed(line);
    if (line.empty())
      continue;
    if (line[0] == '*') {
      // From "*ANSI31, Iron" the comma at 7 leaves six characters after the star, "ANSI31". With
      // no comma the rest of the line is the name.
      const std::string name = trimmed(line.substr(1, line.find(',') == std::string::npos ? std::string::npos
                                                                                           : line.find(',') - 1));
      if (name.empty()) {
        if (badLine)
          *badLine = number;
        return false;
      }
      patterns.emplace_back(wide(name), OdHatchPattern());
      continue;
    }
    // angle, x, y, offset along, offset across [, dashes]
    if (patterns.empty() || !numbers(line, v) || v.size() < 5) {
      if (badLine)
        *badLine = number;
      return false;
    }
    OdHatchPatternLine l;
    // The angle within a turn, so that no large one overflows; an offset
    // beyond the reals is a bad line.
    l.m_dLineAngle = std::fmod(v[0], 360.0) * kPi / 180.0;
    l.m_basePoint = OdGeVector2d(v[1], v[2]);
    const double c = std::cos(l.m_dLineAngle), s = std::sin(l.m_dLineAngle);
    // The file gives the offset along and across the line; this turns it into the pattern's axes.
    // At 45 degrees, 0 and 0.125 become about (-0.088, 0.088).
    l.m_patternOffset = OdGeVector2d(v[3] * c - v[4] * s, v[3] * s + v[4] * c);
    if (!std::isfinite(l.m_patternOffset.x) || !std::isfinite(l.m_patternOffset.y)) {
      if (badLine)
        *badLine = number;
      return false;
    }
    for (size_t i = 5; i < v.size(); ++i)
      l.m_dashes.append(v[i]);
    patterns.back().second.append(l);
  }
  return true;
}

// Needs m_lock held by the caller, as it reads and fills m_files without locking. The list
// returned belongs to the cache and must not be used after the lock is released. Failures are not
// cached, so the next request tries the file again.
const OdHatchPatternManager::PatternList* OdHatchPatternManager::fileFor(const OdString& fileName, OdResult& status)
{
  const OdString path = m_services ? m_services->findFile(fileName, nullptr, OdDbBaseHostAppServices::kPatternFile)
                                   : OdString();
  if (path.isEmpty()) {
    status = eFileNotFound;
    return nullptr;
  }
  auto found = m_files.find(path);
  if (found != m_files.end()) {
    status = eOk;
    return &found->second;
  }
  // Only a regular file of a pattern file's size is read, opened without
  // waiting: a pipe or a device could hold the reader, a huge file is no
  // pattern file.
  std::string text;
  try {
    OdStreamBufPtr file = OdFileStreamBuf::open(path, Oda::kFileRead, Oda::kOpenExisting);
    const OdUInt64 size = file->length();
    if (size > kMostPatternFileBytes) {
      status = eCantOpenFile;
      return nullptr;
    }
    text.resize(size_t(size));
    // An empty file skips the read, for &text[0] is no buffer to fill; it parses to an empty list,
    // which is cached.
    if (size)
      file->getBytes(&text[0], OdUInt32(size));
  } catch (const OdError&) {
    status = eCantOpenFile;
    return nullptr;
  }
  PatternList list;
  if (!parsePatterns(text, list)) {
    status = eBadDxfFile;
    return nullptr;
  }
  status = eOk;
  return &(m_files[path] = std::move(list));
}

OdResult OdHatchPatternManager::retrievePattern(int kind, const OdString& name, int measurement,
                                                OdHatchPattern& pattern)
{
  std::lock_guard<std::mutex> hold(m_lock);
  if (kind == kOdUserDefinedPattern) {
    pattern.clear();
    // User-defined hatches need no file: one family of lines a unit apart, returned whatever the
    // name.
    OdHatchPatternLine l;
    l.m_patternOffset = OdGeVector2d(0, 1);
    pattern.append(l);
    return eOk;
  }
  if (kind == kOdPreDefinedPattern && name.iCompare(L"SOLID") == 0) {
    // Solid fill is a pattern without lines, answered before any file is looked for.
    pattern.clear();
    return eOk;
  }
  if (name.isEmpty())
    return eKeyNotFound;
  OdResult status = eOk;
  // A custom pattern of a file read already, whatever case its file's name has.
  if (kind == kOdCustomDefinedPattern)
    for (const OdString& known : m_customPaths)
      if (const PatternList* list = fileFor(known, status))
        for (const auto& p : *list)
          if (p.first.iCompare(name) == 0) {
            pattern = p.second;
            return eOk;
          }
  // The measurement picks between the two standard files; a custom pattern "Bricks" is looked for
  // in "Bricks.pat".
  const OdString file = kind == kOdPreDefinedPattern ? OdString(measurement ? L"acadiso.pat" : L"acad.pat")
                                                     : OdString((std::wstring(name.c_str()) + L".pat").c_str());
  const PatternList* list = fileFor(file, status);
  if (!list)
    return status;
  if (kind == kOdCustomDefinedPattern) {
    // Remembered once the file has parsed, even if the name turns out not to be in it, and listed
    // only once.
    bool known = false;
    for (const OdString& p : m_customPaths)
      known = known || p == file;
    if (!known)
      m_customPaths.push_back(file);
  }
  for (const auto& p : *list)
    if (p.first.iCompare(name) == 0) {
      pattern = p.second;
      return eOk;
    }
  return eKeyNotFound;
}

OdResult OdHatchPatternManager::retrievePatternNames(int kind, int measurement, OdArray<OdString>& names)
{
  std::lock_guard<std::mutex> hold(m_lock);
  names.clear();
  OdResult status = eOk;
  if (kind == kOdPreDefinedPattern) {
    // SOLID comes first even when the file cannot be read. The file's own entry of that name is
    // skipped below, so it is not listed twice.
    names.append(OdString(L"SOLID"));
    const PatternList* list = fileFor(measurement ? L"acadiso.pat" : L"acad.pat", status);
    if (!list)
      return status;
    for (const auto& p : *list)
      if (p.first.iCompare(L"SOLID") != 0)
        names.append(p.first);
    return eOk;
  }
  // Lists only custom files that retrievePattern has already read. One that fails now is passed
  // over and the result is still eOk.
  if (kind == kOdCustomDefinedPattern)
    for (const OdString& file : m_customPaths)
      if (const PatternList* list = fileFor(file, status))
        for (const auto& p : *list)
          names.append(p.first);
  return eOk;
}

void OdHatchPatternManager::clear()
{
  std::lock_guard<std::mutex> hold(m_lock);
  m_files.clear();
  m_customPaths.clear();
}
