#pragma once
// The main tracker of a waiting prompt: carries the caller's own tracker,
// whose preview follows the pointer once the user asks for it ("drag").
#include <CJxEdInputTracker.h>
#include <CJxTracker.h>
#include <CJxTrackerDrawer.h>

class CJxUserIOTracker : public CJxTracker {
public:
  explicit CJxUserIOTracker(CJxEdInputTracker* userTracker = nullptr) : m_userTracker(userTracker) {}
  CJxEdInputTracker* GetUserTracker() const { return m_userTracker; }
  void Update(CJxInputPointManager* manager) override;
  // The caller's tracker draws its preview while that is on.
  void DrawGraphics(CJxTrackerDrawer& drawer) const override;
  CJxString GetName() const override { return CJxString(L"CJxUserIOTracker"); }

private:
  CJxEdInputTracker* m_userTracker;
};
