#pragma once
// vqExternalReference_o: an external reference of a document
// (vqExternalReferenceType), over the block table record through which the
// drawing attaches another drawing file: its name and stored path, loading
// and unloading through the kit's reference manager (answering the kit's
// result), the record as a block definition, the graph of nested
// references and where the application's search finds the file.
#include "vqDbObjectImpl.h"
#include <OdDbBlockTableRecord.h>
#include <vqExternalReference_d.h>

class vqExternalReference_o
  : public vqDbObjectImpl<vqExternalReference, vqExternalReference_d, OdDbBlockTableRecord>
{
public:
  vqExternalReference_o(vqObject* parent, OdDbObjectId const& id);

  int get_Name(QString* name) override;
  int put_Name(QString const& name) override;
  // The path as stored, relative or absolute, with native separators.
  int get_PathName(QString* path) override;
  // Stores the path; no reload is started.
  int put_PathName(QString const& path) override;
  // 0 when the kit does not load the file (missing, unreadable).
  int Reload() override;
  int Unload() override;
  int GetBlockDefinition(vqBlockDefinition** block) override;
  // The references whose drawings attach this one, one entry per edge of
  // the graph; the host drawing itself is passed over.
  int GetParents(QList<vqExternalReference*>* parents) override;
  int GetChildren(QList<vqExternalReference*>* children) override;
  // The full path where the search finds the stored path; "" for none.
  int GetFoundInPath(QString* path) override;
  // Whether the host drawing attaches the reference itself.
  int IsTopLevel(bool* topLevel) override;

  OdDbBlockTableRecordPtr getBlockTableRecord(bool forWrite);

private:
  int listGraph(QList<vqExternalReference*>* list, bool parents);
};
