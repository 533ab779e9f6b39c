#pragma once
// A drawing: its objects by id and handle, its symbol tables, dictionaries
// and layouts, its header variables, its undo and its reactors, and its
// reading and writing.
//
// A drawing is made by the host's services (OdDbHostAppServices::
// createDatabase, readFile), which decide its class. Header variables have
// a getter getNAME() and, unless the kit keeps them, a setter setNAME();
// odDbSetNAME() stores any of them. getSysVar/setSysVar reach them, and the
// host's variables, by name through the kit's variable dictionary.
#include "OdRxObject.h"
#include "OdRxClass.h"
#include "OdDb.h"
#include "OdDbObjectId.h"
#include "OdDbHandle.h"
#include "OdDbDate.h"
#include "OdCmColor.h"
#include "OdCmTransparency.h"
#include "OdGePoint3d.h"
#include "OdGeVector2d.h"
#include "OdResBuf.h"
#include "OdStreamBuf.h"
#include "OdString.h"
#include <vector>

class OdDbHostAppServices;
class OdDbDatabaseReactor;
class OdDbTransactionReactor;
class OdDbDwgFiler;
class OdDbAuditInfo;
class OdDbObject;
class OdDbDatabaseImpl;
class OdGeMatrix3d;
class OdDbIdMapping;
class OdDbUndoController;

class ODKIT_API OdDbDatabase : public OdRxObject {
  KIT_RX_DECLARE(OdDbDatabase)
public:
  OdDbDatabase();
  ~OdDbDatabase() override;
  void addRef() override;
  void release() override;
  long numRefs() const override;

  OdDbHostAppServices* appServices() const;
  // Gives an empty drawing the contents of a new one: the standard symbol
  // table records, model and paper space with their layouts, the standard
  // dictionaries; the header variables take the defaults of the measurement.
  void initialize(OdDb::MeasurementValue measurement = OdDb::kEnglish);

  // --- files
  // Reads a drawing into this empty database. The format is recognised by
  // the content (ASCII DXF also from a template file); DWG raises
  // eInvalidDwgVersion. Errors raise OdError (see the kit's README for the
  // codes) and leave the database empty.
  void readFile(OdStreamBuf* pStreamBuf, bool partialLoad = false, OdDbAuditInfo* pAuditInfo = nullptr,
                const OdString& password = OdString());
  void readFile(const OdString& fileName, bool partialLoad = false, Oda::FileShareMode shareMode = Oda::kShareDenyWrite,
                const OdString& password = OdString());
  // Writes the drawing in the format (kDxf ASCII, kDxb binary DXF; kDwg
  // raises eNotImplementedYet) and version (R2000 and later).
  void writeFile(OdStreamBuf* pStreamBuf, OdDb::SaveType fileType, OdDb::DwgVersion fileVersion,
                 bool saveThumbnailImage = false, int dxfPrecision = 16);
  void writeFile(const OdString& fileName, OdDb::SaveType fileType, OdDb::DwgVersion fileVersion,
                 bool saveThumbnailImage = false, int dxfPrecision = 16);
  void dxfIn(const OdString& fileName);
  void dxfOut(const OdString& fileName, int precision = 16, OdDb::DwgVersion dwgVersion = OdDb::kDHL_CURRENT,
              bool saveThumbnailImage = false);
  // Everything was read at once, so closing the input only forgets it.
  void closeInput();
  bool isPartiallyOpened() const { return false; }
  // The file the drawing was read from or last written to.
  virtual OdString getFilename() const;
  OdDb::DwgVersion originalFileVersion(OdDb::MaintReleaseVer* pMaintVer = nullptr) const;
  OdDb::SaveType originalFileType() const;
  OdDb::DwgVersion lastSavedAsVersion(OdDb::MaintReleaseVer* pMaintVer = nullptr) const;
  OdDb::SaveType lastSavedAsType() const;
  // The kinds of entity the last file written had no form for (a version
  // older than the entities), by DXF type name in name order, each with how
  // many were left out of it; empty when the file holds every entity.
  struct LeftOutKind {
    OdString dxfName;
    unsigned count = 0;
  };
  std::vector<LeftOutKind> entitiesLeftOutOfLastFile() const;
  // Whether a DXF file of the version would hold everything of the drawing
  // that a file can hold: false when it would leave out entities (as
  // entitiesLeftOutOfLastFile tells after a write), objects kept whole from
  // a file (proxies, before R13), or what a file of another version gave
  // that only its generation takes (header variables this kit does not
  // know, tables and sections kept whole, before R2000). Writes no file.
  bool dxfVersionHoldsAll(OdDb::DwgVersion version);
  // What the last read of a file had to repair: values no reader takes,
  // which the drawing holds (and writes) in the form a reader takes in
  // their place, and, in a recovery, the pairs and objects it could not
  // read.
  enum RepairedValue {
    kNotANumber,          // text where a number belongs: 0
    kNotFinite,           // "nan", "inf", 1e400: 0
    kOutOfRange,          // an integer beyond what its group holds: 0
    kMissingCoordinate,   // a point without its y: 0
    kBadHandle,           // a handle that is no hexadecimal number: none
    kBadBinary,           // binary data that is no hexadecimal text: the bytes before the fault
    kBadGroupCode,        // a line a recovery found no group code in: its pair passed over
    kObjectLeftOut,       // an object a recovery could not read
    kRepairedValueKinds
  };
  struct RepairedValues {
    RepairedValue kind = kNotANumber;
    unsigned count = 0;
  };
  // The kinds repaired, in the order above, each with how many; empty when
  // the file was sound.
  std::vector<RepairedValues> valuesRepairedOnLastRead() const;

