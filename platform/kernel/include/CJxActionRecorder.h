#pragma once
// A document's action recorder as the framework sees it: recording what
// the user does in the document, and the flag that macro playback sets.
#include "JxKernelExport.h"
#include "CJxString.h"
#include <OdArray.h>
#include <OdDbObjectId.h>
#include <OdGePoint3d.h>
#include <OdSmartPtr.h>
#include <vector>

class CJxActionRecord;
class CJxCustomActionData;
class CJxPropertyDescription;
class CJxVariant;
class OdDbObject;
class CJxSelectionSet;
class CJxUserIO;

class JXKERNEL_API CJxActionRecorder {
public:
  // What a recording is for; the recorder only keeps it, so any number a
  // caller gives is one.
  enum _Type : int { kDefault = 0 };

  virtual ~CJxActionRecorder() = default;
  virtual void StartRecording(bool detailed, _Type type) = 0;
  // Stops and hands the recorded top-level records over in records, whose
  // content before is cleared.
  virtual void StopRecording(OdArray<OdSmartPtr<CJxActionRecord>>& records) = 0;
  virtual _Type GetType() const = 0;
  virtual bool IsRecording() const = 0;
  virtual bool IsPlaying() const = 0;
  // Detach and re-attach the event sources while the recording goes on.
  virtual void Pause() = 0;
  virtual void Resume() = 0;
  // Whether added and modified objects and variable changes are recorded.
  virtual bool& IsDetailed() = 0;
  // The property editing's report of one property of the object set to a
  // value (with its tag); recorded whenever it comes.
  virtual void OnPropertyChanged(const OdDbObject* object, const CJxPropertyDescription& property,
                                 const CJxVariant& value, const CJxVariant& tag) = 0;
  virtual void CapturePolylineCreation(bool capture) = 0;
  virtual void CaptureSheetCreation(bool capture) = 0;

  // What the user-input layer tells a recording recorder: the type code of
  // the answer that ended an input loop, and the result code of each point
  // input that ends.
  virtual void SetPrimaryInteractionResult(int) {}
  // The text typed for that answer (empty for a pick or Enter alone).
  virtual void SetTypedInput(const CJxString&) {}
  virtual void OnGetPointInternal(int, CJxUserIO*, const OdGePoint3d&) {}
  // One step of a running selection: the set it fills, the method (the
  // user selection's SelectionMethod), the points it used and the object.
  virtual void OnSelection(CJxSelectionSet*, int, const OdArray<OdGePoint3d>&, const OdDbObjectId&) {}
  // The layer control's own operations (the layer's name and the option),
  // and a step another part reports (a type and its data items).
  virtual void OnLayerControlWillStart(const CJxString&, const CJxString&) {}
  virtual void OnLayerControlEnded(const CJxString&, const CJxString&) {}
  virtual void OnCustomAction(int, const std::vector<CJxCustomActionData>&) {}
  // A playback whose answer was a cancel ends here.
  virtual void AbortPlaying() {}
};
