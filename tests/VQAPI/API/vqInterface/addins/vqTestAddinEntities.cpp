// An add-in built from the SDK's include folder alone (no Qt include path),
// linked with libvqInterface and libvqLibrary only, that reads and changes
// every kind of entity of a drawing through the client wrappers. When the
// host connects it, it opens the drawing named by VQ_ENTITIES_DRAWING, lists
// the model's entities with their type ids, reads one or more values of each
// kind, reads the group G1 and the viewport of sheet S1, inserts a table and
// a region, has null out-pointers refused or forwarded, bad indices and
// values refused, changes a few values and saves the drawing as
// VQ_ENTITIES_SAVED, then edits a polyline; then it closes the drawing and
// asks the wrappers again.
//
// Everything it prints starts with "entities: "; a step that fails says so
// with the status it got. Without the variables it only connects.
#include <vqInterfaceClient.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// A const object pointer array is read through its buffer's array.
inline vqArray<vqObject*> const& cells(vqObjectPtrArray const& a)
{
  // The const reference is to the array of pointers, so the objects themselves stay mutable, which
  // is what lets first() hand out non-const wrappers.
  return *a.getPImpl();
}


// Set by connectToVellmark, used by run and deleted by disconnectFromVellmark, so the add-in owns
// this wrapper for the whole connection.
vqApplication_c* g_application = nullptr;

// Widens byte by byte, so the input must be Latin-1 and not null. A UTF-8 e-acute, bytes C3 A9,
// would come out as two characters.
vqString fromLatin1(const char* s)
{
  std::wstring out;
  // Reading through unsigned char keeps bytes from 0x80 up positive. A signed char would turn 0xE9
  // into a negative value and then into a wrong wide character.
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(s); *p; ++p)
    out.push_back(static_cast<wchar_t>(*p));
  return vqString(out.c_str());
}

// The reverse of fromLatin1, for printing and comparing. A character of 256 or more becomes '?',
// and a string whose pointer is null gives an empty result.
std::string latin1(vqString const& s)
{
  std::string out;
  for (const wchar_t* p = s; p && *p; ++p)
    out.push_back(*p < 256 ? static_cast<char>(*p) : '?');
  return out;
}

// Status 1 is the one taken as success; each other value is printed with the step's name. Callers
// use the result to decide whether the outputs may be used.
bool step(const char* name, int status)
{
  if (status == 1)
    return true;
  std::printf("entities: %s failed (status %d)\n", name, status);
  return false;
}

// The first wrapper of the list with the type id, or null.
template <class C>
C* first(vqLongArray const& types, vqObjectPtrArray const& objects, vqObjectType_e type, unsigned skip = 0)
{
  // skip is decremented only when the type matches and the wrapper is not null, because && stops
  // earlier otherwise. So skip 0 returns the first match and skip 1 the second. The cast is
  // unchecked, which means the caller must pair C with the right type id. The result is borrowed
  // from the array and must not be deleted.
  for (unsigned i = 0; i < types.getSize() && i < cells(objects).getSize(); ++i)
    if (types[i] == type && cells(objects).at(i) && skip-- == 0)
      return static_cast<C*>(cells(objects).at(i));
  return nullptr;
}

// For arrays whose wrappers belong to the caller. Null elements do no harm to delete, and clearing
// afterwards leaves no dangling pointers for a second call to delete again.
void deleteAll(vqObjectPtrArray& a)
{
  for (unsigned i = 0; i < a.getSize(); ++i)
    delete a[i];
  a.clear();
}

