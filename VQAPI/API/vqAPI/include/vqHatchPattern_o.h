#pragma once
// vqHatchPattern_o: the fill settings of one hatch (vqHatchPatternType): a
// pattern by name and type, a solid fill or a gradient, the origin, island
// detection and associativity; a child of the hatch object, which it reads
// through on every call. Custom patterns come from the ".pat" files of the
// support folders.
#include <OdDb.h>
#include <QStringList>
#include <vqHatchPattern_d.h>

class vqHatch_o;

class vqHatchPattern_o : public vqHatchPattern_d
{
public:
  explicit vqHatchPattern_o(vqHatch_o* parent);

  int IsSame(vqHatchPattern* other) override;
  int get_Associative(bool* associative) override;
  int DropAssociative() override;
  int get_InternalRegionDetection(vqHatchPatternInternalRegionDetection_e* detection) override;
  int put_InternalRegionDetection(vqHatchPatternInternalRegionDetection_e detection) override;
  int GetOrigin(double* x, double* y) override;
  int SetOrigin(double x, double y) override;
  // Refused for a gradient.
  int GetHatchOrSolidData(QString* name, double* angle, double* scale, vqHatchPatternType_e* type,
                          double* spacing) override;
  // Refused for a hatch that is no gradient.
  int GetGradientData(vqColor** color1, vqColor** color2, bool* centered, double* angle) override;
  // The pattern is found before anything changes: a scale not above 0 or
  // a pattern the pattern manager does not find leaves the hatch as it was.
  int SetHatchOrSolidData(QString const& name, double angle, double scale, vqHatchPatternType_e type,
                          double spacing) override;
  // A linear gradient of the two colours, centred or shifted.
  int SetGradientData(vqColor* color1, vqColor* color2, bool centered, double angle) override;
  int GetFillType(vqHatchFillType_e* type) override;
  // A kit name that is none of the nine exactly leaves the value as it was.
  int GetGradientStyle(vqHatchGradientStyle_e* style) override;
  int SetGradientStyle(vqHatchGradientStyle_e style) override;

  int get_Angle(double* angle);
  int put_Angle(double angle);
  int get_Spacing(double* spacing);
  // A spacing not above 0 is refused.
  int put_Spacing(double spacing);

  // Has the pattern manager read the custom pattern files of the support
  // folders (not "acad" nor "acadiso"; none over 1 MiB nor any that is no
  // pattern file) and names their patterns, each once. A folder is read
  // again only when its pattern files changed.
  static QStringList LoadCustomPatterns(OdDb::MeasurementValue measurement);

private:
  vqHatch_o* hatchObject();
};
