#pragma once
// The host C interface as the application implements it: result buffers
// and their conversions, the registration, invocation and return values of
// the LISP engine's external functions, notifications, system variables,
// prompts and interactive input, entity navigation. What needs the
// document (its drawing, user input, LISP engine and selection sets) is
// answered by the per-document wrapper CKRTWrapper, which derives from it.
//
// Every operation keeps its place in the interface's table (CJxAPI); the
// ones this class does not fill keep the kernel's answer.
#include <CJxAPI.h>
#include <CJxString.h>
#include <OdDbObjectId.h>
#include <OdDbObjectIterator.h>
#include <OdGeMatrix3d.h>
#include "CJxEntityMaker.h"
#include "CKRTDatabaseReactor.h"
#include "CKRTSelectReactor.h"
#include "CKRTTableUtils.h"
#include <memory>

class CJxLISP;
class CJxUnitTable;
class CJxUnitsFormatter;
class OdGePoint3d;
class OdDbObject;
struct resbuf_iW;
struct resbuf_iA;

class CJxAPIImpl : public CJxAPI {
public:
  CJxAPIImpl();
  ~CJxAPIImpl() override;
  CJxAPIImpl(const CJxAPIImpl&) = delete;
  CJxAPIImpl& operator=(const CJxAPIImpl&) = delete;

  // The variadic entry points are the kernel's; they call the list forms.
  using CJxAPI::krt_buildlistA;
  using CJxAPI::krt_buildlistW;
  using CJxAPI::krt_printfA;
  using CJxAPI::krt_printfW;
  using CJxAPI::krt_commandA;
  using CJxAPI::krt_commandW;
  using CJxAPI::GetResBufKRTW;

  // --- function registration, loading, arguments and return values
  int krt_registerA(const char* name, const char* application) override;
  int krt_registerW(const wchar_t* name, const wchar_t* application) override;
  int krt_register_paramA(const char* name, const char* application, std::uint64_t id) override;
  int krt_register_paramW(const wchar_t* name, const wchar_t* application, std::uint64_t id) override;
  int krt_register_funcA(const char* name, int (*function)()) override;
  int krt_register_funcW(const wchar_t* name, int (*function)()) override;
  int krt_unregisterA(const char* name) override;
  int krt_unregisterW(const wchar_t* name) override;
  int krt_loadA(const char* path) override;
  int krt_loadW(const wchar_t* path) override;
  int krt_xloadA(const char* path) override;
  int krt_xloadW(const wchar_t* path) override;
  int krt_xunloadA(const char* path) override;
  int krt_xunloadW(const wchar_t* path) override;
  krt_resbufA* krt_getargsA() override;
  krt_resbufW* krt_getargsW() override;
  int krt_retint(int value) override;
  int krt_retreal(double value) override;
  int krt_retpoint(const double* point) override;
  int krt_retnil() override;
  int krt_rett() override;
  int krt_retvoid() override;
  int krt_retstrA(const char* text) override;
  int krt_retstrW(const wchar_t* text) override;
  int krt_retname(const krt_name name) override;
  int krt_retlistA(const krt_resbufA* chain) override;
  int krt_retlistW(const krt_resbufW* chain) override;
  int krt_retvalA(const krt_resbufA* chain) override;
  int krt_retvalW(const krt_resbufW* chain) override;
  int krt_invokeA(const krt_resbufA* list, krt_resbufA** out) override;
  int krt_invokeW(const krt_resbufW* list, krt_resbufW** out) override;
  int krt_invoke_lispA(const char* text, krt_resbufA** out) override;
  int krt_invoke_lispW(const wchar_t* text, krt_resbufW** out) override;
  krt_resbufA* krt_loadedA() override;
  krt_resbufW* krt_loadedW() override;
  int krt_drxloadA(const char* path) override;
  int krt_drxloadW(const wchar_t* path) override;
  int krt_drxunloadA(const char* path) override;
  int krt_drxunloadW(const wchar_t* path) override;
  int krt_getsymA(const char* name, krt_resbufA** out) override;
  int krt_getsymW(const wchar_t* name, krt_resbufW** out) override;
  int krt_putsymA(const char* name, const krt_resbufA* value) override;
  int krt_putsymW(const wchar_t* name, const krt_resbufW* value) override;

  // --- alerts, result buffers, strings and memory
  int krt_alertA(const char* text) override;
  int krt_alertW(const wchar_t* text) override;
  int krt_failA(const char* text) override;
  int krt_failW(const wchar_t* text) override;
  krt_resbufA* krt_buildlistA(int code, va_list args) override;
  krt_resbufW* krt_buildlistW(int code, va_list args) override;
  krt_resbufA* krt_newrbA(int code) override;
  krt_resbufW* krt_newrbW(int code) override;
  int krt_copyresbufA(const krt_resbufA* source, krt_resbufA** out) override;
  int krt_copyresbufW(const krt_resbufW* source, krt_resbufW** out) override;
  int krt_relrbA(krt_resbufA* chain) override;
  int krt_relrbW(krt_resbufW* chain) override;
  char* krt_strmallocA(int n) override;
  wchar_t* krt_strmallocW(int n) override;
  void krt_strfreeA(char* s) override;
  void krt_strfreeW(wchar_t* s) override;
  void* krt_malloc(unsigned n) override;
  void krt_free(void* p) override;
  int krt_norm_dxfcode(int code) override;

  // --- notifications to the applications the LISP engine loaded
  int krti_notify(int code, const wchar_t* text) override;
  int krti_notify_short(int code, int value) override;

  // --- system variables
  int krt_setvarA(const char* name, const krt_resbufA* value) override;
  int krt_setvarW(const wchar_t* name, const krt_resbufW* value) override;
  int krt_getvarA(const char* name, krt_resbufA* out) override;
  int krt_getvarW(const wchar_t* name, krt_resbufW* out) override;

