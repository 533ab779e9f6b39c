#pragma once
// Listener of a user-input object's prompts: each prompt kind announces its
// begin and, with the prompt's result code and value, its end. Every event
// is empty by default.
#include "JxKernelExport.h"
#include "CJxString.h"
#include <OdArray.h>
#include <OdDbFullSubentPath.h>
#include <OdDbObjectId.h>
#include <OdGePoint3d.h>
#include <vector>

class CJxUserIO;

class JXKERNEL_API CJxInputContextReactor {
public:
  virtual ~CJxInputContextReactor() = default;

  virtual void BeginGetPoint(CJxUserIO*) {}
  virtual void EndGetPoint(int, CJxUserIO*, const OdGePoint3d&) {}
  virtual void BeginGetCorner(CJxUserIO*) {}
  virtual void EndGetCorner(int, CJxUserIO*, const OdGePoint3d&) {}
  virtual void BeginGetAngle(CJxUserIO*) {}
  virtual void EndGetAngle(int, CJxUserIO*, double) {}
  virtual void BeginGetDistance(CJxUserIO*) {}
  virtual void EndGetDistance(int, CJxUserIO*, double) {}
  virtual void BeginGetOrientation(CJxUserIO*) {}
  virtual void EndGetOrientation(int, CJxUserIO*, double) {}
  virtual void BeginGetScaleFactor(CJxUserIO*) {}
  virtual void EndGetScaleFactor(int, CJxUserIO*, double) {}
  virtual void BeginGetString(CJxUserIO*) {}
  virtual void EndGetString(int, CJxUserIO*, const CJxString&) {}
  virtual void BeginGetKeyword(CJxUserIO*) {}
  virtual void EndGetKeyword(int, CJxUserIO*, const CJxString&) {}
  virtual void BeginGetColor(CJxUserIO*, int*) {}
  virtual void EndGetColor(int, CJxUserIO*, int) {}
  virtual void BeginGetInteger(CJxUserIO*, int*) {}
  virtual void EndGetInteger(int, CJxUserIO*, int) {}
  virtual void BeginGetReal(CJxUserIO*, double*) {}
  virtual void EndGetReal(int, CJxUserIO*, double) {}
  virtual void BeginGetFileName(CJxUserIO*) {}
  virtual void EndGetFileName(int, CJxUserIO*, const CJxString&) {}
  virtual void BeginGetFileNames(CJxUserIO*) {}
  virtual void EndGetFileNames(int, CJxUserIO*, const std::vector<CJxString>&) {}
  virtual void BeginEntsel(CJxUserIO*) {}
  virtual void EndEntsel(int, CJxUserIO*) {}
  // The same end with the ids of the objects the pick left in its set
  // (empty when it was cancelled or took nothing); told after the form above.
  virtual void EndEntsel(int, CJxUserIO*, const OdArray<OdDbObjectId>&) {}
  virtual void BeginNentsel(CJxUserIO*) {}
  virtual void EndNentsel(int, CJxUserIO*) {}
  // The same end with the path picked (the references from the outermost
  // in, then the entity; empty when nothing was taken) and the pick point;
  // told after the form above.
  virtual void EndNentsel(int, CJxUserIO*, const OdDbFullSubentPath&, const OdGePoint3d&) {}
  virtual void BeginSSGet(CJxUserIO*) {}
  virtual void EndSSGet(int, CJxUserIO*) {}
  // The same end with the ids the selection left in its set; told after
  // the form above.
  virtual void EndSSGet(int, CJxUserIO*, const OdArray<OdDbObjectId>&) {}
  virtual void BeginDragSequence(CJxUserIO*) {}
  virtual void EndDragSequence(int, CJxUserIO*) {}
  // No command runs in the document, and one starts again.
  virtual void BeginQuiescentState() {}
  virtual void EndQuiescentState() {}
};