  // --- objects
  // Makes the object resident with a new handle (above the handle seed) and
  // the owner; answers its id. Raises eAlreadyInDb for a resident object.
  OdDbObjectId addOdDbObject(OdDbObject* pObject, OdDbObjectId ownerId = OdDbObjectId::kNull,
                             const OdDbHandle& handle = OdDbHandle());
  // Makes a block of the name holding copies of the entities of the
  // source's model space (its origin the source's INSBASE), bringing the
  // layers, line types, styles and blocks they use that this drawing lacks;
  // records this drawing has already are used as they are. Answers the
  // block's id; the source is left as it was. eDuplicateRecordName when
  // the name is taken, eInvalidInput for no source or an empty name.
  OdDbObjectId insert(const OdString& blockName, OdDbDatabase* source, bool preserveSourceDatabase = true);
  // Copies the entities of the source's model space into this drawing's
  // model space, placed by the transform, with the records they need as
  // insert above; appends the ids of the copies to copies when given.
  // eInvalidInput for no source, the drawing itself or a transform that is
  // not finite.
  void insert(const OdGeMatrix3d& xform, OdDbDatabase* source, bool preserveSourceDatabase = true,
              OdArray<OdDbObjectId>* copies = nullptr);
  // A new drawing (made by this drawing's host services) whose model space
  // holds copies of the entities, with the records they need; its INSBASE
  // is the base point. Ids of other drawings and objects that are no
  // entities are passed over.
  OdSmartPtr<OdDbDatabase> wblock(const OdArray<OdDbObjectId>& ids, const OdGePoint3d& basePoint);
  // The purge test: takes out of the ids every object the drawing still
  // needs (one that an object points to, the header names, or every drawing
  // keeps, as layer "0"); what is left can be erased.
  void purge(OdDbObjectIdArray& ids) const;
  // Loads the line type of the name ("*" every one) from a line-type file
  // (".lin" text: "*NAME,description" then "A,dash,..."; a dash may carry
  // ["text",STYLE,S=,R= or A=,X=,Y=] or [SHAPE,file.shx,...]); a line
  // type the drawing has is kept (kDltIgnore) or takes the file's
  // definition (kDltReplace). eFileNotFound for a file that cannot be
  // read, eKeyNotFound when it has no such definition, eInvalidInput for a
  // definition that cannot be read (or whose shape no shape file gives).
  OdResult loadLineTypeFile(const OdString& ltName, const OdString& fileName,
                            OdDb::DuplicateLinetypeLoading dlt = OdDb::kDltNotApplicable);
  // Adds to counts[i] the number of hard references (pointers and
  // ownerships) that live objects of the drawing and the host hold to
  // ids[i]; counts holds one number per id.
  void countHardReferences(const OdDbObjectIdArray& ids, OdUInt32* counts) const;
  // The id of a handle; with createIfNotFound an id without object is made
  // for an unknown handle, else the null id is answered.
  OdDbObjectId getOdDbObjectId(const OdDbHandle& handle, bool createIfNotFound = false, OdUInt32 xRefId = 0);
  // The handle the next new object gets.
  OdDbHandle handseed() const;