// Carries the wrappers from one stage of run to the next and owns them until run returns. Later
// stages rely on earlier ones: refusals needs the table and the group, change needs the attribute
// instances, and afterClosing uses the same wrappers once the document is closed.
struct Drawing
{
  vqDocument_c* document = nullptr;
  vqModel_c* model = nullptr;
  vqSketchManager_c* sketch = nullptr;
  // Parallel to entities: types[i] is the type id reported for entities[i]. first() depends on
  // this pairing.
  vqLongArray types;
  vqObjectPtrArray entities;
  vqGroup_c* group = nullptr;
  // Borrowed: it points at an element of viewports. That is why the destructor does not delete it;
  // doing so would free the same wrapper twice.
  vqViewport_c* viewport = nullptr;
  vqObjectPtrArray sheets, viewports, references, instances;
  vqTable_c* table = nullptr;
  vqObjectPtrArray regions;
  // Kept after it has served as the boundary for InsertRegion, because the array passed there only
  // lends the pointer.
  vqCircle_c* circle = nullptr;

  // Also runs on the early returns of run, when many members are still null or empty, which delete
  // and deleteAll accept. On the full path it runs after CloseDocument, so the wrappers outlive
  // the open document. The wrappers they were obtained from go last.
  ~Drawing()
  {
    deleteAll(entities);
    deleteAll(sheets);
    deleteAll(viewports);
    deleteAll(references);
    deleteAll(instances);
    deleteAll(regions);
    delete circle;
    delete table;
    delete group;
    delete sketch;
    delete model;
    delete document;
  }
};

// Fills the list that first() searches in the later stages. It is read once, before anything is
// inserted, so the table, circle and region added later are not looked up through it.
void readEntities(Drawing& d)
{
  vqStringArray layers;
  if (!step("GetEntities", d.sketch->GetEntities(nullptr, layers, &d.types, &d.entities)))
    return;
  std::string line;
  // Turns false on a missing wrapper, a null one or one whose own type differs from the listed id.
  // With an empty list it stays true and "yes" is printed.
  bool classes = true;
  for (unsigned i = 0; i < d.types.getSize(); ++i) {
    line += " " + std::to_string(d.types[i]);
    if (i >= d.entities.getSize() || !d.entities[i] || d.entities[i]->getVqType() != d.types[i])
      classes = false;
  }
  std::printf("entities: types%s\n", line.c_str());
  std::printf("entities: each a wrapper of its class %s\n", classes ? "yes" : "no");
}

// Each block stands alone: a kind the drawing lacks prints nothing and the next is still tried.
// The statuses of most calls are not checked, so a wrong result shows up in the printed values.
void readCurves(Drawing& d)
{
  double x = 0, y = 0, z = 0, r = 0, a0 = 0, a1 = 0, len = 0;
  if (auto* arc = first<vqCircleArc_c>(d.types, d.entities, vqCircleArcType)) {
    arc->GetCenter(&x, &y, &z);
    arc->get_Radius(&r);
    arc->get_StartAngle(&a0);
    arc->get_EndAngle(&a1);
    arc->GetLength(&len);
    std::printf("entities: arc %g %g r %g angles %.6f %.6f length %.6f\n", x, y, r, a0, a1, len);
  }
  if (auto* e = first<vqEllipseArc_c>(d.types, d.entities, vqEllipseArcType)) {
    double major = 0, ratio = 0, sx = 0, sy = 0, sz = 0, ex = 0, ey = 0, ez = 0;
    e->get_MajorRadius(&major);
    e->get_RadiusRatio(&ratio);
    e->GetStartPoint(&sx, &sy, &sz);
    e->GetEndPoint(&ex, &ey, &ez);
    // The z values of both ends are fetched because the calls take them, but only x and y are
    // printed.
    std::printf("entities: ellipse major %g ratio %g ends %.6f %.6f %.6f %.6f\n", major, ratio, sx, sy, ex, ey);
  }
  if (auto* s = first<vqSpline_c>(d.types, d.entities, vqSplineType)) {
    bool ok = false;
    // Clears the arc's centre out of the shared variables, so that a read that writes nothing
    // prints zeros and not the arc's numbers.
    x = y = z = 0;
    const int st2 = s->GetControlPointCoordinate(2, &x, &y, &z, &ok);
    std::printf("entities: spline point 2 %d %g %g %d\n", st2, x, y, ok ? 1 : 0);
    // The flag is preset to the opposite of the expected answer. It was false before the good
    // index 2, so a 1 proves the call set it; it is true before index 4, so a 0 proves the call
    // cleared it. The polyline block does the same with vertices 1 and 3.
    ok = true;
    const int st4 = s->GetControlPointCoordinate(4, &x, &y, &z, &ok);
    std::printf("entities: spline point 4 %d %d\n", st4, ok ? 1 : 0);
  }
  if (auto* p = first<vqPolyLine_c>(d.types, d.entities, vqPolyLineType)) {
    bool ok = false;
    double angle = 0;
    p->GetVertexCoordinate(1, &x, &y, &ok);
    std::printf("entities: polyline vertex 1 %g %g %d\n", x, y, ok ? 1 : 0);
    p->GetSegmentAngle(1, &angle, &ok);
    std::printf("entities: polyline angle 1 %.6f %d\n", angle, ok ? 1 : 0);
    ok = true;
    const int st = p->GetVertexCoordinate(3, &x, &y, &ok);
    std::printf("entities: polyline vertex 3 %d %d\n", st, ok ? 1 : 0);
  }
  if (auto* m = first<vqPolygonMesh_c>(d.types, d.entities, vqPolygonMeshType)) {
    bool ok = false;
    m->GetVertexCoordinate(5, &x, &y, &z, &ok);
    std::printf("entities: mesh vertex 5 %g %g %g %d\n", x, y, z, ok ? 1 : 0);
  }
}

