#pragma once
// What the plot library asks of the application to show a preview: Run
// shows the engine's rendered page and answers 1 (plot) or 2 (do not).
class CJxPlPreviewEngine;

class CJxPreviewDialog {
public:
  virtual ~CJxPreviewDialog() = default;
  virtual int Run(CJxPlPreviewEngine* engine) const = 0;
};
