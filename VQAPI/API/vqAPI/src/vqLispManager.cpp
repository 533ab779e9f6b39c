#include "vqLispManager.h"
#include "vqDocument_o.h"
#include "vqLispFunction_o.h"
#include <CJxAPI.h>
#include <CJxDocument.h>
#include <CJxVQAPIManager.h>

vqLispManager::vqLispManager(vqDocument_o* document)
  : m_pDocument(document)
{
}

vqLispManager::~vqLispManager()
{
  const QList<vqLispFunction_o*> functions = m_Functions.values();
  m_Functions.clear();
  qDeleteAll(functions);
}

bool vqLispManager::CreateLispFunction(QString const& apiId, QString const& name, vqCreateCommandError_e* error,
                                       vqLispFunction** function)
{
  if (function)
    *function = nullptr;
  if (error)
    *error = vqCreateCommand_Succeeded;
  const QString key = name.toUpper();
  if (vqLispFunction_o* existing = m_Functions.value(key, nullptr)) {
    if (error)
      *error = vqCreateCommand_CommandNameExisted;
    if (function)
      *function = existing;
    return false;
  }
  CJxDocument* document = m_pDocument ? m_pDocument->GetJXDocument() : nullptr;
  CJxAPI* api = document ? document->GetJxAPI() : nullptr;
  if (key.isEmpty() || !api)
    return false;
  const std::wstring text = name.toStdWString();
  if (api->krt_register_funcW(text.c_str(), &vqDocument_o::ExtLispNotify) != 5100)
    return false;
  auto* made = new vqLispFunction_o(m_pDocument, CJxString(name), CJxString(apiId));
  m_Functions.insert(key, made);
  if (function)
    *function = made;
  return true;
}

bool vqLispManager::RemoveLispFunction(QString const& name)
{
  auto it = m_Functions.find(name.toUpper());
  if (it == m_Functions.end())
    return false;
  vqLispFunction_o* function = it.value();
  m_Functions.erase(it);
  CJxDocument* document = m_pDocument ? m_pDocument->GetJXDocument() : nullptr;
  if (CJxAPI* api = document ? document->GetJxAPI() : nullptr) {
    const std::wstring text = name.toStdWString();
    api->krt_unregisterW(text.c_str());
  }
  delete function;
  return true;
}

void vqLispManager::RemoveLispFunctions(CJxString const& apiId)
{
  const QString id = apiId.toQString();
  QStringList keys;
  for (auto it = m_Functions.cbegin(); it != m_Functions.cend(); ++it)
    if (it.value()->apiId().toQString().compare(id, Qt::CaseInsensitive) == 0)
      keys.append(it.key());
  for (const QString& key : keys)
    RemoveLispFunction(key);
}

void vqLispManager::LispNotify()
{
  CJxDocument* document = m_pDocument ? m_pDocument->GetJXDocument() : nullptr;
  CJxVQAPIHelper* helper = GetVQAPIHelper();
  if (!document || !helper)
    return;
  QString name;
  helper->GetLISPFuncName(document, name);
  vqLispFunction_o* function = m_Functions.value(name, nullptr);
  if (!function || !function->GetEventSink())
    return;
  function->SaveVariables();
  // The listener may remove the function (or the add-in's interface): the
  // scope is closed only on a function that is still entered.
  function->GetEventSink()->ExecuteFunctionNotify();
  if (m_Functions.values().contains(function))
    function->DeleteVariables();
}