void readFacesAndBlocks(Drawing& d)
{
  if (auto* f = first<vqFace_c>(d.types, d.entities, vqFaceType)) {
    // Four separate getters write into consecutive elements, so a getter that writes nothing
    // leaves its edge at 0.
    bool e[4] = {false, false, false, false};
    f->get_Edge1Visible(e);
    f->get_Edge2Visible(e + 1);
    f->get_Edge3Visible(e + 2);
    f->get_Edge4Visible(e + 3);
    double x = 0, y = 0, z = 0;
    f->GetVertex3Coordinate(&x, &y, &z);
    std::printf("entities: face edges %d %d %d %d corner 3 %g %g\n", e[0], e[1], e[2], e[3], x, y);
  }
  if (auto* pf = first<vqPolyFaceMesh_c>(d.types, d.entities, vqPolyFaceMeshType)) {
    long v[4] = {0, 0, 0, 0};
    bool ok = false;
    pf->GetFace(0, v, v + 1, v + 2, v + 3, &ok);
    std::printf("entities: polyface face 0 %ld %ld %ld %ld %d\n", v[0], v[1], v[2], v[3], ok ? 1 : 0);
  }
  if (auto* bi = first<vqBlockInstance_c>(d.types, d.entities, vqBlockInstanceType)) {
    // The instances stay in the Drawing because change() later puts a new value into the first
    // one.
    if (step("GetAttributeInstances", bi->GetAttributeInstances(&d.instances))) {
      for (unsigned i = 0; i < d.instances.getSize(); ++i) {
        auto* ai = static_cast<vqAttributeInstance_c*>(d.instances[i]);
        vqString name, value;
        if (!ai)
          continue;
        ai->GetName(&name);
        ai->get_Value(&value);
        std::printf("entities: attribute \"%s\" \"%s\" class %d\n", latin1(name).c_str(), latin1(value).c_str(),
                    int(ai->getVqType()));
      }
    }
    // Prints both the reported type and the type the returned wrapper gives for itself, so the two
    // can be compared; 0 stands for no wrapper. This wrapper is not kept in the Drawing and is
    // deleted here.
    vqObjectType_e type = vqObjectUndefinedType;
    vqObject* space = nullptr;
    const int st = bi->GetWorkingSpace(&type, &space);
    std::printf("entities: working space %d %d %d\n", st, int(type), space ? int(space->getVqType()) : 0);
    delete space;
  }
  if (step("GetExternalReferences", d.document->GetExternalReferences(&d.references))) {
    // A null element still prints a line, with an empty path, so the number of lines equals the
    // number of references.
    for (unsigned i = 0; i < d.references.getSize(); ++i) {
      vqString path;
      if (auto* x = static_cast<vqExternalReference_c*>(d.references[i]))
        x->get_PathName(&path);
      std::printf("entities: xref path %s\n", latin1(path).c_str());
    }
  }
}

