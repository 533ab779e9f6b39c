#pragma once
// What the command library's commands reach of the application: the
// in-place note editor of a command's document and the toolbars of the
// current workspace. The application registers its one gate at start; until
// then the library has none.
#include <CJxString.h>
#include <OdRxObject.h>
#include <vector>

class CJxCommandContext;
class CJxTracker;
class OdDbEntity;
class OdGePlane;

class CJxNIMBRELQTGate {
public:
  virtual ~CJxNIMBRELQTGate();
  // The note editor of the context's document, its result code unchanged.
  virtual int GetNoteEditor(CJxCommandContext* context, OdSmartPtr<OdDbEntity>& entity, int first, int second,
                            const CJxString& text, std::vector<CJxTracker*>* trackers, const OdGePlane* plane,
                            bool option) = 0;
  // Puts the main window's toolbars back where the workspace and the
  // profile's saved layout place them.
  virtual void RestoreCurrentWorkspace() = 0;
  // Shows the current workspace's toolbars and hides the others.
  virtual void LoadToolbarsFromWorkspace() = 0;
};

void SetJxNIMBRELQTGate(CJxNIMBRELQTGate* gate);
// Null until the application registered its gate.
CJxNIMBRELQTGate* GetJxNIMBRELQTGate();
