#pragma once
// vqDimensionImpl: the layers of the API objects over dimensions, on the
// entity layer. vqDimensionImplInternal carries what every dimension
// offers whatever its kind (text position, rotation and override, style,
// measurement, associativity, elevation, normal, style overrides);
// vqGeneralDimension_o adds the general view of a dimension, through which
// an add-in reaches those members on a dimension of any kind.
//
// Reads see erased dimensions too (the measurement excepted); every change
// asks the layer lock and starts no undo record of its own: it joins the
// step being recorded.
#include "vqDimension.h"
#include "vqDimensionStyleUserData_o.h"
#include "vqDimensionStyle_o.h"
#include "vqEntityImpl.h"
#include "vqMathPoint_o.h"
#include "vqMathVector_o.h"
#include <OdDbDatabase.h>
#include <OdDbDictionary.h>
#include <OdDbDimAssoc.h>
#include <OdDbDimStyleTable.h>
#include <OdDbDimension.h>
#include <OdGeContext.h>
#include <vqGeneralDimension_d.h>

template <class I, class D, class K>
class vqDimensionImplInternal : public vqEntityImpl<I, D, K, vqDimension>
{
  using Base = vqEntityImpl<I, D, K, vqDimension>;

public:
  using Base::Base;

  int GetTextPosition(double* x, double* y) override
  {
    OdSmartPtr<OdDbDimension> d = dimension();
    if (!x || !y || d.isNull())
      return 0;
    *x = d->textPosition().x;
    *y = d->textPosition().y;
    return 1;
  }
  // The text stands at (x, y, 0) from then on.
  int SetTextPosition(double x, double y) override
  {
    return changeDimension(false, [&](OdDbDimension& d) {
      d.setTextPosition(OdGePoint3d(x, y, 0));
      d.useSetTextPosition();
    });
  }
  int get_TextRotation(double* angle) override
  {
    OdSmartPtr<OdDbDimension> d = dimension();
    if (!angle || d.isNull())
      return 0;
    *angle = d->textRotation();
    return 1;
  }
  // Stored from 0 to 2 pi: an angle beyond a full turn loses its whole turns
  // (in radians, so no fraction of a degree goes), a negative one gains one.
  int put_TextRotation(double angle) override
  {
    double a = vqUtility::NormalizeAngleInRadians(angle);
    if (a < 0)
      a += 6.283185307179586;
    return changeDimension(false, [&](OdDbDimension& d) { d.setTextRotation(a); });
  }
  // "<>" alone, the measured value, reads as no override.
  int get_TextOverride(QString* text) override
  {
    OdSmartPtr<OdDbDimension> d = dimension();
    if (!text || d.isNull())
      return 0;
    const QString stored = vqUtility::ConvertOdStringToQString(d->dimensionText());
    *text = stored == QLatin1String("<>") ? QString() : stored;
    return 1;
  }
  int put_TextOverride(QString const& text) override
  {
    const OdString kit = vqUtility::ConvertQStringToOdString(text);
    return changeDimension(false, [&](OdDbDimension& d) { d.setDimensionText(kit); });
  }
  // The empty name, and 0, when the style record does not open.
  int get_DimensionStyle(QString* name) override
  {
    OdSmartPtr<OdDbDimension> d = dimension();
    if (!name || d.isNull())
      return 0;
    OdDbDimStyleTableRecordPtr style = OdDbDimStyleTableRecord::cast(d->dimensionStyle().openObject().get());
    if (style.isNull()) {
      name->clear();
      return 0;
    }
    *name = vqUtility::ConvertOdStringToQString(style->getName());
    return 1;
  }
  // A name no style of the drawing has is refused.
  int put_DimensionStyle(QString const& name) override
  {
    OdSmartPtr<OdDbDimension> d = dimension();
    OdDbDatabase* db = d.isNull() || d->objectId().isNull() ? nullptr : d->database();
    if (!db)
      return 0;
    d.release();
    OdDbDimStyleTablePtr table = OdDbDimStyleTable::cast(db->getDimStyleTableId().openObject().get());
    if (table.isNull())
      return 0;
    const OdDbObjectId styleId = table->getAt(vqUtility::ConvertQStringToOdString(name));
    table.release();
    if (styleId.isNull())
      return 0;
    return changeDimension(false, [&](OdDbDimension& dim) { dim.setDimensionStyle(styleId); });
  }
  // An erased dimension measures nothing.
  int get_Measurement(double* value) override
  {
    OdSmartPtr<OdDbDimension> d = dimension();
    if (!value || d.isNull() || d->isErased())
      return 0;
    double measured = 0;
    try {
      if (d->measurement(measured) != eOk)
        return 0;
    } catch (const OdError&) {
      return 0;
    }
    *value = measured;
    return 1;
  }
  // The document's style object of the dimension's style, found again.
  int GetDimensionStyleData(vqDimensionStyle** style) override
  {
    OdSmartPtr<OdDbDimension> d = dimension();
    if (!style || d.isNull())
      return 0;
    const OdDbObjectId styleId = d->dimensionStyle();
    d.release();
    OdDbObjectPtr record;
    if (styleId.isNull() || styleId.openObject(record, OdDb::kForRead) != eOk ||
        !record->isKindOf(OdDbDimStyleTableRecord::desc()))
      return 0;
    record.release();
    vqDimensionStyle_o* found = vqDocument_o::getVqObject<vqDimensionStyle_o>(styleId, this->GetvqDoc());
    if (!found)
      return 0;
    *style = found;
    return 1;
  }
  // Whether the dimension keeps an association with the geometry it
  // measures.
  int get_Related(bool* related) override
  {
    if (!related)
      return 0;
    *related = false;
    OdSmartPtr<OdDbDimension> d = dimension();
    if (d.isNull())
      return 0;
    const OdDbObjectId extension = d->extensionDictionary();
    d.release();
    if (extension.isNull())
      return 1;
    try {
      OdDbDictionaryPtr dict = OdDbDictionary::cast(extension.openObject().get());
      if (dict.isNull())
        return 0;
      *related = !dict->getAt(OdString(L"ACAD_DIMASSOC")).isNull();
    } catch (const OdError&) {
      return 0;
    }
    return 1;
  }
  // Erases the association object; 0 for a dimension without an extension
  // dictionary, 1 when there is no association. Another kind of object
  // under the association's key is no association and stays.
  int DropRelated() override
  {
    OdSmartPtr<OdDbDimension> d = dimension();
    if (d.isNull() || d->isErased())
      return 0;
    const OdDbObjectId extension = d->extensionDictionary();
    d.release();
    if (extension.isNull())
      return 0;
    try {
      OdDbDictionaryPtr dict = OdDbDictionary::cast(extension.openObject().get());
      if (dict.isNull())
        return 0;
      const OdDbObjectId association = dict->getAt(OdString(L"ACAD_DIMASSOC"));
      dict.release();
      if (association.isNull())
        return 1;
      OdDbDimAssocPtr object = OdDbDimAssoc::cast(association.openObject(OdDb::kForWrite).get());
      return object.isNull() || object->erase(true) == eOk;
    } catch (const OdError&) {
      return 0;
    }
  }
  int get_Elevation(double* value) override
  {
    OdSmartPtr<OdDbDimension> d = dimension();
    if (!value || d.isNull())
      return 0;
    *value = d->elevation();
    return 1;
  }
  int put_Elevation(double value) override
  {
    return changeDimension(true, [&](OdDbDimension& d) { d.setElevation(value); });
  }
  int IsUseDefaultPosition(bool* value) override
  {
    OdSmartPtr<OdDbDimension> d = dimension();
    if (!value || d.isNull())
      return 0;
    *value = d->isUsingDefaultTextPosition();
    return 1;
  }
  int SetUseDefaultPosition() override
  {
    return changeDimension(true, [&](OdDbDimension& d) { d.useDefaultTextPosition(); });
  }
  // A new math vector on every call; the caller owns it.
  int GetNormal(vqMathVector** normal) override
  {
    if (!normal)
      return 0;
    *normal = nullptr;
    OdSmartPtr<OdDbDimension> d = dimension();
    if (d.isNull()) {
      NimbrelAssertFuncW(L"!pDimension.isNull()", L"vqDimensionImpl", __LINE__);
      return 0;
    }
    *normal = vqMathResult(new vqMathVector_o(vqMathResultParent(this), d->normal()));
    return 1;
  }
  // A zero vector is refused before the dimension is touched.
  int SetNormal(vqMathVector* normal) override
  {
    OdGeVector3d n;
    if (!normal || normal->GetCoordinates(&n.x, &n.y, &n.z) != 1 || n.isZeroLength(OdGeContext::gTol))
      return 0;
    // A normal keeps the vector's direction only: it is of unit length.
    n.normalize();
    return changeDimension(false, [&](OdDbDimension& d) { d.setNormal(n); });
  }
  // The object's style overrides, made on the first call and kept as its
  // child; a temporary dimension has none (null, 1).
  int GetDimensionStyleUserData(vqDimensionStyleUserData** root) override
  {
    if (!root)
      return 0;
    if (!m_pUserData && !this->GetObjectId().isNull())
      m_pUserData = new vqDimensionStyleUserData_o(this);
    *root = m_pUserData;
    return 1;
  }

protected:
  // The dimension opened for read, erased ones too; null when it does not
  // open.
  OdSmartPtr<OdDbDimension> dimension()
  {
    if (this->IsKitObjectGone())
      return OdSmartPtr<OdDbDimension>();
    return OdDbDimension::cast(this->GetObjectPtr(false, true).get());
  }
  // A change of the dimension, its block built again after it when asked (a
  // temporary dimension, of no drawing, has no block to build); a kit
  // refusal (a locked layer included) gives 0.
  template <class Change>
  int changeDimension(bool recompute, Change&& apply)
  {
    if (this->IsKitObjectGone())
      return 0;
    return this->change([&](OdDbEntity* e) {
      OdDbDimension& d = *static_cast<OdDbDimension*>(e);
      apply(d);
      return !recompute || !d.database() || d.recomputeDimBlock(true) == eOk;
    });
  }

private:
  vqDimensionStyleUserData_o* m_pUserData = nullptr;
};

