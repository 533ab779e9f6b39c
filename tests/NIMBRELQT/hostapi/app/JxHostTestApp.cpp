// An add-in for the host interface's tests. When the LISP engine loads it,
// it registers the C function HOSTTWICE with the document's LISP through
// the host interface (the current document's, JXAPI), HOSTPRINT, which
// writes formatted lines and prompts, and HOSTMENUCMD, which hands its string to the
// menu command operation, and the entity, geometry, file dialog and configuration
// functions below, one of which picks through the automation helper. It writes every
// command notification it hears on the command line and keeps a log, and
// keeps a second log of every other message the system sends it.
#include <CJxAPI.h>
#include <cstdio>
#include <OdEditor.h>
#include <OdDbDatabaseReactor.h>
#include <CJxDocumentManagerReactor.h>
#include <CJxDocumentManager.h>
#include <CJxLISP.h>
#include <CJxSelectionSet.h>
#include <CJxVQAPIManager.h>
#include <CJxString.h>
#include <CJxDatabase.h>
#include <CJxDocument.h>
#include <CJxFileDialog.h>
#include <CJxLanguageManager.h>
#include <CJxSystemServices.h>
#include <CJxUtils.h>
#include <CJxUserIO.h>
#include <OdResBuf.h>
#include <OdDb2dVertex.h>
#include <OdEdCommand.h>
#include <OdEdUserIO.h>
#include <OdDb3dPolylineVertex.h>
#include <OdDbPolyFaceMeshVertex.h>
#include <OdDbPolygonMeshVertex.h>
#include <OdDbTextStyleTable.h>
#include <OdGiTextStyle.h>
#include <cstdint>
#include <cwctype>
#include <dlfcn.h>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {
std::wstring g_log;
std::wstring g_events;

// A notification's data as text: its text, its 16-bit value, or nothing.
std::wstring dataText(const krt_resbufW* data)
{
  if (data && data->restype == 5005 && data->resval.rstring)
    return data->resval.rstring;
  if (data && data->restype == 5003)
    return std::to_wstring(data->resval.rint);
  return data ? L"<type " + std::to_wstring(data->restype) + L">" : std::wstring();
}

// (hosttwice x): twice a number, a string twice, nil for anything else.
int twice()
{
  CJxAPI* api = JXAPI();
  if (!api)
    return -5001;
  krt_resbufW* args = api->krt_getargsW();
  int rc;
  if (args && args->restype == 5003)
    rc = api->krt_retint(2 * args->resval.rint);
  else if (args && args->restype == 5010)
    rc = api->krt_retint(2 * args->resval.rlong);
  else if (args && args->restype == 5001)
    rc = api->krt_retreal(2 * args->resval.rreal);
  else if (args && args->restype == 5005 && args->resval.rstring)
    rc = api->krt_retstrW((std::wstring(args->resval.rstring) + args->resval.rstring).c_str());
  else
    rc = api->krt_retnil();
  api->krt_relrbW(args);
  return rc;
}
// (hostprint): a line in each form of the formatted output, then one
// through each form of the prompt.
int print()
{
  CJxAPI* api = JXAPI();
  if (!api)
    return -5001;
  api->krt_printfA("narrow %s %d\n", "<i>a</i>", 1);
  api->krt_printfW(L"wide %ls %d\n", L"<i>b</i> & c", 2);
  api->krt_promptW(L"prompt <b>w</b> &amp; x\n");
  api->krt_promptA("prompt <b>a</b> &lt;y\n");
  return api->krt_retvoid();
}
// (hostmenucmd "request"): the menu command operation's code, narrow form.
int menucmd()
{
  CJxAPI* api = JXAPI();
  if (!api)
    return -5001;
  krt_resbufW* args = api->krt_getargsW();
  std::string request;
  if (args && args->restype == 5005 && args->resval.rstring)
    for (const wchar_t* c = args->resval.rstring; *c; ++c)
      request += char(*c);
  api->krt_relrbW(args);
  return api->krt_retint(api->krt_menucmdA(request.c_str()));
}

// The entity and geometry operations, each answering its value or, when it
// fails, its code: (hostentpos n), (hosthandent "hex"), (hostentcheck e),
// (hostentupd e), (hostangle p q), (hostdistance p q), (hostpolar p a d)
// and (hostconf), the written configuration values' codes and the settings
// file name in the narrow form: (setconfstring setconfint getininame text).
struct Args {
  CJxAPI* api;
  krt_resbufW* head;
  explicit Args(CJxAPI* a) : api(a), head(a->krt_getargsW()) {}
  ~Args() { api->krt_relrbW(head); }
  const krt_resbufW* at(int i) const
  {
    const krt_resbufW* rb = head;
    while (rb && i-- > 0)
      rb = rb->rbnext;
    return rb;
  }
};

int nameOrCode(CJxAPI* api, int rc, const krt_name name)
{
  return rc == 5100 ? api->krt_retname(name) : api->krt_retint(rc);
}

int entpos()
{
  CJxAPI* api = JXAPI();
  if (!api)
    return -5001;
  Args a(api);
  krt_name out = {0, 0};
  const int rc = a.at(0) && a.at(0)->restype == 5003 ? api->krt_entpos(a.at(0)->resval.rint, out) : -5001;
  return nameOrCode(api, rc, out);
}

int handent()
{
  CJxAPI* api = JXAPI();
  if (!api)
    return -5001;
  Args a(api);
  krt_name out = {0, 0};
  const int rc = a.at(0) && a.at(0)->restype == 5005 ? api->krt_handentW(a.at(0)->resval.rstring, out) : -5001;
  return nameOrCode(api, rc, out);
}

// The name argument, or null for anything else (nil).
const std::int64_t* nameArg(const Args& a)
{
  return a.at(0) && a.at(0)->restype == 5006 ? a.at(0)->resval.rlname : nullptr;
}

