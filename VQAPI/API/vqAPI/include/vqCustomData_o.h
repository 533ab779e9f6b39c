#pragma once
// vqCustomData_o: an editable copy of the extended data one application
// keeps on a drawing object (type id 42): typed items by index, an item
// being a result buffer or a nested object. Changes stay in memory until an
// add-in passes the object to SetCustomData. Handed out without a parent, it
// lives as long as its wrappers; a nested object belongs to its item.
#include "vqUtility.h"
#include <vqCustomData_d.h>
#include <OdResBuf.h>
#include <QList>

class vqCustomData_o;

// One item: a buffer with its group code, or a nested object.
struct vqResBufTreeNode
{
  vqCustomDataType_e m_dataType = vqCustomDataType_Unknown;
  vqCustomData_o* m_pNested = nullptr;
  OdResBufPtr m_pResBuf;
};

class vqCustomData_o : public vqCustomData_d
{
public:
  // Under parent (none: a value freed with its last wrapper); takes over the
  // items.
  vqCustomData_o(vqObject* parent, QList<vqResBufTreeNode*>* tree = nullptr);
  ~vqCustomData_o() override;

  QList<vqResBufTreeNode*> const* tree() const { return m_pTree; }
  // Appends an item the object takes over (the tree builder's).
  void appendNode(vqResBufTreeNode* node);
  // The item at the index; null for a bad index.
  vqResBufTreeNode* Seek(long index) const;
  // Removes every item; nested objects a wrapper still holds live on as
  // values.
  void BufferEmpty();

  int IsSame(vqCustomData* other) override;
  int GetDataCount(long* count) override;
  int GetDataMarker(long index, long* marker) override;
  int GetDataType(long index, vqCustomDataType_e* type) override;
  int GetStringData(long index, QString* text) override;
  int GetInteger16Data(long index, long* value) override;
  int GetInteger32Data(long index, long* value) override;
  int GetDoubleData(long index, double* value) override;
  int GetPointData(long index, double* x, double* y, double* z) override;
  int GetLayerName(long index, QString* name) override;
  int GetCustomData(long index, vqCustomData** nested) override;
  int Empty() override;
  int Delete(long index) override;
  int SetStringData(long index, QString const& text) override;
  int SetInteger16Data(long index, long value) override;
  int SetInteger32Data(long index, long value) override;
  int SetDoubleData(long index, double value) override;
  int SetPointData(long index, double x, double y, double z) override;
  int SetLayerName(long index, QString const& name) override;
  int InsertStringData(long index, long marker, QString const& text) override;
  int InsertInteger16Data(long index, long marker, long value) override;
  int InsertInteger32Data(long index, long marker, long value) override;
  int InsertDoubleData(long index, long marker, double value) override;
  int InsertPointData(long index, long marker, double x, double y, double z) override;
  int InsertLayerName(long index, QString const& name) override;
  int InsertCustomData(long index, vqCustomData** nested) override;
  int GetByteData(long index, QList<unsigned char>* bytes) override;
  int GetHandleData(long index, QString* handle) override;
  int SetByteData(long index, QList<unsigned char> const& bytes) override;
  int SetHandle(long index, QString const& handle) override;
  int InsertByteData(long index, QList<unsigned char> const& bytes) override;
  int InsertHandle(long index, QString const& handle) override;
  // Beyond the interface: the items with a marker of the caller's, and the
  // 8-bit and 64-bit integers.
  virtual int InsertByteData(long index, long marker, QList<unsigned char> const& bytes);
  virtual int InsertHandle(long index, long marker, QString const& handle);
  virtual int InsertInteger64Data(long index, long marker, long long value);
  virtual int SetInteger64Data(long index, long long value);
  virtual int GetInteger8Data(long index, long* value);
  virtual int GetInteger64Data(long index, long long* value);
  virtual int InsertInteger8Data(long index, long marker, long value);
  virtual int SetInteger8Data(long index, long value);

private:
  // The buffer of a value item of the type; null for a bad index, a nested
  // item or another type.
  OdResBuf* valueItem(long index, vqCustomDataType_e type) const;
  // Inserts a new item of the type with the marker when the marker is of
  // that type and the writer accepts the value.
  template <class Write>
  int insert(long index, long marker, vqCustomDataType_e type, Write write);
  // A nested object leaves its item.
  static void release(vqResBufTreeNode* node);

  QList<vqResBufTreeNode*>* m_pTree;
};
