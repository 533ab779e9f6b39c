/*
 * Runs the extra point prompts behind a typed modifier and turns their answers into a point, a
 * tracking base or just a result code. An operation calls BeginModifier, which pushes a stack
 * entry and copies the prompt state into members, then changes keywords, snaps or tracking, asks
 * through prompt and leaves through EndModifier. A code of 5100 means a point was given; other
 * prompt codes go back to the caller, except that DoTrack turns a bare Enter into 5000. DoOsnap
 * chooses between DoOsnapNormal and DoOsnapIntersection, which save nothing themselves and rely on
 * it to restore.
 */
#include "CJxGetPointModifier.h"
#include "CJxUserIOExtendedIntersectionTracker.h"
#include "CJxUserIOImpl.h"
#include <CJxDocument.h>
#include <CJxInferencePointManager.h>
#include <CJxSystemServices.h>
#include <CJxUnitsFormatter.h>
#include <CJxUserIOLineTracker.h>
#include <OdDbDatabase.h>
#include <QCoreApplication>
#include <QStringList>
#include <memory>

std::vector<CJxGetPointModifier::state> CJxGetPointModifier::s_Stack;

namespace {
CJxString tr(const char* text) { return CJxString(QCoreApplication::translate("CJxGetPointModifier", text)); }
// The line break stays outside the translated text, so translators never have to carry it.
CJxString line(const char* text) { return CJxString(L"\n") + tr(text); }

struct OsnapName {
  const wchar_t* keyword;
  CJxOsnapPoint::OsnapMode mode;
};
// In the order the keywords are tried.
const OsnapName kOsnapNames[] = {
  {L"_ENDpoint", CJxOsnapPoint::kEnd},         {L"_MIDpoint", CJxOsnapPoint::kMid},
  {L"_INTersection", CJxOsnapPoint::kIntersection}, {L"_EXTension", CJxOsnapPoint::kExtension},
  {L"_APPint", CJxOsnapPoint::kApparentIntersection}, {L"_CENter", CJxOsnapPoint::kCenter},
  {L"_NODe", CJxOsnapPoint::kNode},             {L"_QUAdrant", CJxOsnapPoint::kQuadrant},
  {L"_INSert", CJxOsnapPoint::kInsert},         {L"_PERpend", CJxOsnapPoint::kPerpendicular},
  {L"_TANgent", CJxOsnapPoint::kTangent},       {L"_NEArest", CJxOsnapPoint::kNearest},
  {L"_PARallel", CJxOsnapPoint::kParallel},     {L"_NONe", CJxOsnapPoint::kNone},
};

// The numbers of a typed list of coordinates ("1,2"), read in the
// drawing's units; false for anything else (relative or polar input, a
// pick).
bool typedNumbers(CJxUserIOImpl* io, const CJxString& text, std::vector<double>& values)
{
  const QString t = text.toQString().trimmed();
  if (t.isEmpty() || t.contains(QLatin1Char('@')) || t.contains(QLatin1Char('<')))
    return false;
  CJxUnitsFormatter* f = io->GetUnitsFormatter();
  // One bad part refuses the whole list, though values read before it stay in the vector: "1,x"
  // leaves 1 there and answers false. The caller must look at the values only after true.
  for (const QString& part : t.split(QLatin1Char(','))) {
    double value = 0;
    bool ok = false;
    if (f)
      ok = f->StringToReal(value, CJxString(part.trimmed()), false, true) == 5100;
    else
      value = part.trimmed().toDouble(&ok);
    if (!ok)
      return false;
    values.push_back(value);
  }
  return !values.empty();
}
}

// Without a list from the caller the object uses its own, so prompt has a list to pass in either
// case. In that case the pointer aims into this very object, and a copy of it would still aim at
// the first one's list.
CJxGetPointModifier::CJxGetPointModifier(CJxUserIOImpl* io, CJxTracker* tracker, std::vector<CJxTracker*>* trackers)
  : m_io(io), m_tracker(tracker), m_trackers(trackers ? trackers : &m_ownTrackers)
{
}

CJxGetPointModifier::~CJxGetPointModifier() = default;

// The pointer goes into the stack's own storage, so it holds only until the next BeginModifier or
// EndModifier.
const int* CJxGetPointModifier::GetType() { return s_Stack.empty() ? nullptr : &s_Stack.back().type; }
const int* CJxGetPointModifier::GetMode() { return s_Stack.empty() ? nullptr : &s_Stack.back().mode; }