// (hostentcheck e): its code and the ERRNO it left, read before the
// return (which clears it).
int entcheck()
{
  CJxAPI* api = JXAPI();
  if (!api)
    return -5001;
  Args a(api);
  krt_resbufW items[2] = {};
  items[0].restype = 5003;
  items[0].resval.rint = short(api->krt_entcheck(nameArg(a)));
  items[0].rbnext = &items[1];
  if (api->krt_getvarW(L"ERRNO", &items[1]) != 5100)
    items[1].restype = 5019;
  items[1].rbnext = nullptr;
  return api->krt_retlistW(items);
}

int entupd()
{
  CJxAPI* api = JXAPI();
  if (!api)
    return -5001;
  Args a(api);
  return api->krt_retint(api->krt_entupd(nameArg(a)));
}

const double* pointArg(const Args& a, int i)
{
  const krt_resbufW* rb = a.at(i);
  return rb && rb->restype == 5009 ? rb->resval.rpoint : nullptr;
}

int angle()
{
  CJxAPI* api = JXAPI();
  if (!api)
    return -5001;
  Args a(api);
  return api->krt_retreal(api->krt_angle(pointArg(a, 0), pointArg(a, 1)));
}

int distance()
{
  CJxAPI* api = JXAPI();
  if (!api)
    return -5001;
  Args a(api);
  return api->krt_retreal(api->krt_distance(pointArg(a, 0), pointArg(a, 1)));
}

int polar()
{
  CJxAPI* api = JXAPI();
  if (!api)
    return -5001;
  Args a(api);
  const krt_resbufW* angle = a.at(1);
  const krt_resbufW* length = a.at(2);
  if (!pointArg(a, 0) || !angle || angle->restype != 5001 || !length || length->restype != 5001)
    return api->krt_retnil();
  double out[3] = {0, 0, 0};
  api->krt_polar(pointArg(a, 0), angle->resval.rreal, length->resval.rreal, out);
  return api->krt_retpoint(out);
}

int conf()
{
  CJxAPI* api = JXAPI();
  if (!api)
    return -5001;
  char name[16] = "kept";
  krt_resbufW items[4] = {};
  items[0].restype = items[1].restype = items[2].restype = 5003;
  items[0].resval.rint = short(api->krt_setconfstringW(L"General", L"Key", L"value"));
  items[1].resval.rint = short(api->krt_setconfintA("General", "Key", 42));
  items[2].resval.rint = short(api->krt_getininameA(name, int(sizeof(name))));
  std::wstring text(name, name + std::char_traits<char>::length(name));
  items[3].restype = 5005;
  items[3].resval.rstring = &text[0];
  for (int i = 0; i < 3; ++i)
    items[i].rbnext = &items[i + 1];
  return api->krt_retlistW(items);
}
// Answers a list of 16-bit values.
int retInts(CJxAPI* api, const std::vector<int>& values)
{
  std::vector<krt_resbufW> items(values.size());
  for (size_t i = 0; i < values.size(); ++i) {
    items[i] = krt_resbufW();
    items[i].restype = 5003;
    items[i].resval.rint = short(values[i]);
    items[i].rbnext = i + 1 < values.size() ? &items[i + 1] : nullptr;
  }
  return values.empty() ? api->krt_retnil() : api->krt_retlistW(items.data());
}

std::wstring stringArg(const Args& a, int i)
{
  const krt_resbufW* rb = a.at(i);
  return rb && rb->restype == 5005 && rb->resval.rstring ? rb->resval.rstring : L"";
}

int errnoValue(CJxAPI* api)
{
  krt_resbufW value = {};
  return api->krt_getvarW(L"ERRNO", &value) == 5100 ? value.resval.rint : -1;
}

// (hostropen "file"): the drawing opened in place of the active one; the
// function goes on and answers the code and the active drawing's name.
int ropen()
{
  CJxAPI* api = JXAPI();
  if (!api)
    return -5001;
  const std::wstring file = stringArg(Args(api), 0);
  const int rc = api->krt_qvzropenW(file.c_str(), 1);
  CJxAPI* after = JXAPI();
  krt_resbufW* active = nullptr;
  if (!after || after->krt_getactivedocumentW(&active) != 5100)
    return api->krt_retint(rc);
  krt_resbufW items[2] = {};
  items[0].restype = 5003;
  items[0].resval.rint = short(rc);
  items[0].rbnext = &items[1];
  items[1] = active && active->rbnext ? *active->rbnext : krt_resbufW();
  items[1].rbnext = nullptr;
  const int answer = after->krt_retlistW(items);
  after->krt_relrbW(active);
  return answer;
}

// (hostforgedname): entget and entgetx of an entity name never handed out,
// each 1 when it answered nothing, and the ERRNO entgetx left.
int forgedName()
{
  CJxAPI* api = JXAPI();
  if (!api)
    return -5001;
  const krt_name forged = {0, 0x7fffffff};
  krt_resbufW* plain = api->krt_entgetW(forged, false);
  krt_resbufW app = {};
  app.restype = 1;
  app.resval.rstring = const_cast<wchar_t*>(L"*");
  krt_resbufW* withData = api->krt_entgetxW(forged, &app, false);
  const int error = errnoValue(api);
  const int rc = retInts(api, {plain == nullptr, withData == nullptr, error});
  api->krt_relrbW(plain);
  api->krt_relrbW(withData);
  return rc;
}

// (hostinvokecancel): invoke_lisp of a prompt the script cancels: its code
// and 1 when no result came back.
int invokeCancel()
{
  CJxAPI* api = JXAPI();
  if (!api)
    return -5001;
  krt_resbufW* out = nullptr;
  const int rc = api->krt_invoke_lispW(L"(getint \"Number: \")", &out);
  const int answer = retInts(api, {rc, out == nullptr});
  api->krt_relrbW(out);
  return answer;
}

// (hostdrxunload "module"): the unload's code.
int drxUnload()
{
  CJxAPI* api = JXAPI();
  if (!api)
    return -5001;
  const std::wstring module = stringArg(Args(api), 0);
  return api->krt_retint(api->krt_drxunloadW(module.c_str()));
}

