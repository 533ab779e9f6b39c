#pragma once
// vqRichLine_o: a rich line (multiline) of a document (vqRichLineType), over
// the kit's OdDbMline, or over a temporary one of no drawing: justification
// (Top 1, Zero 2, Bottom 3 for the kit's 0, 1, 2), scale, closed flag,
// normal, style name and vertices by index (from 0); a vertex is inserted
// or deleted in the middle by shifting the ones behind it and growing or
// shrinking the chain at its end. Every change answers 0 when the kit
// refuses it (a locked layer, an erased rich line) and for a value outside
// the enumeration; the common entity members are the entity layer's.
#include "vqEntityImpl.h"
#include <OdDbMline.h>
#include <vqRichLine_d.h>

class vqRichLine_o : public vqEntityImpl<vqRichLine, vqRichLine_d, OdDbMline>
{
public:
  vqRichLine_o(vqObject* parent, OdDbObjectId const& id);
  vqRichLine_o(vqObject* parent, OdSmartPtr<OdDbMline> const& entity);

  int get_Justification(vqRichLineJustification_e* justification) override;
  int put_Justification(vqRichLineJustification_e justification) override;
  int get_Scale(double* scale) override;
  int put_Scale(double scale) override;
  int get_ScaleRichLine(double* scale) override { return get_Scale(scale); }
  int put_ScaleRichLine(double scale) override { return put_Scale(scale); }
  int get_RichLineStyle(QString* style) override;
  int get_Closed(bool* closed) override;
  int put_Closed(bool closed) override;
  int GetVerticesCount(long* count) override;
  int GetVertexCoordinate(long index, double* x, double* y, double* z, bool* success) override;
  int SetVertexCoordinate(long index, double x, double y, double z, bool* success) override;
  // The new vertex stands at index + 1.
  int AddVertexAfter(long index, double x, double y, double z, bool* success) override;
  int DeleteVertex(long index) override;
  // A new math vector on every call; the caller owns it.
  int GetNormal(vqMathVector** normal) override;
  // A zero vector is refused before the rich line is touched.
  int SetNormal(vqMathVector* normal) override;

private:
  OdDbMlinePtr mline();
  template <class Change>
  int changeMline(Change&& apply);
};
