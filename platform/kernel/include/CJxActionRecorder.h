#pragma once
// A document's action recorder as the framework sees it: recording what
// the user does in the document, and the flag that macro playback sets.
#include "JxKernelExport.h"
#include <OdArray.h>
#include <OdSmartPtr.h>

class CJxActionRecord;

class JXKERNEL_API CJxActionRecorder {
public:
  // What a recording is for; the recorder only keeps it.
  enum _Type { kDefault = 0 };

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
  virtual void CapturePolylineCreation(bool capture) = 0;
  virtual void CaptureSheetCreation(bool capture) = 0;
};