  // --- unit conversion, character classes, environment and configuration
  // values (system/CJxAPIImplSystem.cpp)
  int krt_cvunitA(double value, const char* from, const char* to, double* out) override;
  int krt_cvunitW(double value, const wchar_t* from, const wchar_t* to, double* out) override;
  int krt_isalpha(int c) override;
  int krt_isupper(int c) override;
  int krt_islower(int c) override;
  int krt_isdigit(int c) override;
  int krt_isxdigit(int c) override;
  int krt_isspace(int c) override;
  int krt_ispunct(int c) override;
  int krt_isalnum(int c) override;
  int krt_isprint(int c) override;
  int krt_isgraph(int c) override;
  int krt_iscntrl(int c) override;
  int krt_toupper(int c) override;
  int krt_tolower(int c) override;
  // krt_fgetenv takes no buffer size: it writes at most this many
  // characters, the terminator included, and refuses longer values.
  static constexpr int kEnvBufferSize = 4096;
  int krt_fgetenvA(const char* name, char* out) override;
  int krt_fgetenvW(const wchar_t* name, wchar_t* out) override;
  int krt_getenvA(const char* name, const char* second, const char* third, int size, char* out) override;
  int krt_getenvW(const wchar_t* name, const wchar_t* second, const wchar_t* third, int size, wchar_t* out) override;
  int krt_setenvA(const char* name, const char* value) override;
  int krt_setenvW(const wchar_t* name, const wchar_t* value) override;
  int krt_getcfgA(const char* key, char* out, int size) override;
  int krt_getcfgW(const wchar_t* key, wchar_t* out, int size) override;
  int krt_setcfgA(const char* key, const char* value) override;
  int krt_setcfgW(const wchar_t* key, const wchar_t* value) override;
  // Written values are taken and kept nowhere; there is no settings file
  // to name (the narrow form leaves an empty text in the buffer).
  int krt_setconfstringA(const char* section, const char* key, const char* value) override;
  int krt_setconfstringW(const wchar_t* section, const wchar_t* key, const wchar_t* value) override;
  int krt_setconfintA(const char* section, const char* key, int value) override;
  int krt_setconfintW(const wchar_t* section, const wchar_t* key, int value) override;
  int krt_getininameA(char* out, int size) override;
  // Nothing is read: text values answer -5001 with the buffer untouched,
  // numbers 0 whatever the fallback, and there is no settings file to name.
  int krt_getconfstringA(const char* section, const char* key, const char* fallback, char* out,
                         unsigned size) override;
  int krt_getconfstringW(const wchar_t* section, const wchar_t* key, const wchar_t* fallback, wchar_t* out,
                         unsigned size) override;
  int krt_getconfintA(const char* section, const char* key, int fallback) override;
  int krt_getconfintW(const wchar_t* section, const wchar_t* key, int fallback) override;
  int krt_getininameW(wchar_t* out, int size) override;
  // Reads the units file (found by the support-file search) into the
  // table; 5100 or an error code. FreeUnits empties the table.
  int LoadUnits(const CJxString& name);
  void FreeUnits();

  // --- numbers and angles in the drawing's units
  int krt_angtosA(double angle, int mode, int precision, char* out, int size) override;
  int krt_angtosW(double angle, int mode, int precision, wchar_t* out, int size) override;
  int krt_rtosA(double value, int mode, int precision, char* out, int size) override;
  int krt_rtosW(double value, int mode, int precision, wchar_t* out, int size) override;
  int krt_angtofA(const char* text, int mode, double* out) override;
  int krt_angtofW(const wchar_t* text, int mode, double* out) override;
  int krt_distofA(const char* text, int mode, double* out) override;
  int krt_distofW(const wchar_t* text, int mode, double* out) override;
  int krt_atofA(const wchar_t* text, double* out) override;
  int krt_atofW(const wchar_t* text, double* out) override;

  // --- messages, prompts and interactive input
  int krt_wcmatchA(const char* string, const char* pattern) override;
  int krt_wcmatchW(const wchar_t* string, const wchar_t* pattern) override;
  int krt_promptA(const char* text) override;
  int krt_promptW(const wchar_t* text) override;
  int krt_printfA(const char* format, va_list args) override;
  int krt_printfW(const wchar_t* format, va_list args) override;
  int krt_initgetA(int flags, const char* keywords) override;
  int krt_initgetW(int flags, const wchar_t* keywords) override;
  int krt_getangleA(const double* base, const char* prompt, double* out) override;
  int krt_getangleW(const double* base, const wchar_t* prompt, double* out) override;
  int krt_getcornerA(const double* base, const char* prompt, double* out) override;
  int krt_getcornerW(const double* base, const wchar_t* prompt, double* out) override;
  int krt_getdistA(const double* base, const char* prompt, double* out) override;
  int krt_getdistW(const double* base, const wchar_t* prompt, double* out) override;
  int krt_getorientA(const double* base, const char* prompt, double* out) override;
  int krt_getorientW(const double* base, const wchar_t* prompt, double* out) override;
  int krt_getpointA(const double* base, const char* prompt, double* out) override;
  int krt_getpointW(const double* base, const wchar_t* prompt, double* out) override;
  int krt_getintA(const char* prompt, int* out) override;
  int krt_getintW(const wchar_t* prompt, int* out) override;
  int krt_getkwordA(const char* prompt, char* out, int size) override;
  int krt_getkwordW(const wchar_t* prompt, wchar_t* out, int size) override;
  int krt_getrealA(const char* prompt, double* out) override;
  int krt_getrealW(const wchar_t* prompt, double* out) override;
  int krt_getinputA(char* out, int size) override;
  int krt_getinputW(wchar_t* out, int size) override;
  int krt_getstringA(int allowSpaces, const char* prompt, char* out, int size) override;
  int krt_getstringW(int allowSpaces, const wchar_t* prompt, wchar_t* out, int size) override;
  void krt_setosnapinactive() override;
  int krt_usrbrk() override;
  int krt_menucmdA(const char* command) override;
  int krt_menucmdW(const wchar_t* command) override;

