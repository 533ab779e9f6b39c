// Saving the document under a new name in the format of an option.
#include "vqDocument_o.h"
#include "vqDatabaseReactor.h"
#include <CJxFileData.h>
#include <CJxVQAPIManager.h>
#include <OdError.h>
#include <OdSysVarDictionary.h>
#include <OdError.h>
#include <QDir>
#include <QFileInfo>
#include <memory>

namespace {

struct SaveFormat
{
  int type;
  int version;
};

// The file type and drawing version an option stands for; type -1 for the
// application's default format.
SaveFormat formatOf(vqDocumentSaveAsOption_e option)
{
  static const int versions[] = {29, 27, 25, 23, 21, 19, 16};
  const int o = int(option);
  if (o == 0)
    return {CJxFileData::kDWG, 29};
  if (o >= 1 && o <= 7)
    return {CJxFileData::kDWG, o == 1 ? 29 : versions[o - 1]};
  if (o >= 8 && o <= 14)
    return {CJxFileData::kDXF, versions[o - 8]};
  if (o >= 15 && o <= 21)
    return {CJxFileData::kDXB, versions[o - 15]};
  switch (o) {
  case 22:
    return {CJxFileData::kDWT, 29};
  case 23: {
    // What the save command writes for the save-as setting.
    CJxVQAPIHelper* helper = GetVQAPIHelper();
    if (!helper)
      return {-1, 31};
    CJxFileData::FileType type = CJxFileData::kDXF;
    OdDb::DwgVersion version = OdDb::vAC27;
    helper->GetDefaultSaveAsData(type, version);
    return {int(type), int(version)};
  }
  case 24:
    return {CJxFileData::kDWG, 31};
  case 25:
    return {CJxFileData::kDXF, 31};
  case 26:
    return {CJxFileData::kDXB, 31};
  case 27:
    return {CJxFileData::kDWS, 31};
  default:
    return {CJxFileData::kDWG, 31};
  }
}

QString defaultExtension(int type)
{
  switch (type) {
  case CJxFileData::kDWG:
    return QStringLiteral(".dwg");
  case CJxFileData::kDXF:
  case CJxFileData::kDXB:
    return QStringLiteral(".dxf");
  case CJxFileData::kDWT:
    return QStringLiteral(".dwt");
  case CJxFileData::kDWS:
    return QStringLiteral(".dws");
  default:
    return QString();
  }
}

// The extension the path names, among the four of drawings; empty when none.
QString givenExtension(QString const& path)
{
  const QStringList pieces = path.split(QLatin1Char('.'));
  if (pieces.size() < 2)
    return QString();
  const QString candidate = QLatin1Char('.') + pieces.last();
  for (const char* known : {".dwg", ".dwt", ".dxf", ".dws"})
    if (candidate.compare(QLatin1String(known), Qt::CaseInsensitive) == 0)
      return candidate;
  return QString();
}

// Whether the file may be written: a new one always; an existing one only
// with overwrite, the document's own file of a writable document at once,
// any other when it is writable.
bool fileIsUnprotected(QString const& path, CJxFileData const& data, bool overwrite)
{
  const QFileInfo info(path);
  if (!info.exists())
    return true;
  if (!overwrite)
    return false;
  const bool own = QDir::cleanPath(path).compare(QDir::cleanPath(data.GetFileName().toQString()), Qt::CaseInsensitive) == 0;
  if (own && !data.IsReadOnly())
    return true;
  return info.isFile() && info.isWritable();
}

} // namespace

bool vqDocument_o::IsEditingInPlace(CJxDatabase* db)
{
  // The name of the reference or block being edited in place, which the
  // application keeps for all drawings; empty when none.
  OdSysVarDictionary* variables = odSysVarDictionary();
  if (!variables || !db)
    return false;
  try {
    OdResBufPtr name = variables->getValue(OdString(L"REFEDITNAME"), db);
    return !name.isNull() && !name->getString().isEmpty();
  } catch (const OdError&) {
    return false; // a host that keeps no such name edits nothing in place
  }
}

int vqDocument_o::SaveAs(QString const& path, vqDocumentSaveAsOption_e option, vqDocumentSaveError_e* error)
{
  return SaveAs2(path, option, true, error);
}

int vqDocument_o::SaveAs2(QString const& path, vqDocumentSaveAsOption_e option, bool overwrite,
                          vqDocumentSaveError_e* error)
{
  if (!error)
    return 0;
  *error = vqDocumentSave_GenericError;
  CJxDatabase* db = GetJxDatabase();
  if (IsEditingInPlace(db)) {
    *error = vqDocumentSave_EditComponentIsActive;
    return 0;
  }
  if (!db || !db->GetFileData() || path.isEmpty())
    return 0;
  const QString native = QDir::toNativeSeparators(path);
  const QString given = givenExtension(native);
  SaveFormat format = formatOf(option);
  if (format.type < 0)
    format = {CJxFileData::kDXF, 31};
  const QString extension = defaultExtension(format.type);
  if (extension.isEmpty())
    return 0;
  const QString target = given.compare(extension, Qt::CaseInsensitive) == 0 ? native : native + extension;
  std::unique_ptr<CJxFileData> data(CJxFileData::Create(CJxString()));
  data->CopyFrom(*db->GetFileData());
  // The file that would be written is tested, not the name as given: "plan"
  // saved as a drawing exchange file is plan.dxf.
  if (!fileIsUnprotected(target, *data, overwrite)) {
    *error = vqDocumentSave_ReadOnlyError;
    return 0;
  }
  data->SetDwgVersion(format.version);
  data->SetFileType(format.type);
  data->SetFileName(CJxString(target));
  data->SetUntitled(false);
  data->SetReadOnly(false);
  bool saved = false;
  try {
    saved = db->SaveFile(data.get(), true);
  } catch (const OdError&) {
    saved = false;
  }
  if (!saved)
    return 0;
  db->ClearModified();
  if (m_pDatabaseReactor)
    m_pDatabaseReactor->SetModified(false);
  *error = vqDocumentSave_Succeeded;
  return 1;
}
