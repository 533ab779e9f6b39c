#pragma once
// Keeps the undo steps of a drawing: the drawing pushes each finished step
// (the bytes of its records) and pops the newest when it undoes. The host
// supplies it (OdDbHostAppServices::newUndoController).
#include "OdRxObject.h"
#include "OdRxClass.h"
#include "OdRxIterator.h"
#include "OdStreamBuf.h"

class ODKIT_API OdDbUndoController : public OdRxObject {
  KIT_RX_DECLARE(OdDbUndoController)
public:
  // The bits of a step's options the kit uses: a group step (undone and
  // redone as one), a mark (an empty step that undo passes over).
  enum StepOptions : OdUInt32 { kGroupStep = 0x1, kMarkStep = 0x2 };
  // Stores a step made of the next size bytes of the stream, from its
  // current position, with its options word.
  virtual void pushData(OdStreamBuf* pStreamBuf, OdUInt32 size, OdUInt32 options) = 0;
  virtual bool hasData() const = 0;
  // Removes the newest step, writes its bytes to the stream and answers its
  // options; raises OdError(eEndOfFile) when there is none.
  virtual OdUInt32 popData(OdStreamBuf* pStreamBuf) = 0;
  // The options of the steps, oldest first (objects are
  // OdDbUndoControllerRecord); null when the controller does not tell.
  virtual OdRxIteratorPtr newRecordStackIterator() const { return OdRxIteratorPtr(); }
  virtual void clearData() = 0;
};
typedef OdSmartPtr<OdDbUndoController> OdDbUndoControllerPtr;
