/*
 * Asks for everything needed to place a block: destination, then scale and rotation if wanted,
 * while a tracker drags a preview of the block. Each step builds its tracker from the insertion,
 * scale and rotation found so far, so the order of the steps matters. The offset from a chosen
 * reference point is carried through all of them. A cancel in any step ends the whole prompt with
 * -5002, and m_resultPosition is written only once every step has succeeded.
 */
#include "vqPromptForBlockInsertion.h"
#include "vqElasticInsertAngleTracker.h"
#include "vqElasticInsertScaleTracker.h"
#include "vqElasticInsertScaleUniformTracker.h"
#include "vqElasticInsertTracker.h"
#include "vqUtility.h"
#include <CJxDatabase.h>
#include <CJxDocument.h>
#include <CJxString.h>
#include <CJxUnitsFormatter.h>
#include <CJxUserIO.h>
#include <OdDbBlockTableRecord.h>
#include <OdError.h>
#include <QCoreApplication>
#include <cmath>
#include <memory>

namespace {

const char* const kOptionComment = "[GROUP INSERT] Command Option: Upper- and Lowercase letters are relevant.";
const char* const kScaleOptionComment = "[GROUP BLOCKREF] Command Option: Upper- and Lowercase letters are relevant.";

CJxString tr(const char* text, const char* comment = nullptr)
{
  return CJxString(QCoreApplication::translate("CJxInsertCommands", text, comment));
}

// Takes both signs, so a negative factor such as -1, which mirrors the block, is not treated as
// zero.
bool nearZero(double value) { return value >= -1e-10 && value <= 1e-10; }

// The keyword lists of one pair, as the host's Initget takes them.
void initget(CJxUserIO* io, int flags, const wchar_t* global, CJxString const& local)
{
  io->Initget(flags, std::vector<CJxString>{CJxString(global)}, std::vector<CJxString>{local});
}

} // namespace

vqPromptForBlockInsertion::vqPromptForBlockInsertion(QString const& blockName, bool specifyScale,
                                                     OdGeScale3d const& defaultScale, bool specifyRotation,
                                                     double defaultRotation)
  : m_blockName(blockName)
  , m_specifyScale(specifyScale)
  , m_defaultScale(defaultScale)
  , m_specifyRotation(specifyRotation)
  , m_defaultRotation(defaultRotation)
  , m_resultScale(defaultScale)
  , m_resultRotation(defaultRotation)
{
}

vqPromptForBlockInsertion::~vqPromptForBlockInsertion() = default;

