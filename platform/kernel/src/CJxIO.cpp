/*
 * Defines the destructor of CJxIO, which does nothing extra.
 */
#include "CJxIO.h"

CJxIO::~CJxIO() = default;
