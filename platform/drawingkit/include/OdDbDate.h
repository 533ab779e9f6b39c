#pragma once
// Dates of the drawing header are time stamps.
#include "OdTimeStamp.h"

typedef OdTimeStamp OdDbDate;
