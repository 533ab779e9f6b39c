// Geometry of the language that needs the drawing: inters (lines or
// segments), trans (a point between coordinate systems, each a code, an
// entity or a normal vector) and the picks of one entity, entsel and
// nentselp. All go through the host C interface.
#include "CJxLispInterpreter.h"
#include "JxLispArgs.h"
#include <CJxAPI.h>
#include <JxResBufCodes.h>
#include <string>
#include <vector>

namespace {

// A coordinate system argument as the interface's buffer: an integer code,
// an entity name, or a normal vector.
void systemArg(CJxLispInterpreter& lisp, const LVal& v, krt_resbufW& rb)
{
  rb.rbnext = nullptr;
  double p[3];
  if (v.isInt()) {
    rb.restype = kRtShort;
    rb.resval.rint = short(jxLispFixnum(lisp, v));
  } else if (v.is(LType::Ename)) {
    std::int64_t w[2];
    jxLispEname(lisp, v, w);
    rb.restype = kRtEntName;
    rb.resval.rlname[0] = w[0];
    rb.resval.rlname[1] = w[1];
  } else if (jxLispIsPoint(v, p)) {
    rb.restype = kRtPoint3d;
    for (int i = 0; i < 3; ++i)
      rb.resval.rpoint[i] = p[i];
  } else {
    lisp.BadType(L"coordinate system", v);
  }
}

// (trans pt from to [displacement])
LVal transFn(CJxLispInterpreter& lisp, LArgs& a)
{
  double p[3], out[3];
  jxLispPoint(lisp, a[0], p);
  krt_resbufW from, to;
  systemArg(lisp, a[1], from);
  systemArg(lisp, a[2], to);
  const int displacement = a.n > 3 && !a[3].isNil() ? 1 : 0;
  if (lisp.RequireHost().krt_transW(p, &from, &to, displacement, out) != kRtNormal)
    return LVal();
  return jxLispPointValue(out);
}

// (inters p1 p2 p3 p4 [onseg]): the segments by default, the unbounded
// lines when onseg is nil.
LVal intersFn(CJxLispInterpreter& lisp, LArgs& a)
{
  double p[4][3], out[3];
  for (int i = 0; i < 4; ++i)
    jxLispPoint(lisp, a[i], p[i]);
  const int onSegments = a.n > 4 && a[4].isNil() ? 0 : 1;
  if (lisp.RequireHost().krt_inters(p[0], p[1], p[2], p[3], onSegments, out) != kRtNormal)
    return LVal();
  return jxLispPointValue(out);
}

LVal enameValue(const krt_name name)
{
  const std::int64_t w[2] = {name[0], name[1]};
  return LVal::ename(w);
}

// (entsel [prompt]): (entity point), nil when nothing was picked.
LVal entselFn(CJxLispInterpreter& lisp, LArgs& a)
{
  std::wstring prompt;
  if (a.n > 0 && !a[0].isNil())
    prompt = jxLispString(lisp, a[0]);
  krt_name name = {0, 0};
  double point[3] = {0, 0, 0};
  if (lisp.RequireHost().krt_entselW(prompt.c_str(), name, point) != kRtNormal)
    return LVal();
  LListBuilder b;
  b.add(enameValue(name));
  b.add(jxLispPointValue(point));
  return b.take();
}

// (nentselp [prompt] [point]): (entity point) for a top-level entity;
// inside block references (entity point matrix references), the matrix
// as four rows, the references from the innermost out.
LVal nentselpFn(CJxLispInterpreter& lisp, LArgs& a)
{
  CJxAPI& api = lisp.RequireHost();
  std::wstring prompt;
  int i = 0;
  // A text or, before a point, nil is the prompt; anything else must be
  // the point.
  if (a.n > 0 && (a[0].isString() || (a.n > 1 && a[0].isNil()))) {
    if (a[0].isString())
      prompt = a[0].asString();
    i = 1;
  }
  double point[3] = {0, 0, 0};
  int usePoint = 0;
  if (i < a.n && !a[i].isNil()) {
    jxLispPoint(lisp, a[i], point);
    usePoint = 1;
  }
  krt_name name = {0, 0};
  double matrix[4][4];
  krt_resbufW* containers = nullptr;
  const int rc = api.krt_nentselpW(prompt.c_str(), name, point, usePoint, matrix, &containers);
  LListBuilder refs;
  for (const krt_resbufW* rb = containers; rb; rb = rb->rbnext)
    refs.add(enameValue(rb->resval.rlname));
  const bool nested = containers != nullptr;
  api.krt_relrbW(containers);
  if (rc != kRtNormal)
    return LVal();
  LListBuilder b;
  b.add(enameValue(name));
  b.add(jxLispPointValue(point));
  if (nested) {
    LListBuilder rows;
    for (int r = 0; r < 4; ++r) {
      LListBuilder row;
      for (int c = 0; c < 4; ++c)
        row.add(LVal::real(matrix[r][c]));
      rows.add(row.take());
    }
    b.add(rows.take());
    b.add(refs.take());
  }
  return b.take();
}

void curveArg(CJxLispInterpreter& lisp, const LVal& v, krt_name out)
{
  std::int64_t w[2];
  jxLispEname(lisp, v, w);
  out[0] = w[0];
  out[1] = w[1];
}

// The curve queries: (curve_... ename [argument]) answers the kit's value,
// nil when the entity is no curve or the curve has no answer.
template <int (CJxAPI::*Query)(const krt_name, double*)> LVal curveReal(CJxLispInterpreter& lisp, LArgs& a)
{
  krt_name name;
  curveArg(lisp, a[0], name);
  double out = 0;
  return (lisp.RequireHost().*Query)(name, &out) == kRtNormal ? LVal::real(out) : LVal();
}

template <int (CJxAPI::*Query)(const krt_name, double*)> LVal curvePoint(CJxLispInterpreter& lisp, LArgs& a)
{
  krt_name name;
  curveArg(lisp, a[0], name);
  double out[3];
  return (lisp.RequireHost().*Query)(name, out) == kRtNormal ? jxLispPointValue(out) : LVal();
}

template <int (CJxAPI::*Query)(const krt_name, double, double*)>
LVal curveRealByValue(CJxLispInterpreter& lisp, LArgs& a)
{
  krt_name name;
  curveArg(lisp, a[0], name);
  double out = 0;
  const double value = jxLispNumber(lisp, a[1]);
  return (lisp.RequireHost().*Query)(name, value, &out) == kRtNormal ? LVal::real(out) : LVal();
}

template <int (CJxAPI::*Query)(const krt_name, double, double*)>
LVal curvePointByValue(CJxLispInterpreter& lisp, LArgs& a)
{
  krt_name name;
  curveArg(lisp, a[0], name);
  double out[3];
  const double value = jxLispNumber(lisp, a[1]);
  return (lisp.RequireHost().*Query)(name, value, out) == kRtNormal ? jxLispPointValue(out) : LVal();
}

template <int (CJxAPI::*Query)(const krt_name, const double*, double*)>
LVal curveRealAtPoint(CJxLispInterpreter& lisp, LArgs& a)
{
  krt_name name;
  curveArg(lisp, a[0], name);
  double p[3], out = 0;
  jxLispPoint(lisp, a[1], p);
  return (lisp.RequireHost().*Query)(name, p, &out) == kRtNormal ? LVal::real(out) : LVal();
}

template <int (CJxAPI::*Query)(const krt_name, int*)> LVal curveFlag(CJxLispInterpreter& lisp, LArgs& a)
{
  krt_name name;
  curveArg(lisp, a[0], name);
  int flag = 0;
  return (lisp.RequireHost().*Query)(name, &flag) == kRtNormal && flag ? lisp.T() : LVal();
}

// (curve_getclosestpointto ename point [extend])
LVal curveClosestFn(CJxLispInterpreter& lisp, LArgs& a)
{
  krt_name name;
  curveArg(lisp, a[0], name);
  double p[3], out[3];
  jxLispPoint(lisp, a[1], p);
  const int extend = a.n > 2 && !a[2].isNil() ? 1 : 0;
  return lisp.RequireHost().krt_curve_getclosestpointto(name, p, extend, out) == kRtNormal ? jxLispPointValue(out)
                                                                                          : LVal();
}

// (osnap pt "modes"): the snap point nearest pt, or nil.
LVal osnapFn(CJxLispInterpreter& lisp, LArgs& a)
{
  double p[3], out[3];
  jxLispPoint(lisp, a[0], p);
  const std::wstring& modes = jxLispString(lisp, a[1]);
  if (lisp.RequireHost().krt_osnapW(p, modes.c_str(), out) != kRtNormal)
    return LVal();
  return jxLispPointValue(out);
}

// (grdraw from to color [highlight]): a temporary vector; nil.
LVal grdrawFn(CJxLispInterpreter& lisp, LArgs& a)
{
  double from[3], to[3];
  jxLispPoint(lisp, a[0], from);
  jxLispPoint(lisp, a[1], to);
  const int color = jxLispFixnum(lisp, a[2]);
  const int highlight = a.n > 3 && !a[3].isNil() ? jxLispFixnum(lisp, a[3]) : 0;
  lisp.RequireHost().krt_grdraw(from, to, color, highlight);
  return LVal();
}

// (grvecs '([color] from to ...) [matrix]): nil; a list that is neither
// colours nor points is an error.
LVal grvecsFn(CJxLispInterpreter& lisp, LArgs& a)
{
  jxLispListArg(lisp, a[0]);
  std::vector<krt_resbufW> items;
  for (LVal v = a[0]; v.isCons(); v = v.cdr()) {
    krt_resbufW rb{};
    double p[3];
    if (v.car().isInt()) {
      rb.restype = kRtShort;
      rb.resval.rint = short(jxLispFixnum(lisp, v.car()));
    } else if (jxLispIsPoint(v.car(), p)) {
      rb.restype = kRtPoint3d;
      for (int i = 0; i < 3; ++i)
        rb.resval.rpoint[i] = p[i];
    } else {
      lisp.BadType(L"grvecs", v.car());
    }
    items.push_back(rb);
  }
  for (size_t i = 0; i + 1 < items.size(); ++i)
    items[i].rbnext = &items[i + 1];
  double matrix[4][4];
  bool haveMatrix = false;
  if (a.n > 1 && a[1].isCons()) {
    int row = 0;
    for (LVal r = a[1]; r.isCons() && row < 4; r = r.cdr(), ++row) {
      int col = 0;
      for (LVal c = r.car(); c.isCons() && col < 4; c = c.cdr(), ++col)
        matrix[row][col] = jxLispNumber(lisp, c.car());
      if (col != 4)
        lisp.BadType(L"matrix", a[1]);
    }
    if (row != 4)
      lisp.BadType(L"matrix", a[1]);
    haveMatrix = true;
  }
  if (lisp.RequireHost().krt_grvecsW(items.empty() ? nullptr : items.data(), haveMatrix ? matrix : nullptr) !=
      kRtNormal)
    lisp.Error(L"bad vector list");
  return LVal();
}

// (redraw [ename [mode]]): nil.
LVal redrawFn(CJxLispInterpreter& lisp, LArgs& a)
{
  krt_name name = {0, 0};
  bool haveName = false;
  if (a.n > 0 && !a[0].isNil()) {
    std::int64_t w[2];
    jxLispEname(lisp, a[0], w);
    name[0] = w[0];
    name[1] = w[1];
    haveName = true;
  }
  const int mode = a.n > 1 && !a[1].isNil() ? jxLispFixnum(lisp, a[1]) : 0;
  lisp.RequireHost().krt_redraw(haveName ? name : nullptr, mode);
  return LVal();
}

} // namespace