// (hostssfrees n): a set of everything raised n times with krti_ssinc, then
// freed until it is gone: the number of frees that took.
int ssFrees()
{
  CJxAPI* api = JXAPI();
  if (!api)
    return -5001;
  Args a(api);
  const krt_resbufW* n = a.at(0);
  const int incs = n && n->restype == 5003 ? n->resval.rint : 0;
  krt_name ss = {0, 0};
  if (api->krt_ssgetW(L"X", nullptr, nullptr, nullptr, ss) != 5100)
    return api->krt_retint(-1);
  for (int i = 0; i < incs; ++i)
    api->krti_ssinc(ss);
  int frees = 0;
  int length = 0;
  while (frees < 10 && api->krt_sslength(ss, &length) == 5100) {
    api->krt_ssfree(ss);
    ++frees;
  }
  return api->krt_retint(frees);
}

// The length of a set ssget answered (freed then), -1 for none.
int lengthOf(CJxAPI* api, int rc, krt_name ss)
{
  int length = -1;
  if (rc != 5100 || api->krt_sslength(ss, &length) != 5100)
    return -1;
  api->krt_ssfree(ss);
  return length;
}

// (hostssgetchain): ssget "_WP" of a chain of four vertices whose last is a
// 2D point item, in the wide and the narrow form: the sets' lengths.
int ssgetChain()
{
  CJxAPI* api = JXAPI();
  if (!api)
    return -5001;
  const double xy[4][2] = {{-1, -2}, {20, -2}, {20, 30}, {-1, 30}};
  krt_resbufW wide[4] = {};
  krt_resbufA narrow[4] = {};
  for (int i = 0; i < 4; ++i) {
    wide[i].restype = narrow[i].restype = short(i < 3 ? 5009 : 5002);
    for (int k = 0; k < 2; ++k)
      wide[i].resval.rpoint[k] = narrow[i].resval.rpoint[k] = xy[i][k];
    wide[i].rbnext = i < 3 ? &wide[i + 1] : nullptr;
    narrow[i].rbnext = i < 3 ? &narrow[i + 1] : nullptr;
  }
  krt_name ss = {0, 0};
  const int fromWide = lengthOf(api, api->krt_ssgetW(L"_WP", wide, nullptr, nullptr, ss), ss);
  const int fromNarrow = lengthOf(api, api->krt_ssgetA("_WP", narrow, nullptr, nullptr, ss), ss);
  return retInts(api, {fromWide, fromNarrow});
}

// (hostssgetprompts "mode"): ssget in the narrow form with the prompts
// "Pick some: " and "Drop some: " at pt1: the set's length, -1 for none.
int ssgetPrompts()
{
  CJxAPI* api = JXAPI();
  if (!api)
    return -5001;
  const std::wstring wideMode = stringArg(Args(api), 0);
  const std::string mode(wideMode.begin(), wideMode.end());
  const char* const prompts[2] = {"Pick some: ", "Drop some: "};
  krt_name ss = {0, 0};
  return api->krt_retint(lengthOf(api, api->krt_ssgetA(mode.c_str(), prompts, nullptr, nullptr, ss), ss));
}

// (hostremoveall), (hostremdelall), (hostremove): the codes of the
// removals (hostremove erases the circles).
int removeAll()
{
  CJxAPI* api = JXAPI();
  return api ? api->krt_retint(api->krt_removeall()) : -5001;
}
int remDelAll()
{
  CJxAPI* api = JXAPI();
  return api ? api->krt_retint(api->krt_remdelall()) : -5001;
}
int removeCircles()
{
  CJxAPI* api = JXAPI();
  if (!api)
    return -5001;
  krt_resbufW filter = {};
  filter.restype = 0;
  filter.resval.rstring = const_cast<wchar_t*>(L"CIRCLE");
  krt_name ss = {0, 0};
  if (api->krt_ssgetW(L"X", nullptr, nullptr, &filter, ss) != 5100)
    return api->krt_retint(-1);
  const int rc = api->krt_remove(ss);
  api->krt_ssfree(ss);
  return api->krt_retint(rc);
}

// (hosttblmod "linetype"): the layer NEWL given the linetype by tblmod.
int tblmodLinetype()
{
  CJxAPI* api = JXAPI();
  if (!api)
    return -5001;
  const std::wstring linetype = stringArg(Args(api), 0);
  krt_resbufW items[3] = {};
  items[0].restype = 0;
  items[0].resval.rstring = const_cast<wchar_t*>(L"LAYER");
  items[1].restype = 2;
  items[1].resval.rstring = const_cast<wchar_t*>(L"NEWL");
  items[2].restype = 6;
  items[2].resval.rstring = const_cast<wchar_t*>(linetype.c_str());
  items[0].rbnext = &items[1];
  items[1].rbnext = &items[2];
  return api->krt_retint(api->krt_tblmodW(items));
}

