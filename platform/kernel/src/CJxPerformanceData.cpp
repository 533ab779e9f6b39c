/*
 * Hands out one shared instance, created on the first call.
 */
#include "CJxPerformanceData.h"

CJxPerformanceData* GetPerformanceData()
{
  static CJxPerformanceData data;
  return &data;
}
