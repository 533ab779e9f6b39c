#pragma once
// vqTextEntityImpl: what the note and the simple note share over their kit
// texts (OdDbMText, OdDbText): opening the text, reading one value of it,
// changing it through the entity layer (layer lock and undo record), and the
// text style by name.
#include "vqEntityImpl.h"
#include "vqUtility.h"
#include <OdDbDatabase.h>
#include <OdDbTextStyleTableRecord.h>

template <class I, class D, class K>
class vqTextEntityImpl : public vqEntityImpl<I, D, K>
{
  using Base = vqEntityImpl<I, D, K>;

public:
  using Base::Base;

  int get_TextStyle(QString* style) override
  {
    return readText(style, [](K& t, QString& out) {
      OdDbTextStyleTableRecordPtr record = OdDbTextStyleTableRecord::cast(t.textStyle().openObject().get());
      if (record.isNull())
        return false;
      out = vqUtility::ConvertOdStringToQString(record->getName());
      return true;
    });
  }

  // A style the drawing lacks is refused (0, nothing changes).
  int put_TextStyle(QString const& style) override
  {
    OdSmartPtr<K> t = text();
    OdDbDatabase* db = t.isNull() || t->objectId().isNull() ? nullptr : t->database();
    if (!db)
      return 0;
    t.release();
    const OdDbObjectId styleId = vqUtility::TextStyleNamed(db, style);
    if (styleId.isNull())
      return 0;
    return changeText([&](K& m) { return m.setTextStyle(styleId), true; });
  }

protected:
  // The text, erased ones too; null when it is gone.
  OdSmartPtr<K> text()
  {
    if (this->IsKitObjectGone())
      return OdSmartPtr<K>();
    return K::cast(this->GetObjectPtr(false, true).get());
  }

  template <class Change>
  int changeText(Change&& apply)
  {
    if (this->IsKitObjectGone())
      return 0;
    return this->change([&](OdDbEntity* e) {
      K* t = K::cast(e).get();
      return t && apply(*t);
    });
  }

  // Reads one value of the text; 0 for a null output or a text that does
  // not open.
  template <class T, class Read>
  int readText(T* out, Read&& read)
  {
    if (!out)
      return 0;
    OdSmartPtr<K> t = text();
    if (t.isNull())
      return 0;
    return read(*t, *out) ? 1 : 0;
  }
};
