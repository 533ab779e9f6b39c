/*
 * Keeps an ordered list of typed data items and reads, changes, inserts and deletes them by
 * zero-based index. Each node holds either a kit result buffer or a nested object of the same
 * class, not both. Readers and setters reach a buffer through valueItem, which refuses a wrong
 * index, a nested node or an item of another type; value inserts go through the insert template,
 * which checks a new buffer before the list changes. Nodes taken out of the list end in release,
 * so that a nested object still linked from outside survives its node. The Get, Set and Insert
 * methods return 1 when done and 0 when refused.
 */
#include "vqCustomData_o.h"
#include <OdDbHandle.h>
#include <OdGePoint3d.h>

namespace {

// Binary items hold at most this many bytes.
const int kMaxBinary = 127;

} // namespace

// Takes ownership of the list passed in, or starts an empty one for null; the destructor deletes
// it either way, so a caller must not free it. Without a parent the object is marked to go with
// its last link, as no list node will free it.
vqCustomData_o::vqCustomData_o(vqObject* parent, QList<vqResBufTreeNode*>* tree)
  : m_pTree(tree ? tree : new QList<vqResBufTreeNode*>)
{
  setVqType(vqCustomDataType);
  if (parent)
    setVqParent(parent);
  else
    setVqFreedWithLastLink(true);
}

vqCustomData_o::~vqCustomData_o()
{
  // The list holds plain pointers, so deleting it alone would leak the nodes; they are released
  // first.
  BufferEmpty();
  delete m_pTree;
}

// The node passes into the ownership of this list. It must come from new and must not be null,
// since release reads it and deletes it later.
void vqCustomData_o::appendNode(vqResBufTreeNode* node) { m_pTree->append(node); }

// Turns an index from a caller into a node, null when it is out of range: with three items, 0 to 2
// give a node, -1 and 3 give null. The range check comes before the narrowing to int, so a large
// long cannot wrap round to a valid position.
vqResBufTreeNode* vqCustomData_o::Seek(long index) const
{
  if (index < 0 || index >= m_pTree->size())
    return nullptr;
  return m_pTree->at(int(index));
}

// Frees a node that its caller has already taken out of the list; a node still listed would leave
// a dangling pointer there.
void vqCustomData_o::release(vqResBufTreeNode* node)
{
  if (vqCustomData_o* nested = node->m_pNested) {
    // A nested object a wrapper holds lives on as a value of its own.
    nested->setVqParent(nullptr);
    // Set before the links are tested: a nested object still linked is then freed when the last
    // link goes, while one without links has nobody left to free it and is deleted at once.
    nested->setVqFreedWithLastLink(true);
    if (!nested->isVqLinked())
      delete nested;
  }
  delete node;
}

void vqCustomData_o::BufferEmpty()
{
  // The nodes move to a local list first, so that the member list is already empty while they are
  // destroyed and nothing reached from there can find a freed node.
  QList<vqResBufTreeNode*> items;
  items.swap(*m_pTree);
  for (vqResBufTreeNode* node : items)
    release(node);
}

// The common gate of the typed getters and setters. The pointer returned is borrowed from the node
// and must not be kept past a Delete or an Empty.
OdResBuf* vqCustomData_o::valueItem(long index, vqCustomDataType_e type) const
{
  vqResBufTreeNode* node = Seek(index);
  if (!node || node->m_pNested || node->m_pResBuf.isNull())
    return nullptr;
  return vqUtility::CheckDataType(node->m_pResBuf, type) ? node->m_pResBuf.get() : nullptr;
}

// Identity, not content: two objects with equal items are different.
int vqCustomData_o::IsSame(vqCustomData* other)
{
  return other == this;
}

int vqCustomData_o::GetDataCount(long* count)
{
  if (!count)
    return 0;
  *count = m_pTree->size();
  return 1;
}

// A nested node has no buffer to ask, so it answers with the fixed marker 1002. The output is set
// to 0 before the lookup, so a bad index does not leave an old marker behind.
int vqCustomData_o::GetDataMarker(long index, long* marker)
{
  if (!marker)
    return 0;
  *marker = 0;
  vqResBufTreeNode* node = Seek(index);
  if (!node)
    return 0;
  *marker = node->m_pNested ? 1002 : node->m_pResBuf->restype();
  return 1;
}

// Reports the type recorded in the node when it was made; it is not worked out again from the
// marker.
int vqCustomData_o::GetDataType(long index, vqCustomDataType_e* type)
{
  if (!type)
    return 0;
  *type = vqCustomDataType_Unknown;
  vqResBufTreeNode* node = Seek(index);
  if (!node)
    return 0;
  *type = node->m_dataType;
  return 1;
}