// Return codes follow vqPrompt::SetJxReturnCode: 5100 for a value, -5002 for a cancel, and -5001,
// which becomes Failed, for the rest.
int vqPromptForBlockInsertion::DoUserInput()
{
  CJxDocument* document = GetJxDocument();
  CJxUserIO* io = GetJxUserIO();
  CJxDatabase* db = document ? document->GetJxDatabase() : nullptr;
  if (!io || !db)
    return -5001;
  const OdDbObjectId blockId = vqUtility::getBlockDefinitionIdFromTableOrFile(m_blockName, db);
  if (blockId.isNull())
    return -5001;
  OdGePoint3d insertion;
  // Opening the block can throw OdError; it is turned into the failure code here, so that it does
  // not pass through the prompt.
  try {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(blockId.safeOpenObject().get());
    if (block.isNull())
      return -5001;
    insertion = block->origin();
  } catch (const OdError&) {
    return -5001;
  }
  OdGePoint3d position = insertion;
  OdGeVector3d dragOffset;
  OdGeScale3d scale = m_defaultScale;
  const OdGePlane plane = vqElasticInsertTracker::DocumentWorkingPlane(document);
  // The default angle is converted for the document's working plane once; the trackers and the
  // rotation prompt below all use the converted value.
  double rotation = vqElasticInsertTracker::AngleToRotation(plane, m_defaultRotation);

  // Destination, by the insertion point or by a reference point of the block.
  for (;;) {
    // Built anew on each round, so that an offset set in the round before reaches the preview
    // through overrideInsertionPoint.
    vqElasticInsertTracker tracker(document, blockId, insertion, scale, rotation);
    tracker.overrideInsertionPoint(dragOffset);
    initget(io, 1, L"_referencePoint", tr("reference Point", kOptionComment));
    const CJxString rich = io->GetPrompt(tr("Specify destination"));
    OdGePoint3d picked = insertion;
    const int code = io->GetPoint(rich, nullptr, nullptr, &picked, &tracker, CJxString(), false, nullptr, nullptr);
    if (code == -5002)
      return -5002;
    if (code == -5005) {
      CJxString typed;
      io->GetUserInput(&typed);
      if (typed.toQString().compare(QLatin1String("_REFERENCEPOINT"), Qt::CaseInsensitive) == 0) {
        // The preview has to stand still while the user picks a point on it; otherwise the block
        // would move along with the cursor.
        tracker.disableUpdate(true);
        OdGePoint3d reference(0, 0, 0);
        io->Initget(0);
        const int answer = io->GetPoint(io->GetPrompt(tr("Specify reference point")), nullptr, nullptr, &reference,
                                        &tracker, CJxString(), false, nullptr, nullptr);
        tracker.disableUpdate(false);
        if (answer == -5002)
          return -5002;
        if (answer == 5100) {
          OdDbBlockReferencePtr shown = tracker.getBlockReference(OdDb::kForWrite);
          // The offset runs from the block's shown position to the reference point. With the block
          // shown at (0,0,0) and a reference of (2,1,0), it is (2,1,0).
          if (!shown.isNull())
            dragOffset = reference - shown->position();
        }
      }
      // Goes back to the destination, with or without a new offset. Only a cancel leaves the loop
      // from the reference point question.
      continue;
    }
    if (code != 5100)
      return -5001;
    // Moves the block so that its reference point lands on the pick: a pick at (10,10,0) with
    // offset (2,1,0) inserts at (8,9,0).
    insertion = picked - dragOffset;
    OdDbBlockReferencePtr placed = tracker.getBlockReference(OdDb::kForRead);
    // The preview's own position is preferred to the computed point whenever the tracker can
    // supply its block reference.
    position = placed.isNull() ? insertion : placed->position();
    break;
  }
  // Gives back the picked destination, (8,9,0) + (2,1,0) = (10,10,0), from which the rotation is
  // measured later.
  const OdGePoint3d basePoint = insertion + dragOffset;

  if (m_specifyScale) {
    // Both trackers live through the whole loop, so switching between corner and uniform mode only
    // changes which one is handed to GetPoint.
    vqElasticInsertScaleTracker byCorner(document, blockId, insertion, scale, rotation);
    vqElasticInsertScaleUniformTracker uniform(document, blockId, insertion, scale, rotation);
    byCorner.overrideInsertionPoint(dragOffset);
    uniform.overrideInsertionPoint(dragOffset);
    bool uniformMode = false;
    for (;;) {
      OdGePoint3d corner(0, 0, 0);
      // The keyword offered is the one that leads to the other mode.
      if (uniformMode)
        initget(io, 128, L"_Corner", tr("Corner", kScaleOptionComment));
      else
        initget(io, 128, L"_SCALE", tr("uniform Scale", kScaleOptionComment));
      const CJxString rich = io->GetPromptReal(tr("Specify X scale or specify opposite corner"), &m_defaultScale.sx);
      vqElasticInsertScaleTracker* active = uniformMode ? &uniform : &byCorner;
      const int code = io->GetPoint(rich, nullptr, nullptr, &corner, active, CJxString(), false, nullptr, nullptr);
      if (code == -5002)
        return -5002;
      // Typed numbers arrive here as well as keywords, so the text is compared with both keywords
      // first and read as a number after that.
      if (code == -5005) {
        CJxString typed;
        io->GetUserInput(&typed);
        const QString text = typed.toQString();
        if (text.compare(QLatin1String("_SCALE"), Qt::CaseInsensitive) == 0) {
          uniformMode = true;
          continue;
        }
        if (text.compare(QLatin1String("_CORNER"), Qt::CaseInsensitive) == 0) {
          uniformMode = false;
          continue;
        }
        // Empty input keeps this start value, so Enter accepts the default X scale. Text that is
        // no number repeats the question.
        double value = m_defaultScale.sx;
        if (!text.isEmpty()) {
          CJxUnitsFormatter* formatter = io->GetUnitsFormatter();
          if (!formatter || formatter->StringToReal(value, typed, true, false) != 5100)
            continue;
        }
        if (nearZero(value)) {
          io->Write(tr("Value must be nonzero."));
          continue;
        }
        // One number is enough in uniform mode: 2 gives (2,2,2). Otherwise Y and Z are asked for
        // too, and 2, 3 and 1 give (2,3,1).
        if (uniformMode) {
          scale = OdGeScale3d(value, value, value);
          break;
        }
        double y = m_defaultScale.sy;
        io->Initget(3);
        int answer = io->GetDouble(io->GetPromptReal(tr("Specify Y-axis scale"), &m_defaultScale.sy),
                                   &m_defaultScale.sy, &y, nullptr, nullptr, CJxString(), nullptr);
        if (answer == -5002)
          return -5002;
        if (answer != 5100)
          return -5001;
        double z = m_defaultScale.sz;
        io->Initget(3);
        answer = io->GetDouble(io->GetPromptReal(tr("Specify Z-axis scale"), &m_defaultScale.sz),
                               &m_defaultScale.sz, &z, nullptr, nullptr, CJxString(), nullptr);
        if (answer == -5002)
          return -5002;
        if (answer != 5100)
          return -5001;
        scale = OdGeScale3d(value, y, z);
        break;
      }
      if (code == 5100) {
        // A picked corner takes its scale from the tracker, not from the corner point itself.
        const OdGeScale3d dragged = active->scale();
        if (nearZero(dragged.sx) || nearZero(dragged.sy)) {
          io->Write(tr("Value must be nonzero."));
          continue;
        }
        // The tracker that followed the corner holds the block as scaled.
        OdDbBlockReferencePtr scaled = active->getBlockReference(OdDb::kForRead);
        if (!scaled.isNull())
          position = scaled->position();
        scale = dragged;
        break;
      }
      return -5001;
    }
    m_resultScale = scale;
  }

  if (m_specifyRotation) {
    vqElasticInsertAngleTracker turning(document, blockId, insertion, scale, rotation);
    turning.overrideInsertionPoint(dragOffset);
    io->Initget(1);
    const CJxString rich = io->GetPromptAngle(tr("Specify angle"), &rotation, false);
    // Starts from the converted default, which is also the angle offered in the prompt.
    double angle = rotation;
    const int code =
      io->GetDirection(rich, &rotation, &basePoint, &angle, nullptr, &turning, CJxString(), false, nullptr, nullptr);
    if (code == -5002)
      return -5002;
    if (code != 5100)
      return -5001;
    OdDbBlockReferencePtr turned = turning.getBlockReference(OdDb::kForRead);
    // Turning about a reference point can move the insertion point, so the position is read again
    // from the turned preview.
    if (!turned.isNull())
      position = turned->position();
    m_resultRotation = angle;
  }

  m_resultPosition = position;
  return 5100;
}
