// Dialogs from dialog files: each function one host call of the dcl_ family.
// The dialog a function acts on is the current one, the last made and not
// yet ended (the host's notices keep the list). An action is a LISP text
// kept per tile; the dialog engine calls back with the tile, its value and
// the reason, and the text runs with $KEY, $VALUE, $REASON, $DATA, $X and $Y
// bound. An action that fails prints its error and leaves the dialog open.
//
// Palettes and toolbars of the user interface: the krt_pal… and toolbar
// operations without their prefix.
#include "JxLispArgs.h"
#include "CJxLispPrinter.h"
#include <CJxAPI.h>
#include <JxDcl.h>
#include <JxResBufCodes.h>
#include <cwchar>
#include <map>
#include <sys/stat.h>
#include <vector>

namespace {
// Size in wide characters of the buffers for tile keys, values and attributes, terminator
// included.
const int kTextSize = 4096;

// What one engine knows of its dialogs.
struct DialogState {
  // Filled by jxLispDialogCreated and emptied through forget, not by the LISP functions
  // themselves.
  std::vector<_dcl_hdlg*> open; // made and not ended, the current last
  // Dialog, then tile key, then action text. A second action_tile for the same key replaces the
  // text.
  std::map<_dcl_hdlg*, std::map<std::wstring, std::wstring>> actions;
  std::map<_dcl_hdlg*, std::wstring> defaultAction;
  // The dialog engine holds the bare address of each string, so the strings live on the heap and
  // stay until the tile gets new data or the dialog is forgotten.
  std::map<_dcl_hdlg*, std::map<std::wstring, std::unique_ptr<std::wstring>>> data;
};

// Keyed by the interpreter's address, and an entry appears at the first access.
// jxLispDialogsForget has to remove it, or a later interpreter at the same address would find the
// old dialogs. References into the map stay valid while other entries are added.
std::map<CJxLispInterpreter*, DialogState>& states()
{
  static std::map<CJxLispInterpreter*, DialogState> all;
  return all;
}

// Which engine made a dialog, for the engine's callbacks.
std::map<_dcl_hdlg*, CJxLispInterpreter*>& owners()
{
  static std::map<_dcl_hdlg*, CJxLispInterpreter*> all;
  return all;
}

// Drops everything kept about a dialog, including the strings registered as client data. The
// handle is taken by value because callers pass open.back(), an element that the loop erases.
void forget(CJxLispInterpreter& lisp, _dcl_hdlg* dialog)
{
  DialogState& s = states()[&lisp];
  s.actions.erase(dialog);
  s.defaultAction.erase(dialog);
  s.data.erase(dialog);
  for (auto it = s.open.begin(); it != s.open.end();)
    it = *it == dialog ? s.open.erase(it) : it + 1;
  owners().erase(dialog);
}

// Null when no dialog is open; most callers turn that into nil, while start_dialog raises an
// error.
_dcl_hdlg* current(CJxLispInterpreter& lisp)
{
  const DialogState& s = states()[&lisp];
  return s.open.empty() ? nullptr : s.open.back();
}

bool regularFile(const std::wstring& name)
{
  // Room for four bytes per character and the terminator, enough for UTF-8. The conversion follows
  // the C locale, and a name it cannot express counts as not found.
  std::string bytes(name.size() * 4 + 1, '\0');
  const std::size_t n = std::wcstombs(&bytes[0], name.c_str(), bytes.size());
  if (n == std::size_t(-1))
    return false;
  bytes.resize(n);
  struct stat st;
  return ::stat(bytes.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Runs the LISP text for one tile event: finds the interpreter from the dialog, the text from the
// tile key, binds the event's variables and evaluates the forms. An event for a dialog that is
// already forgotten has no owner and is ignored.
void runAction(dcl_callback_packetW* packet)
{
  auto owner = owners().find(packet->dialog);
  if (owner == owners().end())
    return;
  CJxLispInterpreter& lisp = *owner->second;
  CJxAPI* api = lisp.Host();
  if (!api)
    return;
  wchar_t key[kTextSize] = {0};
  api->dcl_get_tile_keyW(packet->tile, key, kTextSize);
  DialogState& s = states()[&lisp];
  // A copy, since the action may itself call action_tile or end the dialog and so change or erase
  // the stored entry while its forms are running.
  std::wstring text;
  auto tiles = s.actions.find(packet->dialog);
  if (tiles != s.actions.end()) {
    auto action = tiles->second.find(key);
    if (action != tiles->second.end())
      text = action->second;
  }
  // A tile without an action, or with an empty one, falls back to the text given to new_dialog;
  // without that either, nothing runs.
  if (text.empty()) {
    auto fallback = s.defaultAction.find(packet->dialog);
    if (fallback == s.defaultAction.end())
      return;
    text = fallback->second;
  }
  // The cast depends on clientDataTileFn registering std::wstring objects and nothing else. A tile
  // without data arrives as null and leaves $DATA nil.
  const std::wstring* data = static_cast<const std::wstring*>(packet->client_data);
  // The variables are bound, not set, so an action that opens another dialog finds its own $KEY
  // and $VALUE again when the inner dialog's actions are over.
  const std::size_t mark = lisp.BindingMark();
  lisp.Bind(lisp.Intern(L"$KEY"), LVal::string(key));
  lisp.Bind(lisp.Intern(L"$VALUE"), LVal::string(packet->value ? packet->value : L""));
  lisp.Bind(lisp.Intern(L"$REASON"), LVal::integer(packet->reason));
  lisp.Bind(lisp.Intern(L"$DATA"), data ? LVal::string(*data) : LVal());
  lisp.Bind(lisp.Intern(L"$X"), LVal::integer(packet->x));
  lisp.Bind(lisp.Intern(L"$Y"), LVal::integer(packet->y));
  // Protect turns a LISP error into a return code, so control comes back here and the bindings are
  // undone before returning to the dialog engine. The whole text is read before its first form is
  // evaluated, so an unbalanced parenthesis at the end keeps the earlier forms from running too.
  const int rc = lisp.Protect([&] {
    for (const LVal& form : lisp.ReadAll(text))
      lisp.Eval(form);
  });
  lisp.UnbindTo(mark);
  // The error line ends before what the evaluation around prints next.
  if (rc != kRtNormal)
    lisp.Write(L"\n");
}

// The plain function whose address goes to the host as a void pointer, both for single tiles and
// as a dialog's default.
void actionCallback(dcl_callback_packetW* packet) { runAction(packet); }

// Answers the id that new_dialog needs, or nil when no file is found or the host cannot load it.
LVal loadDialogFn(CJxLispInterpreter& lisp, LArgs& a)
{
  const std::wstring& name = jxLispString(lisp, a[0]);
  std::vector<std::wstring> candidates{name};
  const std::size_t slash = name.find_last_of(L'/'), dot = name.find_last_of(L'.');
  // A dot counts as an extension only after the last slash: "my.dir/box" is also tried as
  // "my.dir/box.dcl", while "box.dcl" is tried only as written.
  if (dot == std::wstring::npos || (slash != std::wstring::npos && dot < slash))
    candidates.push_back(name + L".dcl");
  std::wstring path;
  for (const std::wstring& c : candidates)
    if (regularFile(c)) {
      path = c;
      break;
    }
  // Runs only while path is empty, so a direct hit skips the search and the first hit of the
  // search ends it.
  for (std::size_t i = 0; path.empty() && i < candidates.size(); ++i) {
    wchar_t found[1024] = {0};
    if (lisp.RequireHost().krt_findfileW(candidates[i].c_str(), found) == kRtNormal && found[0] && regularFile(found))
      path = found;
  }
  if (path.empty())
    return LVal();
  int id = -1;
  if (lisp.RequireHost().dcl_load_dialogW(path.c_str(), &id) != kRtNormal)
    return LVal();
  return LVal::integer(id);
}

LVal unloadDialogFn(CJxLispInterpreter& lisp, LArgs& a)
{
  lisp.RequireHost().dcl_unload_dialog(jxLispFixnum(lisp, a[0]));
  return LVal();
}

// Makes the dialog but does not run it; start_dialog does that. In between, LISP code can fill
// tiles and attach actions to it, since it is then the current dialog.
LVal newDialogFn(CJxLispInterpreter& lisp, LArgs& a)
{
  const std::wstring& name = jxLispString(lisp, a[0]);
  const int id = jxLispFixnum(lisp, a[1]);
  std::wstring action;
  if (a.n > 2 && !a[2].isNil())
    action = jxLispString(lisp, a[2]);
  // -1 stands for no position given. Coordinates are cut to whole numbers, (10.7 20.2) becoming 10
  // and 20, and if either is negative the dialog is made without a position.
  int x = -1, y = -1;
  if (a.n > 3 && !a[3].isNil()) {
    double p[3];
    jxLispPoint(lisp, a[3], p);
    x = int(p[0]);
    y = int(p[1]);
  }
  // Without a default action the engine's own serves the tiles that have
  // none (OK and cancel end the dialog).
  void* fallback = action.empty() ? nullptr : reinterpret_cast<void*>(&actionCallback);
  _dcl_hdlg* dialog = nullptr;
  const int rc = x < 0 || y < 0
                   ? lisp.RequireHost().dcl_new_dialogW(name.c_str(), id, fallback, &dialog)
                   : lisp.RequireHost().dcl_new_positioned_dialogW(name.c_str(), id, fallback, x, y, &dialog);
  if (rc != kRtNormal || !dialog)
    return LVal();
  // The text is filed under the handle, which is known only once the host has made the dialog;
  // runAction looks it up there.
  if (!action.empty())
    states()[&lisp].defaultAction[dialog] = action;
  return lisp.T();
}

// Answers the status the host reports for the run, or nil when the run fails. Actions of the tiles
// reach LISP through runAction meanwhile.
LVal startDialogFn(CJxLispInterpreter& lisp, LArgs&)
{
  _dcl_hdlg* dialog = current(lisp);
  if (!dialog)
    lisp.Error(L"start_dialog: no dialog is made");
  int status = 0;
  const int rc = lisp.RequireHost().dcl_start_dialog(dialog, &status);
  return rc == kRtNormal ? LVal::integer(status) : LVal();
}

// The status is 1 unless one is given. The dialog's records stay in place here; they go when
// jxLispDialogEnded is called.
LVal doneDialogFn(CJxLispInterpreter& lisp, LArgs& a)
{
  _dcl_hdlg* dialog = current(lisp);
  const int status = a.n > 0 && !a[0].isNil() ? jxLispFixnum(lisp, a[0]) : 1;
  int x = 0, y = 0;
  if (!dialog || lisp.RequireHost().dcl_done_positioned_dialog(dialog, status, &x, &y) != kRtNormal)
    return LVal();
  const double p[3] = {double(x), double(y), 0.0};
  // Gives the position as two reals: x 120 and y 80 become (120.0 80.0).
  return jxLispPointValue(p, 2);
}

LVal termDialogFn(CJxLispInterpreter& lisp, LArgs&)
{
  lisp.RequireHost().dcl_term_dialog();
  return LVal();
}

// The host is asked first and the text stored only if it accepts the key, so a refused tile leaves
// nothing behind.
LVal actionTileFn(CJxLispInterpreter& lisp, LArgs& a)
{
  _dcl_hdlg* dialog = current(lisp);
  const std::wstring& key = jxLispString(lisp, a[0]);
  const std::wstring& text = jxLispString(lisp, a[1]);
  if (!dialog ||
      lisp.RequireHost().dcl_action_tileW(dialog, key.c_str(), reinterpret_cast<void*>(&actionCallback)) != kRtNormal)
    return LVal();
  states()[&lisp].actions[dialog][key] = text;
  return lisp.T();
}

// Answers the text passed in, not what the tile shows afterwards.
LVal setTileFn(CJxLispInterpreter& lisp, LArgs& a)
{
  const std::wstring& key = jxLispString(lisp, a[0]);
  const std::wstring& value = jxLispString(lisp, a[1]);
  _dcl_hdlg* dialog = current(lisp);
  if (!dialog || lisp.RequireHost().dcl_set_tileW(dialog, key.c_str(), value.c_str()) != kRtNormal)
    return LVal();
  return a[1];
}

LVal getTileFn(CJxLispInterpreter& lisp, LArgs& a)
{
  const std::wstring& key = jxLispString(lisp, a[0]);
  _dcl_hdlg* dialog = current(lisp);
  std::wstring out(kTextSize, L'\0');
  if (!dialog || lisp.RequireHost().dcl_get_tileW(dialog, key.c_str(), &out[0], kTextSize) != kRtNormal)
    return LVal();
  // Cuts the buffer at the terminator; otherwise the LISP string would carry the unused rest of
  // the 4096 characters.
  out.resize(std::wcslen(out.c_str()));
  return LVal::string(out);
}

LVal getAttrFn(CJxLispInterpreter& lisp, LArgs& a)
{
  const std::wstring& key = jxLispString(lisp, a[0]);
  const std::wstring& attribute = jxLispString(lisp, a[1]);
  _dcl_hdlg* dialog = current(lisp);
  std::wstring out(kTextSize, L'\0');
  if (!dialog ||
      lisp.RequireHost().dcl_get_attrW(dialog, key.c_str(), attribute.c_str(), &out[0], kTextSize) != kRtNormal)
    return LVal();
  out.resize(std::wcslen(out.c_str()));
  return LVal::string(out);
}

LVal modeTileFn(CJxLispInterpreter& lisp, LArgs& a)
{
  const std::wstring& key = jxLispString(lisp, a[0]);
  _dcl_hdlg* dialog = current(lisp);
  if (dialog)
    lisp.RequireHost().dcl_mode_tileW(dialog, key.c_str(), jxLispFixnum(lisp, a[1]));
  return LVal();
}

LVal clientDataTileFn(CJxLispInterpreter& lisp, LArgs& a)
{
  const std::wstring& key = jxLispString(lisp, a[0]);
  _dcl_hdlg* dialog = current(lisp);
  if (!dialog)
    return LVal();
  auto& slot = states()[&lisp].data[dialog][key];
  // Other values are kept as printed text, so the list (1 2) reaches the action as the string "(1
  // 2)" in $DATA. The reset frees the tile's previous string, so the host has to be given the new
  // address right after it.
  slot.reset(new std::wstring(a[1].isString() ? a[1].asString() : CJxLispPrinter::prin1(a[1])));
  lisp.RequireHost().dcl_client_data_tileW(dialog, key.c_str(), slot.get());
  return LVal();
}

// Operation 3 and index 0 are sent when the arguments are absent or nil. The key comes back on
// success, nil otherwise.
LVal startListFn(CJxLispInterpreter& lisp, LArgs& a)
{
  const std::wstring& key = jxLispString(lisp, a[0]);
  const int operation = a.n > 1 && !a[1].isNil() ? jxLispFixnum(lisp, a[1]) : 3;
  const int index = a.n > 2 && !a[2].isNil() ? jxLispFixnum(lisp, a[2]) : 0;
  _dcl_hdlg* dialog = current(lisp);
  if (!dialog || lisp.RequireHost().dcl_start_listW(dialog, key.c_str(), operation, index) != kRtNormal)
    return LVal();
  return a[0];
}

// No dialog or tile is named here: the item goes to the list begun by start_list.
LVal addListFn(CJxLispInterpreter& lisp, LArgs& a)
{
  const std::wstring& item = jxLispString(lisp, a[0]);
  return lisp.RequireHost().dcl_add_listW(item.c_str()) == kRtNormal ? a[0] : LVal();
}

LVal endListFn(CJxLispInterpreter& lisp, LArgs&)
{
  lisp.RequireHost().dcl_end_list();
  return LVal();
}

// The host reports both sizes in one call and the template flag picks one: true serves dimx_tile,
// false dimy_tile.
template <bool Width> LVal dimensionFn(CJxLispInterpreter& lisp, LArgs& a)
{
  const std::wstring& key = jxLispString(lisp, a[0]);
  _dcl_hdlg* dialog = current(lisp);
  int width = 0, height = 0;
  if (!dialog || lisp.RequireHost().dcl_dimensions_tileW(dialog, key.c_str(), &width, &height) != kRtNormal)
    return LVal();
  return LVal::integer(Width ? width : height);
}

LVal startImageFn(CJxLispInterpreter& lisp, LArgs& a)
{
  const std::wstring& key = jxLispString(lisp, a[0]);
  _dcl_hdlg* dialog = current(lisp);
  if (!dialog || lisp.RequireHost().dcl_start_imageW(dialog, key.c_str()) != kRtNormal)
    return LVal();
  return a[0];
}

// The five arguments are checked before anything is drawn, and the fifth comes back whatever the
// host answers.
LVal vectorImageFn(CJxLispInterpreter& lisp, LArgs& a)
{
  int v[5];
  for (int i = 0; i < 5; ++i)
    v[i] = jxLispFixnum(lisp, a[i]);
  lisp.RequireHost().dcl_vector_image(v[0], v[1], v[2], v[3], v[4]);
  return a[4];
}

LVal fillImageFn(CJxLispInterpreter& lisp, LArgs& a)
{
  int v[5];
  for (int i = 0; i < 5; ++i)
    v[i] = jxLispFixnum(lisp, a[i]);
  lisp.RequireHost().dcl_fill_image(v[0], v[1], v[2], v[3], v[4]);
  return a[4];
}

// Differs from the other two drawing functions in that a failure shows, as nil.
LVal slideImageFn(CJxLispInterpreter& lisp, LArgs& a)
{
  int v[4];
  for (int i = 0; i < 4; ++i)
    v[i] = jxLispFixnum(lisp, a[i]);
  const std::wstring& slide = jxLispString(lisp, a[4]);
  return lisp.RequireHost().dcl_slide_imageW(v[0], v[1], v[2], v[3], slide.c_str()) == kRtNormal ? a[4] : LVal();
}

LVal endImageFn(CJxLispInterpreter& lisp, LArgs&)
{
  lisp.RequireHost().dcl_end_image();
  return LVal();
}

// --- palettes and toolbars

// The lists of (uid name group) of a chain the host handed out, which is freed.
LVal takeLists(CJxLispInterpreter& lisp, krt_resbufW* chain)
{
  LListBuilder all;
  LListBuilder one;
  bool inside = false;
  for (const krt_resbufW* p = chain; p; p = p->rbnext) {
    if (p->restype == kRtListBegin) {
      one = LListBuilder();
      inside = true;
    } else if (p->restype == kRtListEnd && inside) {
      all.add(one.take());
      inside = false;
    } else if (inside && p->restype == kRtString && p->resval.rstring) {
      one.add(LVal::string(p->resval.rstring));
    }
  }
  lisp.RequireHost().krt_relrbW(chain);
  return all.take();
}

typedef int (CJxAPI::*ChainOp)(krt_resbufW**);
// The host operation is a template argument, which leaves each instance with the plain signature
// DefSubr takes. The return code is not looked at: a chain left null gives nil.
template <ChainOp Op> LVal namesListFn(CJxLispInterpreter& lisp, LArgs&)
{
  krt_resbufW* chain = nullptr;
  (lisp.RequireHost().*Op)(&chain);
  return takeLists(lisp, chain);
}

typedef int (CJxAPI::*NameOp)(const wchar_t*);
// Serves the operations that take one name and only succeed or fail, giving T or nil.
template <NameOp Op> LVal nameFn(CJxLispInterpreter& lisp, LArgs& a)
{
  return lisp.Bool((lisp.RequireHost().*Op)(jxLispString(lisp, a[0]).c_str()) == kRtNormal);
}

LVal palopendlgFn(CJxLispInterpreter& lisp, LArgs&) { return lisp.Bool(lisp.RequireHost().krt_palopendlg() == kRtNormal); }

LVal toolbarExistsFn(CJxLispInterpreter& lisp, LArgs& a)
{
  // Starts as false, so a host call that does not set it gives nil.
  bool exists = false;
  lisp.RequireHost().krt_toolbar_existsW(jxLispString(lisp, a[0]).c_str(), &exists);
  return lisp.Bool(exists);
}

// (toolbarstate name state [x y]): T when a toolbar matched.
LVal toolbarStateFn(CJxLispInterpreter& lisp, LArgs& a)
{
  const std::wstring& name = jxLispString(lisp, a[0]);
  const int state = jxLispFixnum(lisp, a[1]);
  const int x = a.n > 2 && !a[2].isNil() ? jxLispFixnum(lisp, a[2]) : 0;
  const int y = a.n > 3 && !a[3].isNil() ? jxLispFixnum(lisp, a[3]) : 0;
  return lisp.Bool(lisp.RequireHost().krt_toolbarstateW(name.c_str(), state, x, y, 1, -1) == kRtNormal);
}

LVal toolbarStateGetFn(CJxLispInterpreter& lisp, LArgs& a)
{
  int state = -1;
  if (lisp.RequireHost().krt_toolbarstategetW(jxLispString(lisp, a[0]).c_str(), &state) != kRtNormal)
    return LVal();
  return LVal::integer(state);
}

LVal toolbarStateSetFn(CJxLispInterpreter& lisp, LArgs& a)
{
  const std::wstring& name = jxLispString(lisp, a[0]);
  return lisp.Bool(lisp.RequireHost().krt_toolbarstatesetW(name.c_str(), jxLispFixnum(lisp, a[1])) == kRtNormal);
}

LVal matrixAddFn(CJxLispInterpreter& lisp, LArgs& a)
{
  const std::wstring& name = jxLispString(lisp, a[0]);
  // -1 is sent when no index is given.
  const int index = a.n > 1 && !a[1].isNil() ? jxLispFixnum(lisp, a[1]) : -1;
  return lisp.Bool(lisp.RequireHost().krt_toolbarmatrixtoolbaraddW(name.c_str(), index) == kRtNormal);
}

LVal matrixToolbarStateGetFn(CJxLispInterpreter& lisp, LArgs& a)
{
  int expanded = -1;
  if (lisp.RequireHost().krt_toolbarmatrixtoolbarstategetW(jxLispString(lisp, a[0]).c_str(), &expanded) != kRtNormal)
    return LVal();
  return LVal::integer(expanded);
}

LVal matrixToolbarStateSetFn(CJxLispInterpreter& lisp, LArgs& a)
{
  const std::wstring& name = jxLispString(lisp, a[0]);
  return lisp.Bool(lisp.RequireHost().krt_toolbarmatrixtoolbarstatesetW(name.c_str(), jxLispFixnum(lisp, a[1])) ==
                   kRtNormal);
}

LVal matrixStateGetFn(CJxLispInterpreter& lisp, LArgs&)
{
  int placement = -1;
  if (lisp.RequireHost().krt_toolbarmatrixstategetW(&placement) != kRtNormal)
    return LVal();
  return LVal::integer(placement);
}

LVal matrixStateSetFn(CJxLispInterpreter& lisp, LArgs& a)
{
  return lisp.Bool(lisp.RequireHost().krt_toolbarmatrixstatesetW(jxLispFixnum(lisp, a[0])) == kRtNormal);
}

LVal allToolbarsVisibleFn(CJxLispInterpreter& lisp, LArgs& a)
{
  // Whatever is not nil counts as true, so 0 shows the toolbars as T does.
  return lisp.Bool(lisp.RequireHost().krt_all_toolbars_visibleW(!a[0].isNil()) == kRtNormal);
}

} // namespace

// The host's notice that a dialog exists. Only from here on do current and runAction know it, so
// it has to come before LISP code calls action_tile or set_tile for that dialog.
void jxLispDialogCreated(CJxLispInterpreter& lisp, _dcl_hdlg* dialog)
{
  if (!dialog)
    return;
  states()[&lisp].open.push_back(dialog);
  owners()[dialog] = &lisp;
}

// Carries no handle and removes the last dialog, so nested dialogs have to end in the reverse
// order of their making. The one below becomes current again. With none open it does nothing.
void jxLispDialogEnded(CJxLispInterpreter& lisp)
{
  DialogState& s = states()[&lisp];
  if (!s.open.empty())
    forget(lisp, s.open.back());
}

void jxLispDialogsTerminated(CJxLispInterpreter& lisp)
{
  // Dialogs still running end when their runs return; the rest are gone.
  DialogState& s = states()[&lisp];
  while (!s.open.empty())
    forget(lisp, s.open.back());
}

// For the end of an interpreter. The dialogs are dropped first because this also clears their
// entries in owners, which hold the interpreter's address; erasing first would let the next access
// create the state again.
void jxLispDialogsForget(CJxLispInterpreter& lisp)
{
  jxLispDialogsTerminated(lisp);
  states().erase(&lisp);
}

// The last two numbers are the least and greatest argument count. The functions read required
// arguments without testing a.n, so lowering a minimum here needs a check there.
void jxLispAddDialogs(CJxLispInterpreter& lisp)
{
  lisp.DefSubr(L"LOAD_DIALOG", loadDialogFn, 1, 1);
  lisp.DefSubr(L"UNLOAD_DIALOG", unloadDialogFn, 1, 1);
  lisp.DefSubr(L"NEW_DIALOG", newDialogFn, 2, 4);
  lisp.DefSubr(L"START_DIALOG", startDialogFn, 0, 0);
  lisp.DefSubr(L"DONE_DIALOG", doneDialogFn, 0, 1);
  lisp.DefSubr(L"TERM_DIALOG", termDialogFn, 0, 0);
  lisp.DefSubr(L"ACTION_TILE", actionTileFn, 2, 2);
  lisp.DefSubr(L"SET_TILE", setTileFn, 2, 2);
  lisp.DefSubr(L"GET_TILE", getTileFn, 1, 1);
  lisp.DefSubr(L"GET_ATTR", getAttrFn, 2, 2);
  lisp.DefSubr(L"MODE_TILE", modeTileFn, 2, 2);
  lisp.DefSubr(L"CLIENT_DATA_TILE", clientDataTileFn, 2, 2);
  lisp.DefSubr(L"START_LIST", startListFn, 1, 3);
  lisp.DefSubr(L"ADD_LIST", addListFn, 1, 1);
  lisp.DefSubr(L"END_LIST", endListFn, 0, 0);
  lisp.DefSubr(L"DIMX_TILE", dimensionFn<true>, 1, 1);
  lisp.DefSubr(L"DIMY_TILE", dimensionFn<false>, 1, 1);
  lisp.DefSubr(L"START_IMAGE", startImageFn, 1, 1);
  lisp.DefSubr(L"VECTOR_IMAGE", vectorImageFn, 5, 5);
  lisp.DefSubr(L"FILL_IMAGE", fillImageFn, 5, 5);
  lisp.DefSubr(L"SLIDE_IMAGE", slideImageFn, 5, 5);
  lisp.DefSubr(L"END_IMAGE", endImageFn, 0, 0);

  lisp.DefSubr(L"PALGETNAMESLIST", namesListFn<&CJxAPI::krt_palgetnameslistW>, 0, 0);
  lisp.DefSubr(L"PALLOAD", nameFn<&CJxAPI::krt_palloadW>, 1, 1);
  lisp.DefSubr(L"PALUNLOAD", nameFn<&CJxAPI::krt_palunloadW>, 1, 1);
  lisp.DefSubr(L"PALSHOW", nameFn<&CJxAPI::krt_palshowW>, 1, 1);
  lisp.DefSubr(L"PALHIDE", nameFn<&CJxAPI::krt_palhideW>, 1, 1);
  lisp.DefSubr(L"PALOPENDLG", palopendlgFn, 0, 0);
  lisp.DefSubr(L"TOOLBAR_EXISTS", toolbarExistsFn, 1, 1);
  lisp.DefSubr(L"TOOLBARSTATE", toolbarStateFn, 2, 4);
  lisp.DefSubr(L"TOOLBARSTATEGET", toolbarStateGetFn, 1, 1);
  lisp.DefSubr(L"TOOLBARSTATESET", toolbarStateSetFn, 2, 2);
  lisp.DefSubr(L"TOOLBARMATRIXGETNAMESLIST", namesListFn<&CJxAPI::krt_toolbarmatrixgetnameslistW>, 0, 0);
  lisp.DefSubr(L"TOOLBARMATRIXTOOLBARADD", matrixAddFn, 1, 2);
  lisp.DefSubr(L"TOOLBARMATRIXTOOLBARREMOVE", nameFn<&CJxAPI::krt_toolbarmatrixtoolbarremoveW>, 1, 1);
  lisp.DefSubr(L"TOOLBARMATRIXTOOLBARSTATEGET", matrixToolbarStateGetFn, 1, 1);
  lisp.DefSubr(L"TOOLBARMATRIXTOOLBARSTATESET", matrixToolbarStateSetFn, 2, 2);
  lisp.DefSubr(L"TOOLBARMATRIXSTATEGET", matrixStateGetFn, 0, 0);
  lisp.DefSubr(L"TOOLBARMATRIXSTATESET", matrixStateSetFn, 1, 1);
  lisp.DefSubr(L"ALL_TOOLBARS_VISIBLE", allToolbarsVisibleFn, 1, 1);
}
