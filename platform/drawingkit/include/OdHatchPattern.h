#pragma once
// Hatch patterns: the lines of one pattern, and the manager that reads
// them from pattern files (".pat") found through the host's services.
#include "OdArray.h"
#include "OdDb.h"
#include "OdGeVector2d.h"
#include "OdResult.h"
#include "OdString.h"
#include <map>
#include <mutex>

// One line of a hatch pattern: its angle, a point it passes through, the
// offset to the next line and its dashes (none: continuous).
struct OdHatchPatternLine {
  double m_dLineAngle = 0;
  OdGeVector2d m_basePoint;
  OdGeVector2d m_patternOffset;
  OdArray<double> m_dashes;
};
typedef OdArray<OdHatchPatternLine> OdHatchPattern;

class OdDbBaseHostAppServices;

// The pattern kinds a hatch names (OdDbHatch::HatchPatternType).
enum OdHatchPatternKind { kOdUserDefinedPattern = 0, kOdPreDefinedPattern = 1, kOdCustomDefinedPattern = 2 };

// Patterns by kind, name and measurement. Predefined ones are "SOLID" (no
// lines) and those of "acad.pat" (imperial, measurement 0) or
// "acadiso.pat" (metric, 1); a custom pattern NAME is the pattern NAME of
// the file "NAME.pat". Files are found with the host's findFile (hint
// kPatternFile) and read once per path; names match without regard to
// case. A user-defined pattern is one continuous line.
class ODKIT_API OdHatchPatternManager {
public:
  explicit OdHatchPatternManager(OdDbBaseHostAppServices* services = nullptr) : m_services(services) {}
  void setServices(OdDbBaseHostAppServices* services) { m_services = services; }
  // eOk with the lines; eKeyNotFound for a name the files do not hold,
  // eFileNotFound when the file is missing.
  OdResult retrievePattern(int kind, const OdString& name, int measurement, OdHatchPattern& pattern);
  // The names of the patterns of a kind for a measurement, in file order
  // ("SOLID" first among the predefined; custom: every custom file read so
  // far).
  OdResult retrievePatternNames(int kind, int measurement, OdArray<OdString>& names);
  // Reads pattern text (the ".pat" format) into name and lines pairs, in
  // file order; false with the line number of the first bad line.
  static bool parsePatterns(const std::string& text, std::vector<std::pair<OdString, OdHatchPattern>>& patterns,
                            int* badLine = nullptr);
  // Forgets what was read.
  void clear();

private:
  typedef std::vector<std::pair<OdString, OdHatchPattern>> PatternList;
  const PatternList* fileFor(const OdString& fileName, OdResult& status);
  OdDbBaseHostAppServices* m_services;
  std::map<OdString, PatternList> m_files;   // by path found
  std::vector<OdString> m_customPaths;       // custom files read, in order
  std::mutex m_lock;
};
