// Feeds arbitrary bytes, as a pattern file, to the kit's reader of hatch
// patterns. A refusal is false with the line that is bad; what it reads
// holds only finite numbers and patterns of a name each.
#include "FuzzFault.h"
#include "OdHatchPattern.h"
#include <cmath>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size)
{
  std::vector<std::pair<OdString, OdHatchPattern>> patterns;
  int badLine = 0;
  if (!OdHatchPatternManager::parsePatterns(std::string(reinterpret_cast<const char*>(data), size), patterns,
                                            &badLine)) {
    if (badLine <= 0)
      fuzzFault("a refused pattern file names no line");
    return 0;
  }
  for (const auto& named : patterns) {
    if (named.first.isEmpty())
      fuzzFault("a pattern without a name");
    for (const OdHatchPatternLine& line : named.second) {
      bool finite = std::isfinite(line.m_dLineAngle) && std::isfinite(line.m_basePoint.x) &&
                    std::isfinite(line.m_basePoint.y) && std::isfinite(line.m_patternOffset.x) &&
                    std::isfinite(line.m_patternOffset.y);
      for (double dash : line.m_dashes)
        finite = finite && std::isfinite(dash);
      if (!finite)
        fuzzFault("a pattern line with a number that is not finite");
    }
  }
  return 0;
}
