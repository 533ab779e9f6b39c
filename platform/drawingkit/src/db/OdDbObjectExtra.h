#pragma once
// What few objects have: reactors, extension dictionary, extended data, and
// the pairs of the file this kit keeps without modelling them.
#include "OdDbDxfPairs.h"
#include "OdDbObjectReactor.h"
#include <memory>
#include <vector>

class OdDbStub;

class OdDbObjectExtra {
public:
  std::vector<OdDbStub*> persistentReactors;
  std::vector<OdDbObjectReactorPtr> transientReactors;
  OdDbStub* extensionDictionary = nullptr;
  // The extended data as the file had it, from its first 1001.
  OdDbDxfPairs xdata;
  // Application groups ({NAME ... }) other than reactors and the extension
  // dictionary, with their 102 lines.
  OdDbDxfPairs appData;
  // Items of the file the classes did not take, tagged with their subclass.
  OdDbDxfPairs kept;
  // An object that outlived its drawing keeps the drawing's stubs, which
  // its references still point to (they lead to no object any more).
  std::shared_ptr<void> formerStubs;
  // Any item of the file's extended data is readable as xData().
  bool isEmpty() const
  {
    return persistentReactors.empty() && transientReactors.empty() && !extensionDictionary && xdata.isEmpty() &&
           appData.isEmpty() && kept.isEmpty();
  }
};
