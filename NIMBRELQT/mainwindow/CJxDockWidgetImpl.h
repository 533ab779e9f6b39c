#pragma once
// A dock window of the main window. It follows whether it is the one shown
// among the docks that share its place: a dock tabbed behind another, or a
// hidden one, is not on top.
#include <CJxDockWidget.h>
#include <QDockWidget>

class CJxDockWidgetImpl : public QDockWidget, public CJxDockWidget {
  Q_OBJECT
public:
  CJxDockWidgetImpl(const QString& title, QWidget* parent);

  CJxString GetObjectName() const override { return CJxString(objectName()); }
  void SetObjectName(const CJxString& name) { setObjectName(name.toQString()); }
  bool IsOnTop() const override { return m_onTop; }
  QWidget* GetQWidget() override { return this; }
  QWidget* GetInternalWidget() const override { return widget(); }
  void SetInternalWidget(QWidget* internal) { setWidget(internal); }

private:
  bool m_onTop = true;
};
