#include "vqShapeManager_o.h"
#include "vqDocument_o.h"
#include "vqStyleTables.h"
#include <CJxSystemServices.h>
#include <CJxVQAPIManager.h>
#include <OdDbTextStyleTable.h>
#include <OdDbTextStyleTableRecord.h>
#include <QFileInfo>

vqShapeManager_o::vqShapeManager_o(vqDocument_o* document)
{
  setVqType(vqShapeManagerType);
  if (document)
    setVqParent(document);
}

int vqShapeManager_o::IsSame(vqShapeManager* other) { return vqStyleTables::isSame(this, other); }

int vqShapeManager_o::Load(QString const& pathName)
{
  CJxSystemServices* hub = GetJxSystemServices();
  CJxVQAPIHelper* helper = GetVQAPIHelper();
  if (pathName.isEmpty() || !hub || !helper)
    return 0;
  // The search's hint 2: a compiled shape file.
  const CJxString found = hub->FindFile(CJxString(pathName), false, nullptr, 2);
  // a FIFO, a device or a folder is not opened: reading one could hold the program
  if (found.empty() || !QFileInfo(found.toQString()).isFile())
    return 0;
  vqDocument_o* doc = nullptr;
  CJxDatabase* db = vqStyleTables::databaseOf(this, doc);
  try {
    if (!helper->IsShapeFile(found) || !db)
      return 0;
    const QString path = found.toQString();
    OdDbTextStyleTableRecordPtr record = OdDbTextStyleTableRecord::createObject();
    record->setFileName(vqUtility::ConvertQStringToOdString(path));
    record->setIsShapeFile(true);
    record->setName(vqUtility::ConvertQStringToOdString(QFileInfo(path).fileName()));
    OdDbTextStyleTablePtr table = OdDbTextStyleTable::cast(db->getTextStyleTableId().openObject(OdDb::kForWrite).get());
    if (table.isNull())
      return 0;
    doc->StartUndoRecord(CJxString());
    return table->add(record.get()).isNull() ? 0 : 1;
  } catch (const OdError&) {
    return 0;
  }
}

int vqShapeManager_o::GetAvailableShapes(QList<QString*>* names)
{
  if (!names)
    return 0;
  names->clear();
  vqDocument_o* doc = nullptr;
  CJxDatabase* db = vqStyleTables::databaseOf(this, doc);
  CJxVQAPIHelper* helper = GetVQAPIHelper();
  if (!db || !helper)
    return 0;
  try {
    QList<QString> found;
    if (!helper->GetAvailableShapes(OdSmartPtr<CJxDatabase>(db), &found))
      return 0;
    for (QString const& name : found)
      names->append(new QString(name));
    return 1;
  } catch (const OdError&) {
    return 0;
  }
}