void readHatchGroupViewport(Drawing& d)
{
  if (auto* h = first<vqHatch_c>(d.types, d.entities, vqHatchType)) {
    // The numbers start at -1, so a value the calls did not write is visible in the output.
    long loops = -1;
    h->GetBoundaryLoopsCount(&loops);
    vqHatchPattern_c* pattern = nullptr;
    vqString name;
    double angle = -1, scale = -1, spacing = -1;
    vqHatchPatternType_e kind = vqHatchPatternType_e(0);
    if (step("GetHatchPattern", h->GetHatchPattern(&pattern)) && pattern)
      pattern->GetHatchOrSolidData(&name, &angle, &scale, &kind, &spacing);
    vqHatchBoundaryLoop_c* loop = nullptr;
    bool bulge = true, closed = false;
    vqDoubleArray xy, bulges;
    if (step("GetHatchBoundaryLoop", h->GetHatchBoundaryLoop(0, &loop)) && loop)
      loop->GetPolyLineBoundaryLoopData(&bulge, &closed, &xy, &bulges);
    // A marker address that is not dereferenced. It gives the call one valid out-pointer next to
    // three null ones, and only the status is printed. A status of -1 means there was no pattern
    // to ask.
    vqColor_c* c = reinterpret_cast<vqColor_c*>(0x40);
    const int gradient = pattern ? pattern->GetGradientData(&c, nullptr, nullptr, nullptr) : -1;
    // The loop size is the count of numbers in xy, not a count of points.
    std::printf("entities: hatch loops %ld pattern \"%s\" scale %g loop %u numbers closed %d gradient %d\n", loops,
                latin1(name).c_str(), scale, xy.getSize(), closed ? 1 : 0, gradient);
    delete loop;
    delete pattern;
  }
  vqString g1 = fromLatin1("G1");
  // The group wrapper is kept for refusals and afterClosing, while the member wrappers fetched
  // below are used for one line of output and deleted at once.
  if (step("GetGroup", d.document->GetGroup(g1, &d.group)) && d.group) {
    vqLongArray types;
    vqObjectPtrArray members;
    d.group->GetEntities(&types, &members);
    std::string line;
    for (unsigned i = 0; i < types.getSize(); ++i)
      line += " " + std::to_string(types[i]);
    std::printf("entities: group%s\n", line.c_str());
    deleteAll(members);
  }
  if (step("GetSheets", d.document->GetSheets(&d.sheets))) {
    for (unsigned i = 0; i < d.sheets.getSize(); ++i) {
      auto* sheet = static_cast<vqSheet_c*>(d.sheets[i]);
      vqString name;
      sheet->get_Name(&name);
      if (latin1(name) != "S1")
        continue;
      sheet->GetViewports(&d.viewports);
      for (unsigned j = 0; j < d.viewports.getSize(); ++j) {
        auto* v = static_cast<vqViewport_c*>(d.viewports[j]);
        double w = 0, hgt = 0;
        v->get_Width(&w);
        v->get_Height(&hgt);
        // Picks the wanted viewport by its width. The exact comparison works because 100 has an
        // exact double representation; a width that is off by a rounding error would be skipped.
        // If several match, the last one stays in d.viewport.
        if (w != 100)
          continue;
        d.viewport = v;
        vqObjectType_e type = vqObjectUndefinedType;
        // Starting from a marker instead of null shows whether the call really wrote null: "none"
        // is printed only if it did.
        vqObject* clip = reinterpret_cast<vqObject*>(0x40);
        const int st = v->GetClippedObject(&type, &clip);
        std::printf("entities: viewport %g x %g clipping %d %s\n", w, hgt, st, clip ? "object" : "none");
        // If the call left the marker in place there is no object behind it, and deleting that
        // address would be undefined behaviour.
        if (clip != reinterpret_cast<vqObject*>(0x40))
          delete clip;
      }
    }
  }
}

