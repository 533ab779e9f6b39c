#pragma once
// vqLeader_o: a leader of a document (vqLeaderType), over the kit's OdDbLeader; the
// common entity members are the entity layer's. A new annotation (a note, a
// tolerance or a block reference) goes into the block that holds the leader
// and takes the place of one attached before, which stays in the drawing as
// it is. Every change is refused
// on a locked layer before anything is appended.
#include "vqEntityImpl.h"
#include <OdDbLeader.h>
#include <functional>
#include <vqLeader_d.h>

class vqDimensionStyleUserData_o;

class vqLeader_o : public vqEntityImpl<vqLeader, vqLeader_d, OdDbLeader>
{
public:
  vqLeader_o(vqObject* parent, OdDbObjectId const& id);
  // A temporary one, of no drawing.
  vqLeader_o(vqObject* parent, OdSmartPtr<OdDbLeader> const& entity);

  int get_Type(vqLeaderType_e* type) override;
  int put_Type(vqLeaderType_e type) override;
  int get_DimensionStyle(QString* name) override;
  int put_DimensionStyle(QString const& name) override;
  int GetDimensionStyleData(vqDimensionStyle** style) override;
  int GetVerticesCount(long* count) override;
  int GetVertexCoordinate(long index, double* x, double* y, double* z) override;
  int GetAnnotationType(vqLeaderAnnotationType_e* type) override;
  int GetNormal(vqMathVector** normal) override;
  int SetBlockAnnotation(QString const& blockName, vqMathPoint* insertPoint) override;
  int GetBlockAnnotation(vqBlockInstance** instance) override;
  int SetToleranceAnnotation(QString const& text, vqMathPoint* insertPoint) override;
  int GetToleranceAnnotation(vqTolerance** tolerance) override;
  int GetNoteAnnotation(vqNote** note) override;
  int SetNoteAnnotation(QString const& text, vqMathPoint* insertPoint) override;
  int RemoveAnnotation() override;
  int SetVertexCoordinate(long index, double x, double y, double z, bool* kitResult) override;
  int AddVertex(double x, double y, double z, bool* kitResult) override;
  int RemoveLastVertex() override;
  int GetDimensionStyleUserData(vqDimensionStyleUserData** data) override;

private:
  OdSmartPtr<OdDbLeader> readLeader();
  // Appends the annotation made by make to the leader's own block and
  // attaches it in place of the one before, which is left as it is.
  int annotate(std::function<OdDbEntityPtr(CJxDatabase*)> const& make);

  vqDimensionStyleUserData_o* userData = nullptr;
};
