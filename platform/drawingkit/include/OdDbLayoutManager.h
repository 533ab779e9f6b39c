#pragma once
// The layouts of the drawings: which one is current and what they are
// called, told to the reactors of the layout manager. Making a layout
// current (OdDbDatabase::setCurrentLayout, by CTAB or here) tells
// (through the database extension when one is installed)
// layoutToBeDeactivated with the layout left and layoutToBeActivated with the
// one coming, then layoutActivated and layoutSwitched with the layout shown;
// a new name tells layoutRenamed. Each reactor hears every
// drawing's layouts and looks at the layout's drawing itself.
#include "OdDb.h"
#include "OdDbLayoutManagerReactor.h"
#include "OdDbObjectId.h"
#include "OdResult.h"
#include "OdString.h"
#include <vector>

class OdDbDatabase;


class ODKIT_API OdDbLayoutManager {
public:
  // A reactor is listed once; one removed while an event is told hears no
  // more of it.
  void addReactor(OdDbLayoutManagerReactor* reactor);
  void removeReactor(OdDbLayoutManagerReactor* reactor);
  bool hasReactor(const OdDbLayoutManagerReactor* reactor) const;
  std::vector<OdDbLayoutManagerReactor*> reactors() const { return m_reactors; }

  // Makes the layout of the name current in the drawing (eKeyNotFound
  // when it has none of that name).
  void setCurrentLayout(const OdString& name, OdDbDatabase* db);
  // Gives the layout a new name, also its key in the layout dictionary:
  // eKeyNotFound without such a layout, eDuplicateRecordName when another
  // layout has the name, eInvalidInput for an empty name or the model
  // layout's.
  OdResult renameLayout(const OdString& oldName, const OdString& newName, OdDbDatabase* db);
  // A new paper-space layout of the name with a new block that holds its
  // paper alone (its viewport number 1, over the limits), its tab order
  // after every other sheet's and the drawing's paper limits:
  // eInvalidInput for an empty name, eDuplicateRecordName when a layout
  // has the name (compared without case). The ids go to the pointers given.
  OdResult createLayout(const OdString& name, OdDbDatabase* db, OdDbObjectId* layoutId = nullptr,
                        OdDbObjectId* blockId = nullptr);
  // Erases a sheet with its block and everything drawn on it; when it was
  // the current layout, the sheet after it in tab order (else the one
  // before) becomes current. eKeyNotFound without it; eInvalidInput for the
  // model layout; eVetoed for the drawing's only sheet.
  OdResult deleteLayout(const OdString& name, OdDbDatabase* db);
  // A copy of a sheet named newName with the source's plot settings,
  // limits and coordinate system and a copy of everything drawn on it (its
  // paper the copy's own, with the frame and view of the source's), at
  // the tab order given (the later sheets move up by one). The errors of
  // createLayout, and eKeyNotFound or eInvalidInput (the model) for the
  // source.
  OdResult cloneLayout(const OdString& source, const OdString& newName, int tabOrder, OdDbDatabase* db,
                       OdDbObjectId* layoutId = nullptr);
  // Moves a sheet to the tab position (1 is the first sheet; beyond the
  // last one is the end): the sheets are numbered 1, 2, ... again in their
  // new order. eKeyNotFound without it; eInvalidInput for the model.
  OdResult setTabOrder(const OdString& name, int position, OdDbDatabase* db);

  // --- for the drawing: the events, told to the reactors listed
  void fireLayoutToBeDeactivated(const OdString& name, const OdDbObjectId& id);
  void fireLayoutSwitched(const OdString& name, const OdDbObjectId& id);
  void fireLayoutRenamed(const OdString& oldName, const OdString& newName, const OdDbObjectId& id);

private:
  template <class F> void fire(F tell);
  std::vector<OdDbLayoutManagerReactor*> m_reactors;
};

// The kit's layout manager, one for the process.
ODKIT_API OdDbLayoutManager* odDbLayoutManager();
