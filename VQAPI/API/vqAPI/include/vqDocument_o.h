#pragma once
// vqDocument_o: the API object of one drawing (type id 2), for a host
// document or, opened hidden, for a drawing database that belongs to no
// document. A child of the application object; the application deletes it
// when the host destroys its document.
#include "vqEntityReactor.h"
#include "vqLispManager.h"
#include <vqDocument_d.h>
#include <vqDocumentEvents.h>
#include <CJxDatabase.h>
#include <CJxString.h>
#include <OdDbObject.h>
#include <OdDbObjectId.h>
#include <OdGePoint3d.h>
#include <OdSmartPtr.h>
#include <QString>
#include <typeinfo>

class CJxCommandContext;
class CJxDocument;
class vqDatabaseReactor;
class vqLayerManager_o;
class vqTextStyleManager_o;
class vqDimensionStyleManager_o;
class vqRichLineStyleManager_o;
class vqLineStyleManager_o;
class vqTableStyleManager_o;
class vqShapeManager_o;
class vqViewManager_o;
class vqCustomCoordinateSystemManager_o;
class vqDrawingProperties_o;
class vqDocumentExporter_o;
class vqSelectionManager_o;
class vqLispParameter;

class vqDocument_o : public vqDocument_d
{
public:
  // A document object under parent for the host document, or with a null
  // document for the database alone.
  vqDocument_o(vqObject* parent, CJxDocument* document, OdSmartPtr<CJxDatabase> const& database);
  ~vqDocument_o() override;
  vqDocument_o(vqDocument_o const&) = delete;
  vqDocument_o& operator=(vqDocument_o const&) = delete;

  // The host document; null for a database-only object.
  CJxDocument* GetJXDocument() const { return m_pDocument; }
  // The host window's layout tabs made to show the drawing's sheets again
  // (after a sheet was made, renamed, copied or removed).
  void RefreshLayoutTabs();
  // The drawing: the host document's, else the one held; null when none.
  CJxDatabase* GetJxDatabase() const;
  vqDocumentEvents* GetEventSink() const { return m_pEvents; }
  // The reactor the document keeps on its drawing, as a database and as a
  // transaction reactor; null once detached.
  vqDatabaseReactor* GetDatabaseReactor() const { return m_pDatabaseReactor; }

  // Commands that the automation interface starts run without an undo record
  // of their own while the flag is set (clear for a new object).
  void EnableNoUndoForCommand(bool enable) { m_bNoUndoForCommands = enable; }
  bool IsNoUndoForCommands() const { return m_bNoUndoForCommands; }
  // The kit object an insert holds open while it makes the new entity's
  // API object (vqSketchManager_o::makeBound): the object binds to it as
  // it is, without opening it again by its id. Null at any other time.
  OdDbObject* GetObjectInHand() const { return m_pObjectInHand; }
  void SetObjectInHand(OdDbObject* object) { m_pObjectInHand = object; }

  // Saves the drawing; an unnamed one goes to the default drawing folder
  // when toDefaultFolder is set. The error out receives 0 on success.
  bool Save(vqDocumentSaveError_e* error, bool toDefaultFolder);
  // Evaluates a LISP expression in the document, inside a command context:
  // at once while a command runs, else through the hidden LISP command. The
  // result object belongs to the caller until it is handed to the interface
  // layer, then to its wrappers (it goes with the last of them).
  bool InvokeLispExecute(QString const& expression, vqLispParameter** result);
  // What the document tells about a system variable: nothing; it answers 3
  // and leaves every argument as it is.
  int GetSysVarInfo(QString name, QString value, bool*, bool*, bool*);