void jxLispAddGeometry(CJxLispInterpreter& lisp)
{
  lisp.DefSubr(L"TRANS", transFn, 3, 4);
  lisp.DefSubr(L"OSNAP", osnapFn, 2, 2);
  lisp.DefSubr(L"GRDRAW", grdrawFn, 3, 4);
  lisp.DefSubr(L"GRVECS", grvecsFn, 1, 2);
  lisp.DefSubr(L"REDRAW", redrawFn, 0, 2);
  lisp.DefSubr(L"INTERS", intersFn, 4, 5);
  lisp.DefSubr(L"ENTSEL", entselFn, 0, 1);
  lisp.DefSubr(L"NENTSELP", nentselpFn, 0, 2);
  lisp.DefSubr(L"CURVE_GETAREA", curveReal<&CJxAPI::krt_curve_getarea>, 1, 1);
  lisp.DefSubr(L"CURVE_GETSTARTPARAM", curveReal<&CJxAPI::krt_curve_getstartparam>, 1, 1);
  lisp.DefSubr(L"CURVE_GETENDPARAM", curveReal<&CJxAPI::krt_curve_getendparam>, 1, 1);
  lisp.DefSubr(L"CURVE_GETSTARTPOINT", curvePoint<&CJxAPI::krt_curve_getstartpoint>, 1, 1);
  lisp.DefSubr(L"CURVE_GETENDPOINT", curvePoint<&CJxAPI::krt_curve_getendpoint>, 1, 1);
  lisp.DefSubr(L"CURVE_GETDISTATPARAM", curveRealByValue<&CJxAPI::krt_curve_getdistatparam>, 2, 2);
  lisp.DefSubr(L"CURVE_GETPARAMATDIST", curveRealByValue<&CJxAPI::krt_curve_getparamatdist>, 2, 2);
  lisp.DefSubr(L"CURVE_GETPOINTATDIST", curvePointByValue<&CJxAPI::krt_curve_getpointatdist>, 2, 2);
  lisp.DefSubr(L"CURVE_GETPOINTATPARAM", curvePointByValue<&CJxAPI::krt_curve_getpointatparam>, 2, 2);
  lisp.DefSubr(L"CURVE_GETFIRSTDERIV", curvePointByValue<&CJxAPI::krt_curve_getfirstderiv>, 2, 2);
  lisp.DefSubr(L"CURVE_GETSECONDDERIV", curvePointByValue<&CJxAPI::krt_curve_getsecondderiv>, 2, 2);
  lisp.DefSubr(L"CURVE_GETDISTATPOINT", curveRealAtPoint<&CJxAPI::krt_curve_getdistatpoint>, 2, 2);
  lisp.DefSubr(L"CURVE_GETPARAMATPOINT", curveRealAtPoint<&CJxAPI::krt_curve_getparamatpoint>, 2, 2);
  lisp.DefSubr(L"CURVE_GETCLOSESTPOINTTO", curveClosestFn, 2, 3);
  lisp.DefSubr(L"CURVE_ISCLOSED", curveFlag<&CJxAPI::krt_curve_isclosed>, 1, 1);
  lisp.DefSubr(L"CURVE_ISPERIODIC", curveFlag<&CJxAPI::krt_curve_isperiodic>, 1, 1);
}