  // --- the pick-first set and the extended selection hook
  int krt_setpreselect(const krt_name ss) override;
  int krt_ssgetW(const wchar_t* mode, const void* pt1, const double* pt2, const krt_resbufW* filter,
                 krt_name out) override;
  int krt_ssfree(const krt_name ss) override;
  int krt_sslength(const krt_name ss, int* length) override;
  int krt_ssname(const krt_name ss, int index, krt_name out) override;
  int krt_ssgetA(const char* mode, const void* pt1, const double* pt2, const krt_resbufA* filter,
                 krt_name out) override;
  int krt_ssadd(const krt_name entity, const krt_name ss, krt_name out) override;
  int krt_ssnamexA(krt_resbufA** out, const krt_name ss, int index, unsigned flags) override;
  int krt_ssnamexW(krt_resbufW** out, const krt_name ss, int index, unsigned flags) override;
  int krt_ssdbnr(const krt_name ss, int* document) override;
  int krt_ssmemb(const krt_name entity, const krt_name ss) override;
  int krt_ssdel(const krt_name entity, const krt_name ss) override;
  int krt_ssdel_all(const krt_name entity) override;
  int krt_xformss(const krt_name ss, const double matrix[4][4]) override;
  int krti_ssinc(const krt_name ss) override;
  int krt_selcheck(const krt_name entity) override;
  int krt_sssetfirst(const krt_name ss, const krt_name gripped) override;
  int krt_ssgetfirstA(krt_resbufA** gripped, krt_resbufA** picked) override;
  int krt_ssgetfirstW(krt_resbufW** gripped, krt_resbufW** picked) override;
  int krt_setselecthookex(krt_hookexfn hook, krt_hookexfn* previous) override;
  // Whether the entity passes the filter (null: every entity); a malformed
  // filter fails with its error number in ERRNO.
  bool CheckFilter(const krt_name entity, const krt_resbufW* filter) override;
  int krt_delselecthookex() override;

  // --- hooks: selection, database-modification and mouse hooks, and the
  // entity a database hook is told about
  int krt_setselecthookA(krt_hookfn hook, const char* application) override;
  int krt_setselecthookW(krt_hookfn hook, const wchar_t* application) override;
  int krt_delselecthook(krt_hookfn hook) override;
  int krt_purgeselecthooklist() override;
  int krt_isselecthook() override;
  int krt_setdbmodhookA(krt_hookfn hook, const char* application) override;
  int krt_setdbmodhookW(krt_hookfn hook, const wchar_t* application) override;
  int krt_deldbmodhook(krt_hookfn hook) override;
  int krt_purgedbmodhooklist() override;
  int krt_isdbmodhook() override;
  int krt_entnext_dbhook(const krt_name name, krt_name out) override;
  krt_resbufA* krt_entget_dbhookA(const krt_name name, bool includeErased) override;
  krt_resbufW* krt_entget_dbhookW(const krt_name name, bool includeErased) override;
  int krt_entmod_dbhookA(krt_resbufA* list) override;
  int krt_entmod_dbhookW(krt_resbufW* list) override;
  int krt_entmod_type() override;
  int krt_setmousehook(krt_mousehookfn hook, short mask) override;
  int krt_delmousehook() override;
  int krt_ismousehook() override;

  // --- polylines fitted and straightened, the current space erased
  int krt_poly2bspline(const krt_name name, int unused) override;
  int krt_bspline2poly(const krt_name name) override;
  int krt_poly2catrom_2d(const krt_name name, int density, double tension) override;
  int krt_catrom2poly_2d(const krt_name name) override;
  int krt_removeall() override;
  int krt_remdelall() override;

  // --- the screen: temporary vectors, redraw, object-snap mode words
  int krt_grdraw(const double* from, const double* to, int color, int highlight) override;
  int krt_grvecsA(const krt_resbufA* vectors, const double matrix[4][4]) override;
  int krt_grvecsW(const krt_resbufW* vectors, const double matrix[4][4]) override;
  int krt_redraw(const krt_name name, int mode) override;
  int krt_getsnapmodeA(const char* mode, int* out) override;
  int krt_getsnapmodeW(const wchar_t* mode, int* out) override;
  // The snap of the mode nearest the point within the aperture (UCS).
  int krt_osnapA(const double* point, const char* mode, double* out) override;
  int krt_osnapW(const double* point, const wchar_t* mode, double* out) override;
  int krt_osnap_mode(const double* point, int mode, double* out) override;
  // The text and graphics screens, the progress meter, regeneration.
  int krt_graphscr() override;
  int krt_textscr() override;
  int krt_textpage() override;
  int krt_cleartextscr() override;
  int krt_activate_progress_barA(const char* text) override;
  int krt_activate_progress_barW(const wchar_t* text) override;
  int krt_hide_progress_bar() override;
  int krt_set_progress_state(int value) override;
  int krt_regen() override;
  // Status texts (box -2 the status bar, -1 MODEMACRO), the cursor in the
  // UCS, the extents of a set or an entity (world) or of the current space.
  int krt_grtextA(const char* text, const int* box, int highlight) override;
  int krt_grtextW(const wchar_t* text, const int* box, int highlight) override;
  int krt_getcurr_mousepos(double* out) override;
  int krt_boundingbox(const krt_name ss, double* minimum, double* maximum) override;
  // Drags the set while the user moves the cursor, through the scan
  // function's transformation; -5002 when the function's last answer was
  // -5001.
  int krt_draggenA(const krt_name ss, const char* prompt, int cursor, krt_dragscanfn scan, double* out) override;
  int krt_draggenW(const krt_name ss, const wchar_t* prompt, int cursor, krt_dragscanfn scan, double* out) override;
  // The rubber band of the input point manager from up to two points (UCS):
  // mode 0 none, 1 a line, 2 a rectangle from the first point to the
  // cursor; exit takes it away.
  int krt_init_dragmodeA(int mode, const krt_resbufA* points) override;
  int krt_init_dragmodeW(int mode, const krt_resbufW* points) override;
  int krt_exit_dragmode() override;
  // One raw input event and one typed or picked input of any kind.
  int krt_grreadA(int track, int* type, krt_resbufA* result, bool trackMovement) override;
  int krt_grreadW(int track, int* type, krt_resbufW* result, bool trackMovement) override;
  krt_resbufA* krt_inputA(const char* prompt, int flags) override;
  krt_resbufW* krt_inputW(const wchar_t* prompt, int flags) override;
  // The box of a text made from an entity list, at the origin unturned.
  int krt_textboxA(const krt_resbufA* list, double* lowerLeft, double* upperRight) override;
  int krt_textboxW(const krt_resbufW* list, double* lowerLeft, double* upperRight) override;
  // Present, and refusing.
  int krt_capture_grread() override;
  int krt_release_grread() override;
  int krt_grclear() override;
  int krt_appinters(const double* point, double* out) override;
  int krt_vportsA(krt_resbufA** out) override;
  int krt_vportsW(krt_resbufW** out) override;
  int krt_pcontour(const krt_name name, krt_resbufW** out) override;
  int krt_wmfoutA(const char* fileName, int document, const double* lowerLeft, const double* upperRight) override;
  int krt_wmfoutW(const wchar_t* fileName, int document, const double* lowerLeft, const double* upperRight) override;