  // The live API object of class T of an opened kit object. Every API
  // object bound to the object is looked at, not only the first: an object
  // first asked for as another class keeps one API object per class.
  template <class T>
  static bool FindvqObjectByPtr(OdDbObjectPtr const& object, vqObject** found)
  {
    return FindvqObjectOn<T>(object.get(), found);
  }
  // The same for an object in hand, which is not referenced: a notice's
  // object is looked at as it is, without opening it again.
  template <class T>
  static bool FindvqObjectOn(const OdDbObject* object, vqObject** found)
  {
    if (!found)
      return false;
    *found = nullptr;
    if (!object || !vqEntityReactor::desc())
      return false;
    // The first bound object is nearly always the one asked for, and the
    // kit finds it without copying the object's reactor list; the others
    // are looked at only when it is of another class.
    OdDbObjectReactor* first = OdDbObjectReactor::findReactor(object, vqEntityReactor::desc());
    if (!first)
      return false;
    if (T* t = asClass<T>(static_cast<vqEntityReactor*>(first)->GetVqObject())) {
      *found = t;
      return true;
    }
    for (vqEntityReactor* r : vqEntityReactor::ReactorsOf(object))
      if (r != first)
        if (T* t = asClass<T>(r->GetVqObject())) {
          *found = t;
          return true;
        }
    return false;
  }
  // The object as a T: an object of exactly that class is recognised by
  // its type alone, before the full cast is tried.
  template <class T>
  static T* asClass(vqObject* object)
  {
    if (object && typeid(*object) == typeid(T))
      return static_cast<T*>(object);
    return dynamic_cast<T*>(object);
  }
  // The API object of class T for an id, found or made under the document;
  // null for a null id. An erased object is found too: one kit object has
  // one API object of a class.
  template <class T>
  static T* getVqObject(OdDbObjectId const& id, vqDocument_o* document)
  {
    if (id.isNull())
      return nullptr;
    OdDbObjectPtr object;
    if (id.openObject(object, OdDb::kForRead, true) != eOk || object.isNull())
      return nullptr;
    vqObject* found = nullptr;
    FindvqObjectByPtr<T>(object, &found);
    object.release();
    if (found)
      return static_cast<T*>(found);
    return new T(document, id);
  }
  // The API object for any id, its class chosen by the kit object's class,
  // with its type id; null and type 0 when none.
  static vqObject* getVqObjectById(OdDbObjectId const& id, vqDocument_o* document, vqObjectType_e& type);
  // The same, saying in opened whether the object could be opened at all
  // (a null answer either way).
  static vqObject* getVqObjectById(OdDbObjectId const& id, vqDocument_o* document, vqObjectType_e& type,
                                   bool& opened);
  // The API object getVqObjectById would find already bound to an object
  // in hand, for the classes it tells apart first (the model's space and
  // the commonest entities); null when none is bound or the object is of
  // another class, and then getVqObjectById gives the answer.
  static vqObject* boundVqObject(const OdDbObject* object, vqDocument_o* document);
  // The API dictionary of a dictionary id, found or made under the
  // document (getVqObject of the dictionary class); null for a null id.
  static vqDictionary* getVqDictionary(OdDbObjectId const& id, vqDocument_o* document);

  // Starts an undo record in this document's drawing for a change the
  // interface is about to make, unless a command runs in this document
  // (its own record takes the change).
  void StartUndoRecord(CJxString const& label);
  // Whether a reference or block is being edited in place: no drawing is
  // saved meanwhile.
  static bool IsEditingInPlace(CJxDatabase* db);
  // Whether the drawing has a locked layer of that name.
  bool IsLayerLocked(OdString const& layerName);
  // Whether the drawing's plot style names hold the name; with the entity
  // flag "ByLayer", "ByBlock" and "Normal" count too. A change the kit
  // would refuse is refused before its undo record starts.
  bool HasPlotStyleName(OdString const& name, bool forEntity);

