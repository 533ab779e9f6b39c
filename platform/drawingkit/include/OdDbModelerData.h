#pragma once
// An entity whose shape is a modeller body kept as modeller text lines.
#include <string>
#include <vector>

class OdDbModelerData {
public:
  virtual ~OdDbModelerData() = default;
  // The body as modeller text, one line per record line, without the files' character transform.
  virtual std::vector<std::string> modellerText() const = 0;
  // Replaces the body with the given lines (as modellerText gives them).
  virtual void setModellerText(const std::vector<std::string>& lines) = 0;
};