void insertTableAndRegion(Drawing& d)
{
  if (step("InsertTable", d.sketch->InsertTable(200, 0, 3, 2, 10, 30, vqTableCellType_e(0), vqTableCellType_e(1),
                                                vqTableCellType_e(2), &d.table)) &&
      d.table) {
    // Writes a cell and reads the same cell back, so the printed text comes from the table and not
    // from the local string.
    d.table->SetText(1, 0, fromLatin1("a"));
    vqString text;
    d.table->GetText(1, 0, &text);
    std::printf("entities: table %d \"%s\"\n", int(d.table->getVqType()), latin1(text).c_str());
  }
  // For a circle of radius 2 the enclosed area is 4 times pi, which prints as 12.566371.
  if (step("InsertCircle", d.sketch->InsertCircle(300, 0, 0, 2, &d.circle)) && d.circle) {
    vqObjectPtrArray in;
    in.add(static_cast<vqObject*>(d.circle));
    if (step("InsertRegion", d.sketch->InsertRegion(in, &d.regions))) {
      double area = 0;
      // The area is asked for only when exactly one region came back; otherwise the line shows the
      // count with area 0.
      if (d.regions.getSize() == 1 && d.regions[0])
        static_cast<vqRegion_c*>(d.regions[0])->GetArea(&area);
      std::printf("entities: regions %u area %.6f\n", d.regions.getSize(), area);
    }
  }
}

// Must run while the drawing is open and after the table is inserted. It prints the statuses
// without judging them; afterClosing asks the simple note's height with a null pointer again, for
// the closed case.
void nullPointers(Drawing& d)
{
  auto* note = first<vqSimpleNote_c>(d.types, d.entities, vqSimpleNoteType);
  double x = 0;
  // Where a call takes several out-pointers only one is null, so the status tells how a single
  // missing pointer is treated. The others share x because its value is not used.
  if (note) {
    std::printf("entities: null simple note height %d coordinate %d box %d print style %d\n",
                note->get_Height(nullptr), note->GetPosition(&x, nullptr, &x),
                note->GetBoundingBox(&x, &x, &x, &x, &x, nullptr), note->get_PrintStyle(nullptr));
  }
  if (d.table)
    std::printf("entities: null table layer %d print style %d\n", d.table->get_Layer(nullptr),
                d.table->get_PrintStyle(nullptr));
}

