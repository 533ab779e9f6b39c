/*
 * Gives access to a document's line types by handing the matching kit table, record class and
 * wrapper class to the shared vqStyleTables templates. Loading from a file is the one operation
 * with steps of its own: it checks the path, lets the database read the definition, then fetches
 * the result by name through GetLineStyle.
 */
#include "vqLineStyleManager_o.h"
#include "vqLineStyle_o.h"
#include "vqStyleTables.h"
#include <OdDbLinetypeTableRecord.h>
#include <QFileInfo>

vqLineStyleManager_o::vqLineStyleManager_o(vqDocument_o* document)
{
  setVqType(vqLineStyleManagerType);
  // Without a document the manager is left with no parent set here.
  if (document)
    setVqParent(document);
}

int vqLineStyleManager_o::IsSame(vqLineStyleManager* other) { return vqStyleTables::isSame(this, other); }

int vqLineStyleManager_o::GetActiveLineStyle(vqLineStyle** style)
{
  return vqStyleTables::current<vqLineStyle_o, vqLineStyle, OdDbLinetypeTableRecord>(this, &OdDbDatabase::getCELTYPE,
                                                                                        style);
}

int vqLineStyleManager_o::GetLineStyle(QString const& name, vqLineStyle** style)
{
  return vqStyleTables::get<vqLineStyle_o, vqLineStyle, OdDbLinetypeTableRecord>(
    this, &OdDbDatabase::getLinetypeTableId, name, style);
}

int vqLineStyleManager_o::GetLineStyles(QList<vqLineStyle*>* styles)
{
  // The filter accepts each record it is shown, so no line type is held back at this point.
  return vqStyleTables::list<vqLineStyle_o, vqLineStyle, OdDbLinetypeTableRecord>(
    this, &OdDbDatabase::getLinetypeTableId, styles, [](OdDbLinetypeTableRecord&) { return true; });
}

// Both outputs are preset to failure, so *result turns to success only after the loaded line type
// has been found by name.
int vqLineStyleManager_o::LoadLineStyle(QString const& name, QString const& fileName, vqLineStyle** style,
                                        vqCreateObjectResult_e* result)
{
  if (!result)
    return 0;
  *result = vqCreateObjectResult_Error;
  if (!style)
    return 0;
  *style = nullptr;
  // A name that is there but no regular file (a FIFO, a device, a folder) is
  // refused before anything opens it; the drawing kit finds the others.
  const QFileInfo given(fileName);
  if (fileName.isEmpty() || (given.exists() && !given.isFile()))
    return 0;
  vqDocument_o* doc = nullptr;
  CJxDatabase* db = vqStyleTables::databaseOf(this, doc);
  if (!db)
    return 0;
  try {
    // kDltReplace lets the file's definition overwrite a line type of the same name already in the
    // drawing.
    db->loadLineTypeFile(vqUtility::ConvertQStringToOdString(name), vqUtility::ConvertQStringToOdString(fileName),
                         OdDb::kDltReplace);
  } catch (const OdError&) {
    return 0;
  }
  if (!GetLineStyle(name, style))
    return 0;
  *result = vqCreateObjectResult_Success;
  return 1;
}

int vqLineStyleManager_o::RemoveLineStyle(QString const& name, bool* removed)
{
  return vqStyleTables::remove<OdDbLinetypeTableRecord>(this, &OdDbDatabase::getLinetypeTableId, name, removed);
}
