#include "vqCommandMessage_o.h"
#include <CJxDocument.h>
#include <CJxString.h>
#include <CJxSystemServices.h>

vqCommandMessage_o::vqCommandMessage_o(vqObject* parent)
{
  setVqType(vqCommandMessageType);
  if (parent)
    setVqParent(parent);
}

vqCommandMessage_o::~vqCommandMessage_o() = default;

int vqCommandMessage_o::IsSame(vqCommandMessage* other)
{
  return other && other == this;
}

int vqCommandMessage_o::PrintLine(QString const& text)
{
  CJxSystemServices* hub = GetJxSystemServices();
  CJxDocument* document = ACTIVE_DOCUMENT();
  if (!hub || !document)
    return 0;
  hub->WriteLine(CJxString(text), document);
  return 1;
}
