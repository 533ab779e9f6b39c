/*
 * Holds only the out-of-line definition of a defaulted destructor.
 */
#include "CJxEdInputTracker.h"

CJxEdInputTracker::~CJxEdInputTracker() = default;