// (hostpalunload "name"): the unload's code.
int palUnload()
{
  CJxAPI* api = JXAPI();
  if (!api)
    return -5001;
  const std::wstring name = stringArg(Args(api), 0);
  return api->krt_retint(api->krt_palunloadW(name.c_str()));
}
// (hostscreenfiles "folder"): graphscr's code, file_size's code and size
// for a missing file, then add_support_path of the folder and of the same
// folder in upper case.
int screenFiles()
{
  CJxAPI* api = JXAPI();
  if (!api)
    return -5001;
  std::wstring folder = stringArg(Args(api), 0);
  int size = -1;
  const int graph = api->krt_graphscr();
  const int sized = api->krt_file_sizeW((folder + L"/missing.txt").c_str(), &size);
  const int added = api->krt_add_support_pathW(folder.c_str());
  for (wchar_t& c : folder)
    c = wchar_t(std::towupper(wint_t(c)));
  const int again = api->krt_add_support_pathW(folder.c_str());
  return retInts(api, {graph, sized, size, added, again});
}
// (hosttoolbarstates "name" s1 s2 ...): each state set in turn, and the
// state read back after each.
int toolbarStates()
{
  CJxAPI* api = JXAPI();
  if (!api)
    return -5001;
  Args a(api);
  const std::wstring name = stringArg(a, 0);
  std::vector<int> read;
  for (int i = 1; a.at(i) && a.at(i)->restype == 5003; ++i) {
    int state = -9;
    api->krt_toolbarstatesetW(name.c_str(), a.at(i)->resval.rint);
    api->krt_toolbarstategetW(name.c_str(), &state);
    read.push_back(state);
  }
  return retInts(api, read);
}
// (hostgrouppoints): LINE from (1,2,0) to (3,4,0) sent with its points
// under the group codes 10 and 11, once through the variadic command call
// and once as a ready chain: the two codes.
int groupPoints()
{
  CJxAPI* api = JXAPI();
  if (!api)
    return -5001;
  const double from[3] = {1, 2, 0}, to[3] = {3, 4, 0};
  const int listed = api->krt_commandW(5005, L"_LINE", 10, from, 11, to, 5005, L"", 0);
  krt_resbufW items[4] = {};
  items[0].restype = 5005;
  items[0].resval.rstring = const_cast<wchar_t*>(L"_LINE");
  items[1].restype = 10;
  items[2].restype = 10;
  for (int i = 0; i < 3; ++i) {
    items[1].resval.rpoint[i] = to[i];
    items[2].resval.rpoint[i] = from[i] + to[i];
  }
  items[3].restype = 5005;
  items[3].resval.rstring = const_cast<wchar_t*>(L"");
  for (int i = 0; i < 3; ++i)
    items[i].rbnext = &items[i + 1];
  const int chained = api->krt_cmdW(items);
  return retInts(api, {listed, chained, items[1].restype});
}
// (hostpapersel x y): the automation helper's paper-space pick at (x y 0)
// into an emptied set: its code, the set's length, the entity name of its
// first member (nil when empty) and the number of points left in the list.
int paperSelection()
{
  CJxAPI* api = JXAPI();
  CJxVQAPIHelper* helper = GetVQAPIHelper();
  if (!api || !helper)
    return -5001;
  Args a(api);
  const krt_resbufW* x = a.at(0);
  const krt_resbufW* y = a.at(1);
  OdArray<OdGePoint3d> points;
  if (x && y && x->restype == 5001 && y->restype == 5001)
    points.append(OdGePoint3d(x->resval.rreal, y->resval.rreal, 0));
  krt_name ss = {0, 0};
  if (api->krt_ssgetW(L"X", nullptr, nullptr, nullptr, ss) != 5100)
    return api->krt_retint(-1);
  CJxSelectionSet* set = CJxAPI::GetSSPtr(ss);
  if (!set)
    return api->krt_retint(-2);
  set->Clear();
  std::unique_ptr<CJxSelectionSet> owned(set);
  const int rc = helper->DoPaperSpaceSelection(owned, CJxString(L"Pick"), nullptr, points, nullptr, 0);
  owned.release();
  krt_resbufW items[4] = {};
  items[0].restype = items[1].restype = items[3].restype = 5003;
  items[0].resval.rint = short(rc);
  items[1].resval.rint = short(set->GetLength());
  items[2].restype = 5019;
  krt_name first = {0, 0};
  if (api->krt_ssname(ss, 0, first) == 5100) {
    items[2].restype = 5006;
    items[2].resval.rlname[0] = first[0];
    items[2].resval.rlname[1] = first[1];
  }
  items[3].resval.rint = short(points.size());
  for (int i = 0; i < 3; ++i)
    items[i].rbnext = &items[i + 1];
  const int answer = api->krt_retlistW(items);
  api->krt_ssfree(ss);
  return answer;
}
// (hostgethandle): gethandle's code and, for each of its two outputs, 1
// when it was given a window id (0 when it was left as it was).
int getHandle()
{
  CJxAPI* api = JXAPI();
  if (!api)
    return -5001;
  int mainWindow = 0, drawingArea = 0;
  const int rc = api->krt_gethandle(&mainWindow, &drawingArea);
  return retInts(api, {rc, mainWindow != 0, drawingArea != 0});
}
// (hostsetview "name" height vport): a view record of that name, made
// with height 1 when the drawing has none, applied with the height for
// the viewport (the record's flags 1: a view of a layout): setview's code.
int setView()
{
  CJxAPI* api = JXAPI();
  if (!api)
    return -5001;
  Args a(api);
  const std::wstring name = stringArg(a, 0);
  const krt_resbufW* height = a.at(1);
  const krt_resbufW* viewport = a.at(2);
  if (!height || height->restype != 5001 || !viewport || viewport->restype != 5003)
    return api->krt_retnil();
  if (krt_resbufW* existing = api->krt_tblsearchW(L"VIEW", name.c_str(), 0)) {
    api->krt_relrbW(existing);
  } else {
    krt_resbufW* made = api->krt_buildlistW(5020, L"VIEW", 2, name.c_str(), 70, 1, 40, 1.0, 0);
    api->krt_tblmakeW(made);
    api->krt_relrbW(made);
  }
  krt_resbufW* view = api->krt_buildlistW(5020, L"VIEW", 2, name.c_str(), 70, 1, 40, height->resval.rreal, 0);
  const int rc = api->krt_setviewW(view, viewport->resval.rint);
  api->krt_relrbW(view);
  return api->krt_retint(rc);
}
} // namespace

// The program's two gate objects, bound by their names alone.
class CJxRenderBaseGateImpl;
class CJxNIMBRELQTGateImpl;
extern CJxRenderBaseGateImpl g_RenderBaseImpl __attribute__((weak));
extern CJxNIMBRELQTGateImpl g_NIMBRELQTImpl __attribute__((weak));

// The entity-data helpers and the writers' flag the program exports, bound
// when the add-in is loaded (null when the program does not export them).
class OdDbObject;
class OdDbObjectId;
class OdRxClass;
class CJxAPIImpl;
extern "C" int G_ERROR __attribute__((weak));
extern "C" void krti_addrefW(krt_resbufW*) __attribute__((weak));
extern "C" void krti_releaseW(krt_resbufW*) __attribute__((weak));
krt_resbufW* oddbEntGetEx(const OdDbObject*, CJxAPIImpl*) __attribute__((weak));
krt_resbufW* oddbEntGetExWithDefaults(const OdDbObject*, CJxAPIImpl*) __attribute__((weak));
void oddbEntModEx(OdDbObject*, krt_resbufW*, bool) __attribute__((weak));
void MergeXData(const OdDbObject*, krt_resbufW*) __attribute__((weak));
bool IsLegacyClass(const OdRxClass*) __attribute__((weak));
bool HasSubclassMarkers(const krt_resbufW*) __attribute__((weak));

