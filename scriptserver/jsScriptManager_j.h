// The handler of the pseudo-class "jsScriptManager", with which every script
// begins: "getApplication" opens a depot for the script's connection and
// answers the reference of a new application object stored in it.
#ifndef JSSCRIPTMANAGER_J_H
#define JSSCRIPTMANAGER_J_H

#include "jsClassHandler.h"

class jsScriptManager_j : public jsClassHandler
{
public:
  explicit jsScriptManager_j(QVariant& request);
};

#endif
