// The drawing's editing time and its user timer. TDINDWG counts while the
// drawing is the active document's; each drawing keeps its own clock for
// it, so a drawing in the background (saved at a quit, by a save-all or as
// an emergency copy) answers and writes the time it was edited, never a
// zero. TDUSRTIMER is the date the user timer was last started or reset
// from; the time it has counted since is the elapsed time.
#include "CJxDatabaseImpl.h"
#include <CJxDocument.h>
#include <CJxSystemServices.h>

namespace {
OdTimeStamp now() { return OdTimeStamp(OdTimeStamp::kInitUniversalTime); }
} // namespace

void CJxDatabaseImpl::StartUserTimer()
{
  const OdTimeStamp at = now();
  odDbSetTDUSRTIMER(*this, at, false);
  m_timerOrigin = at;
  m_elapsed.setToZero();
}

void CJxDatabaseImpl::ResetTime()
{
  CJxDocument* active = ACTIVE_DOCUMENT();
  const bool isActive = active && active->GetJxDatabase() == this;
  const OdTimeStamp at = now();
  if (isActive) {
    m_inDrawing.Start(at);
    StartUserTimer();
  } else {
    m_inDrawing.Stop(at);
  }
}

void CJxDatabaseImpl::StopEditingClocks() { m_inDrawing.Stop(now()); }

OdDbDate CJxDatabaseImpl::getTDINDWG() const { return OdDbDatabase::getTDINDWG() + m_inDrawing.Pending(now()); }

OdDbDate CJxDatabaseImpl::getTDUSRTIMER() const { return OdDbDatabase::getTDUSRTIMER(); }

void CJxDatabaseImpl::setUSRTIMER(bool on)
{
  OdDbDatabase::setUSRTIMER(on);
  const OdTimeStamp at = now();
  if (on) {
    // The timer goes on from where it stopped.
    odDbSetTDUSRTIMER(*this, at, false);
    m_timerOrigin = at - m_elapsed;
  } else {
    m_elapsed = at - m_timerOrigin;
  }
}

bool CJxDatabaseImpl::setTDUSRTIMER(OdDbDate value)
{
  CJxDatabase::setTDUSRTIMER(value);
  m_timerOrigin = value;
  m_elapsed.setToZero();
  return true;
}

const OdTimeStamp& CJxDatabaseImpl::getElapsedTime() const
{
  if (OdDbDatabase::getUSRTIMER())
    m_elapsed = now() - m_timerOrigin;
  return m_elapsed;
}

void CJxDatabaseImpl::CommitEditingTime()
{
  odDbSetTDINDWG(*this, OdDbDatabase::getTDINDWG() + m_inDrawing.Take(now()), false);
}