// Indices past the end, a minimum above its maximum, values naming no
// enumerator and a density beyond 16 bits: each refused with 0; a group
// given a null element gains no member.
void refusals(Drawing& d)
{
  std::string line;
  // Appends one status to the line. With every kind present there are eight: one for the table,
  // three for the mesh, and one each for the polyface mesh, simple note, note and 3D polyline. A
  // missing kind leaves its numbers out and shifts the rest, so the line is only comparable for
  // the same drawing.
  auto add = [&line](int status) { line += " " + std::to_string(status); };
  // The first pair, 2 and 1, is the reversed one; the second pair, 0 and 1, is in order.
  if (d.table)
    add(d.table->MergeCells(2, 1, 0, 1));
  if (auto* m = first<vqPolygonMesh_c>(d.types, d.entities, vqPolygonMeshType)) {
    double x = 0;
    bool ok = true;
    add(m->GetVertexCoordinate(12, &x, &x, &x, &ok));
    add(m->put_FitSmooth(vqPolygonMeshFitSmooth_e(999)));
    // The largest unsigned 16-bit value is 65535. Cut down to 16 bits, 70000 would become 4464 and
    // look like a valid density.
    add(m->put_MDensity(70000));
  }
  if (auto* pf = first<vqPolyFaceMesh_c>(d.types, d.entities, vqPolyFaceMeshType)) {
    long v = 0;
    bool ok = true;
    add(pf->GetFace(1, &v, &v, &v, &v, &ok));
  }
  if (auto* note = first<vqSimpleNote_c>(d.types, d.entities, vqSimpleNoteType))
    add(note->put_Justify(vqTextJustification_e(999)));
  if (auto* note = first<vqNote_c>(d.types, d.entities, vqNoteType))
    add(note->put_Justify(vqNoteJustification_e(999)));
  if (auto* p = first<vqPolyLine3D_c>(d.types, d.entities, vqPolyLine3DType))
    add(p->put_FitSmooth(vqPolyLine3DFitSmooth_e(999)));
  std::printf("entities: refused%s\n", line.c_str());
  if (d.group) {
    vqObjectPtrArray members;
    members.add(static_cast<vqObject*>(nullptr));
    const int st = d.group->AddEntities(members);
    // Starts at -1, which no real count can be, so an unwritten result can be told from an empty
    // group.
    long count = -1;
    d.group->GetEntitiesCount(&count);
    std::printf("entities: group given a null element %d, members %ld\n", st, count);
    const vqObjectPtrArray none;
    // Preset to true and 7 so that the output shows whether the calls given a null entity
    // overwrite the flag and the index.
    bool has = true;
    long at = 7;
    // Separate initialisers run from left to right, all before the count is read again. As
    // arguments of printf the calls would have no fixed order.
    const int added = d.group->AddEntities(none), inserted = d.group->InsertEntitiesAt(0, none),
              removed = d.group->RemoveEntities(none), hasNull = d.group->HasEntity(nullptr, &has),
              atNull = d.group->GetIndex(nullptr, &at);
    d.group->GetEntitiesCount(&count);
    std::printf("entities: group given none %d %d %d, null entity %d %d, flag %d index %ld, members %ld\n", added,
                inserted, removed, hasNull, atNull, int(has), at, count);
  }
}

// Edits first, then saves, so the file holds these changes together with the table and region
// inserted earlier. A successful edit prints nothing; only the save line always appears.
void change(Drawing& d, const char* saved)
{
  if (auto* arc = first<vqCircleArc_c>(d.types, d.entities, vqCircleArcType))
    step("put_Radius", arc->put_Radius(6));
  if (auto* f = first<vqFace_c>(d.types, d.entities, vqFaceType))
    step("put_Edge1Visible", f->put_Edge1Visible(false));
  if (auto* p = first<vqPolyLine_c>(d.types, d.entities, vqPolyLineType)) {
    bool ok = false;
    step("SetVertexCoordinate", p->SetVertexCoordinate(2, 25, 90, &ok));
  }
  if (auto* note = first<vqSimpleNote_c>(d.types, d.entities, vqSimpleNoteType))
    step("put_Contents", note->put_Contents(fromLatin1("changed")));
  // Uses the instances that readFacesAndBlocks fetched, so that stage has to come first.
  if (d.instances.getSize() > 0 && d.instances[0])
    step("put_Value", static_cast<vqAttributeInstance_c*>(d.instances[0])->put_Value(fromLatin1("43")));
  vqDocumentSaveError_e error = vqDocumentSaveError_e(0);
  const int st = d.document->SaveAs2(fromLatin1(saved), vqDocumentSaveAs_R2010_ASCII_DXF, false, &error);
  std::printf("entities: saved %d %d\n", st, int(error));
}

