// Custom data between result-buffer chains and item trees.
#include "vqApplication_o.h"
#include "vqCustomData_o.h"
#include "vqUtility.h"
#include <JxResBufChain.h>
#include <OdDbDxfFiler.h>

namespace {

const int kControl = 1002;

// The kind of value a group code holds, finer than the kit's storage
// kinds: names, layer names, angles and object ids are told apart.
enum ValueKind { kUnknown, kName, kText, kBool, kInt8, kInt16, kInt32, kDouble, kAngle, kPoint, kBinary, kLayer,
                 kHandle, kObjectId, kInt64 };

ValueKind valueKind(int code)
{
  if (code == 8 || code == 1003)
    return kLayer;
  if (code == 2 || code == 6 || code == 7 || code == 1001)
    return kName;
  if (code >= 50 && code <= 58)
    return kAngle;
  if ((code >= 330 && code <= 369) || (code >= 390 && code <= 399) || (code >= 480 && code <= 481))
    return kObjectId;
  if (odDxfIsPointCode(code))
    return kPoint;
  switch (odDxfCodeType(code)) {
  case kDxfString:
    return kText;
  case kDxfInt8:
    return kInt8;
  case kDxfInt16:
    return kInt16;
  case kDxfInt32:
    return kInt32;
  case kDxfInt64:
    return kInt64;
  case kDxfDouble:
    return kDouble;
  case kDxfBinary:
    return kBinary;
  case kDxfHandle:
    return kHandle;
  case kDxfBool:
    return kBool;
  }
  return kUnknown;
}

// A text item "{" opens a level, whatever its group code.
bool isOpening(OdResBuf const* rb)
{
  return valueKind(rb->restype()) == kText && rb->getString() == OdString(L"{");
}

// Only the control string "}" closes one.
bool isClosing(OdResBuf const* rb)
{
  return rb->restype() == kControl && rb->getString() == OdString(L"}");
}

OdResBufPtr copyOf(OdResBuf const* rb)
{
  OdResBufPtr copy = OdResBuf::createObject();
  copy->copyFrom(rb);
  copy->setNext(nullptr);
  return copy;
}

// A nested object of a tree read here lives under the application object.
vqCustomData_o* newNested() { return new vqCustomData_o(vqApplication_o::GetVqApplication()); }

// Appends the items from rb to the object up to the closing item of its
// level (a nested level) or the end; answers the buffer after the closing
// item. At the top a closing item is an item like any other.
OdResBufPtr fill(vqCustomData_o* target, OdResBufPtr rb, bool nested)
{
  while (!rb.isNull()) {
    if (nested && isClosing(rb.get()))
      return rb->next();
    auto* node = new vqResBufTreeNode;
    if (isOpening(rb.get())) {
      node->m_dataType = vqCustomDataType_CustomData;
      node->m_pNested = newNested();
      target->appendNode(node);
      rb = fill(node->m_pNested, rb->next(), true);
      continue;
    }
    node->m_pResBuf = copyOf(rb.get());
    node->m_dataType = vqUtility::GetDataType(node->m_pResBuf);
    target->appendNode(node);
    rb = rb->next();
  }
  return rb;
}

// Appends copies of the tree's items to the chain, each nested tree between
// an opening and a closing brace.
void append(JxResBufChain<OdResBuf>& chain, QList<vqResBufTreeNode*> const& tree)
{
  for (vqResBufTreeNode* node : tree) {
    if (node->m_pNested) {
      chain.append(OdResBuf::newRb(kControl, OdString(L"{")));
      append(chain, *node->m_pNested->tree());
      chain.append(OdResBuf::newRb(kControl, OdString(L"}")));
    } else if (!node->m_pResBuf.isNull()) {
      chain.append(copyOf(node->m_pResBuf.get()));
    }
  }
}

} // namespace

vqCustomDataType_e vqUtility::GetDataType(OdResBufPtr const& buffer)
{
  if (buffer.isNull())
    return vqCustomDataType_Unknown;
  switch (valueKind(buffer->restype())) {
  case kName:
    return vqCustomDataType_String;
  case kText:
    return isOpening(buffer.get()) ? vqCustomDataType_CustomData : vqCustomDataType_String;
  case kInt8:
    return vqCustomDataType_Integer8;
  case kInt16:
    return vqCustomDataType_Integer16;
  case kInt32:
    return vqCustomDataType_Integer32;
  case kDouble:
    return vqCustomDataType_Double;
  case kPoint:
    return vqCustomDataType_Point;
  case kBinary:
    return vqCustomDataType_BinaryData;
  case kLayer:
    return vqCustomDataType_LayerName;
  case kHandle:
    return vqCustomDataType_Handle;
  case kInt64:
    return vqCustomDataType_Integer64;
  default:
    return vqCustomDataType_Unknown;
  }
}

bool vqUtility::CheckDataType(OdResBufPtr const& buffer, vqCustomDataType_e type)
{
  return type != vqCustomDataType_Unknown && GetDataType(buffer) == type;
}

vqCustomData_o* vqUtility::CreateTreeFromResBuf(OdResBufPtr const& chain, bool skipFirst)
{
  auto* data = new vqCustomData_o(vqApplication_o::GetVqApplication());
  // The caller's object: freed when its last holder lets it go.
  data->setVqFreedWithLastLink(true);
  OdResBufPtr rb = chain;
  if (skipFirst && !rb.isNull())
    rb = rb->next();
  fill(data, rb, false);
  return data;
}

OdResBufPtr vqUtility::CreateResBufFromTree(QList<vqResBufTreeNode*> const* tree)
{
  JxResBufChain<OdResBuf> chain;
  if (tree)
    append(chain, *tree);
  return chain.release();
}
