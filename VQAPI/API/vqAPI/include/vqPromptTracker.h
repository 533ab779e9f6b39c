#pragma once
// vqPromptTracker: lets an API tracker follow the cursor while a prompt of
// the command message waits: every update of the prompt's trackers hands
// the cursor point to the API tracker, which tells its listener; the
// temporary entities registered on the API tracker are drawn with it.
#include <CJxTracker.h>

class vqTracker_o;

class vqPromptTracker : public CJxTracker
{
public:
  explicit vqPromptTracker(vqTracker_o* tracker);
  ~vqPromptTracker() override;

  void Update(CJxInputPointManager* manager) override;
  // The curves among the API tracker's temporary entities, in their order,
  // as segments (a curve that is no line flattened into 64).
  void DrawTracker(std::vector<OdGePoint3d>& segments) const override;
  CJxString GetName() const override;

  vqTracker_o* tracker() const { return m_pTracker; }

private:
  vqTracker_o* m_pTracker = nullptr;
};
