// The kit's object life under AddressSanitizer and UndefinedBehaviorSanitizer:
// drawings read and destroyed at once while objects of them are still held,
// changed and let go; objects erased, undone and redone before their drawing
// goes. Any use of freed memory, leak or undefined behaviour fails the run;
// so does an object that does not behave as one of no drawing.
#include "OdDbBlockTableRecord.h"
#include "OdDbHostAppServices.h"
#include "OdDbLine.h"
#include "OdDbObjectIterator.h"
#include "OdDbObjectReactor.h"
#include "OdError.h"
#include "OdKit.h"
#include "OdMemoryStream.h"
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

int g_failures = 0;

// A failed check is counted and the run goes on, so one run reports every broken expectation it
// reaches; main turns the count into the exit status.
void check(bool ok, const char* what)
{
  if (!ok) {
    std::fprintf(stderr, "failed: %s\n", what);
    ++g_failures;
  }
}

// One instance is attached to many objects, so count is the sum of their goodbyes, not a flag for
// one of them.
class Goodbye : public OdDbObjectReactor {
public:
  void goodbye(const OdDbObject*) override { ++count; }
  int count = 0;
};

std::string drawingText(int lines)
{
  std::string text = "  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nLAYER\n  0\nLAYER\n  2\nWALLS\n 70\n0\n 62\n1\n  6\n"
                     "CONTINUOUS\n  0\nENDTAB\n  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n";
  for (int i = 0; i < lines; ++i)
    text += "  0\nLINE\n  8\nWALLS\n 10\n" + std::to_string(i) + ".5\n 20\n0\n 30\n0\n 11\n1\n 21\n1\n 31\n0\n";
  return text + "  0\nENDSEC\n  0\nEOF\n";
}

OdDbDatabasePtr read(OdDbHostAppServices& services, const std::string& text)
{
  OdMemoryStreamPtr in = OdMemoryStream::createFrom(text.data(), text.size());
  return services.readFile(in.get());
}

void heldObjectsOutliveTheirDrawing(OdDbHostAppServices& services)
{
  OdDbDatabasePtr db = read(services, drawingText(5000));
  OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(db->getModelSpaceId().safeOpenObject().get());
  std::vector<OdDbLinePtr> kept;
  // Declared after kept and so destroyed before it: the lines must be let go while the reactor
  // still exists, which kept.clear() below sees to.
  OdStaticRxObject<Goodbye> reactor;
  int i = 0;
  for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step(), ++i)
    if (i % 97 == 0) {
      kept.push_back(OdDbLine::cast(it->objectId().safeOpenObject(i % 2 ? OdDb::kForWrite : OdDb::kForRead).get()));
      kept.back()->addReactor(&reactor);
    }
  // From here on only the kept lines and space are still held from the drawing.
  db.release();
  check(reactor.count == 0, "no goodbye while held");
  for (OdDbLinePtr& l : kept) {
    check(!l->isDBRO() && l->database() == nullptr, "an object of no drawing");
    check(l->layerId().openObject().isNull() && !l->layerId().isValid(), "its layer leads nowhere");
    check(l->ownerId().openObject().isNull(), "its owner leads nowhere");
    // Lines opened for read are changed here as well as those opened for write.
    l->setEndPoint(OdGePoint3d(l->startPoint().x, 9, 0));
  }
  check(space->newIterator()->done(), "the held space hands out nothing");
  // Taken before clear(), which leaves the vector empty.
  const size_t n = kept.size();
  kept.clear();
  check(reactor.count == int(n), "a goodbye from each when let go");
  space.release();
}

void erasedAndUndoneObjectsGoWithTheDrawing(OdDbHostAppServices& services)
{
  OdDbDatabasePtr db = read(services, drawingText(300));
  db->startUndoRecord();
  OdDbBlockTableRecordPtr ms = OdDbBlockTableRecord::cast(db->getModelSpaceId().safeOpenObject(OdDb::kForWrite).get());
  std::vector<OdDbObjectId> ids;
  for (int k = 0; k < 50; ++k) {
    OdDbLinePtr l = OdDbLine::createObject();
    l->setDatabaseDefaults(db);
    ids.push_back(ms->appendOdDbEntity(l));
  }
  ms.release();
  // A second record keeps the erasures apart from the appends: the first undo takes back the 17
  // erasures (k = 0, 3, up to 48), the second the 50 new lines, and the redo steps forward again.
  db->startUndoRecord();
  for (size_t k = 0; k < ids.size(); k += 3)
    ids[k].safeOpenObject(OdDb::kForWrite)->erase();
  db->undo();
  db->undo();
  db->redo();
  OdMemoryStreamPtr out = OdMemoryStream::createNew();
  db->writeFile(out.get(), OdDb::kDxf, OdDb::vAC27);
}

} // namespace

int main()
{
  odInitialize(OdRxSystemServicesPtr(new OdRxObjectImpl<OdRxSystemServices>, kOdRxObjAttach));
  {
    // The inner block ends the services' life before odUninitialize() runs.
    OdStaticRxObject<OdDbHostAppServices> services;
    try {
      for (int round = 0; round < 3; ++round) {
        heldObjectsOutliveTheirDrawing(services);
        erasedAndUndoneObjectsGoWithTheDrawing(services);
      }
    } catch (const OdError& e) {
      // An error thrown in any round skips the rounds left but counts as a failure, and the kit is
      // still shut down below.
      std::fprintf(stderr, "OdError %d: %s\n", int(e.code()), e.description().toUtf8().c_str());
      ++g_failures;
    }
  }
  odUninitialize();
  if (g_failures == 0)
    std::printf("object life: all checks passed\n");
  return g_failures == 0 ? 0 : 1;
}
