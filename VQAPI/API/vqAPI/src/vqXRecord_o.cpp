#include "vqXRecord_o.h"
#include "vqApplication_o.h"
#include "vqMathPoint_o.h"
#include <OdDbHandle.h>

namespace {

const int kMaxBinary = 127;

// A group opens with a text item (of a name or string code, or the control
// code 1002) holding a single opening brace and closes with a 1002 item
// holding a single closing brace.
bool opensGroup(OdResBuf const* rb)
{
  if (rb->restype() != 1002) {
    const vqCustomDataType_e type = vqUtility::GetDataType(OdResBufPtr(const_cast<OdResBuf*>(rb)));
    if (type != vqCustomDataType_String && type != vqCustomDataType_CustomData)
      return false;
  }
  return rb->getString() == OdString(L"{");
}

bool closesGroup(OdResBuf const* rb)
{
  return rb->restype() == 1002 && rb->getString() == OdString(L"}");
}

// The type of one buffer as it is written: the control string "{" opens a
// group, a closing control string alone is no item of any type, and a brace
// under a text code is a text (read back, it opens a group: see typeOf).
vqCustomDataType_e typeOfBuffer(OdResBuf const* rb)
{
  if (closesGroup(rb))
    return vqCustomDataType_Unknown;
  if (rb->restype() == 1002 && rb->getString() == OdString(L"{"))
    return vqCustomDataType_CustomData;
  const vqCustomDataType_e type = vqUtility::GetDataType(OdResBufPtr(const_cast<OdResBuf*>(rb)));
  return type == vqCustomDataType_CustomData ? vqCustomDataType_String : type;
}

// Whether a number fits an item of the bits, read as signed or unsigned;
// what fits neither is refused rather than cut.
bool fitsBits(long long value, int bits)
{
  if (bits >= 64)
    return true;
  return value >= -(1LL << (bits - 1)) && value <= (1LL << bits) - 1;
}

OdResBufPtr single(OdResBuf const* rb)
{
  OdResBufPtr copy = OdResBuf::createObject();
  copy->copyFrom(rb);
  copy->setNext(nullptr);
  return copy;
}

vqXRecord_o::Items itemsOf(OdResBufPtr chain)
{
  vqXRecord_o::Items items;
  for (OdResBufPtr rb = chain; !rb.isNull(); rb = rb->next()) {
    vqXRecord_o::Item item;
    item.buffers.push_back(single(rb.get()));
    if (opensGroup(rb.get())) {
      // The group runs to its own closing brace (or the end).
      item.group = true;
      int depth = 1;
      while (depth > 0 && !rb->next().isNull()) {
        rb = rb->next();
        item.buffers.push_back(single(rb.get()));
        if (opensGroup(rb.get()))
          ++depth;
        else if (closesGroup(rb.get()))
          --depth;
      }
    }
    items.push_back(std::move(item));
  }
  return items;
}

// The record's data from the items: a group read as one is written with
// 1002 braces, whatever code its opening items had, each of its levels
// closed; an item just inserted is written as it was given.
OdResBufPtr chainOf(vqXRecord_o::Items const& items)
{
  OdResBufPtr head;
  OdResBuf* tail = nullptr;
  auto append = [&](OdResBufPtr const& rb) {
    rb->setNext(nullptr);
    if (tail)
      tail = tail->setNext(rb.get());
    else
      head = rb, tail = rb.get();
  };
  for (auto const& item : items) {
    if (!item.group) {
      for (OdResBufPtr const& rb : item.buffers)
        append(rb);
      continue;
    }
    int depth = 0;
    for (OdResBufPtr const& rb : item.buffers) {
      if (opensGroup(rb.get())) {
        ++depth;
        append(OdResBuf::newRb(1002, OdString(L"{")));
      } else {
        depth -= closesGroup(rb.get()) ? 1 : 0;
        append(rb);
      }
    }
    for (; depth > 0; --depth)
      append(OdResBuf::newRb(1002, OdString(L"}")));
  }
  return head;
}

vqCustomDataType_e typeOf(vqXRecord_o::Item const& item)
{
  if (item.buffers.empty())
    return vqCustomDataType_Unknown;
  if (opensGroup(item.buffers.front().get()))
    return vqCustomDataType_CustomData;
  return typeOfBuffer(item.buffers.front().get());
}

// The buffer of a plain item of the type; null for a nested item or
// another type.
OdResBuf* plainValue(vqXRecord_o::Item const& item, vqCustomDataType_e type)
{
  if (typeOf(item) != type)
    return nullptr;
  return item.buffers.front().get();
}

// The hexadecimal text of a handle item: the record keeps a handle as a
// number once filed, as a text only until then.
QString handleText(OdResBuf const* rb)
{
  if (rb->kind() == OdResBuf::kHandle)
    return vqUtility::ConvertOdStringToQString(OdDbHandle(rb->getHandle()).ascii());
  return vqUtility::ConvertOdStringToQString(rb->getString());
}

bool validIndex(vqXRecord_o::Items const& items, long index)
{
  return index >= 0 && index < long(items.size());
}

} // namespace