// Both text getters share this body and differ in the type they accept. The output is cleared
// before the item is looked up, so a refused read leaves an empty string, and only the return
// value tells that from a stored empty text.
#define VQ_GET_TEXT(Name, Type)                                  \
  int vqCustomData_o::Name(long index, QString* text)           \
  {                                                              \
    if (!text)                                                   \
      return 0;                                                  \
    text->clear();                                               \
    OdResBuf* rb = valueItem(index, Type);                       \
    if (!rb)                                                     \
      return 0;                                                  \
    *text = vqUtility::ConvertOdStringToQString(rb->getString()); \
    return 1;                                                    \
  }
VQ_GET_TEXT(GetStringData, vqCustomDataType_String)
VQ_GET_TEXT(GetLayerName, vqCustomDataType_LayerName)
#undef VQ_GET_TEXT

int vqCustomData_o::GetHandleData(long index, QString* text)
{
  if (!text)
    return 0;
  text->clear();
  OdResBuf* rb = valueItem(index, vqCustomDataType_Handle);
  if (!rb)
    return 0;
  // A handle read from a drawing is held as its number, one an add-in
  // wrote as its text.
  *text = vqUtility::ConvertOdStringToQString(rb->kind() == OdResBuf::kHandle ? OdDbHandle(rb->getHandle()).ascii()
                                                                              : rb->getString());
  return 1;
}

// The output is zeroed before the item is checked. A stored 0 and a refused read therefore give
// the same value, and the return value tells them apart; the other number getters work alike.
int vqCustomData_o::GetInteger16Data(long index, long* value)
{
  if (!value)
    return 0;
  *value = 0;
  OdResBuf* rb = valueItem(index, vqCustomDataType_Integer16);
  if (!rb)
    return 0;
  *value = rb->getInt16();
  return 1;
}

int vqCustomData_o::GetInteger32Data(long index, long* value)
{
  if (!value)
    return 0;
  *value = 0;
  OdResBuf* rb = valueItem(index, vqCustomDataType_Integer32);
  if (!rb)
    return 0;
  *value = rb->getInt32();
  return 1;
}

int vqCustomData_o::GetDoubleData(long index, double* value)
{
  if (!value)
    return 0;
  *value = 0;
  OdResBuf* rb = valueItem(index, vqCustomDataType_Double);
  if (!rb)
    return 0;
  *value = rb->getDouble();
  return 1;
}

int vqCustomData_o::GetPointData(long index, double* x, double* y, double* z)
{
  if (!x || !y || !z)
    return 0;
  *x = *y = *z = 0;
  OdResBuf* rb = valueItem(index, vqCustomDataType_Point);
  if (!rb)
    return 0;
  *x = rb->getPoint3d().x;
  *y = rb->getPoint3d().y;
  *z = rb->getPoint3d().z;
  return 1;
}

// The nested object stays owned by its node. Deleting that item, or emptying the list, hands it to
// release, which destroys it if nothing is linked to it.
int vqCustomData_o::GetCustomData(long index, vqCustomData** nested)
{
  if (!nested)
    return 0;
  *nested = nullptr;
  vqResBufTreeNode* node = Seek(index);
  if (!node || !node->m_pNested)
    return 0;
  *nested = node->m_pNested;
  return 1;
}

int vqCustomData_o::GetByteData(long index, QList<unsigned char>* bytes)
{
  if (!bytes || !Seek(index))
    return 0;
  OdResBuf* rb = valueItem(index, vqCustomDataType_BinaryData);
  if (!rb)
    return 0;
  // The bytes are added behind whatever the caller's list already holds.
  for (OdUInt8 b : rb->getBinaryChunk())
    bytes->append(b);
  return 1;
}

int vqCustomData_o::Empty()
{
  BufferEmpty();
  return 1;
}

int vqCustomData_o::Delete(long index)
{
  vqResBufTreeNode* node = Seek(index);
  if (!node)
    return 0;
  // Seek has already bounded the index by the list's size, so the cast loses nothing. The node
  // leaves the list before it is freed, as release requires.
  m_pTree->removeAt(int(index));
  release(node);
  return 1;
}

// Overwrites the text in the existing buffer; the item keeps its marker and its place. An index
// that is out of range, nested or of another type changes nothing.
#define VQ_SET_TEXT(Name, Type)                                         \
  int vqCustomData_o::Name(long index, QString const& text)             \
  {                                                                     \
    OdResBuf* rb = valueItem(index, Type);                              \
    if (!rb)                                                            \
      return 0;                                                         \
    rb->setString(vqUtility::ConvertQStringToOdString(text));           \
    return 1;                                                           \
  }
VQ_SET_TEXT(SetLayerName, vqCustomDataType_LayerName)
VQ_SET_TEXT(SetHandle, vqCustomDataType_Handle)
#undef VQ_SET_TEXT

