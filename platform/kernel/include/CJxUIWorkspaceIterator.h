#pragma once
// Walks the workspaces of the user interface in the order of their names.
// The caller deletes it.
#include "CJxUIIterator.h"

class CJxUIWorkspace;
using CJxUIWorkspaceIterator = CJxUIIterator<CJxUIWorkspace>;
