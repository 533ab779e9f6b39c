#pragma once
// The application's gate for the command library: its commands reach the
// note editor of their document and the toolbars of the current workspace
// through it. The program holds one, made at its static start, which
// registers itself with the library.
#include <CJxNIMBRELQTGate.h>

class CJxNIMBRELQTGateImpl : public CJxNIMBRELQTGate {
public:
  CJxNIMBRELQTGateImpl();
  // The registration stays: the gate lives to the process's end.
  ~CJxNIMBRELQTGateImpl() override;
  int GetNoteEditor(CJxCommandContext* context, OdSmartPtr<OdDbEntity>& entity, int first, int second,
                    const CJxString& text, std::vector<CJxTracker*>* trackers, const OdGePlane* plane,
                    bool option) override;
  void RestoreCurrentWorkspace() override;
  void LoadToolbarsFromWorkspace() override;
};