// Must come before any change to the prompt, since it records what EndModifier puts back. There is
// one set of saved values per object: a second call before EndModifier would overwrite them, so a
// nested modifier needs an object of its own.
void CJxGetPointModifier::BeginModifier(int, int type, int mode, int osnapMode)
{
  s_Stack.push_back({type, mode, osnapMode});
  m_savedFlags = m_io->InitgetFlags();
  m_savedGlobal = m_io->GetKeywordsResolver()->GetKeywords();
  m_savedLocal = m_io->GetKeywordsResolver()->GetKeywordsLocal();
  m_savedOtrack = m_io->IsOtrackCalculationEnabled();
  m_savedOsnap = m_io->IsOsnapCalculationEnabled();
  m_savedOsmode = m_io->GetCurrentOSMODE();
  m_savedOverride = m_io->IsOsnapOverride();
}

void CJxGetPointModifier::EndModifier()
{
  if (!s_Stack.empty())
    s_Stack.pop_back();
  // The current snap is copied before the restoring calls, which could otherwise disturb it, and
  // is set again as the last step. With no snap the copy stays null and null is set.
  std::unique_ptr<CJxOsnapPointImpl> snap;
  if (const CJxOsnapPoint* current = m_io->GetOsnapPoint(false))
    snap.reset(new CJxOsnapPointImpl(*current));
  m_io->Initget(m_savedFlags, m_savedGlobal, m_savedLocal);
  m_io->SetCurrentOSMODE(m_savedOsmode);
  m_io->EnableOtrackCalculation(m_savedOtrack);
  m_io->EnableOsnapCalculation(m_savedOsnap);
  m_io->EnableOsnapOverride(m_savedOverride);
  // The snap found inside the modifier outlives the restore.
  m_io->SetOsnapPoint(snap.get());
}

int CJxGetPointModifier::prompt(const CJxString& text, OdGePoint3d* point, CJxTracker* tracker)
{
  return m_io->GetPointInternal(false, text, nullptr, point, tracker, CJxString(), m_trackers);
}

// Collects x, y and z over several prompts. With .X, a pick of (5,6,7) gives x = 5 and leaves
// 0x600 needed; the next prompt asks for YZ, and a pick of (8,9,3) completes (5,9,3). If a later
// prompt is cancelled, the point may already hold the coordinates taken so far.
int CJxGetPointModifier::DoGetPoint(int inputModifierType, int mode, OdGePoint3d* point)
{
  // A filter typed at a filter's own prompt opens no second level. It only changes the mode on the
  // stack and answers 5100 without a point; the loop of the outer filter notices the new mode.
  if (!s_Stack.empty() && s_Stack.back().type == kPointFilter) {
    s_Stack.back().mode = mode;
    return 5100;
  }
  BeginModifier(inputModifierType, kPointFilter, mode, -1);
  int needed = 0x700;
  bool first = true;
  for (;;) {
    // Kept from before the prompt, to be compared with the stack after it.
    const int m = s_Stack.back().mode;
    CJxString text;
    if (first || needed == 0x700) {
      text = line("of ");
    } else {
      QString letters;
      if (needed & kX)
        letters += QLatin1Char('X');
      if (needed & kY)
        letters += QLatin1Char('Y');
      if (needed & kZ)
        letters += QLatin1Char('Z');
      text = CJxString(QCoreApplication::translate("CJxGetPointModifier", "(need %1) ").arg(letters));
    }
    // The waiting prompt's keywords remain usable here, but its flags do not apply to these inner
    // prompts.
    m_io->Initget(0, m_savedGlobal, m_savedLocal);
    OdGePoint3d picked;
    const int code = prompt(text, &picked);
    if (code != 5100) {
      EndModifier();
      return code;
    }
    // This test must precede any use of picked, which an inner filter leaves unset. The bits
    // already cleared in needed stay cleared: after .X has taken x, typing .Y takes y next and
    // then asks for Z alone.
    if (s_Stack.back().mode != m) {
      // An inner filter changed the coordinates to take: start over.
      first = true;
      continue;
    }
    const int count = ((needed & kX) ? 1 : 0) + ((needed & kY) ? 1 : 0) + ((needed & kZ) ? 1 : 0);
    std::vector<double> typed;
    // A lone number is copied to all three axes, so it lands on whichever one is needed. After .XY
    // took (5,6), typing 12 makes picked (12,12,12) and the result (5,6,12).
    const bool typedList = !first && typedNumbers(m_io, m_io->LastTypedText(), typed);
    // One coordinate still needed may be typed as a number alone; a point
    // typed gives its own coordinates, as a pick does.
    if (typedList && typed.size() == 1 && count == 1)
      picked.set(typed[0], typed[0], typed[0]);
    // The first round takes the filter's coordinates and the next takes all that remain, so two
    // points are enough unless the filter changes.
    const int selection = first ? m : needed;
    for (int bit : {int(kX), int(kY), int(kZ)}) {
      if (!(selection & bit))
        continue;
      const int axis = bit == kX ? 0 : bit == kY ? 1 : 2;
      (*point)[axis] = picked[axis];
      needed &= ~bit;
    }
    if (!needed) {
      EndModifier();
      return 5100;
    }
    first = false;
  }
}

