/*
 * Defines the CJxUserIO destructor out of line, with default behaviour.
 */
#include "CJxUserIO.h"

CJxUserIO::~CJxUserIO() = default;
