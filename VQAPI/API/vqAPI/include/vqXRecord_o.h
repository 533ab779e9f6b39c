#pragma once
// vqXRecord_o: a record of application data in a dictionary (type id 99),
// over a kit record. Its handle, erased flag, custom data and extension
// dictionary are the drawing-object layer's. Its items are read and changed
// by index and type, each item under its own group code: a record without
// 1002 strings one item at a time on the kit's record, otherwise its data
// read afresh and written back whole. A 1002 "{" up to its 1002 "}" is one
// nested item. An operation that does
// nothing (an index out of range, another type or marker class, more than
// 127 bytes, a value too wide for its item) answers 0 and writes nothing.
#include "vqDbObjectImpl.h"
#include <OdDbXrecord.h>
#include <vqXRecord_d.h>
#include <functional>
#include <vector>

class vqXRecord_o : public vqDbObjectImpl<vqXRecord, vqXRecord_d, OdDbXrecord>
{
public:
  vqXRecord_o(vqObject* parent, OdDbObjectId const& id);

  // One item of a record: a buffer, or a nested group with its braces.
  struct Item
  {
    std::vector<OdResBufPtr> buffers;
    // Read from the record as a group (its buffers from brace to brace).
    bool group = false;
    bool nested() const { return buffers.size() > 1; }
  };
  using Items = std::vector<Item>;

  int Delete(long index) override;
  int Empty() override;
  int GetDataCount(long* count) override;
  int GetDataMarker(long index, long* marker) override;
  int GetDataType(long index, vqCustomDataType_e* type) override;
  int GetByteData(long index, QList<unsigned char>* bytes) override;
  int GetDoubleData(long index, double* value) override;
  int GetHandleData(long index, QString* handle) override;
  int GetInteger8Data(long index, long* value) override;
  int GetInteger16Data(long index, long* value) override;
  int GetInteger32Data(long index, long* value) override;
  int GetInteger64Data(long index, long long* value) override;
  int GetPointData(long index, vqMathPoint** point) override;
  int GetStringData(long index, QString* text) override;
  int InsertByteData(long index, long marker, QList<unsigned char> const& bytes) override;
  int InsertDoubleData(long index, long marker, double value) override;
  int InsertHandle(long index, long marker, QString const& handle) override;
  int InsertInteger8Data(long index, long marker, long value) override;
  int InsertInteger16Data(long index, long marker, long value) override;
  int InsertInteger32Data(long index, long marker, long value) override;
  int InsertInteger64Data(long index, long marker, long long value) override;
  int InsertPointData(long index, long marker, vqMathPoint* point) override;
  int InsertStringData(long index, long marker, QString const& text) override;
  int SetByteData(long index, QList<unsigned char> const& bytes) override;
  int SetDoubleData(long index, double value) override;
  int SetHandle(long index, QString const& handle) override;
  int SetInteger8Data(long index, long value) override;
  int SetInteger16Data(long index, long value) override;
  int SetInteger32Data(long index, long value) override;
  int SetInteger64Data(long index, long long value) override;
  int SetPointData(long index, vqMathPoint* point) override;
  int SetStringData(long index, QString const& text) override;

private:
  // Reads the items and lets the reader answer.
  int readItems(std::function<int(Items const&)> const& reader);
  // Whether the record opens for read: the answer of a getter without output.
  int readable();
  // Reads the items, lets the change act and writes them back when it
  // answers 1.
  int changeItems(std::function<int(Items&)> const& act);
  // The item at the index for the reader; 0 for an index outside the items.
  int readItem(long index, std::function<int(Item const&)> const& reader);
  // A getter's read: the item at the index, when there is one, for the
  // reader; the answer is whether the record was read, whatever the item.
  int getItem(long index, std::function<void(Item const&)> const& reader);
  // Puts the buffer in the place of the item at the index, or before it
  // when inserting (up to the count: appended); a null buffer removes it.
  int writeItem(long index, bool inserting, OdResBufPtr const& rb);
  // Inserts a new item of the marker when the marker's class is the type
  // and the writer accepts the value.
  int insertItem(long index, long marker, vqCustomDataType_e type, std::function<bool(OdResBuf*)> const& write);
  int setItem(long index, vqCustomDataType_e type, std::function<bool(OdResBuf*)> const& write);
};