vqXRecord_o::vqXRecord_o(vqObject* parent, OdDbObjectId const& id)
  : vqDbObjectImpl(parent, id)
{
  setVqType(vqXRecordType);
}

int vqXRecord_o::readItems(std::function<int(Items const&)> const& reader)
{
  try {
    OdDbXrecordPtr record = getObjectPtr(false, false);
    if (record.isNull())
      return 0;
    return reader(itemsOf(record->rbChain()));
  } catch (const OdError&) {
    return 0;
  }
}

int vqXRecord_o::changeItems(std::function<int(Items&)> const& act)
{
  try {
    OdDbXrecordPtr current = getObjectPtr(false, false);
    if (current.isNull())
      return 0;
    Items items = itemsOf(current->rbChain());
    current.release();
    if (act(items) != 1)
      return 0;
    OdDbXrecordPtr record = getObjectPtr(true, false);
    if (record.isNull())
      return 0;
    OdResBufPtr chain = chainOf(items);
    record->setFromRbChain(chain.get());
    return 1;
  } catch (const OdError&) {
    return 0;
  }
}

// A getter given no output reads the record and writes nothing: its
// answer is whether the record opens.
int vqXRecord_o::readable()
{
  return readItems([](Items const&) { return 1; });
}

int vqXRecord_o::readItem(long index, std::function<int(Item const&)> const& reader)
{
  try {
    OdDbXrecordPtr record = getObjectPtr(false, false);
    if (record.isNull())
      return 0;
    if (!record->hasControlStrings()) {
      if (index < 0 || index >= record->itemCount())
        return 0;
      Item item;
      item.buffers.push_back(record->itemAt(int(index)));
      return reader(item);
    }
    Items items = itemsOf(record->rbChain());
    return validIndex(items, index) ? reader(items[size_t(index)]) : 0;
  } catch (const OdError&) {
    return 0;
  }
}

int vqXRecord_o::getItem(long index, std::function<void(Item const&)> const& reader)
{
  // An index outside the items or an item of another type leaves the
  // getter's output as it cleared it.
  return readItem(index, [&](Item const& item) { return reader(item), 1; }) ? 1 : readable();
}

int vqXRecord_o::writeItem(long index, bool inserting, OdResBufPtr const& rb)
{
  try {
    OdDbXrecordPtr current = getObjectPtr(false, false);
    if (current.isNull())
      return 0;
    // A record without groups (and an item that opens none) takes the
    // item in its place: its data written back whole would be the same.
    if (!current->hasControlStrings() && (rb.isNull() || (rb->restype() != 1002 && !opensGroup(rb.get())))) {
      const long count = current->itemCount();
      if (index < 0 || index > count || (!inserting && index == count))
        return 0;
      current.release();
      OdDbXrecordPtr record = getObjectPtr(true, false);
      if (record.isNull())
        return 0;
      record->replaceItems(int(index), inserting ? 0 : 1, rb.get());
      return 1;
    }
    current.release();
  } catch (const OdError&) {
    return 0;
  }
  return changeItems([&](Items& items) {
    if (index < 0 || index > long(items.size()) || (!inserting && index == long(items.size())))
      return 0;
    if (!inserting)
      items.erase(items.begin() + index);
    if (!rb.isNull()) {
      Item item;
      item.buffers.push_back(rb);
      items.insert(items.begin() + index, std::move(item));
    }
    return 1;
  });
}

int vqXRecord_o::insertItem(long index, long marker, vqCustomDataType_e type,
                            std::function<bool(OdResBuf*)> const& write)
{
  OdResBufPtr rb = OdResBuf::createObject();
  rb->setRestype(int(marker));
  if (!write(rb.get()) || typeOfBuffer(rb.get()) != type)
    return 0;
  return writeItem(index, true, rb);
}

