// The drawing's editing time: TDINDWG counts while the drawing is the
// active document's, TDUSRTIMER too while USRTIMER is on. Each drawing
// keeps its own clocks, so a drawing in the background (saved at a quit,
// by a save-all or as an emergency copy) answers and writes the time it
// was edited, never a zero.
#include "CJxDatabaseImpl.h"
#include <CJxDocument.h>
#include <CJxSystemServices.h>

namespace {
OdTimeStamp now() { return OdTimeStamp(OdTimeStamp::kInitUniversalTime); }
} // namespace

void CJxDatabaseImpl::ResetTime()
{
  CJxDocument* active = ACTIVE_DOCUMENT();
  const bool isActive = active && active->GetJxDatabase() == this;
  const OdTimeStamp at = now();
  if (isActive) {
    m_inDrawing.Start(at);
    if (OdDbDatabase::getUSRTIMER())
      m_userTimer.Start(at);
    else
      m_userTimer.Stop(at);
  } else {
    m_inDrawing.Stop(at);
    m_userTimer.Stop(at);
  }
}

void CJxDatabaseImpl::StopEditingClocks()
{
  const OdTimeStamp at = now();
  m_inDrawing.Stop(at);
  m_userTimer.Stop(at);
}

OdDbDate CJxDatabaseImpl::getTDINDWG() const { return OdDbDatabase::getTDINDWG() + m_inDrawing.Pending(now()); }

OdDbDate CJxDatabaseImpl::getTDUSRTIMER() const
{
  return OdDbDatabase::getTDUSRTIMER() + m_userTimer.Pending(now());
}

void CJxDatabaseImpl::setUSRTIMER(bool on)
{
  OdDbDatabase::setUSRTIMER(on);
  // Off stops the user timer where it is; on lets it go on from there
  // (while the drawing is the active one).
  ResetTime();
}

void CJxDatabaseImpl::setTDUSRTIMER(const OdDbDate& value)
{
  odDbSetTDUSRTIMER(*this, value, true);
  m_userTimer.Take(now());
  m_userCommitted.setToZero();
  m_elapsed.setToZero();
}

const OdTimeStamp& CJxDatabaseImpl::getElapsedTime() const
{
  m_elapsed = m_userCommitted + m_userTimer.Pending(now());
  return m_elapsed;
}

void CJxDatabaseImpl::CommitEditingTime()
{
  const OdTimeStamp at = now();
  odDbSetTDINDWG(*this, OdDbDatabase::getTDINDWG() + m_inDrawing.Take(at), false);
  const OdTimeStamp user = m_userTimer.Take(at);
  m_userCommitted = m_userCommitted + user;
  odDbSetTDUSRTIMER(*this, OdDbDatabase::getTDUSRTIMER() + user, false);
}