// The general-dimension layer of every dimension kind, and (with the
// interface vqGeneralDimension) the general view itself.
template <class I, class D, class K = OdDbDimension>
class vqGeneralDimension_o : public vqDimensionImplInternal<I, D, K>
{
  using Base = vqDimensionImplInternal<I, D, K>;

public:
  vqGeneralDimension_o(vqObject* parent, OdDbObjectId const& id)
    : Base(parent, id)
  {
    this->setVqType(vqGeneralDimensionType);
  }
  vqGeneralDimension_o(vqObject* parent, OdDbObjectPtr const& object)
    : Base(parent, object)
  {
    this->setVqType(vqGeneralDimensionType);
  }

  // The general view of the same dimension: one view per dimension, handed
  // out again on every call. A dimension of a drawing has its view under its
  // document, found through the kit object; a temporary one keeps its view
  // as its own child.
  int GetGeneralDimension(vqGeneralDimension** out);
  // A kind object hands out the root of its dimension's general view, so
  // there is one working root per dimension whichever object is asked.
  int GetDimensionStyleUserData(vqDimensionStyleUserData** root) override;
};

// The general view of a dimension of any kind.
using vqGeneralDimensionView = vqGeneralDimension_o<vqGeneralDimension, vqGeneralDimension_d>;

