#pragma once
// The application-side helper of the automation interface.
#include <CJxVQAPIManager.h>

class CJxVQAPIHelperImpl : public CJxVQAPIHelper {
};
