#pragma once
// vqVQWindow_o: an application window for the automation interface (type
// id 87), a child of the object it was asked of. It holds the widget by a
// guarded pointer, so a window the application has closed is seen gone;
// its operations answer 0 until they are built.
#include <vqVQWindow_d.h>
#include <QPointer>
#include <QWidget>

class vqVQWindow_o : public vqVQWindow_d
{
public:
  vqVQWindow_o(vqObject* parent, QWidget* widget);

  // The widget; null once it is gone.
  QWidget* GetWidget() const { return m_widget.data(); }

private:
  QPointer<QWidget> m_widget;
};