namespace {

// A text that would open or close a level when the data is read again is
// nesting, which InsertCustomData makes, not a string.
bool isBrace(long marker, QString const& text)
{
  // An opening brace is refused under every marker, a closing one only under 1002: "}" with marker
  // 1000 passes as plain text, with 1002 it does not. Only the whole text counts, so "{a" is
  // accepted.
  return text == QLatin1String("{") || (marker == 1002 && text == QLatin1String("}"));
}

} // namespace

int vqCustomData_o::SetStringData(long index, QString const& text)
{
  // The item's own marker decides whether the new text counts as a brace, since a setter receives
  // no marker.
  OdResBuf* rb = valueItem(index, vqCustomDataType_String);
  if (!rb || isBrace(rb->restype(), text))
    return 0;
  rb->setString(vqUtility::ConvertQStringToOdString(text));
  return 1;
}

// For example, 70000 is stored as 4464, which is 70000 - 65536, and the call still returns 1.
int vqCustomData_o::SetInteger16Data(long index, long value)
{
  OdResBuf* rb = valueItem(index, vqCustomDataType_Integer16);
  if (!rb)
    return 0;
  // An item keeps the low bits of its width.
  rb->setInt16(OdInt16(value));
  return 1;
}

int vqCustomData_o::SetInteger32Data(long index, long value)
{
  OdResBuf* rb = valueItem(index, vqCustomDataType_Integer32);
  if (!rb)
    return 0;
  // Where long has 64 bits, only the low 32 are kept: 4294967297 is stored as 1.
  rb->setInt32(OdInt32(value));
  return 1;
}

int vqCustomData_o::SetDoubleData(long index, double value)
{
  OdResBuf* rb = valueItem(index, vqCustomDataType_Double);
  if (!rb)
    return 0;
  rb->setDouble(value);
  return 1;
}

int vqCustomData_o::SetPointData(long index, double x, double y, double z)
{
  OdResBuf* rb = valueItem(index, vqCustomDataType_Point);
  if (!rb)
    return 0;
  rb->setPoint3d(OdGePoint3d(x, y, z));
  return 1;
}

int vqCustomData_o::SetByteData(long index, QList<unsigned char> const& bytes)
{
  // The length is tested before the item is touched: 127 bytes are taken, 128 are refused and the
  // old content stays.
  if (bytes.size() > kMaxBinary)
    return 0;
  OdResBuf* rb = valueItem(index, vqCustomDataType_BinaryData);
  if (!rb)
    return 0;
  rb->setBinaryChunk(std::vector<OdUInt8>(bytes.begin(), bytes.end()));
  return 1;
}

// Builds a buffer for the marker, checks that the marker suits the type, lets the caller's write
// fill in the value, and only then adds a node. The smart pointer drops the buffer on a refusal,
// so the list stays as it was.
template <class Write>
int vqCustomData_o::insert(long index, long marker, vqCustomDataType_e type, Write write)
{
  // An index equal to the size is allowed here and appends, unlike in Seek: with three items, 0 to
  // 3 are accepted.
  if (index < 0 || index > m_pTree->size())
    return 0;
  OdResBufPtr rb = OdResBuf::createObject();
  rb->setRestype(int(marker));
  // A text item is typed by its value too: give it one before the check.
  if (type == vqCustomDataType_String || type == vqCustomDataType_LayerName || type == vqCustomDataType_Handle)
    rb->setString(OdString());
  if (!vqUtility::CheckDataType(rb, type) || !write(rb.get()))
    return 0;
  auto* node = new vqResBufTreeNode;
  // GetDataType answers from this field later, so it must agree with the type the buffer was
  // checked for.
  node->m_dataType = type;
  node->m_pResBuf = rb;
  m_pTree->insert(int(index), node);
  return 1;
}

int vqCustomData_o::InsertStringData(long index, long marker, QString const& text)
{
  if (isBrace(marker, text))
    return 0;
  // The template made its check with an empty string in place; the check is repeated on the real
  // text, because a text item is typed by its value too. A false result drops the buffer before it
  // reaches the list.
  return insert(index, marker, vqCustomDataType_String, [&](OdResBuf* rb) {
    rb->setString(vqUtility::ConvertQStringToOdString(text));
    return vqUtility::CheckDataType(rb, vqCustomDataType_String);
  });
}

int vqCustomData_o::InsertInteger16Data(long index, long marker, long value)
{
  // The lambda may capture by reference because insert runs it before returning. It always
  // accepts: a value too wide is cut down, not refused.
  return insert(index, marker, vqCustomDataType_Integer16, [&](OdResBuf* rb) {
    rb->setInt16(OdInt16(value));
    return true;
  });
}

