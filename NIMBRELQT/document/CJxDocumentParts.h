#pragma once
// The parts of a document that the layers above the documents make: its
// user input, its host C interface and its LISP link. A document asks the
// registered maker for them once, while it is made, holds them until it
// goes, and reaches them through the framework's interfaces and the few
// steps below; which classes they are is the maker's business (the getters
// of the classes serve the layers that know them). The application registers
// the maker before it makes any document.
#include <CJxString.h>
#include <OdDbObjectId.h>
#include <OdResBuf.h>
#include <functional>
#include <memory>

class CJxAPI;
class CJxDocumentImpl;
class CJxInputPointManagerImpl;
class CJxLISPRadozu;
class CJxLISPRadozuImpl;
class CJxMainSelectionSet;
class CJxSelectionSet;
class CJxUserIO;
class CJxUserIOImpl;
class CKRTWrapper;

class CJxDocumentParts {
public:
  virtual ~CJxDocumentParts();

  // The user input: as the framework sees it, its input-point manager part,
  // its own class; the main selection set it holds while a drawing is
  // attached; the working plane of its input contexts made invalid.
  virtual CJxUserIO* GetUserIO() = 0;
  virtual CJxInputPointManagerImpl* GetInputPointManager() = 0;
  virtual CJxUserIOImpl* GetUserIOImpl() = 0;
  virtual CJxMainSelectionSet* GetMainSelectionSet() = 0;
  // The same set as the framework's selection set (null while none).
  virtual CJxSelectionSet* GetMainSelection() = 0;
  // The main selection set told of an entity or a layer that was changed.
  virtual void MainSelectionEntityModified(const OdDbObjectId& id) = 0;
  virtual void MainSelectionLayerModified(const OdDbObjectId& id) = 0;
  virtual void InvalidateWorkingPlane() = 0;

  // The host C interface, bound to the document (null: unbound).
  virtual CJxAPI* GetAPI() = 0;
  virtual CKRTWrapper* GetKRTWrapper() = 0;
  virtual void BindHostInterface(CJxDocumentImpl* document) = 0;
  // The host interface's current entity, and its database hooks told of an
  // entity modified (mode 1), erased (2) or appended (4).
  virtual OdDbObjectId GetCurrentEntity() = 0;
  virtual void SetCurrentEntity(const OdDbObjectId& id) = 0;
  virtual void CallDatabaseHook(int mode, const OdDbObjectId& id) = 0;

  // The LISP link: initialised with the host C interface, uninitialised,
  // and one evaluation (see CJxLISPRadozuImpl::ExecuteLISP).
  virtual CJxLISPRadozu* GetLISP() = 0;
  virtual CJxLISPRadozuImpl* GetLISPImpl() = 0;
  virtual void InitializeLISP() = 0;
  virtual void UninitializeLISP() = 0;
  virtual void ExecuteLISP(const CJxString& expression, OdResBufPtr& result, bool resultWanted) = 0;

  // The maker of the parts of a new document.
  typedef std::function<std::unique_ptr<CJxDocumentParts>(CJxDocumentImpl* document)> Maker;
  static void SetMaker(Maker maker);
  // The parts of a new document; raises OdError(eNotInitializedYet) while
  // no maker is registered.
  static std::unique_ptr<CJxDocumentParts> Make(CJxDocumentImpl* document);
};
