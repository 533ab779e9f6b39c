#include "OdEdUserIO.h"

OdEdEmptyInput::~OdEdEmptyInput() = default;
