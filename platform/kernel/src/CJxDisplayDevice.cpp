/*
 * Holds only the out-of-line definition of a defaulted destructor.
 */
#include "CJxDisplayDevice.h"

CJxDisplayDevice::~CJxDisplayDevice() = default;
