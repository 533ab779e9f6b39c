#pragma once
// vqTextStyle_o: a text style of a document (type id 35), over a record of
// the drawing's text style table: font files or a TrueType face, height,
// width factor, oblique angle and the generation flags; activation and
// renaming.
#include "vqDbObjectImpl.h"
#include <OdDbTextStyleTableRecord.h>
#include <vqTextStyle_d.h>

class vqTextStyle_o : public vqDbObjectImpl<vqTextStyle, vqTextStyle_d, OdDbTextStyleTableRecord>
{
public:
  vqTextStyle_o(vqObject* parent, OdDbObjectId const& id);

  int get_Name(QString* name) override;
  // AlreadyExists for a name the drawing has; the style named Standard
  // keeps its name.
  int Rename(QString const& name, vqCreateObjectResult_e* result) override;
  int Activate() override;
  // The oblique angle, within 85 degrees either way (radians).
  int get_Angle(double* angle) override;
  int put_Angle(double angle) override;
  int get_Height(double* height) override;
  int put_Height(double height) override;
  // The width factor, above 0.
  int get_Spacing(double* spacing) override;
  int put_Spacing(double spacing) override;
  int get_Backwards(bool* on) override;
  int put_Backwards(bool on) override;
  int get_UpsideDown(bool* on) override;
  int put_UpsideDown(bool on) override;
  int get_Vertical(bool* on) override;
  int put_Vertical(bool on) override;
  int get_Font(QString* name) override;
  int put_Font(QString const& name) override;
  int get_BigFont(QString* name) override;
  int put_BigFont(QString const& name) override;
  // By the font file: a compiled shape file (".shx", or a name without an
  // extension) is a shape font, with a big font when one is named; any
  // other file is TrueType.
  int get_TextStyleFontType(vqTextStyleFontType_e* type) override;
  int GetFontParameters(QString* typeface, bool* bold, bool* italic, long* charset, long* pitchAndFamily) override;
  int SetFontParameters(QString const& typeface, bool bold, bool italic, long charset, long pitchAndFamily) override;
};