  // --- views and viewports of a document named by its number
  int krt_set3dview(int document, int view, const double* direction, const double* up, const double* offset,
                    double height) override;
  int krt_setviewA(const krt_resbufA* view, int viewport) override;
  int krt_setviewW(const krt_resbufW* view, int viewport) override;
  int krt_getactvport(short* document, short* viewport) override;
  int krt_setactvport(short document, short viewport) override;
  int krt_zoomext(short document, int unused) override;
  int krt_setcursor(short document, int cursor) override;
  int krt_getcursor(short document, int* cursor) override;
  // No digitising tablet, and fonts are substituted by the font mapping,
  // not through the interface: both refuse.
  int krt_tabletinfoA(tablet_recA* record) override;
  int krt_tabletinfoW(tablet_recW* record) override;
  int krt_compfontA(const char* font, const char* substitute) override;
  int krt_compfontW(const wchar_t* font, const wchar_t* substitute) override;

  // --- entity navigation
  int krt_entnext(const krt_name name, krt_name out) override;
  int krt_entlast(krt_name out) override;
  // Erases the entity, or brings it back when it is erased.
  int krt_entdel(const krt_name name) override;
  // The first (0), last (1), next (2) or previous (3) entity of the current
  // space from the current entity, or the current entity itself (4).
  int krt_entpos(int position, krt_name out) override;
  // Makes the entity's graphics anew.
  int krt_entupd(const krt_name name) override;
  // 5100 when the name names an entity, an erased one included.
  int krt_entcheck(const krt_name name) override;
  // The object of a handle in the active document's drawing.
  int krt_handentA(const char* handle, krt_name out) override;
  int krt_handentW(const wchar_t* handle, krt_name out) override;
  // Hatches are made through the automation helper; this entry makes none.
  int krt_hatch(const krt_name name, krt_name out) override;

  // --- entity data: lists out of objects and back, the entity maker
  krt_resbufA* krt_entgetA(const krt_name name, bool includeErased) override;
  krt_resbufW* krt_entgetW(const krt_name name, bool includeErased) override;
  krt_resbufA* krt_entgetxA(const krt_name name, const krt_resbufA* applications, bool includeErased) override;
  krt_resbufW* krt_entgetxW(const krt_name name, const krt_resbufW* applications, bool includeErased) override;
  int krt_entmodA(const krt_resbufA* list) override;
  int krt_entmodW(const krt_resbufW* list) override;
  int krt_entmakeA(const krt_resbufA* list) override;
  int krt_entmakeW(const krt_resbufW* list) override;
  int krt_entmakexA(const krt_resbufA* list, krt_name out) override;
  int krt_entmakexW(const krt_resbufW* list, krt_name out) override;

  // --- symbol tables: walking, lookups, records made, changed and removed,
  // applications registered
  int krt_regappA(const char* name) override;
  int krt_regappW(const wchar_t* name) override;
  int krt_snvalidA(const char* name, int kind) override;
  int krt_snvalidW(const wchar_t* name, int kind) override;
  krt_resbufA* krt_tblnextA(const char* table, int rewind) override;
  krt_resbufW* krt_tblnextW(const wchar_t* table, int rewind) override;
  krt_resbufA* krt_tblsearchA(const char* table, const char* name, int setnext) override;
  krt_resbufW* krt_tblsearchW(const wchar_t* table, const wchar_t* name, int setnext) override;
  int krt_tblobjnameA(const char* table, const char* name, krt_name out) override;
  int krt_tblobjnameW(const wchar_t* table, const wchar_t* name, krt_name out) override;
  int krt_tblmodA(const krt_resbufA* list) override;
  int krt_tblmodW(const krt_resbufW* list) override;
  int krt_tblmakeA(const krt_resbufA* list) override;
  int krt_tblmakeW(const krt_resbufW* list) override;
  int krt_tblsetA(const char* table, const char* name) override;
  int krt_tblsetW(const wchar_t* table, const wchar_t* name) override;
  int krt_tblrenA(const char* table, const char* oldName, const char* newName) override;
  int krt_tblrenW(const wchar_t* table, const wchar_t* oldName, const wchar_t* newName) override;
  int krt_tbldelA(const char* table, const char* name) override;
  int krt_tbldelW(const wchar_t* table, const wchar_t* name) override;
  int krt_tblpurgeA(const char* table, int flag) override;
  int krt_tblpurgeW(const wchar_t* table, int flag) override;
  int krt_tblcheckrefA(const char* table, const char* name) override;
  int krt_tblcheckrefW(const wchar_t* table, const wchar_t* name) override;

  // --- dictionaries
  int krt_dictionary_addA(const krt_name dictionary, const char* key, const krt_name object) override;
  int krt_dictionary_addW(const krt_name dictionary, const wchar_t* key, const krt_name object) override;
  int krt_dictionary_deleteA(const krt_name dictionary, const char* key, krt_name out) override;
  int krt_dictionary_deleteW(const krt_name dictionary, const wchar_t* key, krt_name out) override;
  krt_resbufA* krt_dictionary_nextA(const krt_name dictionary, int rewind) override;
  krt_resbufW* krt_dictionary_nextW(const krt_name dictionary, int rewind) override;
  krt_resbufA* krt_dictionary_searchA(const krt_name dictionary, const char* key, int setnext) override;
  krt_resbufW* krt_dictionary_searchW(const krt_name dictionary, const wchar_t* key, int setnext) override;
  int krt_dictionary_renameA(const krt_name dictionary, const char* oldKey, const char* newKey) override;
  int krt_dictionary_renameW(const krt_name dictionary, const wchar_t* oldKey, const wchar_t* newKey) override;
  int krt_namedobjdict(krt_name out) override;

