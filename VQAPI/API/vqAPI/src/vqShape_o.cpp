#include "vqShape_o.h"
#include "vqMathPoint_o.h"
#include "vqMathVector_o.h"
#include <OdDbSymbolTableIterator.h>
#include <OdDbTextStyleTable.h>
#include <OdDbTextStyleTableRecord.h>
#include <CJxVQAPIManager.h>
#include <OdGeContext.h>

vqShape_o::vqShape_o(vqObject* parent, OdDbObjectId const& id)
  : vqEntityImpl(parent, id)
{
  setVqType(vqShapeType);
}

vqShape_o::vqShape_o(vqObject* parent, OdSmartPtr<OdDbShape> const& entity)
  : vqEntityImpl(parent, OdDbObjectPtr(entity.get()))
{
  setVqType(vqShapeType);
}

OdDbShapePtr vqShape_o::shape()
{
  if (IsKitObjectGone())
    return OdDbShapePtr();
  return OdDbShape::cast(GetObjectPtr(false, true).get());
}

template <class Value>
int vqShape_o::read(Value* out, Value (OdDbShape::*get)() const)
{
  if (!out)
    return 0;
  OdDbShapePtr s = shape();
  if (s.isNull())
    return 0;
  *out = (s.get()->*get)();
  return 1;
}

template <class Change>
int vqShape_o::changeShape(Change&& apply)
{
  if (IsKitObjectGone())
    return 0;
  return change([&](OdDbEntity* e) { return apply(*static_cast<OdDbShape*>(e)); });
}

int vqShape_o::GetPosition(double* x, double* y, double* z)
{
  if (!x || !y || !z)
    return 0;
  OdDbShapePtr s = shape();
  if (s.isNull())
    return 0;
  const OdGePoint3d at = s->position();
  *x = at.x;
  *y = at.y;
  *z = at.z;
  return 1;
}

int vqShape_o::SetPosition(double x, double y, double z)
{
  return changeShape([&](OdDbShape& s) {
    s.setPosition(OdGePoint3d(x, y, z));
    return true;
  });
}

int vqShape_o::GetNormal(vqMathVector** normal)
{
  if (!normal)
    return 0;
  *normal = nullptr;
  OdDbShapePtr s = shape();
  if (s.isNull())
    return 0;
  *normal = vqMathResult(new vqMathVector_o(vqMathResultParent(this), s->normal()));
  return 1;
}

int vqShape_o::SetNormal(vqMathVector* normal)
{
  OdGeVector3d n;
  if (!normal || normal->GetCoordinates(&n.x, &n.y, &n.z) != 1 || n.isZeroLength(OdGeContext::gTol))
    return 0;
  // A normal keeps the vector's direction only: it is of unit length.
  n.normalize();
  return changeShape([&](OdDbShape& s) {
    s.setNormal(n);
    return true;
  });
}

// A shape read from a file names its shape alone: its style and number are
// those of the first shape file of the drawing's styles that holds the
// name, read with the compiled-shape reader; false when none does.
bool vqShape_o::definition(OdDbShape const& s, OdDbObjectId* style, unsigned short* number)
{
  CJxVQAPIHelper* helper = GetVQAPIHelper();
  CJxDatabase* db = GetJxDatabase();
  if (!helper || !db || s.name().isEmpty())
    return false;
  return helper->GetShapeDefinition(CJxString(s.name()), OdSmartPtr<CJxDatabase>(db), style, number);
}

int vqShape_o::GetShapeNumber(long* number)
{
  if (!number)
    return 0;
  OdDbShapePtr s = shape();
  if (s.isNull())
    return 0;
  unsigned short found = OdUInt16(s->shapeNumber());
  if (found == 0 && s->styleId().isNull())
    definition(*s, nullptr, &found);
  *number = long(found);
  return 1;
}

int vqShape_o::get_Name(QString* name)
{
  if (!name)
    return 0;
  OdDbShapePtr s = shape();
  if (s.isNull())
    return 0;
  *name = vqUtility::ConvertOdStringToQString(s->name());
  return 1;
}

int vqShape_o::get_Rotation(double* angle) { return read(angle, &OdDbShape::rotation); }
int vqShape_o::get_Obliquing(double* angle) { return read(angle, &OdDbShape::oblique); }
int vqShape_o::get_Size(double* size) { return read(size, &OdDbShape::size); }
int vqShape_o::get_WidthFactor(double* factor) { return read(factor, &OdDbShape::widthFactor); }
int vqShape_o::get_Thickness(double* thickness) { return read(thickness, &OdDbShape::thickness); }

int vqShape_o::put_Rotation(double angle)
{
  return changeShape([&](OdDbShape& s) {
    s.setRotation(angle);
    return true;
  });
}

int vqShape_o::put_Obliquing(double angle)
{
  return changeShape([&](OdDbShape& s) {
    s.setOblique(angle);
    return true;
  });
}

int vqShape_o::put_Size(double size)
{
  return changeShape([&](OdDbShape& s) {
    s.setSize(size);
    return true;
  });
}

int vqShape_o::put_WidthFactor(double factor)
{
  return changeShape([&](OdDbShape& s) {
    s.setWidthFactor(factor);
    return true;
  });
}

int vqShape_o::put_Thickness(double thickness)
{
  return changeShape([&](OdDbShape& s) {
    s.setThickness(thickness);
    return true;
  });
}

int vqShape_o::get_TextStyle(QString* style)
{
  if (!style)
    return 0;
  OdDbShapePtr s = shape();
  if (s.isNull())
    return 0;
  OdDbObjectId styleId = s->styleId();
  if (styleId.isNull() && !definition(*s, &styleId, nullptr))
    return 0;
  OdDbTextStyleTableRecordPtr record = OdDbTextStyleTableRecord::cast(styleId.openObject().get());
  if (record.isNull())
    return 0;
  *style = vqUtility::ConvertOdStringToQString(record->getName());
  return 1;
}

int vqShape_o::put_TextStyle(QString const& style)
{
  // A temporary shape has no drawing to find the style in.
  if (GetObjectId().isNull())
    return 0;
  return changeShape([&](OdDbShape& s) {
    OdDbDatabase* db = s.database();
    if (!db)
      return false;
    OdDbTextStyleTablePtr table = OdDbTextStyleTable::cast(db->getTextStyleTableId().openObject().get());
    if (table.isNull())
      return false;
    for (OdDbSymbolTableIteratorPtr it = table->newIterator(true, true); !it->done(); it->step(true, true)) {
      OdDbTextStyleTableRecordPtr record = OdDbTextStyleTableRecord::cast(it->getRecordId().openObject().get());
      if (record.isNull() || !record->isShapeFile())
        continue;
      if (vqUtility::ConvertOdStringToQString(record->getName()).compare(style, Qt::CaseSensitive) == 0) {
        // A shape read from a file names its shape alone, its number comes
        // from the shape files while it has no style: it is kept as it
        // reads now, so that the new style does not change it.
        if (s.shapeNumber() == 0 && s.styleId().isNull()) {
          unsigned short number = 0;
          if (definition(s, nullptr, &number))
            s.setShapeNumber(OdInt16(number));
        }
        s.setStyleId(it->getRecordId());
        return true;
      }
    }
    return false;
  });
}
