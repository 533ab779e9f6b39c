/*
 * Holds a document's input, host interface and LISP objects by value and passes each request on to
 * the member concerned. The user input answers for three of the getters and also supplies the main
 * selection set. The host interface object is not given the document when it is made;
 * BindHostInterface does that, and InitializeLISP hands the same object to the LISP link.
 */
#pragma once
// The parts a document of the application is made with: its user input
// (given the document), its host C interface object and its LISP link
// (given the document), made in that order and destroyed in the reverse.
#include "CJxDocumentParts.h"
#include "CJxLISPRadozuImpl.h"
#include "CJxMainSelectionSet.h"
#include "CJxMainTracker.h"
#include "CJxUserIOImpl.h"
#include "CKRTWrapper.h"

class CJxDocumentPartsImpl : public CJxDocumentParts {
public:
  explicit CJxDocumentPartsImpl(CJxDocumentImpl* document);
  ~CJxDocumentPartsImpl() override;

  CJxUserIO* GetUserIO() override { return &m_userIO; }
  CJxInputPointManagerImpl* GetInputPointManager() override { return &m_userIO; }
  CJxUserIOImpl* GetUserIOImpl() override { return &m_userIO; }
  CJxMainSelectionSet* GetMainSelectionSet() override { return m_userIO.GetJxMainSelectionSet(); }
  CJxSelectionSet* GetMainSelection() override { return m_userIO.GetJxMainSelectionSet(); }
  void MainSelectionEntityModified(const OdDbObjectId& id) override
  {
    // Without a main selection set there is nothing to refresh, and the notice is dropped.
    if (CJxMainSelectionSet* set = m_userIO.GetJxMainSelectionSet())
      set->Update(id);
  }
  void MainSelectionLayerModified(const OdDbObjectId& id) override
  {
    if (CJxMainSelectionSet* set = m_userIO.GetJxMainSelectionSet())
      set->LayerModified(id);
  }
  void InvalidateWorkingPlane() override { m_userIO.InvalidateWorkingPlane(); }

  CJxAPI* GetAPI() override { return &m_krt; }
  CKRTWrapper* GetKRTWrapper() override { return &m_krt; }
  void BindHostInterface(CJxDocumentImpl* document) override { m_krt.SetDatabase(document); }
  OdDbObjectId GetCurrentEntity() override { return m_krt.GetCurrentEntity(); }
  void SetCurrentEntity(const OdDbObjectId& id) override { m_krt.SetCurrentEntity(id); }
  void CallDatabaseHook(int mode, const OdDbObjectId& id) override { m_krt.GetDatabaseReactor()->CallHook(mode, id); }

  CJxLISPRadozu* GetLISP() override { return &m_lisp; }
  CJxLISPRadozuImpl* GetLISPImpl() override { return &m_lisp; }
  void InitializeLISP() override { m_lisp.InitializeLISP(&m_krt); }
  void UninitializeLISP() override { m_lisp.UninitializeLISP(); }
  void ExecuteLISP(const CJxString& expression, OdResBufPtr& result, bool resultWanted) override
  {
    m_lisp.ExecuteLISP(expression, result, resultWanted);
  }

  // The maker the application registers (CJxDocumentParts::SetMaker).
  static std::unique_ptr<CJxDocumentParts> Make(CJxDocumentImpl* document);

private:
  // The order of these members matters: the user input outlives the tracker it is given, and the
  // LISP link, which receives the address of m_krt, is destroyed before it.
  CJxUserIOImpl m_userIO;
  CJxMainTracker m_mainTracker;
  CKRTWrapper m_krt;
  CJxLISPRadozuImpl m_lisp;
};
