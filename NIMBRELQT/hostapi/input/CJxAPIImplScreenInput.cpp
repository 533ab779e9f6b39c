// The rest of the screen through the host interface: raw input events and
// input of any kind, the drag mode's rubber band, the box of a text as the
// render library lays it out, and the operations that are present for old
// callers but do nothing.
#include "CJxAPIImpl.h"
#include "CJxUserIOImpl.h"
#include <CJxDatabase.h>
#include <CJxDocument.h>
#include <CJxEntityDrawTable.h>
#include <CJxSpatialIndex.h>
#include <CJxTextLayout.h>
#include <CJxGraphicsBuilder.h>
#include <CJxInputPointManagerImpl.h>
#include <CJxTextFonts.h>
#include <OdDbDatabase.h>
#include <OdDbText.h>
#include <cmath>
#include <cstring>
#include <memory>

namespace {

// Null for no document, and also for one whose user-input object is of another class, so callers
// need just one test.
CJxInputPointManagerImpl* managerOf(CJxDocument* document)
{
  return document ? dynamic_cast<CJxInputPointManagerImpl*>(document->GetJxUserIO()) : nullptr;
}

// The fonts texts are measured with, made once: measuring a family is slow.
CJxTextFonts& measuringFonts()
{
  static CJxTextFonts fonts;
  return fonts;
}

} // namespace

// --- raw input and input of any kind

int CJxAPIImpl::krt_grreadW(int track, int* type, krt_resbufW* result, bool trackMovement)
{
  ResetVUDUZEZ();
  // The raw events come from the implementation class, not from the general interface, hence the
  // cast. It yields null for a missing object as well as for one of another class.
  auto* io = GetJxDatabase() ? dynamic_cast<CJxUserIOImpl*>(GetUserIO()) : nullptr;
  if (!io)
    return kRtError;
  return io->GetGrReadKRT(track, type, result, trackMovement);
}

// Reads the event into a wide buffer of its own and converts it for the caller.
int CJxAPIImpl::krt_grreadA(int track, int* type, krt_resbufA* result, bool trackMovement)
{
  if (!result)
    return krt_grreadW(track, type, nullptr, trackMovement);
  krt_resbufW* wide = krt_newrbW(kRtNone);
  if (!wide)
    return kRtError;
  const int rc = krt_grreadW(track, type, wide, trackMovement);
  // Only a successful read is converted; after another code the caller's buffer stays as it was.
  if (rc == kRtNormal) {
    ConvertToA(wide, result);
    // The caller's buffer stands for a single event, so its chain is ended here.
    result->rbnext = nullptr;
  }
  // The scratch buffer is released on success and failure alike.
  krt_relrbW(wide);
  return rc;
}

krt_resbufW* CJxAPIImpl::krt_inputW(const wchar_t* prompt, int flags)
{
  ResetVUDUZEZ();
  auto* io = GetJxDatabase() ? dynamic_cast<CJxUserIOImpl*>(GetUserIO()) : nullptr;
  if (!io)
    return nullptr;
  return io->GetInputKRT(prompt ? prompt : L"", flags);
}

// The wide list is released once its narrow copy exists, and the copy goes to the caller. A null
// prompt stays null here and is turned into an empty one by krt_inputW.
krt_resbufA* CJxAPIImpl::krt_inputA(const char* prompt, int flags)
{
  krt_resbufW* wide = krt_inputW(prompt ? CJxString::from_ansi_str(prompt).c_str() : nullptr, flags);
  if (!wide)
    return nullptr;
  krt_resbufA* narrow = ConvertToA(wide, 0);
  krt_relrbW(wide);
  return narrow;
}

// --- the drag mode

