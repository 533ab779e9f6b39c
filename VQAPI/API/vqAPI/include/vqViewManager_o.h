#pragma once
// vqViewManager_o: the named views of one document (type id 82), a child of the
// document object, made once per document. It lists, finds, makes from the
// current view or from a box, activates and removes the drawing's named
// views, turns the active viewport to the predefined directions, and makes
// the backgrounds a named view can show, as objects of no drawing under
// the document.
#include <OdDbObjectId.h>
#include <vqViewManager_d.h>

class CJxDatabase;
class vqDocument_o;

class vqViewManager_o : public vqViewManager_d
{
public:
  explicit vqViewManager_o(vqDocument_o* document);
  // The viewport the drawing is looked at through now: the active model
  // viewport, or the active one of the current sheet.
  static OdDbObjectId ActiveViewportId(CJxDatabase* db);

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

  int IsSame(vqViewManager* other) override;
  int GetModelNamedViewList(QList<QString*>* list) override;
  int GetSheetNamedViewList(QList<QString*>* list) override;
  int ActivateModelView(QString const& name) override;
  int ActivateSheetView(QString const& name) override;
  // A model view needs the model layout current, a sheet view a sheet; a
  // name the drawing has answers AlreadyExists and no view.
  int SaveCurrentViewAsModelView(QString const& name, QString const& category, vqModelNamedView** view,
                                 vqCreateObjectResult_e* result) override;
  int SaveCurrentViewAsSheetView(QString const& name, QString const& category, vqSheetNamedView** view,
                                 vqCreateObjectResult_e* result) override;
  // As the save, with the view fitted to the box of two corners of three
  // numbers each.
  int CreateModelNamedView(QString const& name, QString const& category, QList<double> const& first,
                           QList<double> const& opposite, vqModelNamedView** view,
                           vqCreateObjectResult_e* result) override;
  int CreateSheetNamedView(QString const& name, QString const& category, QList<double> const& first,
                           QList<double> const& opposite, vqSheetNamedView** view,
                           vqCreateObjectResult_e* result) override;
  // The six orthographic directions set their coordinate system too; the
  // four isometric ones leave it. Refused while a sheet's paper is current.
  int SetPredefinedView(vqPredefinedView_e view) override;
  int RemoveModelNamedView(vqModelNamedView* view, bool* removed) override;
  int RemoveSheetNamedView(vqSheetNamedView* view, bool* removed) override;
};
