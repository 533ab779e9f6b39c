/*
 * Gives the progress meter its destructor out of line, with default behaviour.
 */
#include "OdDbHostAppProgressMeter.h"

OdDbHostAppProgressMeter::~OdDbHostAppProgressMeter() = default;
