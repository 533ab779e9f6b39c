/*
 * Defines the export module's destructor out of line, with default behaviour.
 */
#include "STLModule.h"

TD_STL_EXPORT::STLModule::~STLModule() = default;
