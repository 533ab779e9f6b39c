#pragma once
// The utilities of geometric and dimensional constraints, when a module
// that provides them has registered itself: which dimensions are
// constraints, their drawing, their audit and the parameters of blocks
// they drive. No module of this program registers any, so
// GetConstraintUtils() answers null and every caller goes on without
// constraints.
#include "JxKernelExport.h"

class OdDbDatabase;
class OdDbEntity;
class OdDbObjectId;
class OdGiWorldDraw;
class OdString;

// The parameters that constraints give a block definition.
class JXKERNEL_API CJxConstraintBlockParameter {
public:
  virtual ~CJxConstraintBlockParameter();
  virtual bool Get(const OdDbObjectId& blockId, const OdString& name, double& value) = 0;
  virtual bool Set(const OdDbObjectId& blockId, const OdString& name, double value) = 0;
  virtual bool EvaluateFromGripPoint(const OdDbObjectId& blockId, const OdString& name, double& value) = 0;
};

class JXKERNEL_API CJxConstraintUtils {
public:
  virtual ~CJxConstraintUtils();
  virtual bool DrawDimensionalConstraintIcon(const OdDbEntity* entity, OdGiWorldDraw* draw) = 0;
  // Whether the dimension is a dimensional constraint, and whether such a
  // constraint is a derived (reference) one.
  virtual bool IsConstrainedDimension(const OdDbEntity* entity) = 0;
  virtual bool IsDerivedConstraint(const OdDbEntity* entity) = 0;
  virtual bool DrawDynamicConstraint(const OdDbEntity* entity, OdGiWorldDraw* draw) = 0;
  virtual void ConstraintAuditDatabase(OdDbDatabase* db) = 0;
  virtual bool IsDynamicDimensionVisibleOnLoading(const OdDbEntity* entity) = 0;
  // The block-parameter object, or null.
  virtual CJxConstraintBlockParameter* GetBlockParameter() = 0;
};

// The registered utilities, or null; a module registers its own at load
// and null at unload.
JXKERNEL_API CJxConstraintUtils* GetConstraintUtils();
JXKERNEL_API void SetConstraintUtils(CJxConstraintUtils* utils);
