/*
 * Fires the application's idle notification for the first event of its own type, provided the
 * application is still the one it was made for, and swallows later ones.
 */
#include "vqEventQueuer.h"
#include "vqApplication_o.h"

vqEventQueuer::vqEventQueuer(vqApplication_o* application, int number)
  : m_pApplication(application)
  , m_number(number)
{
}

vqEventQueuer::~vqEventQueuer() = default;

bool vqEventQueuer::event(QEvent* event)
{
  if (event->type() != eventType())
    return QObject::event(event);
  if (m_bDone)
    return true;
  // Set before firing, so a repeat delivered meanwhile is ignored.
  m_bDone = true;
  vqApplication_o* app = vqApplication_o::GetVqApplication();
  if (!app || app != m_pApplication)
    return false;
  app->FireOnIdleNotification();
  return true;
}
