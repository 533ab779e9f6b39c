#pragma once
// vqAttributeText: what attribute instances and attribute definitions share
// over their kit text (K, an OdDbText): thickness, height, rotation,
// oblique angle, width factor, mirror flags, text style, justification,
// alignment point and normal. With Zero set every getter but the text
// style's and the justification's writes 0 (false, null) before it
// opens anything, so a failed read leaves zeros; without it a failed read
// leaves the out-values as they were.
#include "vqApplication_o.h"
#include "vqEntityImpl.h"
#include "vqMathPoint_o.h"
#include "vqMathVector_o.h"
#include <OdDbText.h>
#include <OdDbTextStyleTableRecord.h>
#include <vqMathVector.h>

// The kit's horizontal and vertical modes of the fifteen justifications
// (values 1 to 15) and back; false for a value or a pair outside the table.
bool vqTextJustificationModes(int justification, OdDb::TextHorzMode& horizontal, OdDb::TextVertMode& vertical);
bool vqTextJustificationOf(OdDb::TextHorzMode horizontal, OdDb::TextVertMode vertical, int& justification);
// Moves the text so that its position lands on the point: an aligned or
// fitted text on the baseline takes the point as its position; any other
// moves as a whole, its alignment point with it, its mirror flags kept.
void vqMoveTextTo(OdDbText& text, const OdGePoint3d& point);

template <class I, class D, class K, bool Zero>
class vqAttributeTextImpl : public vqEntityImpl<I, D, K>
{
  using Base = vqEntityImpl<I, D, K>;

public:
  using Base::Base;

  int get_Thickness(double* v) override { return get(v, [](K& t) { return t.thickness(); }); }
  int put_Thickness(double v) override { return set([&](K& t) { return t.setThickness(v), true; }); }
  int get_Height(double* v) override { return get(v, [](K& t) { return t.height(); }); }
  int put_Height(double v) override { return set([&](K& t) { return t.setHeight(v), true; }); }
  int get_Rotation(double* v) override { return get(v, [](K& t) { return t.rotation(); }); }
  int put_Rotation(double v) override { return set([&](K& t) { return t.setRotation(v), true; }); }
  int get_Angle(double* v) override { return get(v, [](K& t) { return t.oblique(); }); }
  int put_Angle(double v) override { return set([&](K& t) { return t.setOblique(v), true; }); }
  int get_Spacing(double* v) override { return get(v, [](K& t) { return t.widthFactor(); }); }
  // A width factor of 0 or less (or not a number) is refused.
  int put_Spacing(double v) override
  {
    return set([&](K& t) {
      if (!(v > 0.0))
        return false;
      t.setWidthFactor(v);
      return true;
    });
  }
  int get_Backwards(bool* v) override { return get(v, [](K& t) { return t.isMirroredInX(); }); }
  int put_Backwards(bool v) override { return set([&](K& t) { return t.mirrorInX(v), true; }); }
  int get_UpsideDown(bool* v) override { return get(v, [](K& t) { return t.isMirroredInY(); }); }
  int put_UpsideDown(bool v) override { return set([&](K& t) { return t.mirrorInY(v), true; }); }

  int get_TextStyle(QString* name) override
  {
    if (!name)
      return 0;
    OdSmartPtr<K> t = text();
    if (t.isNull())
      return 0;
    OdDbObjectId id = t->textStyle();
    // A text a drawing file gave no style has the drawing's standard one.
    if (id.isNull())
      id = vqUtility::TextStyleNamed(t->database(), QStringLiteral("Standard"));
    OdDbTextStyleTableRecordPtr record = OdDbTextStyleTableRecord::cast(id.openObject().get());
    if (record.isNull())
      return 0;
    *name = vqUtility::ConvertOdStringToQString(record->getName());
    return 1;
  }
  // A name the drawing holds no text style for is refused; so is any name
  // for a text of no drawing.
  int put_TextStyle(QString const& name) override
  {
    OdSmartPtr<K> t = text();
    OdDbDatabase* db = t.isNull() || t->objectId().isNull() ? nullptr : t->database();
    if (!db)
      return 0;
    t.release();
    const OdDbObjectId style = vqUtility::TextStyleNamed(db, name);
    if (style.isNull())
      return 0;
    return set([&](K& k) { return k.setTextStyle(style), true; });
  }

