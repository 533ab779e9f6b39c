/*
 * Gives each snap mode its own bit, 2 to the power of its number less one (kCenter, 3, gives 4);
 * kNone gives 0.
 */
#include "CJxOsnapPoint.h"

OdInt16 CJxOsnapPoint::ToOSMODE(OsnapMode mode)
{
  switch (mode) {
  case kEnd: return 1;
  case kMid: return 2;
  case kCenter: return 4;
  case kNode: return 8;
  case kQuadrant: return 16;
  case kIntersection: return 32;
  case kInsert: return 64;
  case kPerpendicular: return 128;
  case kTangent: return 256;
  case kNearest: return 512;
  case kApparentIntersection: return 2048;
  case kExtension: return 4096;
  case kParallel: return 8192;
  default: return 0;
  }
}