// The offset prompt runs with the new base as its base point. BeginModifier does not save the base
// point, so it is remembered and put back here, on success and on failure alike.
int CJxGetPointModifier::DoFrom(OdGePoint3d* point)
{
  BeginModifier(0, kFrom, 0, -1);
  m_io->Initget(0, CJxKeywordArray());
  *point = OdGePoint3d(0, 0, 0);
  OdGePoint3d base;
  int code = prompt(line("Base point"), &base);
  if (code != 5100) {
    EndModifier();
    return code;
  }
  // The drawing's last point becomes the base too, and it keeps that value even if the offset is
  // then cancelled.
  m_io->SetLASTPOINTOfDrawing(base);
  OdGePoint3d remembered;
  const bool hadBase = m_io->GetBasePoint(remembered);
  m_io->SetBasePoint(&base);
  code = prompt(tr("(Offset)"), point);
  m_io->SetBasePoint(hadBase ? &remembered : nullptr);
  EndModifier();
  return code;
}

int CJxGetPointModifier::DoMTP(OdGePoint3d* point)
{
  BeginModifier(0, kMidBetween, 0, -1);
  m_io->Initget(128, CJxKeywordArray());
  *point = OdGePoint3d(0, 0, 0);
  OdGePoint3d a, b;
  int code = prompt(line("First point of mid"), &a);
  if (code == 5100)
    code = prompt(line("Second point of mid"), &b);
  // The mean is taken on each axis, z included: (0,0,0) and (10,4,2) give (5,2,1). If either
  // prompt fails, the point stays at the origin and the code tells the caller not to use it.
  if (code == 5100)
    point->set((a.x + b.x) * 0.5, (a.y + b.y) * 0.5, (a.z + b.z) * 0.5);
  EndModifier();
  return code;
}

// Chains temporary points until a prompt answers something other than 5100. No point is handed
// out; the code is the only result.
int CJxGetPointModifier::DoTrack(OdGePoint3d*)
{
  BeginModifier(0, kTracking, 0, -1);
  m_io->Initget(128, CJxKeywordArray());
  m_io->EnableOtrackCalculation(false);
  OdGePoint3d p;
  int code = prompt(line("First temporary point"), &p, nullptr);
  while (code == 5100) {
    // The band is built anew for each round because it starts at the last accepted point; it lives
    // just as long as its prompt.
    CJxUserIOLineTracker band(nullptr, p, false, false);
    OdGePoint3d next;
    code = prompt(line("Next point (Press ENTER to end inferencing) "), &next, &band);
    if (code == 5100)
      p = next;
  }
  // Enter ends the inferencing.
  if (code == -5005 && m_io->GetUserInput().empty())
    code = 5000;
  EndModifier();
  return code;
}

