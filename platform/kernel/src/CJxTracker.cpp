/*
 * Defines the CJxTracker destructor out of line, with default behaviour.
 */
#include "CJxTracker.h"

CJxTracker::~CJxTracker() = default;