  // --- tables, dictionaries, layouts
  OdDbObjectId getBlockTableId() const;
  OdDbObjectId getLayerTableId() const;
  OdDbObjectId getLinetypeTableId() const;
  OdDbObjectId getTextStyleTableId() const;
  OdDbObjectId getDimStyleTableId() const;
  OdDbObjectId getViewTableId() const;
  OdDbObjectId getViewportTableId() const;
  OdDbObjectId getUCSTableId() const;
  OdDbObjectId getRegAppTableId() const;
  OdDbObjectId getSymbolTableId(OdDb::SymbolTableKind table) const;
  OdDbObjectId getNamedObjectsDictionaryId() const;
  // Entries of the named-objects dictionary; created when missing and asked.
  OdDbObjectId getLayoutDictionaryId(bool createIfNotFound = false);
  OdDbObjectId getGroupDictionaryId(bool createIfNotFound = false);
  OdDbObjectId getMLStyleDictionaryId(bool createIfNotFound = false);
  OdDbObjectId getPlotStyleNameDictionaryId(bool createIfNotFound = false);
  OdDbObjectId getPlotSettingsDictionaryId(bool createIfNotFound = false);
  OdDbObjectId getTableStyleDictionaryId(bool createIfNotFound = false);
  OdDbObjectId getMLeaderStyleDictionaryId(bool createIfNotFound = false);
  OdDbObjectId getMaterialDictionaryId(bool createIfNotFound = false);
  OdDbObjectId getColorDictionaryId(bool createIfNotFound = false);
  OdDbObjectId getVisualStyleDictionaryId(bool createIfNotFound = false);
  OdDbObjectId getScaleListDictionaryId(bool createIfNotFound = false);
  OdDbObjectId getModelSpaceId() const;
  OdDbObjectId getPaperSpaceId() const;
  OdDbObjectId getLayerZeroId() const;
  OdDbObjectId getLayerDefpointsId(bool createIfNotFound = false);
  OdDbObjectId getLinetypeByLayerId() const;
  OdDbObjectId getLinetypeByBlockId() const;
  OdDbObjectId getLinetypeContinuousId() const;
  OdDbObjectId getRegAppAcadId() const;
  OdDbObjectId getTextStyleStandardId() const;
  OdDbObjectId getDimStyleStandardId() const;
  // The layout shown (model when TILEMODE is on) and its block.
  OdDbObjectId currentLayoutId() const;
  OdDbObjectId getActiveLayoutBTRId() const;
  // The viewport of the current sheet worked in (CVPORT above 1 there): on,
  // of the sheet's block, not its paper; null on the model tab and on the
  // paper itself.
  OdDbObjectId sheetViewportId() const;
  // Where new entities go: model space on the model tab and while a
  // viewport of the sheet is worked in, else the sheet's block.
  OdDbObjectId currentSpaceId() const;
  // Makes a layout current by name or id; TILEMODE follows.
  void setCurrentLayout(const OdString& layoutName);
  void setCurrentLayout(const OdDbObjectId& layoutId);
  OdDbObjectId findLayoutNamed(const OdString& layoutName) const;
  // Recomputes EXTMIN/EXTMAX (and PEXTMIN/PEXTMAX) from the entities.
  void updateExt(bool bExact = false);

