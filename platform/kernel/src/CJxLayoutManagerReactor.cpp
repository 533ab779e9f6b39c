/*
 * Leaves both layout notifications without effect and defines the destructor out of line.
 */
#include "CJxLayoutManagerReactor.h"

CJxLayoutManagerReactor::~CJxLayoutManagerReactor() = default;
void CJxLayoutManagerReactor::layoutToBeActivated(const OdString&, const OdDbObjectId&) {}
void CJxLayoutManagerReactor::layoutToBeDeactivated(const OdString&, const OdDbObjectId&) {}
