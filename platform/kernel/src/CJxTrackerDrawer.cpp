/*
 * Defines the CJxTrackerDrawer destructor out of line, with default behaviour.
 */
#include "CJxTrackerDrawer.h"

CJxTrackerDrawer::~CJxTrackerDrawer() = default;