int vqCustomData_o::InsertInteger32Data(long index, long marker, long value)
{
  return insert(index, marker, vqCustomDataType_Integer32, [&](OdResBuf* rb) {
    rb->setInt32(OdInt32(value));
    return true;
  });
}

int vqCustomData_o::InsertDoubleData(long index, long marker, double value)
{
  return insert(index, marker, vqCustomDataType_Double, [&](OdResBuf* rb) {
    rb->setDouble(value);
    return true;
  });
}

int vqCustomData_o::InsertPointData(long index, long marker, double x, double y, double z)
{
  return insert(index, marker, vqCustomDataType_Point, [&](OdResBuf* rb) {
    rb->setPoint3d(OdGePoint3d(x, y, z));
    return true;
  });
}

// The marker is fixed at 1003, so the caller gives only the name, which is stored without looking
// for such a layer.
int vqCustomData_o::InsertLayerName(long index, QString const& name)
{
  return insert(index, 1003, vqCustomDataType_LayerName, [&](OdResBuf* rb) {
    rb->setString(vqUtility::ConvertQStringToOdString(name));
    return true;
  });
}

int vqCustomData_o::InsertHandle(long index, QString const& handle)
{
  return InsertHandle(index, 1005, handle);
}

int vqCustomData_o::InsertHandle(long index, long marker, QString const& handle)
{
  // The handle is kept as the text given, not turned into a number; this is why GetHandleData has
  // to read both forms.
  return insert(index, marker, vqCustomDataType_Handle, [&](OdResBuf* rb) {
    rb->setString(vqUtility::ConvertQStringToOdString(handle));
    return true;
  });
}

int vqCustomData_o::InsertByteData(long index, QList<unsigned char> const& bytes)
{
  return InsertByteData(index, 1004, bytes);
}

int vqCustomData_o::InsertByteData(long index, long marker, QList<unsigned char> const& bytes)
{
  // Too long a chunk is refused before any buffer is made; the overload without a marker arrives
  // here with 1004.
  if (bytes.size() > kMaxBinary)
    return 0;
  return insert(index, marker, vqCustomDataType_BinaryData, [&](OdResBuf* rb) {
    rb->setBinaryChunk(std::vector<OdUInt8>(bytes.begin(), bytes.end()));
    return true;
  });
}

int vqCustomData_o::InsertCustomData(long index, vqCustomData** nested)
{
  if (!nested || index < 0 || index > m_pTree->size())
    return 0;
  auto* node = new vqResBufTreeNode;
  node->m_dataType = vqCustomDataType_CustomData;
  // With this object as its parent, the nested one is not marked to go with its last link. A
  // caller can let go of it and it stays in the list until its node is released.
  node->m_pNested = new vqCustomData_o(this);
  m_pTree->insert(int(index), node);
  *nested = node->m_pNested;
  return 1;
}

// An 8-bit item is held in the kit's 16-bit value.
int vqCustomData_o::GetInteger8Data(long index, long* value)
{
  if (!value)
    return 0;
  *value = 0;
  // The cast to 8 bits brings back the sign: a buffer value of 200 is read as -56.
  OdResBuf* rb = valueItem(index, vqCustomDataType_Integer8);
  if (!rb)
    return 0;
  *value = long(OdInt8(rb->getInt16()));
  return 1;
}

// The value travels as long long because long has only 32 bits on Windows.
int vqCustomData_o::GetInteger64Data(long index, long long* value)
{
  if (!value)
    return 0;
  *value = 0;
  OdResBuf* rb = valueItem(index, vqCustomDataType_Integer64);
  if (!rb)
    return 0;
  *value = rb->getInt64();
  return 1;
}

int vqCustomData_o::SetInteger8Data(long index, long value)
{
  OdResBuf* rb = valueItem(index, vqCustomDataType_Integer8);
  if (!rb)
    return 0;
  // Narrowed before storing, so the wider field holds only -128 to 127: 300 becomes 44.
  rb->setInt16(OdInt8(value));
  return 1;
}

int vqCustomData_o::SetInteger64Data(long index, long long value)
{
  OdResBuf* rb = valueItem(index, vqCustomDataType_Integer64);
  if (!rb)
    return 0;
  rb->setInt64(value);
  return 1;
}

int vqCustomData_o::InsertInteger8Data(long index, long marker, long value)
{
  // Cut to 8 bits in the same way as SetInteger8Data, so an inserted item and a changed one read
  // back alike.
  return insert(index, marker, vqCustomDataType_Integer8, [&](OdResBuf* rb) {
    rb->setInt16(OdInt8(value));
    return true;
  });
}

int vqCustomData_o::InsertInteger64Data(long index, long marker, long long value)
{
  return insert(index, marker, vqCustomDataType_Integer64, [&](OdResBuf* rb) {
    rb->setInt64(value);
    return true;
  });
}
