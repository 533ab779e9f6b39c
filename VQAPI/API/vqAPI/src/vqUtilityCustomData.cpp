// Custom data between result-buffer chains and item trees.
#include "vqCustomData_o.h"
#include "vqUtility.h"
#include <JxResBufChain.h>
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
  const int code = buffer->restype();
  if (isOpening(buffer.get()))
    return vqCustomDataType_CustomData;
  // A closing brace ends a group and holds no value: no item of any type
  // is one, so none is inserted or set to be one.
  if (isClosing(buffer.get()))
    return vqCustomDataType_Unknown;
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
  JxResBufChain<OdResBuf> chain;
  if (tree)
    append(chain, *tree);
  return chain.release();
}
