#pragma once
// The API module's shared conversions: texts between Qt and the kit, open
// options and flags, code pages, the message folder and the recovery of a
// drawing file into the active document.
#include <vqEnums.h>
#include <CJxFileData.h>
#include <OdDb.h>
#include <OdDbObjectId.h>
#include <OdGePoint3d.h>
#include <OdGeVector3d.h>
#include <OdSmartPtr.h>
#include <OdResBuf.h>
#include <OdString.h>
#include <OdTypes.h>
#include <QList>
#include <QLocale>
#include <QString>
#include <map>
#include <vector>

class CJxDatabase;
class OdDbBlockTableRecord;
class vqObject;
class OdRxClass;
class CJxString;
class vqAuditInfo;
class OdDbAuditInfo;
class OdDbDatabase;
class OdStreamBuf;
class vqCustomData_o;
struct vqResBufTreeNode;

class vqUtility
{
public:
  static OdString ConvertQStringToOdString(QString const& text);
  static QString ConvertOdStringToQString(OdString const& text);
  // The text style of that name in the drawing; null when the drawing has
  // none of it (or no drawing is given).
  static OdDbObjectId TextStyleNamed(OdDbDatabase* db, QString const& name);
  // The document manager's open flags for an open option: ReadOnly gives 2,
  // every other option 0.
  static unsigned long vqDocOpenOption2OpenFlags(vqDocumentOpenOption_e option);
  // Encoding when one is given, else ReadOnly when bit 1 of the flags is set,
  // else Default.
  static vqDocumentOpenOption_e OpenFlags2vqDocOpenOption(int flags, int encoding);
  // The file type and drawing version a save-as option writes; the
  // default option asks the host for its default format, an unknown option
  // gives the newest drawing file.
  static void vqDocSaveAsOption2JxFileDataOption(vqDocumentSaveAsOption_e option, CJxFileData::FileType& type,
                                                 OdDb::DwgVersion& version);
  // The save-as option of a file type and version: templates and standards
  // files by their type alone, an unknown version the default option.
  static vqDocumentSaveAsOption_e ConvertSaveFileVersionFromDWGDirectToVQ(OdDb::DwgVersion version,
                                                                          CJxFileData::FileType type);
  // Whether a save-as may write the target: a file not there may always be
  // written; an existing one only with overwrite, and then only when it can
  // be written to (the drawing's own file, not read-only, needs no test).
  static bool fileIsUnprotected(QString const& path, CJxFileData const& fileData, bool overwrite);
  // The kit's code page of an encoding: the same number.
  static OdCodePageId OpenCodePage(vqEncoding_e encoding);
  // Hatch loop types are the kit's loop bits as they are.
  static long ConvertHatchLoopTypeToVq(long type) { return type; }
  // Millimetres per drawing unit (the INSUNITS numbering); 1 for a value
  // out of the table.
  static double GetUnitScalingFactor(OdDb::UnitsValue unit);
  // A length in millimetres as drawing units of the unit: without a unit
  // the ratio of the two values (1 when the first is to be used).
  static double transformMMToUnit(double first, double second, OdDb::UnitsValue unit, bool useFirst);
  // An angle beyond a full turn either way reduced by whole turns, keeping
  // its sign; one within a turn either way unchanged.
  static double NormalizeAngleInRadians(double angle);
  // An angle of a drawing's convention (from the base angle, clockwise when
  // asked) as an absolute angle in [0, 2 pi).
  static double getAngleOf(double angle, bool clockwise, double base);
  static double getAngleOf(double angle, CJxDatabase const* database);
  // The language folder fragment ("/german/", "/chinese/simplified/") of
  // the language id, or of the host's language without one; 0 is the
  // system's language.
  static CJxString GetLanguage(int* languageId);
  static bool isChineseSimplified();
  // The API language of a locale (English for a language without one);
  // Chinese of China is simplified, of anywhere else traditional.
  static int LanguageOfLocale(QLocale const& locale);
  // The application's language: LANGUAGE when it is not 0, else the
  // system locale's.
  static int ApplicationLanguage();
  // The folder of the application's translated messages in the language
  // of the host ("messages" beside the program, then the language folder),
  // ending with a separator; true.
  static bool GetMessageFolder(QString* folder);
  // A dictionary name may hold none of | * \ : ; < > ? " , =.
  static bool isValidDictionaryName(QString const& name);
  // Reads the drawing file with the kit's recovery into the active document,
  // the audit collecting what it finds: 5100, or -5001 without an active
  // document or when nothing could be read.
  static int DoRRecover(vqAuditInfo& audit, CJxString const& path);
  // Reads the file with audit and repair: null when it cannot be read. A
  // code page given is the system's for the read (and the drawing's
  // DWGCODEPAGE after it); the thread keeps its priority.
  static OdSmartPtr<OdDbDatabase> DatabaseRecoverFile(CJxString const& path, vqAuditInfo& audit,
                                                      OdCodePageId* codePage, OdString const& password);
  // The host's recovering reader for drawing, template and exchange files
  // (".dwg", ".dxf", ".dwt" in any case); null for every other suffix.
  static OdSmartPtr<OdDbDatabase> recoverFile(OdStreamBuf* stream, OdDbAuditInfo* audit, OdString const& password);