  // API methods.
  int IsSame(vqDocument* other) override;
  int GetBlockDefinitions(QList<vqBlockDefinition*>* list) override;
  // The external references of the drawing, in the block table's order.
  int GetExternalReferences(QList<vqExternalReference*>* list) override;
  int HasBlockDefinition(QString const& name, bool* has) override;
  int GetBlockDefinition(QString const& name, vqBlockDefinition** block) override;
  int GetLayerManager(vqLayerManager** manager) override;
  int GetSelectionManager(vqSelectionManager** manager) override;
  int GetModel(vqModel** model) override;
  int SaveAs(QString const& path, vqDocumentSaveAsOption_e option, vqDocumentSaveError_e* error) override;
  int SaveAs2(QString const& path, vqDocumentSaveAsOption_e option, bool overwrite,
              vqDocumentSaveError_e* error) override;
  int GetObjectByHandle(QString const& handle, vqObjectType_e* type, vqObject** object) override;
  int GetHandleFromObject(vqObject* object, QString* handle) override;
  int GetNamedObjectsDictionary(vqDictionary** dictionary) override;
  // Groups, purge, audit and registered applications.
  int CreateGroup(QString const& name, bool unnamed, QString const& description, QList<vqObject*> const& entities,
                  vqGroup** group) override;
  int GetGroups(QList<vqGroup*>* list) override;
  int GetGroup(QString const& name, vqGroup** group) override;
  int Clean(long kinds, bool dependents) override;
  int ErrorCheck(bool fix, long* processed, long* errors, long* fixed, QList<QString*>* report) override;
  int GetRegisteredApplications(QList<QString*>* list) override;
  // A new set of entities highlighted together, a child of the document.
  int CreateHighlightSet(QList<vqObject*> const& entities, vqHighlightSet** set) override;
  // The document's managers and services, made on the first call.
  int GetTextStyleManager(vqTextStyleManager** out) override;
  int GetDimensionStyleManager(vqDimensionStyleManager** out) override;
  int GetRichLineStyleManager(vqRichLineStyleManager** out) override;
  int GetLineStyleManager(vqLineStyleManager** out) override;
  int GetTableStyleManager(vqTableStyleManager** out) override;
  int GetShapeManager(vqShapeManager** out) override;
  int GetViewManager(vqViewManager** out) override;
  int GetCustomCoordinateSystemManager(vqCustomCoordinateSystemManager** out) override;
  int GetDrawingProperties(vqDrawingProperties** out) override;
  int GetDocumentExporter(vqDocumentExporter** out) override;
  int RegisterEvents(vqDocumentEvents* events) override;
  int UnRegisterEvents(vqDocumentEvents* events) override;
  int GetPathName(QString* path) override;
  int IsDirty(bool* dirty) override;
  int Save(vqDocumentSaveError_e* error) override;
  int IsReadOnly(bool* readOnly) override;
  int IsActive(bool* active) override;
  int Activate() override;
  int InvokeLisp(QString const& expression, vqLispParameter** result) override;
  // LISP functions of add-ins, through the document's LISP manager.
  int CreateLispFunction(QString const& apiId, QString const& name, vqCreateCommandError_e* error,
                         vqLispFunction** function) override;
  int RemoveLispFunction(QString const& name) override;
  void RemoveLispFunctions(CJxString const& apiId) { m_LispManager.RemoveLispFunctions(apiId); }
  vqLispManager& GetLispManager() { return m_LispManager; }
  // The host's entry of every LISP function an add-in defined: the active
  // document's manager hears the call. 5100.
  static int ExtLispNotify();
  int GetBaseAngle(double* angle, bool* clockwise) override;
  int SetBaseAngle(double angle, bool clockwise) override;
  int GetLengthUnitExpression(vqLengthType_e* type, vqUnitPrecision_e* precision) override;
  int SetLengthUnitExpression(vqLengthType_e type, vqUnitPrecision_e precision) override;
  int GetAngleUnitExpression(vqAngleType_e* type, vqUnitPrecision_e* precision) override;
  int SetAngleUnitExpression(vqAngleType_e type, vqUnitPrecision_e precision) override;
  int get_ScaleUnit(vqScaleUnit_e* unit) override;
  int put_ScaleUnit(vqScaleUnit_e unit) override;
  int get_DimensionScale(double* scale) override;
  int put_DimensionScale(double scale) override;
  int Pan(double dx, double dy) override;
  // A new window object on every call, over the parent of the document's
  // window.
  int GetWindow(vqVQWindow** window) override;
  int Rebuild(vqRebuildType_e type) override;
  // The drawing's sheets, one object per layout (the model's included,
  // which knows it is the model's); each change is one undo record.
  int GetSheets(QList<vqSheet*>* sheets) override;
  int GetSheets2(QList<vqSheet*>* sheets) override;
  int CreateSheet(QString const& name, vqSheet** sheet) override;
  int CreateSheetByTemplate(QString const& name, QString const& templateFileName, QString const& templateSheetName,
                            vqSheet** sheet) override;
  int CopySheet(QString const& name, QString const& sheetToCopy, vqSheet** sheet) override;
  int RemoveSheet(QString const& name) override;
  int HasSheet(QString const& name, bool* has) override;
  int GetSheet(QString const& name, vqSheet** sheet) override;

  // Command options: the drawing's variables by the typed option
  // enumerations. The bool says whether the call ran, the result what
  // happened; a refused value changes nothing and records nothing.
  int GetCommandOptionInt8(vqCommandOptionInt8_e option, long* value, vqGetCommandOptionResult_e* result) override;
  int GetCommandOptionInt16(vqCommandOptionInt16_e option, long* value, vqGetCommandOptionResult_e* result) override;
  int GetCommandOptionInt32(vqCommandOptionInt32_e option, long* value, vqGetCommandOptionResult_e* result) override;
  int GetCommandOptionDouble(vqCommandOptionDouble_e option, double* value,
                             vqGetCommandOptionResult_e* result) override;
  int GetCommandOptionBool(vqCommandOptionBool_e option, bool* value, vqGetCommandOptionResult_e* result) override;
  int GetCommandOptionString(vqCommandOptionString_e option, QString* value,
                             vqGetCommandOptionResult_e* result) override;
  int GetCommandOptionPoint2D(vqCommandOptionPoint2d_e option, double* x, double* y,
                              vqGetCommandOptionResult_e* result) override;
  int GetCommandOptionPoint3D(vqCommandOptionPoint3d_e option, double* x, double* y, double* z,
                              vqGetCommandOptionResult_e* result) override;
  int SetCommandOptionInt8(vqCommandOptionInt8_e option, long value, vqSetCommandOptionResult_e* result) override;
  int SetCommandOptionInt16(vqCommandOptionInt16_e option, long value, vqSetCommandOptionResult_e* result) override;
  int SetCommandOptionInt32(vqCommandOptionInt32_e option, long value, vqSetCommandOptionResult_e* result) override;
  int SetCommandOptionDouble(vqCommandOptionDouble_e option, double value,
                             vqSetCommandOptionResult_e* result) override;
  int SetCommandOptionBool(vqCommandOptionBool_e option, bool value, vqSetCommandOptionResult_e* result) override;
  int SetCommandOptionString(vqCommandOptionString_e option, QString const& value,
                             vqSetCommandOptionResult_e* result) override;
  int SetCommandOptionPoint2D(vqCommandOptionPoint2d_e option, double x, double y,
                              vqSetCommandOptionResult_e* result) override;
  int SetCommandOptionPoint3D(vqCommandOptionPoint3d_e option, double x, double y, double z,
                              vqSetCommandOptionResult_e* result) override;

