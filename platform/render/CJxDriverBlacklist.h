#pragma once
// Verdicts on the graphics driver. The list of known bad drivers is empty
// in this build, so no driver is blacklisted; the probe writes what it saw.
#include <QString>

class CJxDriverBlacklist {
public:
  CJxDriverBlacklist();
  bool IsDriverBlackListed() const { return false; }
  int DriverFlags() const { return 0; }
  QString GetBlackListedDriverInfo() const { return QString(); }
  bool IsBackBufferProblem() const { return false; }
  bool IsIntelProblem() const { return false; }
  bool IsIntelAtomProblem() const { return false; }
  // Writes the platform's graphics description to "glinfo.txt" in the
  // temporary folder when asked to.
  void WriteGLInfoFile(bool write) const;
  QString platformDescription() const { return m_description; }
private:
  QString m_description;
};

// The render library's start and stop.
void InitializeJxRenderBase();
void UninitializeJxRenderBase();
bool IsJxRenderBaseInitialized();