  // --- header variables
#include "OdDbHeaderVarsDecl.inc"
  // The transparency new entities take; kept in the drawing's variables
  // dictionary. A transparency above 90 percent raises
  // OdError_InvalidSysvarValue.
  virtual OdCmTransparency getCETRANSPARENCY() const;
  virtual void setCETRANSPARENCY(const OdCmTransparency& value);
  // By name through the kit's variable dictionary ("ODDB_SYSVARDICT"),
  // header variables and the host's variables alike, names ignoring case.
  // Unknown names raise eInvalidInput, setting a variable without setter
  // eIsWriteProtected; a refused value raises OdError_InvalidSysvarValue.
  OdResBufPtr getSysVar(const OdString& name) const;
  void setSysVar(const OdString& name, const OdResBuf* pValue);
  // The header variables of the kit's table, in their file order.
  static std::vector<OdString> headerVariableNames();

  // --- undo
  // Recording starts with the first undo step; it is off while the drawing
  // is read or recording is disabled.
  void startUndoRecord();
  // The filer of the undo step being recorded, or null when recording is
  // off. While an undo or redo replays, the filer of the step that reverses
  // it. Write records after assertWriteEnabled(false, true) on the object
  // (or the drawing) they belong to, starting with wrAddress of a class.
  OdDbDwgFiler* undoFiler();
  void disableUndoRecording(bool disable);
  bool isUndoRecordingDisabled() const;
  // A number that grows whenever an object of the drawing is marked as
  // changing (assertWriteEnabled), added, or changed by undo or redo: what
  // was read of the drawing at one count still stands while it holds.
  OdUInt64 changeCount() const;
  bool hasUndo() const;
  bool hasRedo() const;
  // Reverts the last step (raises eUndoOperationNotAvailable when there is
  // none) and keeps what reverses it for redo.
  void undo();
  void redo();
  void clearUndo();
  bool isUndoing() const;
  bool isRedoing() const;
  // Steps started inside a block join one step, a group step: undone and
  // redone as one, its own records told it is (isUndoingBlock) and the
  // group hooks called around it.
  void blockUndoRecording(bool begin);
  bool isUndoBlockStarted() const;
  // True while an undo or a redo replays a group step.
  bool isUndoingBlock() const;
  // Puts a mark after the newest step. undo() passes over marks (they go);
  // undoBack() undoes steps back to the newest mark, which goes too, and
  // answers whether it met one (false: it undid everything).
  void markUndo();
  bool undoBack();
  // Called before and after an undo or a redo replays a group step (the
  // host's database extension); null hooks are not called.
  typedef void (*UndoGroupHook)(OdDbDatabase* pDb);
  static void setUndoGroupHooks(UndoGroupHook onBegin, UndoGroupHook onEnd);
  // A number that changes whenever the step being recorded closes: a new
  // step begins, or an undo or redo replays one.
  OdUInt32 undoRecordSerial() const;
  // Replays a partial-undo record addressed to the drawing: the kit's own
  // header records (opcodes below 4096 under OdDbDatabase::desc()).
  virtual void applyPartialUndo(OdDbDwgFiler* pUndoFiler, OdRxClass* pClass);
  // Marks the drawing as changed; with recordModified a partial-undo record
  // of the drawing begins (see undoFiler).
  void assertWriteEnabled(bool autoUndo = false, bool recordModified = true);
  OdDbUndoController* undoController();

  // --- transactions
  // The changes made while a transaction is open stay or go together:
  // abortTransaction gives every object changed since the transaction began
  // the state it had then and takes back the objects added since;
  // endTransaction keeps them (inside another transaction, for that one to
  // keep or undo). Transactions nest. Ending or aborting none raises
  // eNoActiveTransactions.
  // Each is told to the transaction reactors: started after it began;
  // about to end (and, for the outermost, end called on it) before it ends,
  // ended after; about to abort before, aborted after.
  void startTransaction();
  void endTransaction();
  void abortTransaction();
  int numActiveTransactions() const;
  // A reactor is listed once; removing one that is not listed does nothing.
  void addTransactionReactor(OdDbTransactionReactor* pReactor) const;
  void removeTransactionReactor(OdDbTransactionReactor* pReactor) const;
  // Whether the reactor is listed.
  bool hasTransactionReactor(const OdDbTransactionReactor* pReactor) const;

