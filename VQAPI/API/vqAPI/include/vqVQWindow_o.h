#pragma once
// vqVQWindow_o: an application window for the automation interface (type
// id 87), a child of the object it was asked of. It holds the widget by a
// guarded pointer, so a window the application has closed is seen gone;
// every operation answers 0 once it is gone. Sizes are height first.
#include <vqVQWindow_d.h>
#include <QPointer>
#include <QWidget>

class vqVQWindow_o : public vqVQWindow_d
{
public:
  vqVQWindow_o(vqObject* parent, QWidget* widget);

  // The widget; null once it is gone.
  QWidget* GetWidget() const { return m_widget.data(); }

  int IsSame(vqVQWindow* other) override;
  int GetHWND(long* handle) override;
  int GetFramePosition(long* x, long* y) override;
  int SetFramePosition(long x, long y) override;
  int GetFrameSize(long* height, long* width) override;
  int SetFrameSize(long height, long width) override;
  int GetGeometryPosition(long* x, long* y) override;
  int SetGeometryPosition(long x, long y) override;
  int GetGeometrySize(long* height, long* width) override;
  int SetGeometrySize(long height, long width) override;
  int get_Visible(bool* visible) override;
  int put_Visible(bool visible) override;
  int get_WindowState(vqWindowState_e* state) override;
  int put_WindowState(vqWindowState_e state) override;

private:
  QPointer<QWidget> m_widget;
};
