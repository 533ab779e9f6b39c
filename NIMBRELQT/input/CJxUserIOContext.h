#pragma once
// One input context of a document's user-input object: the render
// library's context with what a prompt of this system keeps in it.
#include <CJxInputContext.h>
#include <OdGePoint3d.h>
#include <OdResBuf.h>

class CJxExecutionContext;
class CJxSelectionSet;
class CJxUserIOImpl;

class CJxUserIOContext : public CJxInputContext {
public:
  // Takes a picked answer of a selection prompt; sets the result code and
  // answers whether it took the answer.
  typedef bool (*PickHandler)(const OdResBufPtr& picked, int& resultCode, CJxUserIOImpl* io);

  explicit CJxUserIOContext(CJxDocument* document) : CJxInputContext(document) {}

  int m_initgetFlags = 0;
  bool m_insideSelect = false;
  bool m_insideEntsel = false;
  bool m_insideNentsel = false;
  bool m_insideDragSequence = false;
  CJxSelectionSet* m_selectionSet = nullptr;
  PickHandler m_pickHandler = nullptr;
  void* m_pickHandlerData = nullptr;
  CJxSelectionSet* m_handlerSelectionSet = nullptr;
  OdGePoint3d m_pickedPoint;
  bool m_selectionTaken = false;
  bool m_pointTaken = false;
  CJxExecutionContext* m_executionContext = nullptr;
};
