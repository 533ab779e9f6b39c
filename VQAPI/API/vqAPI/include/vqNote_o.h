#pragma once
// vqNote_o: a paragraph text of a document (vqNoteType), over the kit's
// OdDbMText: its contents, style, height, frame width, justification (moved
// so that the text stays in place), flow direction, line spacing, rotation,
// position, normal and background. The common entity members are the entity
// layer's. Reads see erased notes too; every change asks the layer lock and
// starts one undo record. A setter answers 0 for a value of an enumeration
// it does not know and for a text style the drawing does not have.
#include "vqTextEntityImpl.h"
#include <OdDbMText.h>
#include <vqNote_d.h>

class vqNote_o : public vqTextEntityImpl<vqNote, vqNote_d, OdDbMText>
{
public:
  vqNote_o(vqObject* parent, OdDbObjectId const& id);
  // A temporary note, of no drawing.
  vqNote_o(vqObject* parent, OdSmartPtr<OdDbMText> const& text);

  int get_BackgroundMask(bool* mask) override;
  int put_BackgroundMask(bool mask) override;
  int get_Direction(vqNoteDirection_e* direction) override;
  int put_Direction(vqNoteDirection_e direction) override;
  int get_Justify(vqNoteJustification_e* justification) override;
  int put_Justify(vqNoteJustification_e justification) override;
  int get_LineSpacingStyle(vqNoteLineSpacingStyle_e* style) override;
  int put_LineSpacingStyle(vqNoteLineSpacingStyle_e style) override;
  // The distance between lines: the spacing factor times 5/3 of the text
  // height; a distance whose factor leaves 0.25 to 4 is refused.
  int get_LineSpaceDistance(double* distance) override;
  int put_LineSpaceDistance(double distance) override;
  int get_LineSpaceFactor(double* factor) override;
  int put_LineSpaceFactor(double factor) override;
  int get_Rotation(double* rotation) override;
  int put_Rotation(double rotation) override;
  int get_TextHeight(double* height) override;
  int put_TextHeight(double height) override;
  int get_Width(double* width) override;
  int put_Width(double width) override;
  // The raw contents, format codes included.
  int get_Text(QString* text) override;
  int put_Text(QString const& text) override;
  int GetPosition(double* x, double* y, double* z) override;
  int SetPosition(double x, double y, double z) override;
  int GetNormal(vqMathVector** normal) override;
  int SetNormal(vqMathVector* normal) override;
  int get_UseDrawingBackgroundColor(bool* use) override;
  int put_UseDrawingBackgroundColor(bool use) override;
  int get_BackgroundFillColor(vqColor** color) override;
  int put_BackgroundFillColor(vqColor* color) override;
  int get_BackgroundBorderOffsetFactor(double* factor) override;
  int put_BackgroundBorderOffsetFactor(double factor) override;
};