  // --- copies
  // Copies the entities (of this drawing) into the block record ownerId of
  // this drawing, the vertices of polylines and the attributes of block
  // references with them. A copy has the properties, fields and extended
  // data of its source but no persistent reactors and no extension
  // dictionary (it belongs to none of its source's groups). idMap gets a
  // pair for each copy, the entities asked for marked primary. Raises
  // eNullObjectId, eWrongDatabase, eNotThatKindOfClass (an owner that is no
  // block record, an id that is no entity) or eNotImplementedYet (a mesh)
  // before anything is copied.
  void deepCloneObjects(const OdDbObjectIdArray& objectIds, const OdDbObjectId& ownerId, OdDbIdMapping& idMap,
                        bool deferXlation = false);
  // Copies the entities (of this drawing) into the block record ownerId of
  // another drawing, with what they own (vertices, attributes) and the
  // records they point to: layers, line types, text and dimension styles,
  // registered applications and the blocks their references show (with
  // their entities, nested ones too). A record the other drawing has by
  // name is kept as it is (kDrcIgnore, kDrcNotApplicable) or given this
  // record's contents, keeping its id (kDrcReplace); an anonymous block is
  // copied under a free anonymous name. Objects filed in the named-objects
  // dictionary (materials, plot and multi-line styles) map onto the other
  // drawing's entries of the same names, else the pointer is cleared.
  // Every pointer, and every handle of extended data, of a copy leads to
  // its object's copy; the copies have no reactors and no extension
  // dictionary. idMap gets a pair for each copy, the entities asked for
  // marked primary. Raises eNullObjectId, eWrongDatabase (an owner in this
  // drawing, an id of another), eNotThatKindOfClass (an owner that is no
  // block record, an id that is no entity) or eNotImplementedYet (the
  // renaming modes, a deferred translation) before anything is copied.
  void wblockCloneObjects(const OdDbObjectIdArray& objectIds, const OdDbObjectId& ownerId, OdDbIdMapping& idMap,
                          OdDb::DuplicateRecordCloning duplicateRecordCloning, bool deferXlation = false);

  // --- reactors
  void addReactor(OdDbDatabaseReactor* pReactor) const;
  void removeReactor(OdDbDatabaseReactor* pReactor) const;
  // The registered reactors, in registration order.
  std::vector<OdDbDatabaseReactor*> reactors() const;

  // Checks (and with fixing, repairs) the drawing's structure.
  void audit(OdDbAuditInfo* pAuditInfo);

  OdDbDatabaseImpl* impl() const { return m_pImpl; }

protected:
  // For the host services only: binds a new database to them.
  friend class OdDbHostAppServices;
  friend void odDbLoadXrefs(OdDbDatabase* db);
  void setAppServices(OdDbHostAppServices* pServices);

private:
  OdDbDatabaseImpl* m_pImpl;
  std::atomic<long> m_nRefs{1};
};
typedef OdSmartPtr<OdDbDatabase> OdDbDatabasePtr;

// While one lives, the drawings read on its thread that keep their texts in a
// code page (DXF before version 2007) decode them with the given code page
// instead of their $DWGCODEPAGE; CP_UNDEFINED gives each its own again. The
// drawings a read brings along (external references) use their own.
class ODKIT_API OdDbReadCodePage {
public:
  explicit OdDbReadCodePage(OdCodePageId codePage);
  ~OdDbReadCodePage();
  OdDbReadCodePage(const OdDbReadCodePage&) = delete;
  OdDbReadCodePage& operator=(const OdDbReadCodePage&) = delete;
  // The code page given on this thread, or CP_UNDEFINED.
  static OdCodePageId current();

private:
  OdCodePageId m_previous;
};

#include "OdDbHeaderVarsFree.inc"
