// The native handle the automation interface gives out for a window: the X
// window id on X11, the only native windowing there is; 0 on any other
// platform (offscreen above all), where a handle would name nothing. The
// widget's native window is not asked for there, so none is made for it.
#ifndef VQWINDOWHANDLE_H
#define VQWINDOWHANDLE_H

#include <QGuiApplication>
#include <QWidget>

inline bool vqHasNativeWindows()
{
  return QGuiApplication::platformName() == QLatin1String("xcb");
}

inline long vqWindowHandle(QWidget* widget)
{
  return widget && vqHasNativeWindows() ? long(widget->winId()) : 0;
}

#endif
