// Custom data between result-buffer chains and item trees.
#include "vqCustomData_o.h"
#include "vqUtility.h"
#include <OdDbDxfFiler.h>

namespace {

const int kControl = 1002;

bool isOpening(OdResBuf const* rb)
{
  return rb->restype() == kControl && rb->getString() == OdString(L"{");
}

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

// Fills the object from the chain up to the closing brace of its level (or
// the end); answers the buffer after that brace.
OdResBufPtr fill(vqCustomData_o* target, OdResBufPtr rb)
{
  while (!rb.isNull()) {
    if (isClosing(rb.get()))
      return rb->next();
    auto* node = new vqResBufTreeNode;
    if (isOpening(rb.get())) {
      node->m_dataType = vqCustomDataType_CustomData;
      node->m_pNested = new vqCustomData_o(target);
      target->appendNode(node);
      rb = fill(node->m_pNested, rb->next());
      continue;
    }
    node->m_pResBuf = copyOf(rb.get());
    node->m_dataType = vqUtility::GetDataType(node->m_pResBuf);
    target->appendNode(node);
    rb = rb->next();
  }
  return rb;
}

// Appends the copies of the items to the chain's tail; answers the new tail.
OdResBuf* append(OdResBuf* tail, OdResBufPtr& head, QList<vqResBufTreeNode*> const& tree)
{
  auto add = [&](OdResBufPtr const& rb) {
    if (tail)
      tail = tail->setNext(rb.get());
    else {
      head = rb;
      tail = rb.get();
    }
  };
  for (vqResBufTreeNode* node : tree) {
    if (node->m_pNested) {
      add(OdResBuf::newRb(kControl, OdString(L"{")));
      OdResBufPtr nestedHead;
      OdResBuf* nestedTail = append(nullptr, nestedHead, *node->m_pNested->tree());
      if (!nestedHead.isNull()) {
        add(nestedHead);
        tail = nestedTail;
      }
      add(OdResBuf::newRb(kControl, OdString(L"}")));
    } else if (!node->m_pResBuf.isNull()) {
      add(copyOf(node->m_pResBuf.get()));
    }
  }
  return tail;
}

} // namespace

vqCustomDataType_e vqUtility::GetDataType(OdResBufPtr const& buffer)
{
  if (buffer.isNull())
    return vqCustomDataType_Unknown;
  const int code = buffer->restype();
  if (isOpening(buffer.get()))
    return vqCustomDataType_CustomData;
  if (code == 1003)
    return vqCustomDataType_LayerName;
  if (odDxfIsPointCode(code) || (code >= 1010 && code <= 1013))
    return vqCustomDataType_Point;
  switch (odDxfCodeType(code)) {
  case kDxfString:
    return vqCustomDataType_String;
  case kDxfInt8:
    return vqCustomDataType_Integer8;
  case kDxfInt16:
    return vqCustomDataType_Integer16;
  case kDxfInt32:
    return vqCustomDataType_Integer32;
  case kDxfInt64:
    return vqCustomDataType_Integer64;
  case kDxfDouble:
    return vqCustomDataType_Double;
  case kDxfBinary:
    return vqCustomDataType_BinaryData;
  case kDxfHandle:
    return vqCustomDataType_Handle;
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
  auto* data = new vqCustomData_o(nullptr);
  OdResBufPtr rb = chain;
  if (skipFirst && !rb.isNull())
    rb = rb->next();
  // A closing brace with no opening one ends nothing at the top: passed over.
  while (!rb.isNull())
    rb = fill(data, rb);
  return data;
}

OdResBufPtr vqUtility::CreateResBufFromTree(QList<vqResBufTreeNode*> const* tree)
{
  OdResBufPtr head;
  if (tree)
    append(nullptr, head, *tree);
  return head;
}