// The program's tests of view command names and its vertex classes, bound
// by their names alone (the classes declared here for their members' names).
bool IsZoomCommand(const CJxString&) __attribute__((weak));
bool IsPanCommand(const CJxString&) __attribute__((weak));
bool IsViewCommand(const CJxString&) __attribute__((weak));
#define JX_VERTEX_CLASS_BY_NAME(C)                         \
  class C {                                                \
  public:                                                  \
    static void rxInit() __attribute__((weak));            \
    static void rxUninit() __attribute__((weak));          \
  };
JX_VERTEX_CLASS_BY_NAME(CJx3dPolylineVertex)
JX_VERTEX_CLASS_BY_NAME(CJx2dPolylineVertex)
JX_VERTEX_CLASS_BY_NAME(CJxPolyFaceMeshVertex)
JX_VERTEX_CLASS_BY_NAME(CJxPolygonMeshVertex)
#undef JX_VERTEX_CLASS_BY_NAME

namespace {
// (hostvertexclasses): the answers of IsZoomCommand "INTELLIZOOM",
// IsPanCommand "MYPANX" and IsViewCommand "ZOOM", then for each vertex
// class 1 when, registered by this add-in, a vertex the kit makes is of it,
// and after its unregistration of the kit's class again; 0 for a name the
// program does not export.
int vertexClasses()
{
  CJxAPI* api = JXAPI();
  if (!api)
    return -5001;
  std::vector<int> answers = {IsZoomCommand && IsZoomCommand(CJxString(L"INTELLIZOOM")),
                              IsPanCommand && IsPanCommand(CJxString(L"MYPANX")),
                              IsViewCommand && IsViewCommand(CJxString(L"ZOOM"))};
  const struct {
    void (*init)();
    void (*uninit)();
    OdRxClass* kit;
    const wchar_t* ours;
  } kinds[] = {
    {CJx3dPolylineVertex::rxInit, CJx3dPolylineVertex::rxUninit, OdDb3dPolylineVertex::desc(), L"CJx3dPolylineVertex"},
    {CJx2dPolylineVertex::rxInit, CJx2dPolylineVertex::rxUninit, OdDb2dVertex::desc(), L"CJx2dPolylineVertex"},
    {CJxPolyFaceMeshVertex::rxInit, CJxPolyFaceMeshVertex::rxUninit, OdDbPolyFaceMeshVertex::desc(),
     L"CJxPolyFaceMeshVertex"},
    {CJxPolygonMeshVertex::rxInit, CJxPolygonMeshVertex::rxUninit, OdDbPolygonMeshVertex::desc(),
     L"CJxPolygonMeshVertex"},
  };
  for (const auto& k : kinds) {
    if (!k.init || !k.uninit) {
      answers.push_back(0);
      continue;
    }
    k.init();
    const OdRxObjectPtr made = k.kit->create();
    const bool ours = !made.isNull() && made->isA()->name() == OdString(k.ours) && made->isKindOf(k.kit);
    k.uninit();
    const OdRxObjectPtr again = k.kit->create();
    answers.push_back(ours && !again.isNull() && again->isA() == k.kit);
  }
  return retInts(api, answers);
}

// (hostgates): for the render base's gate, then the command library's, 1
// when the add-in bound the object by name and 1 when it is the gate its
// library hands out (asked of the library by its accessor's name).
int gates()
{
  CJxAPI* api = JXAPI();
  if (!api)
    return -5001;
  const auto registered = [](const char* accessor) -> const void* {
    auto get = reinterpret_cast<void* (*)()>(::dlsym(RTLD_DEFAULT, accessor));
    return get ? get() : nullptr;
  };
  const void* render = &g_RenderBaseImpl;
  const void* commands = &g_NIMBRELQTImpl;
  return retInts(api, {render != nullptr, render && render == registered("_Z19GetJxRenderBaseGatev"),
                       commands != nullptr, commands && commands == registered("_Z18GetJxNIMBRELQTGatev")});
}

// HOSTKITASK, a kit command written against the kit alone: its prompts
// and messages as kit commands give them, some without a line feed of
// their own (which the command line adds none to).
class KitAsk : public OdEdCommand {
public:
  const OdString groupName() const override { return OdString(L"HOSTTEST"); }
  const OdString globalName() const override { return OdString(L"HOSTKITASK"); }
  void execute(OdEdCommandContext* ctx) override
  {
    OdEdUserIO* io = ctx->userIO();
    const int count = io->getInt(OdString(L"\n[count<2>: "), OdEd::kInpDefault, 2);
    io->putString(OdString(L"\n[counted ") + OdString(std::to_wstring(count).c_str()) + OdString(L"]"));
    io->putString(OdString(L"[of ten]"));
    const OdString name = io->getString(OdString(L"[name: "));
    io->putString(OdString(L"\n[named ") + name + OdString(L"]"));
  }
  void addRef() override {}
  void release() override {}
};
KitAsk g_kitAsk;

// HOSTCNAMES (local name HOSTNAMEN), a command that asks for a name and
// writes what both forms of the host interface's name translation give
// for it: "[cname <name> W <code> <text> A <code> <text>]".
class CommandNames : public OdEdCommand {
public:
  const OdString groupName() const override { return OdString(L"HOSTTEST"); }
  const OdString globalName() const override { return OdString(L"HOSTCNAMES"); }
  const OdString localName() const override { return OdString(L"HOSTNAMEN"); }
  void execute(OdEdCommandContext* ctx) override
  {
    CJxAPI* api = JXAPI();
    OdEdUserIO* io = ctx->userIO();
    if (!api)
      return;
    const OdString name = io->getString(OdString(L"[name: "));
    wchar_t* wide = reinterpret_cast<wchar_t*>(1);
    const int wideCode = api->krt_getcnameW(name.c_str(), &wide);
    const CJxString narrowName(name);
    char* narrow = reinterpret_cast<char*>(1);
    const int narrowCode = api->krt_getcnameA(narrowName.ansi_str().c_str(), &narrow);
    const std::wstring text = L"\n[cname " + std::wstring(name.c_str()) + L" W " + std::to_wstring(wideCode) + L" " +
                              (wide ? std::wstring(wide) : std::wstring(L"<null>")) + L" A " +
                              std::to_wstring(narrowCode) + L" " +
                              (narrow ? CJxString::from_ansi_str(narrow).str() : std::wstring(L"<null>")) + L"]";
    if (wide)
      api->krt_strfreeW(wide);
    if (narrow)
      api->krt_strfreeA(narrow);
    io->putString(OdString(text.c_str()));
  }
  void addRef() override {}
  void release() override {}
};
CommandNames g_commandNames;

// (hostwatch): registers reactors with the document manager, the editor,
// the command stack and the active drawing, and answers the file dialog,
// and leaves them all registered; each writes what it hears on standard
// error as "[watched <event>]".
void watched(const char* event) { std::fprintf(stderr, "[watched %s]\n", event); }
class WatchDocuments : public CJxDocumentManagerReactor {
public:
  void DocumentCreated(CJxDocument*) override { watched("document created"); }
  void DocumentBecameCurrent(CJxDocument*) override { watched("document current"); }
  void addRef() override {}
  void release() override {}
};
class WatchEditor : public OdEditorReactor {
public:
  void commandWillStart(const OdString&) override { watched("editor command"); }
  void addRef() override {}
  void release() override {}
};
class WatchCommands : public OdEdCommandStackReactor {
public:
  void commandWillStart(OdEdCommand*, OdEdCommandContext*) override { watched("stack command"); }
  void addRef() override {}
  void release() override {}
};
class WatchDrawing : public OdDbDatabaseReactor {
public:
  void objectAppended(const OdDbDatabase*, const OdDbObject*) override { watched("drawing appended"); }
  void addRef() override {}
  void release() override {}
};
WatchDocuments g_watchDocuments;
WatchEditor g_watchEditor;
WatchCommands g_watchCommands;
WatchDrawing g_watchDrawing;

int watch()
{
  CJxAPI* api = JXAPI();
  CJxSystemServices* services = GetJxSystemServices();
  CJxDocument* document = services && services->GetJxDocumentManager()
                            ? services->GetJxDocumentManager()->GetActiveDocument()
                            : nullptr;
  if (!api || !document || !document->GetJxDatabase())
    return -5001;
  services->GetJxDocumentManager()->AddReactor(&g_watchDocuments);
  odedEditor()->addReactor(&g_watchEditor);
  odedRegCmds()->addReactor(&g_watchCommands);
  document->GetJxDatabase()->addReactor(&g_watchDrawing);
  CJxFileDialog::SetAnswerer([](const CJxFileDialog::Request&) {
    watched("file dialog");
    return std::vector<CJxString>();
  });
  return api->krt_retint(5);
}

// (hostexports): 1 for each helper the add-in reached, in the order above.
int exports()
{
  CJxAPI* api = JXAPI();
  if (!api)
    return -5001;
  return retInts(api, {&G_ERROR != nullptr, krti_addrefW != nullptr, krti_releaseW != nullptr,
                       oddbEntGetEx != nullptr, oddbEntGetExWithDefaults != nullptr, oddbEntModEx != nullptr,
                       MergeXData != nullptr, IsLegacyClass != nullptr, HasSubclassMarkers != nullptr});
}
// (hostkernelnames text): what the kernel library's names give an add-in:
// the text upper-cased in place (makeUpper), the memory the process holds
// (GetAllocatedMemory of its id), the active drawing's HPTRANSPARENCY entry
// of its variable dictionary (nil without one) and the name of language 2.
int kernelNames()
{
  CJxAPI* api = JXAPI();
  if (!api)
    return -5001;
  Args args(api);
  CJxString text(stringArg(args, 0));
  text.makeUpper();
  const long long memory = GetAllocatedMemory(static_cast<unsigned int>(getpid()));
  CJxString kept;
  CJxDocument* document = ACTIVE_DOCUMENT();
  const bool found = document && CJxUtils::GetAcDbVariableDictionaryValue(
                                   document->GetJxDatabase(), CJxString(L"HPTRANSPARENCY"), kept);
  const wchar_t* language = CJxUtils::GetLanguageManager()->GetInfoByLangId(2).name;
  std::wstring upper = text.str(), hatch = kept.str(), name = language ? language : L"";
  krt_resbufW items[4] = {};
  items[0].restype = 5005;
  items[0].resval.rstring = &upper[0];
  items[1].restype = 5010;
  items[1].resval.rlong = std::int32_t(memory > 0x7FFFFFFF ? 0x7FFFFFFF : memory);
  items[2].restype = found ? 5005 : 5019;
  items[2].resval.rstring = found ? &hatch[0] : nullptr;
  items[3].restype = 5005;
  items[3].resval.rstring = &name[0];
  for (int i = 0; i < 3; ++i)
    items[i].rbnext = &items[i + 1];
  return api->krt_retlistW(items);
}

// (hostfindfile name hint report): the system's support-file search as the
// drawing kit asks it (report 1 prints the not-found message), the path or "".
int findFile()
{
  CJxAPI* api = JXAPI();
  CJxSystemServices* services = GetJxSystemServices();
  if (!api || !services)
    return -5001;
  Args a(api);
  const krt_resbufW* hint = a.at(1);
  const krt_resbufW* report = a.at(2);
  std::wstring found = services
                         ->FindFile(CJxString(stringArg(a, 0)), report && report->restype == 5003 && report->resval.rint,
                                    nullptr, hint && hint->restype == 5003 ? hint->resval.rint : 0)
                         .str();
  return api->krt_retstrW(found.c_str());
}

// (hostfonts type): the fonts the system lists for the type (0 all, 1
// shape fonts, 2 TrueType families), as a list of names; nil for none.
int availableFonts()
{
  CJxAPI* api = JXAPI();
  CJxSystemServices* services = GetJxSystemServices();
  if (!api || !services)
    return -5001;
  Args a(api);
  const int type = a.at(0) && a.at(0)->restype == 5003 ? a.at(0)->resval.rint : 0;
  const OdArray<CJxString> fonts = services->GetAvailableFonts(CJxSystemServices::_FontType(type));
  std::vector<std::wstring> names;
  for (const CJxString& font : fonts)
    names.push_back(font.str());
  std::vector<krt_resbufW> items(names.size());
  for (size_t i = 0; i < names.size(); ++i) {
    items[i] = krt_resbufW();
    items[i].restype = 5005;
    items[i].resval.rstring = &names[i][0];
    items[i].rbnext = i + 1 < names.size() ? &items[i + 1] : nullptr;
  }
  return names.empty() ? api->krt_retnil() : api->krt_retlistW(items.data());
}

// (hoststylefont "style"): the font file the drawing kit's text style of
// the active drawing's style record loads, as text is drawn with it; "" when
// the kit finds none, nil without such a style.
int styleFont()
{
  CJxAPI* api = JXAPI();
  if (!api)
    return -5001;
  const std::wstring name = stringArg(Args(api), 0);
  CJxDocument* document = ACTIVE_DOCUMENT();
  CJxDatabase* database = document ? document->GetJxDatabase() : nullptr;
  if (!database)
    return api->krt_retnil();
  OdDbTextStyleTablePtr table = OdDbTextStyleTable::cast(database->getTextStyleTableId().openObject().get());
  const OdDbObjectId id = table.isNull() ? OdDbObjectId() : table->getAt(OdString(name.c_str()));
  if (id.isNull())
    return api->krt_retnil();
  OdGiTextStyle style;
  giFromDbTextStyle(id, style);
  style.loadStyleRec(database);
  return api->krt_retstrW(style.fontFilePath().c_str());
}

// (hostgetfiled chosen default extensions flags storage): the file dialog
// of the host interface answered with the chosen path (nil: cancelled).
// The result buffer holds the caller's own storage of 600 characters
// ("own"), none ("none"), or the narrow form is asked ("narrow"). Answers
// "code own|new length path", own when the path is in the caller's storage
// (whose characters behind the NUL must stay as they were).
int getFiled()
{
  CJxAPI* api = JXAPI();
  if (!api)
    return -5001;
  Args a(api);
  const bool cancel = !a.at(0) || a.at(0)->restype != 5005;
  const std::wstring chosen = stringArg(a, 0);
  const bool noDefault = !a.at(1) || a.at(1)->restype != 5005;
  const std::wstring defaultName = stringArg(a, 1), extensions = stringArg(a, 2), storage = stringArg(a, 4);
  const int flags = a.at(3) && a.at(3)->restype == 5003 ? a.at(3)->resval.rint : 0;
  CJxFileDialog::SetAnswerer([cancel, chosen](const CJxFileDialog::Request&) {
    return cancel ? std::vector<CJxString>() : std::vector<CJxString>{CJxString(chosen)};
  });
  int rc;
  bool own = false, kept = true;
  std::wstring path;
  if (storage == L"narrow") {
    const std::string d(defaultName.begin(), defaultName.end()), e(extensions.begin(), extensions.end());
    krt_resbufA result{};
    rc = api->krt_getfiledA("Pick", noDefault ? nullptr : d.c_str(), e.c_str(), flags, &result);
    if (rc == 5100 && result.restype == 5005 && result.resval.rstring) {
      path = CJxString::from_ansi_str(result.resval.rstring).str();
      api->krt_strfreeA(result.resval.rstring);
    }
  } else {
    std::vector<wchar_t> held(600, L'#');
    held.back() = 0;
    krt_resbufW result{};
    result.restype = 5000;
    if (storage == L"own")
      result.resval.rstring = held.data();
    rc = api->krt_getfiledW(L"Pick", noDefault ? nullptr : defaultName.c_str(), extensions.c_str(), flags, &result);
    if (rc == 5100 && result.restype == 5005 && result.resval.rstring) {
      path = result.resval.rstring;
      own = result.resval.rstring == held.data();
      if (own)
        kept = path.size() + 1 < held.size() - 1 && held[path.size() + 1] == L'#';
      else
        api->krt_strfreeW(result.resval.rstring);
    }
  }
  CJxFileDialog::SetAnswerer(nullptr);
  const std::wstring answer = std::to_wstring(rc) + (own ? L" own" : L" new") + (kept ? L"" : L" overrun") + L" " +
                              std::to_wstring(path.size()) + L" " + path;
  return api->krt_retstrW(answer.c_str());
}

// (hostopenext): the extension the open dialog starts with.
int openExtension()
{
  CJxAPI* api = JXAPI();
  CJxSystemServices* services = GetJxSystemServices();
  if (!api || !services)
    return -5001;
  const std::wstring extension = services->GetOpenDefaultExtension().str();
  return api->krt_retstrW(extension.c_str());
}

// (hostentselrc): the code the host interface's entity pick answers.
int entselCode()
{
  CJxAPI* api = JXAPI();
  if (!api)
    return -5001;
  krt_name name = {0, 0};
  double point[3] = {0, 0, 0};
  const int rc = api->krt_entselW(L"Pick one: ", name, point);
  return api->krt_retint(rc);
}

// HOSTLOOP, a command that waits for one answer through the modal input
// loop, the continuation of a continuous command allowed, and writes what
// it got: "[loop <code> <type> x,y]".
class LoopAsk : public OdEdCommand {
public:
  const OdString groupName() const override { return OdString(L"HOSTTEST"); }
  const OdString globalName() const override { return OdString(L"HOSTLOOP"); }
  void execute(OdEdCommandContext* ctx) override
  {
    CJxUserIO* io = dynamic_cast<CJxUserIO*>(ctx->userIO());
    if (!io)
      return;
    OdResBufPtr result;
    const int code = io->MessageLoop(true, false, false, nullptr, result, nullptr, false);
    std::wstring text = L"\n[loop " + std::to_wstring(code) + L" " +
                        (result.isNull() ? std::wstring(L"none") : std::to_wstring(result->restype()));
    if (!result.isNull() && result->restype() == 5009) {
      const OdGePoint3d p = result->getPoint3d();
      text += L" " + std::to_wstring(int(p.x)) + L"," + std::to_wstring(int(p.y));
    }
    ctx->userIO()->putString(OdString((text + L"]").c_str()));
  }
  void addRef() override {}
  void release() override {}
};
LoopAsk g_loopAsk;
} // namespace

