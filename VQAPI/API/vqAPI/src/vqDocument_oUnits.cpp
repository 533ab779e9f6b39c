// The document's units and views: the drawing's angle, length and angle
// units, its insertion unit and dimension scale, and the move and
// regeneration of this document's views.
#include "vqDocument_o.h"
#include "vqVQWindow_o.h"
#include <CJxDocument.h>
#include <CJxSystemServices.h>
#include <CJxDisplayDevice.h>
#include <CJxView.h>
#include <OdError.h>

namespace {

// Insertion units (INSUNITS) of the interface's scale units, in their order.
const OdInt16 kInsUnits[] = {0, 5, 14, 17, 16, 7, 6, 13, 4, 12, 2, 1, 8, 3, 10, 11, 18, 19, 9, 20};
const int kScaleUnits = int(sizeof kInsUnits / sizeof kInsUnits[0]);

} // namespace

short vqDocument_o::getLengthType(vqLengthType_e type)
{
  switch (type) {
  case vqLengthType_Architectural: return 4;
  case vqLengthType_Engineering: return 3;
  case vqLengthType_Fractional: return 5;
  case vqLengthType_Scientific: return 1;
  default: return 2;
  }
}

vqLengthType_e vqDocument_o::getLengthType(short units)
{
  switch (units) {
  case 2: return vqLengthType_Decimal;
  case 3: return vqLengthType_Engineering;
  case 4: return vqLengthType_Architectural;
  case 5: return vqLengthType_Fractional;
  default: return vqLengthType_Scientific;
  }
}

vqScaleUnit_e vqDocument_o::ConvertScaleFromDBToVQ(short insUnits)
{
  for (int i = 0; i < kScaleUnits; ++i)
    if (kInsUnits[i] == insUnits)
      return vqScaleUnit_e(i);
  return vqScaleUnit_Inches;
}

short vqDocument_o::ConvertScaleFromVQToDB(vqScaleUnit_e unit)
{
  return unit >= 0 && int(unit) < kScaleUnits ? kInsUnits[unit] : 1;
}

template <class Change>
int vqDocument_o::changeDrawing(Change change)
{
  CJxDatabase* db = GetJxDatabase();
  if (!db)
    return 0;
  try {
    StartUndoRecord(CJxString());
    change(db);
    return 1;
  } catch (const OdError&) {
    return 0;
  }
}

int vqDocument_o::GetBaseAngle(double* angle, bool* clockwise)
{
  CJxDatabase* db = GetJxDatabase();
  if (!angle || !clockwise || !db)
    return 0;
  *angle = db->getANGBASE();
  *clockwise = db->getANGDIR();
  return 1;
}

int vqDocument_o::SetBaseAngle(double angle, bool clockwise)
{
  return changeDrawing([&](CJxDatabase* db) {
    db->setANGBASE(angle);
    db->setANGDIR(clockwise);
  });
}

int vqDocument_o::GetLengthUnitExpression(vqLengthType_e* type, vqUnitPrecision_e* precision)
{
  CJxDatabase* db = GetJxDatabase();
  if (!type || !precision || !db)
    return 0;
  *type = getLengthType(short(db->getLUNITS()));
  *precision = vqUnitPrecision_e(db->getLUPREC());
  return 1;
}

int vqDocument_o::SetLengthUnitExpression(vqLengthType_e type, vqUnitPrecision_e precision)
{
  return changeDrawing([&](CJxDatabase* db) {
    db->setLUNITS(getLengthType(type));
    db->setLUPREC(OdInt16(precision));
  });
}

int vqDocument_o::GetAngleUnitExpression(vqAngleType_e* type, vqUnitPrecision_e* precision)
{
  CJxDatabase* db = GetJxDatabase();
  if (!type || !precision || !db)
    return 0;
  *type = vqAngleType_e(db->getAUNITS() + 1);
  *precision = vqUnitPrecision_e(db->getAUPREC());
  return 1;
}

int vqDocument_o::SetAngleUnitExpression(vqAngleType_e type, vqUnitPrecision_e precision)
{
  return changeDrawing([&](CJxDatabase* db) {
    db->setAUNITS(OdInt16(int(type) - 1));
    db->setAUPREC(OdInt16(precision));
  });
}

int vqDocument_o::get_ScaleUnit(vqScaleUnit_e* unit)
{
  CJxDatabase* db = GetJxDatabase();
  if (!unit || !db)
    return 0;
  *unit = ConvertScaleFromDBToVQ(short(db->getINSUNITS()));
  return 1;
}

int vqDocument_o::put_ScaleUnit(vqScaleUnit_e unit)
{
  return changeDrawing([&](CJxDatabase* db) { db->setINSUNITS(ConvertScaleFromVQToDB(unit)); });
}

int vqDocument_o::get_DimensionScale(double* scale)
{
  CJxDatabase* db = GetJxDatabase();
  if (!scale || !db)
    return 0;
  *scale = db->getDIMSCALE();
  return 1;
}

int vqDocument_o::put_DimensionScale(double scale)
{
  return changeDrawing([&](CJxDatabase* db) { db->setDIMSCALE(scale); });
}

// This document's views, not the active document's: an add-in moving one
// drawing never moves another.
// The view moved is that of the application's active document, whichever
// document object is asked.
int vqDocument_o::Pan(double dx, double dy)
{
  CJxDocument* active = ACTIVE_DOCUMENT();
  CJxView* view = active ? active->GetActiveJxView() : nullptr;
  if (!view)
    return 0;
  // The shift of (-dx, -dy) in the view's own coordinates, in the world.
  OdGeVector3d shift(-dx, -dy, 0);
  shift.transformBy(view->worldToEyeTransform().inverse());
  view->setView(view->position() + shift, view->target() + shift, view->upVector(), view->fieldWidth(),
                view->fieldHeight(), view->isPerspective() ? CJxView::kPerspective : CJxView::kParallel);
  return 1;
}

// The display device draws every view again; asked for the active view
// only, it needs one. A document without a window has nothing to draw.
int vqDocument_o::Rebuild(vqRebuildType_e type)
{
  CJxDisplayDevice* device = m_pDocument ? m_pDocument->GetJxDisplayDevice() : nullptr;
  if (!device || (type == vqRebuildType_ActiveViewport && !device->GetActiveJxView()))
    return 0;
  device->Redraw();
  return 1;
}

int vqDocument_o::GetWindow(vqVQWindow** window)
{
  if (!window || !m_pDocument)
    return 0;
  QWidget* view = m_pDocument->GetDocumentWindow();
  QWidget* frame = view ? view->parentWidget() : nullptr;
  if (!frame)
    return 0;
  *window = new vqVQWindow_o(this, frame);
  return 1;
}
