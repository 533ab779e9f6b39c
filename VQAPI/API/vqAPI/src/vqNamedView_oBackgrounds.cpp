// The backgrounds of a model's named view.
#include "vqBackgrounds_o.h"
#include "vqNamedView_o.h"
#include <CJxString.h>
#include <OdDbBackground.h>
#include <OdDbDictionary.h>
#include <OdDbViewTableRecord.h>
#include <OdError.h>

// A view without a background is a success with type None. A background of a class other than the
// three tested here is also reported as None, so None does not prove that the view has no
// background.
int vqModelNamedView_o::GetBackgroundType(vqViewBackgroundType_e* type)
{
  if (!type)
    return 0;
  OdDbViewTableRecordPtr view = getObjectPtr(false, false);
  if (view.isNull())
    return 0;
  const OdDbObjectId id = view->background();
  view.release();
  if (id.isNull()) {
    *type = vqViewBackgroundType_None;
    return 1;
  }
  OdDbObjectPtr background;
  if (id.openObject(background, OdDb::kForRead) != eOk || background.isNull())
    return 0;
  if (background->isKindOf(OdDbSolidBackground::desc()))
    *type = vqViewBackgroundType_Solid;
  else if (background->isKindOf(OdDbGradientBackground::desc()))
    *type = vqViewBackgroundType_Gradient;
  else if (background->isKindOf(OdDbImageBackground::desc()))
    *type = vqViewBackgroundType_Image;
  else
    *type = vqViewBackgroundType_None;
  return 1;
}

template <class O, class K, class I>
int vqModelNamedView_o::getBackground(I** out)
{
  if (!out)
    return 0;
  *out = nullptr;
  vqDocument_o* doc = dynamic_cast<vqDocument_o*>(getVqParent());
  OdDbViewTableRecordPtr view = getObjectPtr(false, false);
  if (view.isNull() || !doc)
    return 0;
  const OdDbObjectId id = view->background();
  view.release();
  if (id.isNull())
    return 0;
  OdDbObjectPtr background;
  if (id.openObject(background, OdDb::kForRead) != eOk || background.isNull())
    return 0;
  const bool kind = background->isKindOf(K::desc());
  // The kind is noted first so that the background can be closed before a wrapper is made for its
  // id.
  background.release();
  if (kind)
    *out = vqDocument_o::getVqObject<O>(id, doc);
  return 1;
}

// Accepts a background already in this drawing or one that is in no database yet; the latter is
// first stored in the drawing's background dictionary. A null argument fails the cast and answers
// 0, so clearing a background is left to RemoveBackground. Views in paper space are refused.
template <class K>
int vqModelNamedView_o::setBackground(vqObject* given)
{
  vqDbObject* background = dynamic_cast<vqDbObject*>(given);
  vqDocument_o* doc = dynamic_cast<vqDocument_o*>(getVqParent());
  CJxDatabase* db = doc ? doc->GetJxDatabase() : nullptr;
  if (!background || !db)
    return 0;
  try {
    OdDbViewTableRecordPtr view = getObjectPtr(false, false);
    OdSmartPtr<K> object = K::cast(background->GetObjectPtr(false, false).get());
    if (view.isNull() || object.isNull() || view->isPaperspaceView())
      return 0;
    // A background of another drawing is not this one's to show.
    if (object->isDBRO() && object->database() != db)
      return 0;
    view.release();
    // Started before the dictionary is touched, so that storing a new background and linking it to
    // the view both come after the same undo mark.
    doc->StartUndoRecord(CJxString());
    OdDbObjectId id = object->objectId();
    if (id.isNull()) {
      OdDbDictionaryPtr dictionary =
        OdDbDictionary::cast(OdDbBackground::backgroundDictionary(db, true).openObject(OdDb::kForWrite).get());
      if (dictionary.isNull())
        return 0;
      OdString key;
      // The empty key forces the first pass, then the number rises until a key is free. With
      // Background1 and Background2 taken, the loop ends with Background3.
      for (int n = 1; key.isEmpty() || dictionary->has(key); ++n)
        key = OdString(QStringLiteral("Background%1").arg(n).toStdWString());
      id = dictionary->setAt(key, object.get());
      dictionary.release();
      if (id.isNull())
        return 0;
      object.release();
      // The wrapper is switched from the loose object to the stored one. A later call with the
      // same wrapper then finds an id and does not store the background a second time.
      background->SetObjectId(id);
      background->AttachReactor();
    }
    view = getObjectPtr(true, false);
    if (view.isNull())
      return 0;
    // Only the link changes. A background the view had before is not erased here.
    view->setBackground(id);
    return 1;
  } catch (const OdError&) {
    return 0;
  }
}

// Only the wrapper and the database class are named; the interface type follows from the argument.
int vqModelNamedView_o::GetSolidBackground(vqSolidBackground** background)
{
  return getBackground<vqSolidBackground_o, OdDbSolidBackground>(background);
}

int vqModelNamedView_o::SetSolidBackground(vqSolidBackground* background)
{
  return setBackground<OdDbSolidBackground>(background);
}

int vqModelNamedView_o::GetGradientBackground(vqGradientBackground** background)
{
  return getBackground<vqGradientBackground_o, OdDbGradientBackground>(background);
}

int vqModelNamedView_o::SetGradientBackground(vqGradientBackground* background)
{
  return setBackground<OdDbGradientBackground>(background);
}

int vqModelNamedView_o::GetImageBackground(vqImageBackground** background)
{
  return getBackground<vqImageBackground_o, OdDbImageBackground>(background);
}

int vqModelNamedView_o::SetImageBackground(vqImageBackground* background)
{
  return setBackground<OdDbImageBackground>(background);
}

int vqModelNamedView_o::RemoveBackground()
{
  vqDocument_o* doc = dynamic_cast<vqDocument_o*>(getVqParent());
  try {
    OdDbViewTableRecordPtr view = getObjectPtr(false, false);
    if (view.isNull() || !doc || view->isPaperspaceView())
      return 0;
    // Nothing to remove counts as success, and returning here keeps an empty step out of the undo
    // history.
    if (view->background().isNull())
      return 1;
    view.release();
    doc->StartUndoRecord(CJxString());
    view = getObjectPtr(true, false);
    if (view.isNull())
      return 0;
    // A null id unlinks the background; the object itself is not erased, as other views may refer
    // to it.
    view->setBackground(OdDbObjectId());
    return 1;
  } catch (const OdError&) {
    return 0;
  }
}