extern "C" __attribute__((visibility("default"))) int JxAppNotifyW(int message, const krt_resbufW* data)
{
  CJxAPI* api = JXAPI();
  if (message == kJxLispAppLoaded && api) {
    api->krt_register_funcW(L"HOSTTWICE", twice);
    api->krt_register_funcA("HOSTPRINT", print);
    api->krt_register_funcW(L"HOSTMENUCMD", menucmd);
    api->krt_register_funcW(L"HOSTENTPOS", entpos);
    api->krt_register_funcW(L"HOSTHANDENT", handent);
    api->krt_register_funcW(L"HOSTENTCHECK", entcheck);
    api->krt_register_funcW(L"HOSTENTUPD", entupd);
    api->krt_register_funcW(L"HOSTANGLE", angle);
    api->krt_register_funcW(L"HOSTDISTANCE", distance);
    api->krt_register_funcW(L"HOSTPOLAR", polar);
    api->krt_register_funcW(L"HOSTCONF", conf);
    api->krt_register_funcW(L"HOSTROPEN", ropen);
    api->krt_register_funcW(L"HOSTFORGEDNAME", forgedName);
    api->krt_register_funcW(L"HOSTINVOKECANCEL", invokeCancel);
    api->krt_register_funcW(L"HOSTDRXUNLOAD", drxUnload);
    api->krt_register_funcW(L"HOSTSSFREES", ssFrees);
    api->krt_register_funcW(L"HOSTSSGETCHAIN", ssgetChain);
    api->krt_register_funcW(L"HOSTSSGETPROMPTS", ssgetPrompts);
    api->krt_register_funcW(L"HOSTREMOVEALL", removeAll);
    api->krt_register_funcW(L"HOSTREMDELALL", remDelAll);
    api->krt_register_funcW(L"HOSTREMOVE", removeCircles);
    api->krt_register_funcW(L"HOSTTBLMOD", tblmodLinetype);
    api->krt_register_funcW(L"HOSTPALUNLOAD", palUnload);
    api->krt_register_funcW(L"HOSTEXPORTS", exports);
    api->krt_register_funcW(L"HOSTVERTEXCLASSES", vertexClasses);
    api->krt_register_funcW(L"HOSTGATES", gates);
    api->krt_register_funcW(L"HOSTKERNELNAMES", kernelNames);
    // Each document's loading is told; the command is the session's, once.
    if (odedRegCmds()->lookupCmd(g_kitAsk.globalName(), OdEdCommandStack::kGlobal, g_kitAsk.groupName()).isNull())
      odedRegCmds()->addCommand(&g_kitAsk);
    if (odedRegCmds()->lookupCmd(g_commandNames.globalName(), OdEdCommandStack::kGlobal, g_commandNames.groupName()).isNull())
      odedRegCmds()->addCommand(&g_commandNames);
    api->krt_register_funcW(L"HOSTSCREENFILES", screenFiles);
    api->krt_register_funcW(L"HOSTTOOLBARSTATES", toolbarStates);
    api->krt_register_funcW(L"HOSTGROUPPOINTS", groupPoints);
    api->krt_register_funcW(L"HOSTPAPERSEL", paperSelection);
    api->krt_register_funcW(L"HOSTGETHANDLE", getHandle);
    api->krt_register_funcW(L"HOSTSETVIEW", setView);
    api->krt_register_funcW(L"HOSTFINDFILE", findFile);
    api->krt_register_funcW(L"HOSTFONTS", availableFonts);
    api->krt_register_funcW(L"HOSTSTYLEFONT", styleFont);
    api->krt_register_funcW(L"HOSTOPENEXT", openExtension);
    api->krt_register_funcW(L"HOSTGETFILED", getFiled);
    api->krt_register_funcW(L"HOSTENTSELRC", entselCode);
    api->krt_register_funcW(L"HOSTWATCH", watch);
    if (odedRegCmds()->lookupCmd(g_loopAsk.globalName(), OdEdCommandStack::kGlobal, g_loopAsk.groupName()).isNull())
      odedRegCmds()->addCommand(&g_loopAsk);
  }
  if (message == kJxLispAppUnloading) {
    odedRegCmds()->removeCmd(g_kitAsk.groupName(), g_kitAsk.globalName());
    odedRegCmds()->removeCmd(g_commandNames.groupName(), g_commandNames.globalName());
    odedRegCmds()->removeCmd(g_loopAsk.groupName(), g_loopAsk.globalName());
  }
  if (message == 10 || message == 11) {
    const std::wstring note = L"[" + std::to_wstring(message) + L":" + dataText(data) + L"]";
    g_log += note;
    if (api)
      api->krt_printfW(L"%ls\n", note.c_str());
  } else if (message != kJxLispAppLoaded && message != 13 && message != 14) {
    g_events += L"[" + std::to_wstring(message) + L":" + dataText(data) + (data && data->rbnext ? L"+more" : L"") + L"]";
  }
  return 5100;
}

extern "C" __attribute__((visibility("default"))) const wchar_t* JxHostTestAppLog() { return g_log.c_str(); }
extern "C" __attribute__((visibility("default"))) void JxHostTestAppClearLog() { g_log.clear(); }
extern "C" __attribute__((visibility("default"))) const wchar_t* JxHostTestAppEvents() { return g_events.c_str(); }
extern "C" __attribute__((visibility("default"))) void JxHostTestAppClearEvents() { g_events.clear(); }