  // Blocks: a definition made (or redefined) from entities of one space,
  // which stay, become one reference or go, in one undo record.
  int CreateBlockDefinition(QString const& name, QString const& description, double x, double y, double z,
                            QList<long> const& types, QList<vqObject*> const& entities,
                            vqBlockDefinitionEntities_e disposal, vqBlockDefinition** block) override;
  // Whether a block name passes the block-name rules.
  static bool IsValidBlockName(QString const& name);

  // The drawing's length units (LUNITS) of a length type and back: an
  // unknown type writes decimal, an unknown unit reads as scientific.
  static short getLengthType(vqLengthType_e type);
  static vqLengthType_e getLengthType(short units);
  // The drawing's insertion unit (INSUNITS) of a scale unit and back:
  // unknown units read as inches and are written as inches.
  static vqScaleUnit_e ConvertScaleFromDBToVQ(short insUnits);
  static short ConvertScaleFromVQToDB(vqScaleUnit_e unit);

  // The host forgets the document (it is being destroyed).
  void DetachHostDocument() { m_pDocument = nullptr; }

  // Ties the drawing's reactor to the drawing (once it has one), and unties
  // it; a document over a drawing alone unties it when it goes.
  void AttachReactor();
  void DetachReactor();

private:
  // Starts the undo record and lets the change act on the drawing; false
  // without one or when the kit refuses a value (a value set before it
  // in the same change stays).
  template <class Change>
  int changeDrawing(Change change);
  // The common course of the command options' getters and setters.
  template <class Read>
  int getCommandOption(QString const& name, vqGetCommandOptionResult_e* result, Read read);
  template <class Fill>
  int setCommandOption(QString const& name, vqSetCommandOptionResult_e* result, Fill fill);
  // Builds the block of CreateBlockDefinition (disposal 0 keep, 1 replace by
  // a reference, 2 erase) and gives its id.
  void makeBlock(int disposal, QString const& name, QString const& description, OdDbObjectIdArray& ids,
                 OdGePoint3d const& base, OdDbObjectId& blockId);

  CJxDocument* m_pDocument;
  OdSmartPtr<CJxDatabase> m_pDatabase;
  vqDocumentEvents* m_pEvents = nullptr;
  vqLayerManager_o* m_pLayerManager = nullptr;
  vqSelectionManager_o* m_pSelectionManager = nullptr;
  vqTextStyleManager_o* m_pTextStyleManager = nullptr;
  vqDimensionStyleManager_o* m_pDimensionStyleManager = nullptr;
  vqRichLineStyleManager_o* m_pRichLineStyleManager = nullptr;
  vqLineStyleManager_o* m_pLineStyleManager = nullptr;
  vqTableStyleManager_o* m_pTableStyleManager = nullptr;
  vqShapeManager_o* m_pShapeManager = nullptr;
  vqViewManager_o* m_pViewManager = nullptr;
  vqCustomCoordinateSystemManager_o* m_pCustomCoordinateSystemManager = nullptr;
  vqDrawingProperties_o* m_pDrawingProperties = nullptr;
  vqDocumentExporter_o* m_pDocumentExporter = nullptr;
  vqDatabaseReactor* m_pDatabaseReactor = nullptr;
  vqLispManager m_LispManager{this};
  bool m_bNoUndoForCommands = false;
  OdDbObject* m_pObjectInHand = nullptr;
  // The host document StartUndoRecord last cast to its command side, and
  // that side.
  CJxDocument* m_pContextOf = nullptr;
  CJxCommandContext* m_pCommandContext = nullptr;
};