  int get_Justification(vqTextJustification_e* justification) override
  {
    if (!justification)
      return 0;
    OdSmartPtr<K> t = text();
    int value = 0;
    if (t.isNull() || !vqTextJustificationOf(t->horizontalMode(), t->verticalMode(), value))
      return 0;
    *justification = vqTextJustification_e(value);
    return 1;
  }
  // The point the text is aligned at stays: a left-justified text's
  // position becomes the alignment point of its new justification.
  int put_Justification(vqTextJustification_e justification) override
  {
    OdDb::TextHorzMode horizontal;
    OdDb::TextVertMode vertical;
    if (!vqTextJustificationModes(int(justification), horizontal, vertical))
      return 0;
    return set([&](K& t) {
      const OdGePoint3d at = t.horizontalMode() == OdDb::kTextLeft ? t.position() : t.alignmentPoint();
      t.setHorizontalMode(horizontal);
      t.setVerticalMode(vertical);
      t.setAlignmentPoint(at);
      return true;
    });
  }

  int GetAlignmentPoint(double* x, double* y, double* z) override
  {
    return getPoint(x, y, z, [](K& t) { return t.alignmentPoint(); });
  }
  // A left-justified text has no alignment point of its own: true, and
  // nothing changes (false on a locked layer, as for any change). A
  // justification that cannot be read: false.
  int SetAlignmentPoint(double x, double y, double z) override
  {
    vqTextJustification_e justification = vqTextJustification_Left;
    if (!get_Justification(&justification))
      return 0;
    if (justification == vqTextJustification_Left) {
      OdSmartPtr<OdDbEntity> e = this->read();
      vqDocument_o* doc = this->GetvqDoc();
      return !e.isNull() && !(doc && doc->IsLayerLocked(e->layer()));
    }
    return set([&](K& t) { return t.setAlignmentPoint(OdGePoint3d(x, y, z)), true; });
  }
  int GetPosition(double* x, double* y, double* z) override
  {
    return getPoint(x, y, z, [](K& t) { return t.position(); });
  }

  // A new vector, a child of the application object.
  int GetNormal(vqMathVector** normal) override
  {
    if (!normal)
      return 0;
    *normal = nullptr;
    OdSmartPtr<K> t = text();
    if (t.isNull()) {
      NimbrelAssertFuncW(L"!pAttributeDef.isNull()", sourceName(), __LINE__);
      return 0;
    }
    *normal = vqMathResult(new vqMathVector_o(vqApplication_o::GetVqApplication(), t->normal()));
    return 1;
  }
  // A vector of no length is refused.
  int SetNormal(vqMathVector* normal) override
  {
    OdGeVector3d n;
    if (!normal || normal->GetCoordinates(&n.x, &n.y, &n.z) != 1 || n.isZeroLength(OdGeContext::gTol))
      return 0;
    // A normal keeps the vector's direction only: it is of unit length.
    n.normalize();
    return set([&](K& t) { return t.setNormal(n), true; });
  }

protected:
  virtual const wchar_t* sourceName() const = 0;

  OdSmartPtr<K> text() { return K::cast(this->GetObjectPtr(false, false).get()); }
  // Reads one value; a definition writes the zero first.
  template <class T, class Read>
  int get(T* out, Read read)
  {
    if (!out)
      return 0;
    if (Zero)
      *out = T();
    OdSmartPtr<K> t = text();
    if (t.isNull())
      return 0;
    *out = read(*t);
    return 1;
  }
  template <class Read>
  int getPoint(double* x, double* y, double* z, Read read)
  {
    if (!x || !y || !z)
      return 0;
    if (Zero)
      *x = *y = *z = 0;
    try {
      OdSmartPtr<K> t = text();
      if (t.isNull())
        return 0;
      const OdGePoint3d p = read(*t);
      *x = p.x;
      *y = p.y;
      *z = p.z;
    } catch (const OdError&) {
      return 0;
    }
    return 1;
  }
  // One change in one undo record; refused on a locked layer, a kit error
  // caught.
  template <class Change>
  int set(Change act)
  {
    return this->change([&](OdDbEntity* e) {
      K* t = K::cast(e).get();
      return t && act(*t);
    });
  }
};