int CJxAPIImpl::krt_init_dragmodeW(int mode, const krt_resbufW* points)
{
  ResetVUDUZEZ();
  CJxInputPointManagerImpl* manager = managerOf(GetJxDocument());
  if (!GetJxDatabase() || !manager)
    return kRtError;
  OdGePoint3d taken[2];
  int count = 0;
  for (const krt_resbufW* rb = points; rb; rb = rb->rbnext) {
    // A third point, or an item that is not a point, refuses the whole list.
    if (count == 2 || (rb->restype != kRtPoint2d && rb->restype != kRtPoint3d))
      return kRtError;
    // UcsToWcs reads three doubles; a 2D point gets z = 0 so that its third number is never read.
    double ucs[3] = {rb->resval.rpoint[0], rb->resval.rpoint[1],
                     rb->restype == kRtPoint3d ? rb->resval.rpoint[2] : 0.0};
    if (UcsToWcs(ucs, taken[count]) != kRtNormal)
      return kRtError;
    ++count;
  }
  if (!GetActiveJxView())
    return kRtError;
  // A point not given is passed as null: with one in the list, the first pointer is set and the
  // second is null.
  return manager->SetDragMode(mode, count > 0 ? &taken[0] : nullptr, count > 1 ? &taken[1] : nullptr);
}

int CJxAPIImpl::krt_init_dragmodeA(int mode, const krt_resbufA* points)
{
  // The wide list exists just for this call and is released below whatever the code.
  krt_resbufW* wide = points ? ConvertToW(points, 0) : nullptr;
  const int rc = krt_init_dragmodeW(mode, wide);
  krt_relrbW(wide);
  return rc;
}

int CJxAPIImpl::krt_exit_dragmode()
{
  ResetVUDUZEZ();
  CJxInputPointManagerImpl* manager = managerOf(GetJxDocument());
  if (!GetJxDatabase() || !manager || !GetActiveJxView())
    return kRtError;
  // Ending goes through the same call as starting, with -1 as the mode and no points.
  return manager->SetDragMode(-1, nullptr, nullptr);
}

// --- the box of a text

int CJxAPIImpl::krt_textboxW(const krt_resbufW* list, double* lowerLeft, double* upperRight)
{
  ResetVUDUZEZ();
  OdDbDatabase* db = GetJxDatabase();
  if (!db || !lowerLeft || !upperRight)
    return kRtError;
  // A text made for measuring only; it is not added to the drawing here. Defaults, size and style
  // are set before the list is applied, so that groups in the list override them.
  OdDbTextPtr text = OdDbText::createObject();
  text->setDatabaseDefaults(db);
  text->setHeight(db->getTEXTSIZE());
  text->setTextStyle(db->getTEXTSTYLE());
  // The caller's list, without the entity's name, handle and owner, read as
  // a text's.
  krt_resbufW* copy = nullptr;
  // Groups are cut out below, which must not change the caller's own list.
  if (list && krt_copyresbufW(list, &copy) != kRtNormal)
    return kRtError;
  // A placeholder in front of the list, so that the first group can be unlinked in the same way as
  // a later one. For -1, 0, 40 the -1 goes by making head point at the 0.
  krt_resbufW head;
  std::memset(&head, 0, sizeof(head));
  head.rbnext = copy;
  bool hasKind = false;
  for (krt_resbufW* prev = &head; prev->rbnext;) {
    krt_resbufW* rb = prev->rbnext;
    if (rb->restype == -1 || rb->restype == 5 || rb->restype == 330) {
      prev->rbnext = rb->rbnext;
      // Detached before it is released, as krt_relrbW frees a whole chain and would take the
      // remaining groups along.
      rb->rbnext = nullptr;
      krt_relrbW(rb);
      continue;
    }
    hasKind = hasKind || rb->restype == 0;
    prev = rb;
  }
  copy = head.rbnext;
  // A list that doesn't say what kind of entity it describes gets TEXT put in front.
  if (!hasKind) {
    krt_resbufW* kind = krt_newrbW(0);
    // The string is duplicated so that the node holds its own copy, not the literal. If either
    // allocation fails, what is already held is released and the call ends in kRtError.
    if (kind && !(kind->resval.rstring = string_duplicateW(L"TEXT"))) {
      krt_relrbW(kind);
      kind = nullptr;
    }
    if (!kind) {
      krt_relrbW(copy);
      return kRtError;
    }
    kind->rbnext = copy;
    copy = kind;
  }
  const int applied = m_entityMaker.ModifyEntityW(copy, text, true);
  // Released before the code is looked at, so both ways out are covered.
  krt_relrbW(copy);
  if (applied != kRtNormal)
    return kRtError;
  // The kit keeps no glyphs: the box is the ink of the text as the render
  // library lays it out, unturned at the origin, slanted, widened and
  // mirrored as the text is.
  const QString shown = CJxTextLayout::DecodeText(QString::fromStdWString(text->textString().c_str()));
  const double height = text->height();
  // Written as a negation so that a height that is not a number is refused along with zero and
  // negative ones.
  if (shown.isEmpty() || !(height > 0))
    return kRtError;
  // Built on the first call and shared by later ones, like the measuring fonts.
  static const CJxEntityDrawTable table = CJxEntityDrawTable::Standard();
  CJxGraphicsBuilder builder(db, measuringFonts(), table);
  const QRectF ink = measuringFonts().InkBox(builder.FontOfStyle(text->textStyle()), shown, height);
  if (!ink.isValid())
    return kRtError;
  // A width factor of zero or below would collapse or flip the box, so it counts as 1.
  const double width = text->widthFactor() > 0 ? text->widthFactor() : 1.0;
  const double slant = std::tan(text->oblique());
  CJxSpatialIndex::Box box;
  // All four corners are needed: the slant shifts the upper ones against the lower ones, and
  // mirroring swaps the sides, so two opposite corners would not always give the extremes.
  for (const QPointF& corner : {ink.topLeft(), ink.topRight(), ink.bottomLeft(), ink.bottomRight()}) {
    // The width scales x first and the slant then shifts it by the height above the baseline. For
    // corner (10, 2.5), width 0.8 and a slant of 15 degrees (tangent 0.268), x is 8 + 0.67 = 8.67.
    // Mirroring comes last, so it also turns the slant round.
    double x = corner.x() * width + corner.y() * slant, y = corner.y();
    if (text->isMirroredInX())
      x = -x;
    if (text->isMirroredInY())
      y = -y;
    box.Add(x, y);
  }
  lowerLeft[0] = box.minX;
  lowerLeft[1] = box.minY;
  lowerLeft[2] = 0;
  upperRight[0] = box.maxX;
  upperRight[1] = box.maxY;
  upperRight[2] = 0;
  return kRtNormal;
}

