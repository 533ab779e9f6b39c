/*
 * Draws each segment into the drawing as soon as its end point is given, so leaving the command at
 * any prompt keeps what is there. Two stacks, the points and the ids of the segments, let Undo
 * step back and Close find the start.
 */
#include "CJxLineCommand.h"
#include "JxDrawSpace.h"
#include <OdDbLine.h>
#include <OdEdUserIO.h>
#include <vector>

namespace {
OdString tr(const char* text) { return JxDrawSpace::Tr("CJxLineCommand", text); }
}

const OdString CJxLineCommand::localName() const { return tr("LINE"); }

void CJxLineCommand::execute(OdEdCommandContext* pCmdCtx)
{
  OdDbDatabase* database = JxDrawSpace::DatabaseOf(pCmdCtx);
  OdEdUserIO* io = JxDrawSpace::UserIOOf(pCmdCtx);

  // There is always one point more than segments once the first is given; Undo must pop both to
  // keep that.
  std::vector<OdGePoint3d> points;
  std::vector<OdDbObjectId> segments;
  try {
    points.push_back(io->getPoint(tr("\nSpecify first point: "), OdEd::kInpThrowEmpty));
  } catch (const OdEdEmptyInput&) {
    return;
  }
  for (;;) {
    // Closing needs two segments, since with one it would only retrace it.
    const bool canClose = segments.size() >= 2;
    // Local words, then the global ones behind an underscore.
    const OdString keywords = canClose ? tr("Close Undo") + OdString(L" _Close Undo") : tr("Undo") + OdString(L" _Undo");
    const OdString prompt = canClose ? tr("\nSpecify next point or [Close/Undo]: ") : tr("\nSpecify next point or [Undo]: ");
    io->setLASTPOINT(points.back());
    OdGePoint3d next;
    try {
      next = io->getPoint(prompt, OdEd::kInpThrowEmpty | OdEd::kInpFromLastPoint, nullptr, keywords);
    } catch (const OdEdEmptyInput&) {
      return;
    } catch (const OdEdKeyword& keyword) {
      // Index 0 is Close only when Close was offered; otherwise it is Undo.
      const bool close = canClose && keyword.keywordIndex() == 0;
      if (close) {
        OdSmartPtr<OdDbLine> line = OdDbLine::createObject();
        line->setStartPoint(points.back());
        line->setEndPoint(points.front());
        JxDrawSpace::Append(database, line.get());
        // The chain now ends at its first point, so the last point moves there.
        io->setLASTPOINT(points.front());
        return;
      }
      if (segments.empty()) {
        io->putString(tr("\nAll segments already undone."));
        continue;
      }
      JxDrawSpace::Erase(segments.back());
      segments.pop_back();
      points.pop_back();
      continue;
    }
    OdSmartPtr<OdDbLine> line = OdDbLine::createObject();
    line->setStartPoint(points.back());
    line->setEndPoint(next);
    segments.push_back(JxDrawSpace::Append(database, line.get()));
    points.push_back(next);
  }
}