template <class I, class D, class K>
int vqGeneralDimension_o<I, D, K>::GetGeneralDimension(vqGeneralDimension** out)
{
  if (!out)
    return 0;
  *out = nullptr;
  if (this->IsKitObjectGone())
    return 0;
  if (auto* self = dynamic_cast<vqGeneralDimensionView*>(this)) {
    *out = self;
    return 1;
  }
  if (!this->GetObjectId().isNull()) {
    *out = vqDocument_o::getVqObject<vqGeneralDimensionView>(this->GetObjectId(), this->GetvqDoc());
    return *out ? 1 : 0;
  }
  if (auto* kept = dynamic_cast<vqGeneralDimensionView*>(this->findVqChild(vqGeneralDimensionType))) {
    *out = kept;
    return 1;
  }
  OdDbObjectPtr object = this->GetObjectPtr(false, true);
  if (object.isNull())
    return 0;
  *out = new vqGeneralDimensionView(this, object);
  return 1;
}

template <class I, class D, class K>
int vqGeneralDimension_o<I, D, K>::GetDimensionStyleUserData(vqDimensionStyleUserData** root)
{
  if (!root)
    return 0;
  if (dynamic_cast<vqGeneralDimensionView*>(this) || this->GetObjectId().isNull())
    return Base::GetDimensionStyleUserData(root);
  vqGeneralDimension* view = nullptr;
  if (GetGeneralDimension(&view) != 1 || !view)
    return 0;
  return view->GetDimensionStyleUserData(root);
}