int CJxGetPointModifier::DoTempTrackPoint(int inputModifierType, OdGePoint3d* point)
{
  // Only the innermost modifier is looked at, so this refuses a temporary point typed directly at
  // another one's prompt.
  if (!s_Stack.empty() && s_Stack.back().type == kTempTrackPoint)
    return -5001;
  BeginModifier(inputModifierType, kTempTrackPoint, 0, -1);
  m_io->Initget(128, m_savedGlobal, m_savedLocal);
  *point = OdGePoint3d(0, 0, 0);
  OdGePoint3d t;
  const int code = prompt(line("Specify temporary point") + tr(": "), &t);
  if (code != 5100) {
    EndModifier();
    return code;
  }
  CJxSystemServices* services = GetJxSystemServices();
  CJxInferencePointManager* inference =
    services ? static_cast<CJxInferencePointManager*>(services->GetInferencePointManager()) : nullptr;
  // Registering with the inference manager needs both the manager and a drawing; the tracking base
  // below is added in either case.
  if (inference && m_io->GetDatabase())
    inference->Add(m_io->GetDatabase(), t);
  const CJxOsnapPointImpl base(CJxOsnapPoint::kNone, t);
  m_io->AddOtrackBasePoint(&base, true);
  *point = t;
  EndModifier();
  // The answer is 5000 even on success, as the point given is a base to track from, although it is
  // also copied to the caller.
  return 5000;
}

int CJxGetPointModifier::DoOsnap(const CJxString& keyword, OdGePoint3d* point)
{
  if (!s_Stack.empty() && s_Stack.back().type == kOsnap)
    return 5000;
  CJxOsnapPoint::OsnapMode mode = CJxOsnapPoint::kNone;
  // The keyword is resolved before BeginModifier, so an unknown or ambiguous one returns with the
  // stack and the prompt untouched.
  const int found = GetOsnapMode(keyword, mode);
  if (found != 5100)
    return found;
  BeginModifier(0, kOsnap, 0, mode);
  m_io->Initget(128, m_savedGlobal, m_savedLocal);
  m_io->EnableOtrackCalculation(false);
  m_io->EnableOsnapCalculation(true);
  m_io->EnableOsnapOverride(true);
  // An older snap is dropped, so that it cannot be taken for one found under this override.
  m_io->SetOsnapPoint(nullptr);
  *point = OdGePoint3d(0, 0, 0);
  const int code = (mode == CJxOsnapPoint::kIntersection || mode == CJxOsnapPoint::kApparentIntersection)
                     ? DoOsnapIntersection(mode, point)
                     : DoOsnapNormal(mode, point);
  EndModifier();
  return code;
}

int CJxGetPointModifier::GetOsnapMode(const CJxString& keyword, CJxOsnapPoint::OsnapMode& mode) const
{
  const QString given = keyword.toQString().toUpper();
  int matches = 0;
  CJxOsnapPoint::OsnapMode match = CJxOsnapPoint::kNone;
  // The whole table is searched, since a keyword must fit exactly one name. "_EN" fits only the
  // end point; "_E" also fits the extension and is refused, and an empty keyword fits every entry.
  // On refusal mode is left as it was.
  for (const OsnapName& n : kOsnapNames)
    if (QString::fromWCharArray(n.keyword).toUpper().startsWith(given)) {
      ++matches;
      match = n.mode;
    }
  if (matches != 1)
    return -5001;
  mode = match;
  return 5100;
}

bool CJxGetPointModifier::IsOsnapMode(const CJxString& keyword, CJxOsnapPoint::OsnapMode* mode) const
{
  CJxOsnapPoint::OsnapMode m = CJxOsnapPoint::kNone;
  if (GetOsnapMode(keyword, m) != 5100)
    return false;
  if (mode)
    *mode = m;
  return true;
}

CJxString CJxGetPointModifier::ConvertToString(CJxOsnapPoint::OsnapMode mode) const
{
  switch (mode) {
  case CJxOsnapPoint::kNone: return tr("None");
  case CJxOsnapPoint::kEnd: return tr("End point");
  case CJxOsnapPoint::kMid: return tr("Midpoint");
  case CJxOsnapPoint::kCenter: return tr("Center point");
  case CJxOsnapPoint::kNode: return tr("Node");
  case CJxOsnapPoint::kQuadrant: return tr("Quadrant point");
  case CJxOsnapPoint::kIntersection: return tr("Intersection");
  case CJxOsnapPoint::kInsert: return tr("Insert");
  case CJxOsnapPoint::kPerpendicular: return tr("Perpendicular");
  case CJxOsnapPoint::kTangent: return tr("Tangent");
  case CJxOsnapPoint::kNearest: return tr("Nearest");
  case CJxOsnapPoint::kApparentIntersection: return tr("Virtual intersection");
  case CJxOsnapPoint::kExtension: return tr("Extension");
  case CJxOsnapPoint::kParallel: return tr("Parallel");
  default: return tr("ESnaps");
  }
}

