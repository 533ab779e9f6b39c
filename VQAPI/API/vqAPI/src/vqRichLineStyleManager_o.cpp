#include "vqRichLineStyleManager_o.h"
#include "vqDocument_o.h"
#include "vqRichLineStyle_o.h"
#include "vqStyleTables.h"
#include <OdDbMlineStyle.h>

namespace {

bool isStandard(QString const& name) { return name.compare(QLatin1String("STANDARD"), Qt::CaseInsensitive) == 0; }

} // namespace

vqRichLineStyleManager_o::vqRichLineStyleManager_o(vqDocument_o* document)
{
  setVqType(vqRichLineStyleManagerType);
  if (document)
    setVqParent(document);
}

int vqRichLineStyleManager_o::IsSame(vqRichLineStyleManager* other) { return vqStyleTables::isSame(this, other); }

int vqRichLineStyleManager_o::CreateRichLineStyle(QString const& name, vqRichLineStyle** style,
                                                  vqCreateObjectResult_e* result)
{
  if (!style || !result)
    return 0;
  *style = nullptr;
  *result = vqCreateObjectResult_Error;
  vqDocument_o* doc = nullptr;
  CJxDatabase* db = vqStyleTables::databaseOf(this, doc);
  if (!db || name.isEmpty())
    return 0;
  try {
    OdDbDictionaryPtr dictionary =
      OdDbDictionary::cast(db->getMLStyleDictionaryId(true).openObject(OdDb::kForWrite).get());
    if (dictionary.isNull())
      return 0;
    const OdString key = vqUtility::ConvertQStringToOdString(name);
    OdDbObjectPtr entry = dictionary->getAt(key, OdDb::kForRead);
    if (!entry.isNull() && !entry->isErased() && entry->isKindOf(OdDbMlineStyle::desc())) {
      *style = vqDocument_o::getVqObject<vqRichLineStyle_o>(entry->objectId(), doc);
      *result = vqCreateObjectResult_AlreadyExists;
      return *style != nullptr;
    }
    entry.release();
    OdDbMlineStylePtr made = OdDbMlineStyle::createObject();
    made->setName(key);
    OdDbMlineStylePtr standard = OdDbMlineStyle::cast(dictionary->getAt(L"Standard", OdDb::kForRead).get());
    if (!standard.isNull() && standard->numElements() > 0) {
      double offset = 0;
      OdCmColor color;
      OdString linetype;
      if (standard->getElementAt(0, offset, color, linetype) == eOk)
        made->addElement(offset, color, linetype);
    }
    standard.release();
    doc->StartUndoRecord(CJxString());
    const OdDbObjectId id = dictionary->setAt(key, made.get());
    if (id.isNull())
      return 0;
    *style = vqDocument_o::getVqObject<vqRichLineStyle_o>(id, doc);
    if (!*style)
      return 0;
    *result = vqCreateObjectResult_Success;
    return 1;
  } catch (const OdError&) {
    *style = nullptr;
    *result = vqCreateObjectResult_Error;
    return 0;
  }
}

int vqRichLineStyleManager_o::GetRichLineStyle(QString const& name, vqRichLineStyle** style)
{
  return vqStyleDictionaries::get<vqRichLineStyle_o, vqRichLineStyle, OdDbMlineStyle>(
    this, &OdDbDatabase::getMLStyleDictionaryId, name, style);
}

int vqRichLineStyleManager_o::GetRichLineStyles(QList<vqRichLineStyle*>* styles)
{
  return vqStyleDictionaries::list<vqRichLineStyle_o, vqRichLineStyle, OdDbMlineStyle>(
    this, &OdDbDatabase::getMLStyleDictionaryId, styles);
}

int vqRichLineStyleManager_o::RemoveRichLineStyle(QString const& name, bool* removed)
{
  if (!removed)
    return 0;
  *removed = false;
  if (isStandard(name))
    return 0;
  return vqStyleDictionaries::remove<OdDbMlineStyle>(this, &OdDbDatabase::getMLStyleDictionaryId, name, removed);
}

int vqRichLineStyleManager_o::GetActiveRichLineStyle(vqRichLineStyle** style)
{
  return vqStyleTables::current<vqRichLineStyle_o, vqRichLineStyle, OdDbMlineStyle>(this, &OdDbDatabase::getCMLSTYLE,
                                                                                       style);
}