  // --- conversion between host and kit chains, chain edits, reactors
  int GetResBufKRTW(OdResBufPtr chain, krt_resbufW** out, bool includeXData, bool addXDataMarker) override;
  int GetResBufHVW(const krt_resbufW* chain, OdResBufPtr& out, int count) override;
  int AddResBuf(krt_resbufW* chain, int code, krt_u_valW& value) override;
  CJxView* GetActiveJxView() override;
  int ReplaceDXFName(krt_resbufW* chain, const krt_name name) override;
  int RemoveResBuf(krt_resbufW*& chain, int code) override;
  const CKRTDatabaseReactor* GetDatabaseReactor() const override { return &m_databaseReactor; }
  CKRTDatabaseReactor* GetDatabaseReactor() override { return &m_databaseReactor; }
  const CKRTSelectReactor* GetSelectReactor() const override { return &m_selectReactor; }
  CKRTSelectReactor* GetSelectReactor() override { return &m_selectReactor; }
  int GetResBufKRTW(OdResBufPtr chain, resbuf_iW** out, bool includeXData, bool addXDataMarker) override;

  // --- what the per-document wrapper answers
  CJxDocument* GetJxDocument() override = 0;
  CJxDatabase* GetJxDatabase() override = 0;
  CJxDatabase* GetJxDatabase() const override = 0;
  CJxUserIO* GetUserIO() override = 0;
  CJxUserIO* GetUserIO() const override = 0;
  CJxImages* GetJXImages() override = 0;
  void StartUndo() override = 0;
  CKRTSelectionSets* GetKRTSelectionSets() override = 0;
  int Register(const wchar_t* name, const wchar_t* application, const std::uint64_t* id) override = 0;
  int RegFunc(const wchar_t* name, int (*function)()) override = 0;
  int UnregFunc(const wchar_t* name) override = 0;
  int Load(const wchar_t* path, bool load) override = 0;
  int LoadLisp(const wchar_t* path) override = 0;
  krt_resbufW* GetArguments() override = 0;
  int SetReturnResBuf(krt_resbufW* chain) override = 0;
  int Invoke(const krt_resbufW* list, krt_resbufW** out) override = 0;
  int Invoke(const wchar_t* text, krt_resbufW** out) override = 0;
  krt_resbufW* Loaded() override = 0;
  int GetSym(const wchar_t* name, krt_resbufW** out) override = 0;
  int SetSym(const wchar_t* name, const krt_resbufW* value) override = 0;
  void ResetVUDUZEZ() override = 0;

  // --- result-buffer writers (used by the DXF filer of entity data and by
  // the kit-to-host conversion): 0, or -1 on failure
  int WriteStringW(int code, const wchar_t* text, resbuf_iW** out) override;
  int WriteStringMW(int code, const wchar_t* text, resbuf_iW** out) override;
  int WriteChunkW(int code, const char* bytes, int length, resbuf_iW** out) override;
  int WriteIntW(int code, int value, resbuf_iW** out) override;
  int WriteLongW(int code, int value, resbuf_iW** out) override;
  int WriteDoubleW(int code, double value, resbuf_iW** out) override;
  int WritePointW(int code, double x, double y, double z, resbuf_iW** out) override;
  int WriteEnameW(int code, const krt_name name, resbuf_iW** out) override;
  int WriteRestype(int code, resbuf_iW** out) override;

  // --- builders (not in the table): 0, or -1 on failure
  int krti_resbuf_addW(resbuf_iW** chain, int code, const void* value, int length);
  int krti_resbuf_addA(resbuf_iA** chain, int code, const void* value, int length);
  int krti_resbuf_freeW(resbuf_iW* chain);
  int krti_resbuf_freeA(resbuf_iA* chain);
  wchar_t* string_duplicateW(const wchar_t* s);
  int string_duplicateW(const wchar_t* s, wchar_t** out);
  char* string_duplicateA(const char* s);
  int string_duplicateA(const char* s, char** out);
  wchar_t* create_char_arrayW(int n);
  char* create_char_arrayA(int n);
  // Narrow text in the locale's encoding as a wide string; null gives "".
  static CJxString Conv(const char* text);

  // --- entity data helpers (not in the table)
  // The list of an open object, headed by its -1 item, with the extended
  // data of the applications given (all without a chain; patterns
  // allowed), with default values when asked: 5100, else -5001.
  int GetEntityW(const OdDbObject* object, const krt_resbufW* applications, bool withDefaults, krt_resbufW** out);
  // The list of a table record (or of a dictionary entry): null when the
  // record gives none.
  krt_resbufW* ReturnTableMember(const OdDbObjectId& table, const OdDbObjectId& record);
  // ERRNO of the interface's drawing (0 without one), and storing it
  // through the variable's setter.
  int GetERRNO() const;
  void SetERRNO(int value);
  // Puts ERRNO back, at the end of its scope, to what it was at the start:
  // for work between a caller's operation and its return that must not
  // change the caller's error number.
  class KeptErrno {
  public:
    explicit KeptErrno(CJxAPIImpl* api) : m_api(api), m_value(api->GetERRNO()) {}
    ~KeptErrno() { m_api->SetERRNO(m_value); }
    KeptErrno(const KeptErrno&) = delete;
    KeptErrno& operator=(const KeptErrno&) = delete;

  private:
    CJxAPIImpl* m_api;
    int m_value;
  };
  // Frees a chain the host made without touching any document (items held
  // by the entity-data cache stay).
  static void ReleaseChain(krt_resbufW* chain);
  // krt_norm_dxfcode without an object.
  static int NormDxfCode(int code);

  // --- the current entity, the table utilities and the entity maker
  OdDbObjectId GetCurrentEntity() const { return m_currentEntity; }
  void SetCurrentEntity(OdDbObjectId id) { m_currentEntity = id; }
  CKRTTableUtils* GetTableUtils() { return &m_tableUtils; }
  CJxEntityMaker* GetEntityMaker() { return &m_entityMaker; }

