#pragma once
// What a workspace records of one dock window of the main window, keyed by
// the dock widget's object name: whether it is shown, the dock areas it
// takes and whether it may dock. Bound to the live dock widget of that name
// whenever the main window has one.
#include <CJxUIDockableWindow.h>

class CJxDockWidget;
class CJxUIXmlElement;

class CJxUIDockableWindowImpl : public CJxUIDockableWindow {
public:
  // An entry for the object name, bound to the main window's dock widget of
  // that name when there is one.
  explicit CJxUIDockableWindowImpl(const CJxString& objectName);
  // An entry made from a live dock widget, with its title and visibility.
  explicit CJxUIDockableWindowImpl(CJxDockWidget* widget);

  bool GetShow() const override { return m_show; }
  void SetShow(bool show) override { m_show = show; }
  int GetAvailableOrientations() const override;
  CJxUI::_Orientation GetOrientation() const override { return m_orientation; }
  bool SetOrientation(CJxUI::_Orientation orientation) override;
  bool GetAllowDocking() const override { return m_allowDocking; }
  void SetAllowDocking(bool allow) override { m_allowDocking = allow; }
  CJxString GetName() const override { return m_name; }
  CJxString GetObjectName() const override { return m_objectName; }

  void SetName(const CJxString& name) { m_name = name; }
  CJxDockWidget* GetWidget() const { return m_widget; }
  // Takes the object name and binds to the main window's dock widget of it,
  // taking its title as the name; unchanged without such a widget.
  void SetWidget(const CJxString& objectName);
  void SetWidget(CJxDockWidget* widget) { m_widget = widget; }
  // The "window" element; restricted, only the object name and visibility.
  bool LoadXML(const CJxUIXmlElement& element, const CJxString& objectName, bool restricted);
  bool SaveXML(CJxUIXmlElement& parent, bool restricted);
  // Shows or hides the bound dock widget as recorded.
  void UpdateWidget();
  // Records whether the bound dock widget is shown.
  void UpdateCurrentState();
  // Writes into the "changed" record what differs from base.
  bool CreateDiff(CJxUIXmlElement& record, CJxUIDockableWindowImpl* base);
  void ApplyDiff(const CJxUIXmlElement& record);

private:
  CJxDockWidget* m_widget = nullptr;
  CJxString m_name;
  CJxString m_objectName;
  CJxUI::_Orientation m_orientation = CJxUI::kFloating;
  bool m_allowDocking = true;
  bool m_show = true;
};
