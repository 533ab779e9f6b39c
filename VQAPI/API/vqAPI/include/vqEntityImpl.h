#pragma once
// vqEntityImpl: the common layer of the API objects over drawing entities,
// on the drawing-object layer. An entity on a locked layer is never opened
// for write, so every change of it but its hyperlink is refused. A change
// opens no undo record of its own: it joins the step being recorded (a
// command's, or the one a script's last call opened); of the common
// members only erasing opens one.
#include "vqColor_o.h"
#include "vqDbObjectImpl.h"
#include "vqEntity.h"
#include "vqHyperLink_o.h"
#include "vqTransparency_o.h"
#include <CJxDocument.h>
#include <CJxSelectionSet.h>
#include <CJxUserIO.h>
#include <OdDbEntity.h>
#include <OdDbEntityHyperlinkPE.h>
#include <OdGeExtents3d.h>

// B is the entity mixin: vqEntity, or one derived from it (vqDimension).
template <class I, class D, class K, class B = vqEntity>
class vqEntityImpl : public vqDbObjectImplInternal<I, D, K, B>
{
  using Base = vqDbObjectImplInternal<I, D, K, B>;

public:
  using Base::Base;

  // A read open reaches an erased entity too, a write open never does;
  // the caller's erased flag is not consulted. Write access is refused for
  // an entity on a locked layer.
  OdDbObjectPtr GetObjectPtr(bool forWrite, bool /*openErased*/) override
  {
    OdDbObjectPtr object = Base::GetObjectPtr(false, !forWrite);
    if (object.isNull() || !forWrite)
      return object;
    OdDbEntity* entity = static_cast<OdDbEntity*>(object.get());
    vqDocument_o* doc = this->GetvqDoc();
    if (doc && doc->IsLayerLocked(entity->layer()))
      return OdDbObjectPtr();
    object.release();
    return Base::GetObjectPtr(true, false);
  }

  int get_Layer(QString* layer) override
  {
    if (!layer)
      return 0;
    layer->clear();
    OdSmartPtr<OdDbEntity> e = read();
    if (e.isNull())
      return 0;
    *layer = vqUtility::ConvertOdStringToQString(e->layer());
    return 1;
  }
  int put_Layer(QString const& layer) override
  {
    return change([&](OdDbEntity* e) {
      e->setLayer(vqUtility::ConvertQStringToOdString(layer));
      return true;
    });
  }
  int get_LineStyle(QString* lineStyle) override
  {
    if (!lineStyle)
      return 0;
    lineStyle->clear();
    OdSmartPtr<OdDbEntity> e = read();
    if (e.isNull())
      return 0;
    *lineStyle = vqUtility::ConvertOdStringToQString(e->linetype());
    return 1;
  }
  int put_LineStyle(QString const& lineStyle) override
  {
    return change([&](OdDbEntity* e) {
      e->setLinetype(vqUtility::ConvertQStringToOdString(lineStyle));
      return true;
    });
  }
  int get_LineScale(double* scale) override
  {
    OdSmartPtr<OdDbEntity> e = read();
    if (!scale || e.isNull())
      return 0;
    *scale = e->linetypeScale();
    return 1;
  }
  int put_LineScale(double scale) override
  {
    if (!(scale > 0))
      return 0;
    return change([&](OdDbEntity* e) {
      e->setLinetypeScale(scale);
      return true;
    });
  }
  int get_Visible(bool* visible) override
  {
    OdSmartPtr<OdDbEntity> e = read();
    if (!visible || e.isNull())
      return 0;
    *visible = e->visibility() == OdDb::kVisible;
    return 1;
  }
  int put_Visible(bool visible) override
  {
    return change([&](OdDbEntity* e) {
      e->setVisibility(visible ? OdDb::kVisible : OdDb::kInvisible);
      return true;
    });
  }
  int get_LineWeight(vqLineWeight_e* weight) override
  {
    OdSmartPtr<OdDbEntity> e = read();
    if (!weight || e.isNull())
      return 0;
    *weight = vqLineWeight_e(int(e->lineWeight()));
    return 1;
  }
  int put_LineWeight(vqLineWeight_e weight) override
  {
    return change([&](OdDbEntity* e) {
      e->setLineWeight(OdDb::LineWeight(int(weight)));
      return true;
    });
  }
  int get_Color(vqColor** color) override
  {
    OdSmartPtr<OdDbEntity> e = read();
    if (!color || e.isNull())
      return 0;
    *color = vqColor_o::MakeValue(e->color());
    return 1;
  }
  int put_Color(vqColor* color) override
  {
    vqColor_o* value = dynamic_cast<vqColor_o*>(color);
    if (!value)
      return 0;
    const OdCmColor kit = value->GetOdColor();
    return change([&](OdDbEntity* e) {
      e->setColor(kit);
      return true;
    });
  }
  int get_Transparency(vqTransparency** transparency) override
  {
    if (!transparency)
      return 0;
    *transparency = nullptr;
    OdSmartPtr<OdDbEntity> e = read();
    if (e.isNull())
      return 0;
    auto* value = new vqTransparency_o(nullptr);
    OdCmTransparency t;
    t.serializeIn(OdUInt32(e->transparencyValue()));
    value->SetOdTransparency(t);
    *transparency = value;
    return 1;
  }
  int put_Transparency(vqTransparency* transparency) override
  {
    vqTransparency_o* value = dynamic_cast<vqTransparency_o*>(transparency);
    if (!value)
      return 0;
    const OdUInt32 raw = value->GetOdTransparency().serializeOut();
    return change([&](OdDbEntity* e) {
      e->setTransparencyValue(OdInt32(raw));
      return true;
    });
  }
  int GetBoundingBox(double* minX, double* minY, double* minZ, double* maxX, double* maxY, double* maxZ) override
  {
    OdSmartPtr<OdDbEntity> e = read();
    if (!minX || !minY || !minZ || !maxX || !maxY || !maxZ || e.isNull())
      return 0;
    // An entity the kit finds no extents for answers the empty box (min
    // 1e20 and max -1e20 in every coordinate), which callers test for.
    OdGeExtents3d extents;
    if (e->getGeomExtents(extents) != eOk)
      extents = OdGeExtents3d();
    *minX = extents.minPoint().x;
    *minY = extents.minPoint().y;
    *minZ = extents.minPoint().z;
    *maxX = extents.maxPoint().x;
    *maxY = extents.maxPoint().y;
    *maxZ = extents.maxPoint().z;
    return 1;
  }