  // The document's LISP engine object; null without document or engine.
  // (Not virtual: the interface's table has no place for it.)
  CJxLISP* GetJxLISPEngine();
  // --- picking one entity, also one inside block references
  int krt_entselA(const char* prompt, krt_name entity, double* point) override;
  int krt_entselW(const wchar_t* prompt, krt_name entity, double* point) override;
  int krt_nentselA(const char* prompt, krt_name entity, double* point, double matrix[4][4],
                   krt_resbufA** containers) override;
  int krt_nentselW(const wchar_t* prompt, krt_name entity, double* point, double matrix[4][4],
                   krt_resbufW** containers) override;
  int krt_nentselpA(const char* prompt, krt_name entity, double* point, int usePoint, double matrix[4][4],
                    krt_resbufA** containers) override;
  int krt_nentselpW(const wchar_t* prompt, krt_name entity, double* point, int usePoint, double matrix[4][4],
                    krt_resbufW** containers) override;
  int krt_remove(const krt_name ss) override;

  // --- questions about one curve entity
  int krt_curve_getarea(const krt_name name, double* area) override;
  int krt_curve_getclosestpointto(const krt_name name, const double* point, int extend, double* out) override;
  int krt_curve_getdistatparam(const krt_name name, double parameter, double* distance) override;
  int krt_curve_getdistatpoint(const krt_name name, const double* point, double* distance) override;
  int krt_curve_getendparam(const krt_name name, double* parameter) override;
  int krt_curve_getendpoint(const krt_name name, double* point) override;
  int krt_curve_getstartparam(const krt_name name, double* parameter) override;
  int krt_curve_getstartpoint(const krt_name name, double* point) override;
  int krt_curve_getparamatdist(const krt_name name, double distance, double* parameter) override;
  int krt_curve_getpointatdist(const krt_name name, double distance, double* point) override;
  int krt_curve_getpointatparam(const krt_name name, double parameter, double* point) override;
  int krt_curve_getparamatpoint(const krt_name name, const double* point, double* parameter) override;
  int krt_curve_getfirstderiv(const krt_name name, double parameter, double* vector) override;
  int krt_curve_getsecondderiv(const krt_name name, double parameter, double* vector) override;
  int krt_curve_isclosed(const krt_name name, int* closed) override;
  int krt_curve_isperiodic(const krt_name name, int* periodic) override;
  int krt_curve_isplanar(const krt_name name, int* planar) override;
  int krt_curve_getclosestpointtoprojection(const krt_name name, const double* point, const double* direction,
                                            int extend, double* out) override;

  // --- geometry: crossings and conversions between coordinate systems
  int krt_inters(const double* p1, const double* p2, const double* p3, const double* p4, int onSegments,
                 double* out) override;
  // The angle from p1 to p2 in the XY plane, in [0, 2 pi).
  double krt_angle(const double* p1, const double* p2) override;
  double krt_distance(const double* p1, const double* p2) override;
  // The point at the angle and distance from the point, its z kept.
  void krt_polar(const double* point, double angle, double distance, double* out) override;
  int krt_transA(const double* point, const krt_resbufA* from, const krt_resbufA* to, int displacement,
                 double* out) override;
  int krt_transW(const double* point, const krt_resbufW* from, const krt_resbufW* to, int displacement,
                 double* out) override;
  // A point carried between two systems, each a code (0 world, 1 user,
  // 2 display, 3 paper display) or a buffer (an entity or a normal); the
  // flag carries a displacement (no origin shift). 5100 or a failure code.
  int Transform(int from, int to, bool displacement, OdGePoint3d& p);
  int Transform(int from, const krt_resbufW* to, bool displacement, OdGePoint3d& p);
  int Transform(const krt_resbufW* from, int to, bool displacement, OdGePoint3d& p);
  int Transform(const krt_resbufW* from, const krt_resbufW* to, bool displacement, OdGePoint3d& p);
  // The normal of an entity's own system (the caller's start value for
  // entities without one), or a vector normalised; 5100 or a failure code.
  int GetExtrusion(const krt_name entity, OdGeVector3d& normal);
  int GetExtrusion(const double* vector, OdGeVector3d& normal);
  OdGeMatrix3d GetConversionMatrixModelToPaper() const;

  // The applications' notification functions, each called once.
  int CallNotify(int message, krt_resbufW* chain);
  // The engine's list of applications with their notification functions.
  int GetKRTDllInfo(krt_resbufW** out);