int vqXRecord_o::setItem(long index, vqCustomDataType_e type, std::function<bool(OdResBuf*)> const& write)
{
  OdResBufPtr changed;
  const int taken = readItem(index, [&](Item const& item) {
    if (typeOf(item) != type)
      return 0;
    // The item keeps its group code; a value its type would not take is
    // refused.
    changed = single(item.buffers.front().get());
    return write(changed.get()) && typeOfBuffer(changed.get()) == type ? 1 : 0;
  });
  return taken ? writeItem(index, false, changed) : 0;
}

int vqXRecord_o::Delete(long index)
{
  return writeItem(index, false, OdResBufPtr());
}

int vqXRecord_o::Empty()
{
  return changeItems([](Items& items) { return items.clear(), 1; });
}

int vqXRecord_o::GetDataCount(long* count)
{
  if (!count)
    return readable();
  *count = 0;
  try {
    OdDbXrecordPtr record = getObjectPtr(false, false);
    if (record.isNull())
      return 0;
    if (!record->hasControlStrings())
      return *count = record->itemCount(), 1;
  } catch (const OdError&) {
    return 0;
  }
  return readItems([&](Items const& items) { return *count = long(items.size()), 1; });
}

int vqXRecord_o::GetDataMarker(long index, long* marker)
{
  if (!marker)
    return readable();
  *marker = 0;
  return getItem(index, [&](Item const& item) {
    // A group's marker is the control code, whatever code opens it.
    *marker = typeOf(item) == vqCustomDataType_CustomData ? 1002 : item.buffers.front()->restype();
  });
}

int vqXRecord_o::GetDataType(long index, vqCustomDataType_e* type)
{
  if (!type)
    return readable();
  *type = vqCustomDataType_Unknown;
  return getItem(index, [&](Item const& item) { *type = typeOf(item); });
}

#define VQ_GET(Name, T, Type, Read)                                    \
  int vqXRecord_o::Name(long index, T* value)                         \
  {                                                                    \
    if (!value)                                                        \
      return readable();                                               \
    *value = T();                                                      \
    return getItem(index, [&](Item const& item) {                      \
      if (OdResBuf* rb = plainValue(item, Type))                       \
        *value = Read;                                                 \
    });                                                                \
  }
VQ_GET(GetDoubleData, double, vqCustomDataType_Double, rb->getDouble())
VQ_GET(GetInteger8Data, long, vqCustomDataType_Integer8, long(OdInt8(rb->getInt16())))
VQ_GET(GetInteger16Data, long, vqCustomDataType_Integer16, long(rb->getInt16()))
VQ_GET(GetInteger32Data, long, vqCustomDataType_Integer32, long(rb->getInt32()))
using LongLong = long long;
VQ_GET(GetInteger64Data, LongLong, vqCustomDataType_Integer64, LongLong(rb->getInt64()))
VQ_GET(GetStringData, QString, vqCustomDataType_String, vqUtility::ConvertOdStringToQString(rb->getString()))
VQ_GET(GetHandleData, QString, vqCustomDataType_Handle, handleText(rb))
#undef VQ_GET

int vqXRecord_o::GetByteData(long index, QList<unsigned char>* bytes)
{
  if (!bytes)
    return readable();
  return getItem(index, [&](Item const& item) {
    if (OdResBuf* rb = plainValue(item, vqCustomDataType_BinaryData))
      for (OdUInt8 b : rb->getBinaryChunk())
        bytes->append(b);
  });
}

int vqXRecord_o::GetPointData(long index, vqMathPoint** point)
{
  if (!point)
    return 0;
  *point = nullptr;
  OdGePoint3d p(0, 0, 0);
  const int read = getItem(index, [&](Item const& item) {
    if (OdResBuf* rb = plainValue(item, vqCustomDataType_Point))
      p = rb->getPoint3d();
  });
  if (!read)
    return 0;
  *point = vqMathResult(new vqMathPoint_o(vqApplication_o::GetVqApplication(), p.x, p.y, p.z));
  return 1;
}

