/*
 * Holds the defaulted destructor of CJxAppInfo, defined out of line.
 */
#include "CJxAppInfo.h"

CJxAppInfo::~CJxAppInfo() = default;