  // --- dialogs from dialog files through the dialog engine; they leave
  // ERRNO alone (ui/CJxAPIImplDialogs.cpp)
  int dcl_new_dialogA(const char* name, int id, void* callback, _dcl_hdlg** dialog) override;
  int dcl_new_dialogW(const wchar_t* name, int id, void* callback, _dcl_hdlg** dialog) override;
  int dcl_load_dialogA(const char* fileName, int* id) override;
  int dcl_load_dialogW(const wchar_t* fileName, int* id) override;
  int dcl_unload_dialog(int id) override;
  int dcl_start_dialog(_dcl_hdlg* dialog, int* status) override;
  int dcl_done_dialog(_dcl_hdlg* dialog, int status) override;
  int dcl_new_positioned_dialogA(const char* name, int id, void* callback, int x, int y, _dcl_hdlg** dialog) override;
  int dcl_new_positioned_dialogW(const wchar_t* name, int id, void* callback, int x, int y, _dcl_hdlg** dialog) override;
  int dcl_done_positioned_dialog(_dcl_hdlg* dialog, int status, int* x, int* y) override;
  int dcl_term_dialog() override;
  int dcl_start_listA(_dcl_hdlg* dialog, const char* key, int operation, int index) override;
  int dcl_start_listW(_dcl_hdlg* dialog, const wchar_t* key, int operation, int index) override;
  int dcl_add_listA(const char* item) override;
  int dcl_add_listW(const wchar_t* item) override;
  int dcl_get_list_stringA(_dcl_hdlg* dialog, const char* key, char* out, int size, int index) override;
  int dcl_get_list_stringW(_dcl_hdlg* dialog, const wchar_t* key, wchar_t* out, int size, int index) override;
  int dcl_end_list() override;
  int dcl_get_attrA(_dcl_hdlg* dialog, const char* key, const char* attribute, char* out, int size) override;
  int dcl_get_attrW(_dcl_hdlg* dialog, const wchar_t* key, const wchar_t* attribute, wchar_t* out, int size) override;
  int dcl_get_attr_stringA(_dcl_htile* tile, const char* attribute, char* out, int size) override;
  int dcl_get_attr_stringW(_dcl_htile* tile, const wchar_t* attribute, wchar_t* out, int size) override;
  int dcl_get_tileA(_dcl_hdlg* dialog, const char* key, char* out, int size) override;
  int dcl_get_tileW(_dcl_hdlg* dialog, const wchar_t* key, wchar_t* out, int size) override;
  int dcl_set_tileA(_dcl_hdlg* dialog, const char* key, const char* value) override;
  int dcl_set_tileW(_dcl_hdlg* dialog, const wchar_t* key, const wchar_t* value) override;
  int dcl_action_tileA(_dcl_hdlg* dialog, const char* key, void* callback) override;
  int dcl_action_tileW(_dcl_hdlg* dialog, const wchar_t* key, void* callback) override;
  int dcl_mode_tileA(_dcl_hdlg* dialog, const char* key, int mode) override;
  int dcl_mode_tileW(_dcl_hdlg* dialog, const wchar_t* key, int mode) override;
  int dcl_dimensions_tileA(_dcl_hdlg* dialog, const char* key, int* width, int* height) override;
  int dcl_dimensions_tileW(_dcl_hdlg* dialog, const wchar_t* key, int* width, int* height) override;
  int dcl_start_imageA(_dcl_hdlg* dialog, const char* key) override;
  int dcl_start_imageW(_dcl_hdlg* dialog, const wchar_t* key) override;
  int dcl_fill_image(int x, int y, int width, int height, int color) override;
  int dcl_slide_imageA(int x, int y, int width, int height, const char* slide) override;
  int dcl_slide_imageW(int x, int y, int width, int height, const wchar_t* slide) override;
  int dcl_vector_image(int x1, int y1, int x2, int y2, int color) override;
  int dcl_end_image() override;
  int dcl_client_data_tileA(_dcl_hdlg* dialog, const char* key, void* data) override;
  int dcl_client_data_tileW(_dcl_hdlg* dialog, const wchar_t* key, void* data) override;
  int dcl_get_tile_keyA(_dcl_htile* tile, char* out, int size) override;
  int dcl_get_tile_keyW(_dcl_htile* tile, wchar_t* out, int size) override;
  // --- the second dialog interface: no dialog engine is installed, so each
  // answers -5001 (ui/CJxAPIImplDialogs.cpp)
  int dlg_DialogLoadA(const char* fileName, int* id) override;
  int dlg_DialogLoadW(const wchar_t* fileName, int* id) override;
  int dlg_DialogUnload(int id) override;
  int dlg_DialogNewA(const char* name, int id, krt_dlgcallbackA callback, void** dialog) override;
  int dlg_DialogNewW(const wchar_t* name, int id, krt_dlgcallbackW callback, void** dialog) override;
  int dlg_DialogNewPositionedA(const char* name, int id, krt_dlgcallbackA callback, int x, int y, void** dialog) override;
  int dlg_DialogNewPositionedW(const wchar_t* name, int id, krt_dlgcallbackW callback, int x, int y, void** dialog) override;
  int dlg_DialogStart(void* dialog, int* status, krt_dlgstartfn callback) override;
  int dlg_DialogDone(void* dialog, int status) override;
  int dlg_DialogDonePositioned(void* dialog, int status, int* x, int* y) override;
  int dlg_DialogTerm() override;
  int dlg_TileActionA(void* dialog, const char* key, krt_dlgcallbackA callback) override;
  int dlg_TileActionW(void* dialog, const wchar_t* key, krt_dlgcallbackW callback) override;
  int dlg_TileSetA(void* dialog, const char* key, const char* value) override;
  int dlg_TileSetW(void* dialog, const wchar_t* key, const wchar_t* value) override;
  int dlg_TileGetA(void* dialog, const char* key, char* out, int size) override;
  int dlg_TileGetW(void* dialog, const wchar_t* key, wchar_t* out, int size) override;
  int dlg_TileClientDataA(void* dialog, const char* key, void* data) override;
  int dlg_TileClientDataW(void* dialog, const wchar_t* key, void* data) override;
  int dlg_TileModeA(void* dialog, const char* key, short mode) override;
  int dlg_TileModeW(void* dialog, const wchar_t* key, short mode) override;
  int dlg_TileDimensionsA(void* dialog, const char* key, short* width, short* height) override;
  int dlg_TileDimensionsW(void* dialog, const wchar_t* key, short* width, short* height) override;
  int dlg_TileSetFontA(void* dialog, const char* key, short font) override;
  int dlg_TileSetFontW(void* dialog, const wchar_t* key, short font) override;
  int dlg_ListStartA(void* dialog, const char* key, short operation, short index) override;
  int dlg_ListStartW(void* dialog, const wchar_t* key, short operation, short index) override;
  int dlg_ListAddA(const char* item) override;
  int dlg_ListAddW(const wchar_t* item) override;
  int dlg_ListGetA(int* index, char* out, int size) override;
  int dlg_ListGetW(int* index, wchar_t* out, int size) override;
  int dlg_ListEnd() override;
  int dlg_ListSetTabStopsA(void* dialog, const char* key, const char* stops) override;
  int dlg_ListSetTabStopsW(void* dialog, const wchar_t* key, const wchar_t* stops) override;
  int dlg_ListSetColumnWidthA(void* dialog, const char* key, const char* widths) override;
  int dlg_ListSetColumnWidthW(void* dialog, const wchar_t* key, const wchar_t* widths) override;
  int dlg_SliderGetA(void* dialog, const char* key, int* value, int* minimum, int* maximum, int* small, int* big) override;
  int dlg_SliderGetW(void* dialog, const wchar_t* key, int* value, int* minimum, int* maximum, int* small, int* big) override;
  int dlg_SliderSetA(void* dialog, const char* key, int value, int minimum, int maximum, int small, int big) override;
  int dlg_SliderSetW(void* dialog, const wchar_t* key, int value, int minimum, int maximum, int small, int big) override;
  int dlg_ImageStartA(void* dialog, const char* key) override;
  int dlg_ImageStartW(void* dialog, const wchar_t* key) override;
  int dlg_ImageEnd() override;
  int dlg_ImageVector(short x1, short y1, short x2, short y2, short color) override;
  int dlg_ImageFill(short x, short y, short width, short height, short color) override;
  int dlg_ImageBmpA(short x, short y, short width, short height, const char* fileName) override;
  int dlg_ImageBmpW(short x, short y, short width, short height, const wchar_t* fileName) override;
  int dlg_ImagePreviewBmpA(short x, short y, short width, short height, const char* fileName) override;
  int dlg_ImagePreviewBmpW(short x, short y, short width, short height, const wchar_t* fileName) override;
  int dlg_ImageWmfA(short x, short y, short width, short height, const char* fileName) override;
  int dlg_ImageWmfW(short x, short y, short width, short height, const wchar_t* fileName) override;
  int dlg_ImageSlideA(short x, short y, short width, short height, const char* slide) override;
  int dlg_ImageSlideW(short x, short y, short width, short height, const wchar_t* slide) override;
  int dlg_ImageLibraryA(short x, short y, short width, short height, const char* library, const char* image) override;
  int dlg_ImageLibraryW(short x, short y, short width, short height, const wchar_t* library, const wchar_t* image) override;
  // --- palettes: the toolbars of the UI groups (ui/CJxAPIImplPalettes.cpp)
  int krt_palgetnameslistA(krt_resbufA** list) override;
  int krt_palgetnameslistW(krt_resbufW** list) override;
  int krt_palloadA(const char* path) override;
  int krt_palloadW(const wchar_t* path) override;
  int krt_palunloadA(const char* name) override;
  int krt_palunloadW(const wchar_t* name) override;
  int krt_palshowA(const char* name) override;
  int krt_palshowW(const wchar_t* name) override;
  int krt_palhideA(const char* name) override;
  int krt_palhideW(const wchar_t* name) override;
  int krt_palopendlg() override;
  int palSetVisible(const wchar_t* name, bool visible) override;
  // Hangs a string item holding a copy of the text behind the item.
  krt_resbufW* appendStringToBuf(const CJxString& text, krt_resbufW* item);
  // --- toolbars and the Tool Matrix (ui/CJxAPIImplToolbars.cpp)
  int krt_toolbarmatrixgetnameslistA(krt_resbufA** list) override;
  int krt_toolbarmatrixgetnameslistW(krt_resbufW** list) override;
  int krt_toolbarmatrixtoolbaraddA(const char* name, int index) override;
  int krt_toolbarmatrixtoolbaraddW(const wchar_t* name, int index) override;
  int krt_toolbarmatrixtoolbarremoveA(const char* name) override;
  int krt_toolbarmatrixtoolbarremoveW(const wchar_t* name) override;
  int krt_toolbarmatrixtoolbarstategetA(const char* name, int* expanded) override;
  int krt_toolbarmatrixtoolbarstategetW(const wchar_t* name, int* expanded) override;
  int krt_toolbarmatrixtoolbarstatesetA(const char* name, int expanded) override;
  int krt_toolbarmatrixtoolbarstatesetW(const wchar_t* name, int expanded) override;
  int krt_toolbarstategetA(const char* name, int* state) override;
  int krt_toolbarstategetW(const wchar_t* name, int* state) override;
  int krt_toolbarstatesetA(const char* name, int state) override;
  int krt_toolbarstatesetW(const wchar_t* name, int state) override;
  int krt_toolbarmatrixstategetA(int* placement) override;
  int krt_toolbarmatrixstategetW(int* placement) override;
  int krt_toolbarmatrixstatesetA(int placement) override;
  int krt_toolbarmatrixstatesetW(int placement) override;
  int krt_all_toolbars_visibleA(bool visible) override;
  int krt_all_toolbars_visibleW(bool visible) override;
  int krt_toolbar_existsA(const char* name, bool* exists) override;
  int krt_toolbar_existsW(const wchar_t* name, bool* exists) override;
  int krt_toolbarstateA(const char* name, int state, int x, int y, int unused1, int unused2) override;
  int krt_toolbarstateW(const wchar_t* name, int state, int x, int y, int unused1, int unused2) override;

protected:
  // krt_buildlistW and krt_buildlistA, for either item width.
  template <class Item> decltype(Item::item)* buildList(int code, va_list args);
  // The drawing's units formatter; null without drawing.
  CJxUnitsFormatter* UnitsFormatter() const;
  // A distance, angle or orientation asked from an optional base point.
  int RealFromBase(int kind, const double* base, const wchar_t* prompt, double* out);
  // A point crossing the interface (current UCS) and the world.
  int UcsToWcs(const double* ucs, OdGePoint3d& wcs) const;
  int WcsToUcs(const OdGePoint3d& wcs, double* ucs) const;
  // The steps of a conversion: user and world systems (with the
  // displacement rule), the view's display system, which layout shows.
  int UcsStep(bool toUcs, bool displacement, OdGePoint3d& p) const;
  OdGeMatrix3d WorldToDisplay() const;
  bool IsModelLayoutActive() const;
  int SystemNormal(const krt_resbufW* system, OdGeVector3d& normal);
  // The prompt of an input request, as the command line shows it.
  void PreprocessPromptAndDecorate(CJxString& prompt) const;
  void SplitPrompt(const CJxString& prompt, CJxString& head, CJxString& tail) const;
  void PreprocessPrompt(CJxString& prompt) const;
  // Sets a string as the answer of an external function.
  int ReturnChain(krt_resbufW* chain);

  // Where the last krt_entnext stood, so that a walk over the drawing
  // steps on instead of searching from the start each time.
  struct EntityWalk {
    const void* database = nullptr;
    OdDbObjectId space;
    OdDbObjectIteratorPtr iterator;
    OdDbObjectId at;
  };
  EntityWalk m_walk;
  CKRTDatabaseReactor m_databaseReactor;
  CKRTSelectReactor m_selectReactor;
  CKRTTableUtils m_tableUtils;
  CJxEntityMaker m_entityMaker;
  OdDbObjectId m_currentEntity;
  // The units file's relations, read by the first conversion.
  std::unique_ptr<CJxUnitTable> m_units;

private:
  // The value of an environment name of the table (wide: the numeric
  // names too); 5100 or -5001.
  int EnvValue(const wchar_t* name, bool wide, CJxString& value);
};

// The current document's host interface object as the application's class.
CJxAPIImpl* JXAPIIMPL();