// After the save: one of each of the polyline's edits through the wrapper,
// answered by the module (1 or 0, never 2 while the drawing is open).
void polylineEdits(Drawing& d)
{
  // Runs after SaveAs2, so none of these edits reach the saved file. The calls build on one
  // another: each works on the polyline as the previous one left it.
  auto* p = first<vqPolyLine_c>(d.types, d.entities, vqPolyLineType);
  if (!p)
    return;
  // Receives the wrapper of the part split off. It belongs to this function and is deleted at the
  // end, after the join has used it.
  vqPolyLine_c* piece = nullptr;
  bool split = false, fit = false, spline = false, decurve = false, joined = false;
  const int st = p->Split(1, &piece, &split);
  std::printf("entities: split %d %d %d\n", st, split ? 1 : 0, piece ? int(piece->getVqType()) : 0);
  std::string line;
  // Each status, then its flag once the call has written it.
  auto add = [&line](int status, bool const& flag) { line += " " + std::to_string(status) + (flag ? "1" : "0"); };
  // The call gets its own statement so that fit is written before it is read. Status 1 with a true
  // flag adds " 11", status 0 with a false flag " 00".
  const int fitted = p->Fit(&fit);
  add(fitted, fit);
  const int splined = p->Spline(&spline);
  add(splined, spline);
  const int decurved = p->Decurve(&decurve);
  add(decurved, decurve);
  // Without a piece there is nothing to join, and the line ends after three entries instead of
  // four.
  if (piece) {
    const int join = p->JoinPolyLine(piece, &joined);
    add(join, joined);
  }
  std::printf("entities: polyline edits%s\n", line.c_str());
  delete piece;
}

// Expects a successful CloseDocument. The wrappers are still allocated, and each should now answer
// 2 without reaching the document. The preset values show what a call does to its out-parameters
// in that state.
void afterClosing(Drawing& d)
{
  int answering2 = 0, others = 0;
  for (unsigned i = 0; i < d.entities.getSize(); ++i) {
    vqObject* e = d.entities[i];
    if (!e)
      continue;
    // A non-empty start value, so that an empty layer afterwards proves the call cleared it.
    vqString layer = fromLatin1("stale");
    // Stays -1 for a type the switch does not list, which puts that entity among the others and
    // prints it with "stale" as its layer.
    int st = -1;
    // Every entity class has get_Layer; each is asked through its own class.
    switch (e->getVqType()) {
// Pastes the two names from one stem: vqRay gives the case vqRayType and the class vqRay_c. The
// cast is unchecked, so id and class must belong together. A new kind of entity needs its own line
// in the list below.
#define VQ_LAYER_OF(T)                                                                                                 \
  case T##Type:                                                                                                        \
    st = static_cast<T##_c*>(e)->get_Layer(&layer);                                                                    \
    break;
      VQ_LAYER_OF(vqCircleArc)
      VQ_LAYER_OF(vqEllipseArc)
      VQ_LAYER_OF(vqInfiniteLine)
      VQ_LAYER_OF(vqRay)
      VQ_LAYER_OF(vqSpline)
      VQ_LAYER_OF(vqPoint)
      VQ_LAYER_OF(vqFace)
      VQ_LAYER_OF(vqSolid)
      VQ_LAYER_OF(vqTrace)
      VQ_LAYER_OF(vqPolyLine)
      VQ_LAYER_OF(vqPolyLine3D)
      VQ_LAYER_OF(vqPolyFaceMesh)
      VQ_LAYER_OF(vqPolygonMesh)
      VQ_LAYER_OF(vqNote)
      VQ_LAYER_OF(vqSimpleNote)
      VQ_LAYER_OF(vqBlockInstance)
      VQ_LAYER_OF(vqLeader)
      VQ_LAYER_OF(vqTolerance)
      VQ_LAYER_OF(vqRichLine)
      VQ_LAYER_OF(vqHatch)
      VQ_LAYER_OF(vqReferenceImage)
#undef VQ_LAYER_OF
    default:
      break;
    }
    if (st == 2 && latin1(layer).empty())
      ++answering2;
    else {
      ++others;
      std::printf("entities: type %d get_Layer %d \"%s\" after closing\n", int(e->getVqType()), st,
                  latin1(layer).c_str());
    }
  }
  std::printf("entities: after closing %d layers answered 2 and empty, %d did not\n", answering2, others);
  if (auto* note = first<vqSimpleNote_c>(d.types, d.entities, vqSimpleNoteType))
    std::printf("entities: closed simple note null height %d\n", note->get_Height(nullptr));
  if (d.viewport) {
    // Presets the type as well as the pointer, so the line can tell apart an output left alone,
    // one set to null and one changed. The marker is compared first, since it would otherwise
    // count as "changed".
    vqObjectType_e type = vqPointType;
    vqObject* clip = reinterpret_cast<vqObject*>(0x40);
    const int st = d.viewport->GetClippedObject(&type, &clip);
    std::printf("entities: closed viewport clipping %d %s type kept %d\n", st,
                clip == reinterpret_cast<vqObject*>(0x40) ? "kept" : clip ? "changed" : "null",
                type == vqPointType ? 1 : 0);
  }
  if (auto* bi = first<vqBlockInstance_c>(d.types, d.entities, vqBlockInstanceType)) {
    vqObjectType_e type = vqPointType;
    vqObject* space = reinterpret_cast<vqObject*>(0x40);
    const int st = bi->GetWorkingSpace(&type, &space);
    std::printf("entities: closed working space %d %s type kept %d\n", st,
                space == reinterpret_cast<vqObject*>(0x40) ? "kept" : space ? "changed" : "null",
                type == vqPointType ? 1 : 0);
  }
  if (d.group) {
    vqLongArray types;
    // One known element goes into each array beforehand. A size of 1 and the same marker show that
    // the call left both alone. members must not go to deleteAll, because the marker is not an
    // object.
    types.add(99L);
    vqObjectPtrArray members;
    vqObject* mark = reinterpret_cast<vqObject*>(0x40);
    members.add(mark);
    const int st = d.group->GetEntities(&types, &members);
    std::printf("entities: closed group %d types %u objects %s\n", st, types.getSize(),
                members.getSize() == 1 && members[0] == mark ? "as they were" : "changed");
  }
}

