#pragma once
// vqSimpleNote_o: a single-line text of a document (vqSimpleNoteType), over
// the kit's OdDbText: position and alignment point, the fifteen
// justifications (changed so that the text stays anchored), oblique angle,
// contents, height, rotation, width factor, style, mirror flags, thickness
// and normal. The common entity members are the entity layer's. Reads see
// erased texts too; every change asks the layer lock and starts one undo
// record.
#include "vqTextEntityImpl.h"
#include <OdDbText.h>
#include <vqSimpleNote_d.h>

class vqSimpleNote_o : public vqTextEntityImpl<vqSimpleNote, vqSimpleNote_d, OdDbText>
{
public:
  vqSimpleNote_o(vqObject* parent, OdDbObjectId const& id);
  // A temporary one, of no drawing.
  vqSimpleNote_o(vqObject* parent, OdSmartPtr<OdDbText> const& entity);

  // Moves any text (open for write) to the point with respect to its
  // justification: an aligned or fit text on the baseline moves only the
  // start of its baseline; any other moves whole, mirror flags kept. Kit
  // errors reach the caller.
  static void SetRealPosition(OdSmartPtr<OdDbText> text, OdGePoint3d const& point);

  int GetPosition(double* x, double* y, double* z) override;
  int SetPosition(double x, double y, double z) override;
  int get_Angle(double* angle) override;
  int put_Angle(double angle) override;
  int get_Contents(QString* contents) override;
  int put_Contents(QString const& contents) override;
  int get_Height(double* height) override;
  int put_Height(double height) override;
  int get_Justify(vqTextJustification_e* justification) override;
  int put_Justify(vqTextJustification_e justification) override;
  int get_Rotation(double* rotation) override;
  int put_Rotation(double rotation) override;
  int get_Spacing(double* spacing) override;
  int put_Spacing(double spacing) override;
  int get_Backwards(bool* backwards) override;
  int put_Backwards(bool backwards) override;
  int get_UpsideDown(bool* upsideDown) override;
  int put_UpsideDown(bool upsideDown) override;
  int get_Thickness(double* thickness) override;
  int put_Thickness(double thickness) override;
  int GetNormal(vqMathVector** normal) override;
  int SetNormal(vqMathVector* normal) override;
  // An aligned or fit text keeps its baseline's length and direction: the
  // point becomes the start and the end moves with it.
  int GetAlignmentPoint(double* x, double* y, double* z) override;
  int SetAlignmentPoint(double x, double y, double z) override;
};