namespace {

std::function<bool(OdResBuf*)> writeInt(long long value, int bits)
{
  return [=](OdResBuf* rb) {
    if (!fitsBits(value, bits))
      return false;
    if (bits <= 16)
      rb->setInt16(OdInt16(value));
    else if (bits == 32)
      rb->setInt32(OdInt32(value));
    else
      rb->setInt64(OdInt64(value));
    return true;
  };
}

std::function<bool(OdResBuf*)> writeText(QString const& text)
{
  const OdString s = vqUtility::ConvertQStringToOdString(text);
  return [=](OdResBuf* rb) { return rb->setString(s), true; };
}

// A handle item from its hexadecimal text; a text that is no handle is
// refused rather than filed as the null handle.
std::function<bool(OdResBuf*)> writeHandle(QString const& text)
{
  const QByteArray hex = text.toLatin1();
  return [=](OdResBuf* rb) {
    OdUInt64 value = 0;
    if (hex.isEmpty() || !OdDbHandle::parse(hex.constData(), size_t(hex.size()), value))
      return false;
    rb->setHandle(value);
    return true;
  };
}

std::function<bool(OdResBuf*)> writeBytes(QList<unsigned char> const& bytes)
{
  return [=](OdResBuf* rb) {
    if (bytes.size() > kMaxBinary)
      return false;
    rb->setBinaryChunk(std::vector<OdUInt8>(bytes.begin(), bytes.end()));
    return true;
  };
}

bool pointOf(vqMathPoint* point, OdGePoint3d& p)
{
  return point && point->GetPosition(&p.x, &p.y, &p.z) == 1;
}

} // namespace

int vqXRecord_o::InsertByteData(long index, long marker, QList<unsigned char> const& bytes)
{
  return insertItem(index, marker, vqCustomDataType_BinaryData, writeBytes(bytes));
}

int vqXRecord_o::InsertDoubleData(long index, long marker, double value)
{
  return insertItem(index, marker, vqCustomDataType_Double, [=](OdResBuf* rb) { return rb->setDouble(value), true; });
}

int vqXRecord_o::InsertHandle(long index, long marker, QString const& handle)
{
  return insertItem(index, marker, vqCustomDataType_Handle, writeHandle(handle));
}

int vqXRecord_o::InsertInteger8Data(long index, long marker, long value)
{
  return insertItem(index, marker, vqCustomDataType_Integer8, writeInt(value, 8));
}

int vqXRecord_o::InsertInteger16Data(long index, long marker, long value)
{
  return insertItem(index, marker, vqCustomDataType_Integer16, writeInt(value, 16));
}

int vqXRecord_o::InsertInteger32Data(long index, long marker, long value)
{
  return insertItem(index, marker, vqCustomDataType_Integer32, writeInt(value, 32));
}

int vqXRecord_o::InsertInteger64Data(long index, long marker, long long value)
{
  return insertItem(index, marker, vqCustomDataType_Integer64, writeInt(value, 64));
}

int vqXRecord_o::InsertPointData(long index, long marker, vqMathPoint* point)
{
  OdGePoint3d p;
  if (!pointOf(point, p))
    return 0;
  return insertItem(index, marker, vqCustomDataType_Point, [=](OdResBuf* rb) { return rb->setPoint3d(p), true; });
}

int vqXRecord_o::InsertStringData(long index, long marker, QString const& text)
{
  // A single opening brace opens a group from the next call on.
  return insertItem(index, marker, vqCustomDataType_String, writeText(text));
}

int vqXRecord_o::SetByteData(long index, QList<unsigned char> const& bytes)
{
  return setItem(index, vqCustomDataType_BinaryData, writeBytes(bytes));
}

int vqXRecord_o::SetDoubleData(long index, double value)
{
  return setItem(index, vqCustomDataType_Double, [=](OdResBuf* rb) { return rb->setDouble(value), true; });
}

int vqXRecord_o::SetHandle(long index, QString const& handle)
{
  return setItem(index, vqCustomDataType_Handle, writeHandle(handle));
}

int vqXRecord_o::SetInteger8Data(long index, long value)
{
  return setItem(index, vqCustomDataType_Integer8, writeInt(value, 8));
}

int vqXRecord_o::SetInteger16Data(long index, long value)
{
  return setItem(index, vqCustomDataType_Integer16, writeInt(value, 16));
}

int vqXRecord_o::SetInteger32Data(long index, long value)
{
  return setItem(index, vqCustomDataType_Integer32, writeInt(value, 32));
}

int vqXRecord_o::SetInteger64Data(long index, long long value)
{
  return setItem(index, vqCustomDataType_Integer64, writeInt(value, 64));
}

int vqXRecord_o::SetPointData(long index, vqMathPoint* point)
{
  OdGePoint3d p;
  if (!pointOf(point, p))
    return 0;
  return setItem(index, vqCustomDataType_Point, [=](OdResBuf* rb) { return rb->setPoint3d(p), true; });
}

int vqXRecord_o::SetStringData(long index, QString const& text)
{
  return setItem(index, vqCustomDataType_String, writeText(text));
}
