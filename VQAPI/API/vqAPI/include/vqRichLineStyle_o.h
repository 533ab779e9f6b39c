#pragma once
// vqRichLineStyle_o: a multiline style of a document (type id 40), over an
// entry of the drawing's multiline-style dictionary: its elements (offset,
// colour, line style), the fill, the junctions, the end angles and the six
// caps, each of which can be switched on and off.
#include "vqDbObjectImpl.h"
#include <OdDbMlineStyle.h>
#include <vqRichLineStyle_d.h>

class vqRichLineStyle_o : public vqDbObjectImpl<vqRichLineStyle, vqRichLineStyle_d, OdDbMlineStyle>
{
public:
  vqRichLineStyle_o(vqObject* parent, OdDbObjectId const& id);

  int get_Name(QString* name) override;
  // Refused (Error) to or from STANDARD in any case; AlreadyExists for the
  // name of another multiline style.
  int Rename(QString const& name, vqCreateObjectResult_e* result) override;
  // Makes the style the drawing's current one (CMLSTYLE).
  int Activate() override;

  int GetLinesCount(long* count) override;
  int GetLineOffset(long index, double* offset) override;
  int SetLineOffset(long index, double offset) override;
  int GetLineColor(long index, vqColor** color) override;
  int SetLineColor(long index, vqColor* color) override;
  int GetLineStyle(long index, QString* name) override;
  int SetLineStyle(long index, QString const& name) override;
  // False for a line style the drawing lacks.
  int AddLine(double offset, vqColor* color, QString const& lineStyle) override;
  int DeleteLine(long index) override;

  int get_ShowJunctions(bool* show) override;
  int put_ShowJunctions(bool show) override;
  // The fill colour; a colour of method None while the band is not filled.
  int get_Color(vqColor** color) override;
  // A colour of method None turns the fill off, any other turns it on.
  int put_Color(vqColor* color) override;
  int get_AngleStart(double* angle) override;
  // An angle of 0 is refused.
  int put_AngleStart(double angle) override;
  int get_AngleEnd(double* angle) override;
  int put_AngleEnd(double angle) override;
  int get_ExternalArcStart(bool* on) override;
  int put_ExternalArcStart(bool on) override;
  int get_ExternalArcEnd(bool* on) override;
  int put_ExternalArcEnd(bool on) override;
  int get_InternalArcStart(bool* on) override;
  int put_InternalArcStart(bool on) override;
  int get_InternalArcEnd(bool* on) override;
  int put_InternalArcEnd(bool on) override;
  int get_LineStart(bool* on) override;
  int put_LineStart(bool on) override;
  int get_LineEnd(bool* on) override;
  int put_LineEnd(bool on) override;

private:
  int flag(OdInt16 bit, bool* on);
  int setFlag(OdInt16 bit, bool on);
  // Rewrites element index through change (offset, colour, line type).
  template <class Change>
  int changeElement(long index, Change&& change);
};
