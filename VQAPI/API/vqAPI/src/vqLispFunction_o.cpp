#include "vqLispFunction_o.h"
#include "vqDocument_o.h"
#include "vqLispParameter_o.h"
#include <CJxAPI.h>
#include <CJxDocument.h>

vqLispFunction_o::vqLispFunction_o(vqObject* parent, CJxString const& name, CJxString const& apiId)
  : m_name(name)
  , m_apiId(apiId)
{
  setVqType(vqLispFunctionType);
  if (parent)
    setVqParent(parent);
}

vqLispFunction_o::~vqLispFunction_o()
{
  // The parameters are children: they go with the function.
  m_Recorded.clear();
}

int vqLispFunction_o::IsSame(vqLispFunction* other)
{
  return other && other == this;
}

int vqLispFunction_o::RegisterEvents(vqLispFunctionEvents* events)
{
  m_pEvents = events;
  return 1;
}

int vqLispFunction_o::UnRegisterEvents(vqLispFunctionEvents*)
{
  return 0;
}

int vqLispFunction_o::GetName(QString* name)
{
  if (!name)
    return 0;
  *name = m_name.toQString();
  return 1;
}

int vqLispFunction_o::GetApiID(QString* id)
{
  if (!id)
    return 0;
  *id = m_apiId.toQString();
  return 1;
}

int vqLispFunction_o::SetName(QString const& name)
{
  m_name = CJxString(name);
  return 1;
}

int vqLispFunction_o::SetApiID(QString const& id)
{
  m_apiId = CJxString(id);
  return 1;
}

CJxDocument* vqLispFunction_o::GetJxDocument() const
{
  auto* document = dynamic_cast<vqDocument_o*>(getVqParent());
  return document ? document->GetJXDocument() : nullptr;
}

CJxAPI* vqLispFunction_o::GetAPI() const
{
  CJxDocument* document = GetJxDocument();
  return document ? document->GetJxAPI() : nullptr;
}

vqLispParameter_o* vqLispFunction_o::CreateParameter(krt_resbufW* chain)
{
  auto* parameter = new vqLispParameter_o(this, GetAPI(), chain);
  if (m_nScope > 0)
    m_Recorded.append(parameter);
  return parameter;
}

void vqLispFunction_o::QListFromResbuf(krt_resbufW* chain, QList<vqLispParameter*>* list)
{
  if (!list)
    return;
  list->clear();
  CJxAPI* api = GetAPI();
  for (krt_resbufW* p = chain; p && api;) {
    krt_resbufW* last = p->restype == 5016 ? vqLispParameter_o::ListEnd(p) : p;
    if (krt_resbufW* copy = vqLispParameter_o::GetCARCopy(api, p))
      list->append(CreateParameter(copy));
    if (!last)
      break;
    p = last->rbnext;
  }
}

int vqLispFunction_o::GetArguments(QList<vqLispParameter*>* arguments)
{
  if (!arguments)
    return 0;
  arguments->clear();
  CJxAPI* api = GetAPI();
  if (!api)
    return 1;
  krt_resbufW* args = api->krt_getargsW();
  QListFromResbuf(args, arguments);
  if (args)
    api->krt_relrbW(args);
  return 1;
}

int vqLispFunction_o::CreateReturnValue(vqLispParameter** value)
{
  if (!value)
    return 0;
  *value = CreateParameter(nullptr);
  return 1;
}

int vqLispFunction_o::SetReturnValue(vqLispParameter* value)
{
  auto* parameter = dynamic_cast<vqLispParameter_o*>(value);
  if (!parameter)
    return 0;
  CJxAPI* api = GetAPI();
  if (!api)
    return 0;
  // An empty value returns nil.
  if (!parameter->GetResbuf())
    api->krt_retnil();
  else
    api->krt_retvalW(parameter->GetResbuf());
  return 1;
}

void vqLispFunction_o::DeleteVariables()
{
  if (m_nScope > 0)
    --m_nScope;
  if (m_nScope != 0)
    return;
  const QList<vqLispParameter_o*> recorded = m_Recorded;
  m_Recorded.clear();
  qDeleteAll(recorded);
}
