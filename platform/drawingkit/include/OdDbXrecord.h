#pragma once
// An object that holds any chain of group-code values for applications.
#include "OdDbObject.h"
#include "OdDbDxfPairs.h"
#include <vector>

class ODKIT_API OdDbXrecord : public OdDbObject {
  KIT_RX_DECLARE(OdDbXrecord)
public:
  OdResBufPtr rbChain() const;
  // Replaces the data (codes below 1 are not allowed: eInvalidResBuf).
  void setFromRbChain(const OdResBuf* pRb);
  // The items one at a time, without building the chain: their number, a
  // copy of one (its next null) and whether any is a 1002 control string
  // or a text of a single opening brace.
  int itemCount() const;
  OdResBufPtr itemAt(int index) const;
  bool hasControlStrings() const;
  // Puts the items of the chain in the place of count items from index (a
  // null chain removes them; index itemCount() appends). Raises
  // eInvalidIndex for a range outside the items and eInvalidResBuf as
  // setFromRbChain. The undo step keeps the items replaced, not the record.
  void replaceItems(int index, int count, const OdResBuf* pChain);
  OdDb::DuplicateRecordCloning mergeStyle() const { return OdDb::DuplicateRecordCloning(m_mergeStyle); }
  void setMergeStyle(OdDb::DuplicateRecordCloning style);

  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;
  OdResult dwgInFields(OdDbDwgFiler* pFiler) override;
  void dwgOutFields(OdDbDwgFiler* pFiler) const override;
  void applyPartialUndo(OdDbDwgFiler* pFiler, OdRxClass* pClass) override;

protected:
  void dxfInClearLists(OdDbDxfFiler* pFiler) override;

private:
  // Where each item begins among the pairs (a point takes two or three),
  // made when first asked and kept up while items are appended.
  void index() const;
  void forgetIndex() { m_indexed = false; }
  // replaceItems on pairs as they are kept, recorded for undo.
  void replacePairs(int index, int count, const OdDbDxfPairs& added);

  OdDbDxfPairs m_data;
  mutable std::vector<OdUInt32> m_starts;
  mutable int m_controls = 0;
  mutable bool m_indexed = false;
  OdInt16 m_mergeStyle = OdDb::kDrcIgnore;
};
typedef OdSmartPtr<OdDbXrecord> OdDbXrecordPtr;
