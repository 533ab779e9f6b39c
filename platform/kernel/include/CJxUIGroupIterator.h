#pragma once
// Walks the groups of the user interface in the order of their names. The
// caller deletes it.
#include "CJxUIIterator.h"

class CJxUIGroup;
using CJxUIGroupIterator = CJxUIIterator<CJxUIGroup>;