  // The item type of a result buffer by the value kind of its group code;
  // only an opening brace "{" of group 1002 opens nested data.
  static vqCustomDataType_e GetDataType(OdResBufPtr const& buffer);
  static bool CheckDataType(OdResBufPtr const& buffer, vqCustomDataType_e type);
  // A new custom-data value holding the chain's items (the first passed over
  // when skipFirst is set, as the application name of extended data); each
  // "{" ... "}" pair of group 1002 becomes a nested object.
  static vqCustomData_o* CreateTreeFromResBuf(OdResBufPtr const& chain, bool skipFirst);
  // A chain of copies of the items, nested objects between braces; null for
  // no items.
  static OdResBufPtr CreateResBufFromTree(QList<vqResBufTreeNode*> const* tree);
  // The kit classes whose objects an API entity type stands for, in a fixed
  // order; empty for a type without kit objects (and for a kind the kit
  // does not hold).
  static std::vector<OdRxClass*> vqObjectTypeToOdRxClass(vqObjectType_e type);

  // A temporary API entity (made outside any drawing) joins the owner block:
  // its kit entity is appended with the drawing's defaults and the API
  // object bound to the new id and its reactor. False for an object that
  // is in a drawing already or no entity.
  static bool AddTemporaryEntity(vqObject* object, OdSmartPtr<OdDbBlockTableRecord> owner);
  // The block definition of that name in the target, or else the drawing
  // file the text names inserted into the target as a new block named
  // after the file; the null id when neither is there. The name is looked
  // up whole first, so a block "A.B" is found.
  static OdDbObjectId getBlockDefinitionIdFromTableOrFile(QString const& nameOrPath, CJxDatabase* database);
  // The drawing file nameOrPath names (found as it is, else by its file name
  // alone) read into the drawing as the block blockName, in the drawing's
  // insertion units; null when no file is found or it can't be read.
  static OdDbObjectId insertBlockFromFile(QString const& nameOrPath, QString const& blockName, CJxDatabase* database);
  // Copies the per-viewport overrides of every layer (colour, line type,
  // line weight, transparency, and with named print styles the print style)
  // from each source viewport of the map to its copy.
  static void cloneLayerVPOverrides(OdSmartPtr<CJxDatabase> database,
                                    std::map<OdDbObjectId, OdDbObjectId> const& viewportMap);
  // Whether the point lies on the API curve; false for no curve.
  static bool IsEntityIncludesPoint(vqObject* object, OdGePoint3d const& point);
  // A point of the drawing's current user coordinate system in world
  // coordinates, and back; without a drawing the point unchanged.
  static bool PointFromUCS(OdSmartPtr<CJxDatabase> database, OdGePoint3d const& in, OdGePoint3d& out);
  static bool PointToUCS(OdSmartPtr<CJxDatabase> database, OdGePoint3d const& in, OdGePoint3d& out);
  // A point of an entity's own plane (the coordinates a drawing keeps for
  // the centre of a circle or arc and the insertion point of a block
  // instance, by the arbitrary-axis rule of the normal) in world
  // coordinates, and back. The interface reads and writes world points.
  static OdGePoint3d OcsToWcs(OdGePoint3d const& point, OdGeVector3d const& normal);
  static OdGePoint3d WcsToOcs(OdGePoint3d const& point, OdGeVector3d const& normal);
  // Whether bit number bit (counted from 1, the value 2^(bit-1)) is set;
  // a number of 0 or below asks for no bit and answers true.
  static bool isBitSet(int value, int bit);
};
