/*
 * Keeps the recorded state of one dock window apart from the live Qt widget and carries it between
 * XML, diff records and that widget. Loading, applying a diff and plain setters change only the
 * recorded fields; UpdateWidget pushes the visibility out to the dock, and UpdateCurrentState
 * pulls it back in. To save what is on screen, UpdateCurrentState therefore has to run before
 * SaveXML. The dock is looked up by object name when an entry is bound, and the entry does not own
 * it.
 */
#include "CJxUIDockableWindowImpl.h"
#include "JxUIKinds.h"
#include "CJxUIXmlElement.h"
#include "JxUIManager.h"
#include <CJxDockWidget.h>
#include <CJxMainFrame.h>
#include <QDockWidget>

namespace {

const QString kObjectName = QStringLiteral("object_name");
const QString kName = QStringLiteral("name");
const QString kOrientation = QStringLiteral("orientation");
const QString kDockable = QStringLiteral("dockable");
const QString kVisible = QStringLiteral("visible");

// Searches the main window's docks anew on each call and returns the first match, or null when
// there is no main window or no dock of that name.
CJxDockWidget* liveDock(const CJxString& objectName)
{
  CJxMainFrame* window = JxGetMainFrame();
  if (!window)
    return nullptr;
  for (CJxDockWidget* dock : window->GetDockWidgetList())
    if (dock && dock->GetObjectName() == objectName)
      return dock;
  return nullptr;
}

} // namespace

CJxUIDockableWindowImpl::CJxUIDockableWindowImpl(const CJxString& objectName) : m_objectName(objectName)
{
  SetWidget(objectName);
}

CJxUIDockableWindowImpl::CJxUIDockableWindowImpl(CJxDockWidget* widget) : m_widget(widget)
{
  if (widget) {
    m_objectName = widget->GetObjectName();
    m_name = CJxString(widget->GetQWidget()->windowTitle());
    m_show = widget->GetQWidget()->isVisible();
  }
}

// The result is a bit mask that SetOrientation tests against. Unbound it is 31, while a bound dock
// is limited to the low four bits: a value of 16 passes before binding (16 & 31 = 16) and is
// refused after it (16 & 15 = 0).
int CJxUIDockableWindowImpl::GetAvailableOrientations() const
{
  if (!m_widget)
    return 31;
  if (auto* dock = qobject_cast<QDockWidget*>(m_widget->GetQWidget()))
    return int(dock->allowedAreas()) & 15;
  return 15;
}

bool CJxUIDockableWindowImpl::SetOrientation(CJxUI::_Orientation orientation)
{
  if ((int(orientation) & GetAvailableOrientations()) == 0)
    return false;
  m_orientation = orientation;
  return true;
}

void CJxUIDockableWindowImpl::SetWidget(const CJxString& objectName)
{
  m_objectName = objectName;
  if (CJxDockWidget* dock = liveDock(objectName)) {
    m_widget = dock;
    m_name = CJxString(dock->GetQWidget()->windowTitle());
  }
}

bool CJxUIDockableWindowImpl::LoadXML(const CJxUIXmlElement& element, const CJxString& objectName, bool restricted)
{
  // Binding comes first because it sets the name from the dock's title, which a stored name below
  // must be able to replace, and because SetOrientation checks against the areas of the bound
  // dock.
  SetWidget(objectName);
  if (!restricted) {
    if (element.HasAttribute(kName))
      m_name = CJxString(element.GetAttribute(kName));
    CJxUI::_Orientation orientation;
    if (element.HasAttribute(kOrientation) &&
        JxUIKinds::OrientationSet(element.GetAttribute(kOrientation).toInt(), orientation))
      SetOrientation(orientation);
    m_allowDocking = element.GetAttribute(kDockable).toInt() == 1;
  }
  SetShow(element.GetAttribute(kVisible).toInt() == 1);
  return true;
}

bool CJxUIDockableWindowImpl::SaveXML(CJxUIXmlElement& parent, bool restricted)
{
  CJxUIXmlElement* element = parent.AppendElement(QStringLiteral("window"));
  element->AppendAttribute(kObjectName, m_objectName.toQString());
  if (!restricted) {
    element->AppendAttribute(kName, m_name.toQString());
    element->AppendAttribute(kOrientation, QString::number(int(m_orientation)));
    element->AppendAttribute(kDockable, m_allowDocking ? QStringLiteral("1") : QStringLiteral("0"));
  }
  element->AppendAttribute(kVisible, m_show ? QStringLiteral("1") : QStringLiteral("0"));
  return true;
}

void CJxUIDockableWindowImpl::UpdateWidget()
{
  if (m_widget && m_widget->GetQWidget())
    m_widget->GetQWidget()->setVisible(m_show);
}

void CJxUIDockableWindowImpl::UpdateCurrentState()
{
  // Qt reports a widget as not visible while one of its ancestors is hidden, so the result depends
  // on the main window being shown at this moment.
  if (m_widget && m_widget->GetQWidget())
    SetShow(m_widget->GetQWidget()->isVisible());
}

bool CJxUIDockableWindowImpl::CreateDiff(CJxUIXmlElement& record, CJxUIDockableWindowImpl* base)
{
  if (!base)
    return false;
  bool written = false;
  if (m_name.compare(base->m_name) != 0) {
    record.SetAttribute(kName, m_name.toQString());
    written = true;
  }
  if (m_orientation != base->m_orientation) {
    record.SetAttribute(kOrientation, int(m_orientation));
    written = true;
  }
  if (m_allowDocking != base->m_allowDocking) {
    record.SetAttribute(kDockable, m_allowDocking ? 1 : 0);
    written = true;
  }
  if (m_show != base->m_show) {
    record.SetAttribute(kVisible, m_show ? 1 : 0);
    written = true;
  }
  return written;
}

// Attributes absent from the record leave their fields alone, matching CreateDiff, which writes
// only what differs.
void CJxUIDockableWindowImpl::ApplyDiff(const CJxUIXmlElement& record)
{
  if (record.HasAttribute(kName))
    m_name = CJxString(record.GetAttribute(kName));
  if (record.HasAttribute(kOrientation))
    JxUIKinds::OrientationSet(record.GetAttribute(kOrientation).toInt(), m_orientation);
  if (record.HasAttribute(kDockable))
    m_allowDocking = record.GetAttribute(kDockable).toInt() == 1;
  if (record.HasAttribute(kVisible))
    m_show = record.GetAttribute(kVisible).toInt() == 1;
}
