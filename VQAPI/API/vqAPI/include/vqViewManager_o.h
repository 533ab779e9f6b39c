#pragma once
// vqViewManager_o: the named views of one document (type id 82), a child of the
// document object, made once per document. It makes the backgrounds a named
// view can show, as objects of no drawing under the document; its other
// operations answer 0 until they are built.
#include <vqViewManager_d.h>

class vqDocument_o;

class vqViewManager_o : public vqViewManager_d
{
public:
  explicit vqViewManager_o(vqDocument_o* document);

  int CreateSolidBackground(vqColor* color, vqSolidBackground** background) override;
  // Top, middle and bottom colour; with two colours the middle one is none.
  int CreateGradientBackground(vqColor* top, vqColor* middle, vqColor* bottom, bool twoColors, double angle,
                               vqGradientBackground** background) override;
  int CreateImageBackground(QString const& fileName, vqImageBackgroundPosition_e position, double offsetX,
                            double offsetY, double scaleX, double scaleY, vqImageBackground** background) override;
  // The view of model space, or of a sheet, of the name; false when the
  // drawing has none of that kind.
  int GetModelNamedView(QString const& name, vqModelNamedView** view) override;
  int GetSheetNamedView(QString const& name, vqSheetNamedView** view) override;
};