// The order matters: the list is read before anything is inserted, the table and group exist
// before refusals uses them, and the polyline edits follow the save. With saved null the drawing
// is closed without the edits or the save.
void run(const char* path, const char* saved)
{
  Drawing d;
  if (!step("OpenDocument", g_application->OpenDocument(fromLatin1(path), vqDocumentOpenOption_e(0), &d.document)))
    return;
  // The || stops at the first failure, so d.model is used only once GetModel has succeeded.
  if (!step("GetModel", d.document->GetModel(&d.model)) || !step("GetSketchManager", d.model->GetSketchManager(&d.sketch)))
    return;
  readEntities(d);
  readCurves(d);
  readFacesAndBlocks(d);
  readHatchGroupViewport(d);
  insertTableAndRegion(d);
  nullPointers(d);
  refusals(d);
  if (saved) {
    change(d, saved);
    polylineEdits(d);
  }
  vqString name;
  // Asks the document for its current name instead of reusing path, since the two need not agree
  // after SaveAs2.
  d.document->GetPathName(&name);
  // The checks for a closed drawing make sense only if closing succeeded, so a failure skips them.
  if (step("CloseDocument", g_application->CloseDocument(name, false)))
    afterClosing(d);
}

} // namespace

// C linkage and default visibility keep the plain name exported, so the function can be found by
// name in the shared library. It returns true even when steps fail; failures show only in the
// output.
extern "C" __attribute__((visibility("default"))) bool connectToVellmark(bool, vqApplication_c* application)
{
  g_application = application;
  if (const char* path = std::getenv("VQ_ENTITIES_DRAWING"))
    run(path, std::getenv("VQ_ENTITIES_SAVED"));
  // Printed after an early return of run too, so it says that the add-in reached its end, not that
  // each step succeeded.
  std::printf("entities: done\n");
  // Output to a pipe or file is normally buffered; flushing makes the lines available before the
  // host goes on.
  std::fflush(stdout);
  return true;
}

extern "C" __attribute__((visibility("default"))) bool disconnectFromVellmark()
{
  // Resetting the pointer afterwards makes a second call harmless, because deleting null does
  // nothing.
  delete g_application;
  g_application = nullptr;
  return true;
}
