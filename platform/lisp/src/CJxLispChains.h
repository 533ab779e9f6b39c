#pragma once
// Values to result-buffer chains of the host interface and back.
//
// Entity data lists: each item a dotted pair (code . value), points as
// (code x y z), extended data as (-3 ("APP" (1000 . "x") ...) ...), binary
// chunks as strings of hexadecimal digits. Other values: the list items
// kRtListBegin ... kRtListEnd with kRtDotEnd before a dotted tail, nil
// kRtNil, T kRtTrue, integers as kRtShort when they fit 16 bits and kRtLong
// otherwise, lists of two or three numbers as points.
//
// Every chain made here is made with the host's own items (krt_newrbW) so
// that whoever receives it may free it with krt_relrbW.
#include "CJxLispInterpreter.h"
#include <JxResBufChain.h>
#include <OdResBuf.h>
#include <krt_resbuf.h>

class CJxLispChains {
public:
  explicit CJxLispChains(CJxLispInterpreter& lisp);

  LVal FromEntityList(const krt_resbufW* chain);
  // One value per top-level item; FromValues gives the one value, or a list
  // of several; a chain of DXF groups reads as an entity list.
  std::vector<LVal> ValuesOf(const krt_resbufW* chain);
  LVal FromValues(const krt_resbufW* chain);

  // New host chains (the caller owns them).
  krt_resbufW* ToEntityList(const LVal& list);
  krt_resbufW* ToValue(const LVal& value);
  krt_resbufW* ToValues(const LVal* values, int n);
  // From now on a list of integers alone stays a list, never a point (the
  // arguments of the functions the host registers directly: an add-in's
  // function sees (1 2) as the list it is; a point needs a real).
  void KeepIntegerLists() { m_keepIntegerLists = true; }
  // One string item.
  krt_resbufW* ToString(int code, const std::wstring& text);

  // The value as a kit result-buffer chain, for a prompt that waits.
  static OdResBufPtr ToKit(CJxLispInterpreter& lisp, const LVal& value);

  // Fills one host item with a value for its type code; false when the
  // value does not fit the type.
  bool SetItem(krt_resbufW* item, int code, const LVal& value);
  // The value of one item (an entity-list value: points as lists).
  LVal ItemValue(const krt_resbufW* item);

private:
  class Builder;
  void EmitValue(Builder& b, const LVal& v);
  static bool integersOnly(const LVal& list);
  LVal ParseValue(const krt_resbufW*& p);
  LVal Pair(const krt_resbufW* item);

  CJxLispInterpreter& m_lisp;
  CJxAPI& m_api;
  bool m_keepIntegerLists = false;
};