void CJxGetPointModifier::failed(CJxOsnapPoint::OsnapMode mode) const
{
  m_io->Write(CJxString(QCoreApplication::translate("CJxGetPointModifier", "No %1 found for specified point.")
                          .arg(ConvertToString(mode).toQString())));
}

// Changes the snap mode without putting it back, so it has to run between BeginModifier and
// EndModifier, as DoOsnap does.
int CJxGetPointModifier::DoOsnapNormal(CJxOsnapPoint::OsnapMode mode, OdGePoint3d* point)
{
  m_io->SetCurrentOSMODE(CJxOsnapPoint::ToOSMODE(mode));
  CJxString text = CJxString(L"\n");
  if (mode == CJxOsnapPoint::kPerpendicular || mode == CJxOsnapPoint::kTangent || mode == CJxOsnapPoint::kNearest ||
      mode == CJxOsnapPoint::kParallel)
    text = line("to ");
  else if (mode != CJxOsnapPoint::kNone)
    text = line("of ");
  OdGePoint3d p;
  const int code = prompt(text, &p);
  if (code != 5100)
    return code;
  if (mode == CJxOsnapPoint::kNone) {
    *point = p;
    return 5100;
  }
  const bool typed = !m_io->LastTypedText().empty();
  if (mode == CJxOsnapPoint::kExtension || mode == CJxOsnapPoint::kParallel) {
    if (typed)
      m_io->SetPrimaryPoint(p, false);
    OdGePoint3d tracked;
    const CJxInputPointManagerImpl::OtrackCurve* first = nullptr;
    const CJxInputPointManagerImpl::OtrackCurve* second = nullptr;
    // The point counts only when it lies on a single tracking curve that comes from a source of
    // the asked mode. A crossing of two curves is refused, because it is not the result of this
    // override alone.
    if (m_io->GetOtrackPointAndCurves(tracked, first, second) && first && !second &&
        first->source.GetMode() == mode) {
      *point = tracked;
      return 5100;
    }
    failed(mode);
    return 5000;
  }
  // A typed point is snapped where it lies, not where the pointer rests.
  const CJxOsnapPoint* snap = typed ? nullptr : m_io->GetOsnapPoint(false);
  // With no snap at hand, the search is made again around the point itself. The answer is the
  // snap's position, not the point given: a pick at (10.2,0.1) near an end at (10,0) gives (10,0).
  if (!snap) {
    m_io->SetPrimaryPoint(p, false);
    snap = m_io->GetOsnapPoint(true);
  }
  if (!snap) {
    failed(mode);
    return 5000;
  }
  *point = snap->GetPoint();
  return 5100;
}

// One pick is enough if the tracker finds an intersection under it. Otherwise the object it found
// there becomes the first of two, and a second pick names the other. With no object under the
// first pick there is no second prompt, just the message and 5000.
int CJxGetPointModifier::DoOsnapIntersection(CJxOsnapPoint::OsnapMode mode, OdGePoint3d* point)
{
  CJxUserIOExtendedIntersectionTracker tracker(m_tracker, mode);
  m_io->SetCurrentOSMODE(CJxOsnapPoint::ToOSMODE(mode));
  CJxView* view = m_io->GetJxDocumentImpl() ? m_io->GetJxDocumentImpl()->GetActiveJxView() : nullptr;
  OdGePoint3d p;
  int code = prompt(line("of "), &p, &tracker);
  if (code != 5100)
    return code;
  // The tracker looks under the point given.
  m_io->SetPrimaryPoint(p, false);
  // The primary point has to be set first, as the update works from it; the view is null when
  // there is no document.
  tracker.UpdateInternal(m_io, view);
  if (tracker.IsIntersectionFound()) {
    *point = tracker.GetIntersectionPoint();
    return 5100;
  }
  if (!tracker.GetFirstObject().isEmpty()) {
    m_io->SetCurrentOSMODE(CJxOsnapPoint::ToOSMODE(mode));
    tracker.SetSecondStage(true);
    code = prompt(tr("and "), &p, &tracker);
    if (code != 5100)
      return code;
    m_io->SetPrimaryPoint(p, false);
    tracker.UpdateInternal(m_io, view);
    if (tracker.IsIntersectionFound()) {
      *point = tracker.GetIntersectionPoint();
      return 5100;
    }
  }
  failed(mode);
  return 5000;
}
