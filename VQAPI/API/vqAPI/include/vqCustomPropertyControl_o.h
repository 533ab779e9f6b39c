#pragma once
// A panel an add-in places among the main window's docks (type id 63) and
// fills with its own controls. The widget reports its size changes to the
// control's event sink; Destroy takes the dock off the window, after which
// every operation answers 0.
#include <vqCustomPropertyControl_d.h>
#include <vqCustomPropertyControlEvents.h>
#include <QPointer>
#include <QWidget>

class vqCustomPropertyControl_o;

class vqCustomPropertyControlWidget : public QWidget
{
public:
  vqCustomPropertyControl_o* m_pControl = nullptr;
  // Tells the control's sink that the size changed.
  void resizeRunner();

protected:
  void resizeEvent(QResizeEvent* event) override;
};

class vqCustomPropertyControl_o : public vqCustomPropertyControl_d
{
public:
  vqCustomPropertyControl_o(vqObject* parent, vqCustomPropertyControlWidget* widget);
  ~vqCustomPropertyControl_o() override;

  bool is_same(vqCustomPropertyControlWidget* widget) const { return m_widget == widget; }
  vqCustomPropertyControlEvents* sink() const { return m_pSink; }

  int IsSame(vqCustomPropertyControl* other) override;
  int RegisterEvents(vqCustomPropertyControlEvents* sink) override;
  int UnRegisterEvents(vqCustomPropertyControlEvents* sink) override;
  int get_Name(QString* name) override;
  int GetHWND(long* handle) override;
  int get_Visible(bool* visible) override;
  int put_Visible(bool visible) override;
  int GetSize(long* width, long* height) override;
  int Destroy() override;

private:
  QPointer<vqCustomPropertyControlWidget> m_widget;
  vqCustomPropertyControlEvents* m_pSink = nullptr;
};
