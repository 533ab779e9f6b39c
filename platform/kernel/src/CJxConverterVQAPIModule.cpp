/*
 * Holds the defaulted destructor of CJxConverterVQAPIModule, defined out of line.
 */
#include "CJxConverterVQAPIModule.h"

CJxConverterVQAPIModule::~CJxConverterVQAPIModule() = default;
