#pragma once
// vqTolerance_o: a feature control frame of a document (vqToleranceType),
// over the kit's OdDbFcf: its dimension style, position, text (control codes
// as stored) and its own style values (text colour, height and style,
// scale, dimension-line colour), kept on the frame as overrides. The common
// entity members are the entity layer's. Reads see erased frames too; every
// change asks the layer lock and starts one undo record.
#include "vqEntityImpl.h"
#include <OdDbFcf.h>
#include <vqTolerance_d.h>

class vqDimensionStyleUserData_o;

class vqTolerance_o : public vqEntityImpl<vqTolerance, vqTolerance_d, OdDbFcf>
{
public:
  vqTolerance_o(vqObject* parent, OdDbObjectId const& id);
  // A temporary one, of no drawing.
  vqTolerance_o(vqObject* parent, OdSmartPtr<OdDbFcf> const& entity);

  int get_DimensionStyle(QString* style) override;
  int put_DimensionStyle(QString const& style) override;
  int GetDimensionStyleData(vqDimensionStyle** style) override;
  int GetPosition(double* x, double* y, double* z) override;
  int SetPosition(double x, double y, double z) override;
  int get_Text(QString* text) override;
  int put_Text(QString const& text) override;
  int get_TextColor(vqColor** color) override;
  int put_TextColor(vqColor* color) override;
  int get_TextHeight(double* height) override;
  int put_TextHeight(double height) override;
  int get_TextStyle(QString* style) override;
  int put_TextStyle(QString const& style) override;
  int get_DimensionScaleFactor(double* scale) override;
  int put_DimensionScaleFactor(double scale) override;
  int get_DimensionLineColor(vqColor** color) override;
  int put_DimensionLineColor(vqColor* color) override;
  int GetNormal(vqMathVector** normal) override;
  int GetDimensionStyleUserData(vqDimensionStyleUserData** data) override;

private:
  OdDbFcfPtr frame();
  template <class Change>
  int changeFrame(Change&& apply);
  // The id of the record of the name in a table of the frame's drawing;
  // null when there is none (or no drawing).
  OdDbObjectId recordNamed(QString const& name, bool dimensionStyle);

  vqDimensionStyleUserData_o* m_pUserData = nullptr;
};