// Converts the list, measures with the wide form and releases the converted list whatever the
// outcome.
int CJxAPIImpl::krt_textboxA(const krt_resbufA* list, double* lowerLeft, double* upperRight)
{
  krt_resbufW* wide = list ? ConvertToW(list, 0) : nullptr;
  const int rc = krt_textboxW(wide, lowerLeft, upperRight);
  krt_relrbW(wide);
  return rc;
}

// --- present, and refusing

int CJxAPIImpl::krt_capture_grread()
{
  ResetVUDUZEZ();
  return kRtError;
}

int CJxAPIImpl::krt_release_grread()
{
  ResetVUDUZEZ();
  return kRtError;
}

int CJxAPIImpl::krt_grclear()
{
  ResetVUDUZEZ();
  return kRtError;
}

int CJxAPIImpl::krt_appinters(const double*, double*)
{
  ResetVUDUZEZ();
  return kRtError;
}

// The list pointer is left as the caller set it, so there is nothing to release after this call.
int CJxAPIImpl::krt_vportsA(krt_resbufA**)
{
  ResetVUDUZEZ();
  return kRtError;
}

int CJxAPIImpl::krt_vportsW(krt_resbufW**)
{
  ResetVUDUZEZ();
  return kRtError;
}

int CJxAPIImpl::krt_pcontour(const krt_name, krt_resbufW**)
{
  ResetVUDUZEZ();
  return kRtError;
}

// The name is converted only to reach the wide form, which reads none of its arguments and
// refuses.
int CJxAPIImpl::krt_wmfoutA(const char* fileName, int document, const double* lowerLeft, const double* upperRight)
{
  return krt_wmfoutW(Conv(fileName).c_str(), document, lowerLeft, upperRight);
}

int CJxAPIImpl::krt_wmfoutW(const wchar_t*, int, const double*, const double*)
{
  ResetVUDUZEZ();
  return kRtError;
}
