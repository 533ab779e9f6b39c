#pragma once
// The host C interface: the per-document object through which the LISP
// engine and add-ins reach the drawing, the command line and the user.
// Operations stand in the order of the interface's table, wide forms only
// where the callers here need no narrow one; an operation that no
// implementation fills answers -5001, or null where it returns a chain.
#include "JxKernelExport.h"
#include "krt_resbuf.h"

class JXKERNEL_API CJxAPI {
public:
  virtual ~CJxAPI();

  // Application registration.
  virtual int krt_regappW(const wchar_t* name);

  // Alerts.
  virtual int krt_alertW(const wchar_t* text);

  // Result-buffer items made and freed by the host.
  virtual krt_resbufW* krt_newrbW(int code);
  virtual int krt_relrbW(krt_resbufW* chain);

  // Commands run as if typed.
  virtual int krt_cmdW(const krt_resbufW* chain);

  // Strings and memory of the host's allocator.
  virtual wchar_t* krt_strmallocW(int n);
  virtual void krt_strfreeW(wchar_t* s);
  virtual void* krt_malloc(unsigned n);

  // Notifications to the registered applications.
  virtual int krti_notify(int code, const wchar_t* text) = 0;
  virtual int krti_notify_short(int code, int value) = 0;

  // System variables; getvar writes into the caller's item.
  virtual int krt_setvarW(const wchar_t* name, const krt_resbufW* value);
  virtual int krt_getvarW(const wchar_t* name, krt_resbufW* out);

  // Numbers and angles as text in the drawing's units, and back.
  virtual int krt_angtosW(double angle, int mode, int precision, wchar_t* out, int size);
  virtual int krt_rtosW(double value, int mode, int precision, wchar_t* out, int size);
  virtual int krt_angtofW(const wchar_t* text, int mode, double* out);
  virtual int krt_distofW(const wchar_t* text, int mode, double* out);

  // Wild-card match: 5100 on a match.
  virtual int krt_wcmatchW(const wchar_t* string, const wchar_t* pattern);

  // Text to the command line.
  virtual int krt_promptW(const wchar_t* text);

  // The type code of a DXF group code's value.
  virtual int krt_norm_dxfcode(int code);

  // Entities.
  virtual int krt_entnext(const krt_name name, krt_name out);
  virtual int krt_entlast(krt_name out);
  virtual int krt_entdel(const krt_name name);
  virtual krt_resbufW* krt_entgetW(const krt_name name, bool includeErased);
  virtual krt_resbufW* krt_entgetxW(const krt_name name, const krt_resbufW* applications, bool includeErased);
  virtual int krt_entmodW(const krt_resbufW* list);
  virtual int krt_entmakeW(const krt_resbufW* list);
  virtual int krt_entmakexW(const krt_resbufW* list, krt_name out);

  // Symbol tables.
  virtual krt_resbufW* krt_tblnextW(const wchar_t* table, int rewind);
  virtual krt_resbufW* krt_tblsearchW(const wchar_t* table, const wchar_t* name, int setnext);
  virtual int krt_tblobjnameW(const wchar_t* table, const wchar_t* name, krt_name out);

  // Interactive input; points are three doubles in the current UCS.
  virtual int krt_initgetW(int flags, const wchar_t* keywords);
  virtual int krt_getangleW(const double* base, const wchar_t* prompt, double* out);
  virtual int krt_getcornerW(const double* base, const wchar_t* prompt, double* out);
  virtual int krt_getdistW(const double* base, const wchar_t* prompt, double* out);
  virtual int krt_getorientW(const double* base, const wchar_t* prompt, double* out);
  virtual int krt_getpointW(const double* base, const wchar_t* prompt, double* out);
  virtual int krt_getintW(const wchar_t* prompt, int* out);
  virtual int krt_getkwordW(const wchar_t* prompt, wchar_t* out, int size);
  virtual int krt_getrealW(const wchar_t* prompt, double* out);
  virtual int krt_getinputW(wchar_t* out, int size);
  virtual int krt_getstringW(int allowSpaces, const wchar_t* prompt, wchar_t* out, int size);

  // A pending user break (Escape): 1, else 0.
  virtual int krt_usrbrk();

  // File search along the application's rules; out holds 260 characters.
  virtual int krt_findfileW(const wchar_t* name, wchar_t* out);

  // Dictionaries.
  virtual krt_resbufW* krt_dictionary_nextW(const krt_name dictionary, int rewind);
  virtual krt_resbufW* krt_dictionary_searchW(const krt_name dictionary, const wchar_t* key, int setnext);
  virtual int krt_namedobjdict(krt_name out);
};

// The registered host interface object; null when none exists.
JXKERNEL_API CJxAPI* JXAPI();
JXKERNEL_API void SetJXAPI(CJxAPI* api);
