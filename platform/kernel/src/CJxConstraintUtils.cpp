/*
 * Keeps the process-wide pointer to the constraint utilities, null until set and never deleted
 * here.
 */
#include "CJxConstraintUtils.h"

namespace {
CJxConstraintUtils* s_utils = nullptr;
}

CJxConstraintBlockParameter::~CJxConstraintBlockParameter() = default;
CJxConstraintUtils::~CJxConstraintUtils() = default;

CJxConstraintUtils* GetConstraintUtils() { return s_utils; }

void SetConstraintUtils(CJxConstraintUtils* utils) { s_utils = utils; }