  // The entity's hyperlink: a new value on every call, empty texts when
  // the entity has none.
  int GetHyperLink(vqHyperLink** link) override
  {
    if (!link)
      return 0;
    // Unlike the other getters, an erased entity has no hyperlink to give.
    OdSmartPtr<OdDbEntity> e = OdDbEntity::cast(Base::GetObjectPtr(false, false).get());
    if (e.isNull())
      return 0;
    OdDbEntityHyperlinkPE::Link stored;
    OdDbEntityHyperlinkPE::getHyperlink(e.get(), stored);
    *link = new vqHyperLink_o(nullptr, CJxString(stored.name), CJxString(stored.description),
                              CJxString(stored.subLocation));
    return 1;
  }
  // Replaces the entity's hyperlink with the texts of link. A hyperlink is
  // no drawing change: it is set on a locked layer too.
  int SetHyperLink(vqHyperLink* link) override
  {
    vqHyperLink_o* value = dynamic_cast<vqHyperLink_o*>(link);
    if (!value)
      return 0;
    OdDbEntityHyperlinkPE::Link stored;
    stored.name = value->GetAddress().toOdString();
    stored.description = value->GetDescription().toOdString();
    stored.subLocation = value->GetSubLocation().toOdString();
    return change(
      [&](OdDbEntity* e) {
        OdDbEntityHyperlinkPE::setHyperlink(e, stored);
        return OdDbEntityHyperlinkPE::hasHyperlink(e);
      },
      false);
  }
  // True also when there was no hyperlink; on a locked layer too.
  int DeleteHyperLink() override
  {
    return change(
      [&](OdDbEntity* e) {
        OdDbEntityHyperlinkPE::removeHyperlink(e);
        return true;
      },
      false);
  }
  // Selection comes with its own object; until then it answers 0.
  // Adds the entity to the document's current selection (true) or takes
  // it out (false); out: whether it is selected now. Only an entity of the
  // space being worked in, not erased, on a layer that is not locked.
  int Select(bool select, bool* selected) override
  {
    if (!selected)
      return 0;
    *selected = false;
    vqDocument_o* doc = this->GetvqDoc();
    CJxDatabase* db = this->GetJxDatabase();
    CJxDocument* host = doc ? doc->GetJXDocument() : nullptr;
    CJxUserIO* io = host ? host->GetJxUserIO() : nullptr;
    CJxSelectionSet* set = io ? io->GetJxCurrentSelectionSet() : nullptr;
    const OdDbObjectId id = this->GetObjectId();
    if (!set || !db || id.isNull() || id.isErased())
      return 0;
    OdSmartPtr<OdDbEntity> e = read();
    if (e.isNull() || e->blockId() != db->getActiveLayoutBTRId() || doc->IsLayerLocked(e->layer()))
      return 0;
    if (!select) {
      set->Remove(id);
      return 1;
    }
    set->Add(id);
    *selected = true;
    return 1;
  }
  int get_PrintStyle(QString* style) override
  {
    if (!style)
      return 0;
    style->clear();
    OdSmartPtr<OdDbEntity> e = read();
    if (e.isNull())
      return 0;
    *style = vqUtility::ConvertOdStringToQString(e->plotStyleName());
    return 1;
  }
  // Only in a drawing whose plot styles are named; a name the drawing
  // does not hold is refused.
  int put_PrintStyle(QString const& style) override
  {
    CJxDatabase* db = this->GetJxDatabase();
    vqDocument_o* doc = this->GetvqDoc();
    const OdString name = vqUtility::ConvertQStringToOdString(style);
    if (!db || db->getPSTYLEMODE() || !doc || !doc->HasPlotStyleName(name, true))
      return 0;
    return change([&](OdDbEntity* e) { return e->setPlotStyleName(name, true) == eOk; });
  }

protected:
  OdSmartPtr<OdDbEntity> read() { return OdDbEntity::cast(GetObjectPtr(false, false).get()); }
  // Opens the entity for write and lets the change act; false when it does
  // not open (erased, or on a locked layer while the layer rule holds) or
  // the change refuses.
  template <class Change>
  int change(Change act, bool lockedLayerRule = true)
  {
    OdSmartPtr<OdDbEntity> current = read();
    if (current.isNull() || current->isErased())
      return 0;
    vqDocument_o* doc = this->GetObjectId().isNull() ? nullptr : this->GetvqDoc();
    if (lockedLayerRule && doc && doc->IsLayerLocked(current->layer()))
      return 0;
    current.release();
    try {
      OdSmartPtr<OdDbEntity> e = OdDbEntity::cast(
        (lockedLayerRule ? GetObjectPtr(true, false) : Base::GetObjectPtr(true, false)).get());
      return !e.isNull() && act(e.get());
    } catch (const OdError&) {
      return 0;
    }
  }
};
