/*
 * Watches the properties widget, which is also its parent, and passes key presses with text on to
 * the command line, focus first.
 */
#include "CJxPropertiesKeys.h"
#include "CJxCommandLine.h"
#include "CJxPropertiesWindow.h"
#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

CJxPropertiesKeys::CJxPropertiesKeys(QWidget* properties, CJxCommandLine* line) : QObject(properties), m_line(line)
{
  properties->installEventFilter(this);
}

bool CJxPropertiesKeys::eventFilter(QObject* watched, QEvent* event)
{
  if (event->type() != QEvent::KeyPress || !m_line)
    return QObject::eventFilter(watched, event);
  auto* key = static_cast<QKeyEvent*>(event);
  // Keys without text, such as arrows, stay with the list; Escape is let through by its code.
  if (key->text().isEmpty() && key->key() != Qt::Key_Escape)
    return QObject::eventFilter(watched, event);
  // Typed after a double click on a value: meant for that value, never a
  // command.
  if (auto* palette = qobject_cast<CJxPropertiesWindow*>(watched))
    if (palette->IsHoldingKeys())
      return QObject::eventFilter(watched, event);
  m_line->setFocus(Qt::OtherFocusReason);
  QKeyEvent copy(key->type(), key->key(), key->modifiers(), key->text(), key->isAutoRepeat(), key->count());
  QCoreApplication::sendEvent(m_line, &copy);
  // Consumes the original, so the key is not handled twice.
  return true;
}
