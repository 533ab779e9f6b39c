#pragma once
// What a typed point modifier does at a waiting point prompt: a point
// filter (.X to .XYZ), a point from a base point and an offset (FROm), the
// point midway between two (MTP, M2P), tracking (TRAcking, TK), a
// temporary tracking point (TT) and the object-snap overrides (END, MID,
// INT...). Each operation asks for the points it needs through the point
// prompt, computes its point and answers a result code; the waiting
// prompt's Initget flags, keywords, snap modes and tracking switches are
// put back on every way out. Modifiers nest: a modifier typed at one of
// these prompts runs inside, and a process-wide stack tells each
// operation what is already active.
#include <CJxKeywordArray.h>
#include <CJxOsnapPoint.h>
#include <CJxString.h>
#include <OdGePoint3d.h>
#include <vector>

class CJxTracker;
class CJxUserIOImpl;

class CJxGetPointModifier {
public:
  enum _Type { kPointFilter = 1, kFrom = 2, kMidBetween = 3, kTracking = 4, kTempTrackPoint = 5, kOsnap = 6 };
  // Point filters only: the coordinates a filter takes.
  enum _Mode { kNoMode = 0, kX = 0x100, kY = 0x200, kZ = 0x400 };
  struct state {
    int type;
    int mode;
    int osnapMode;
  };

  CJxGetPointModifier(CJxUserIOImpl* io, CJxTracker* tracker, std::vector<CJxTracker*>* trackers);
  virtual ~CJxGetPointModifier();

  int DoGetPoint(int inputModifierType, int mode, OdGePoint3d* point);
  int DoFrom(OdGePoint3d* point);
  int DoMTP(OdGePoint3d* point);
  int DoTrack(OdGePoint3d* point);
  int DoTempTrackPoint(int inputModifierType, OdGePoint3d* point);
  int DoOsnap(const CJxString& keyword, OdGePoint3d* point);
  int DoOsnapNormal(CJxOsnapPoint::OsnapMode mode, OdGePoint3d* point);
  int DoOsnapIntersection(CJxOsnapPoint::OsnapMode mode, OdGePoint3d* point);

  // 5100 with the mode of the one override the keyword begins (case
  // ignored, the underscore included), else -5001.
  int GetOsnapMode(const CJxString& keyword, CJxOsnapPoint::OsnapMode& mode) const;
  bool IsOsnapMode(const CJxString& keyword, CJxOsnapPoint::OsnapMode* mode = nullptr) const;
  CJxString ConvertToString(CJxOsnapPoint::OsnapMode mode) const;

  // The kind and mode of the innermost active modifier; null when none runs.
  static const int* GetType();
  static const int* GetMode();
  static int StackDepth() { return int(s_Stack.size()); }

  void BeginModifier(int inputModifierType, int type, int mode, int osnapMode);
  void EndModifier();

private:
  // One prompt of the modifier (the waiting prompt's tracker unless given).
  int prompt(const CJxString& text, OdGePoint3d* point, CJxTracker* tracker);
  int prompt(const CJxString& text, OdGePoint3d* point) { return prompt(text, point, m_tracker); }
  void failed(CJxOsnapPoint::OsnapMode mode) const;

  static std::vector<state> s_Stack;

  CJxUserIOImpl* m_io;
  CJxTracker* m_tracker;
  std::vector<CJxTracker*>* m_trackers;
  std::vector<CJxTracker*> m_ownTrackers;
  int m_savedFlags = 0;
  std::vector<CJxString> m_savedGlobal, m_savedLocal;
  bool m_savedOtrack = false;
  bool m_savedOsnap = false;
  short m_savedOsmode = 0;
  bool m_savedOverride = false;
};
