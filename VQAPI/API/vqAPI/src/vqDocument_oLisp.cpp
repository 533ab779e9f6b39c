// The document's LISP functions defined by add-ins.
#include "vqApplication_o.h"
#include "vqDocument_o.h"
#include <CJxDocumentManager.h>
#include <CJxSystemServices.h>

// Functions belong to this document's own manager, so the same name can be defined separately in
// another document.
int vqDocument_o::CreateLispFunction(QString const& apiId, QString const& name, vqCreateCommandError_e* error,
                                     vqLispFunction** function)
{
  if (!error || !function)
    return 0;
  return m_LispManager.CreateLispFunction(apiId, name, error, function);
}

int vqDocument_o::RemoveLispFunction(QString const& name)
{
  return m_LispManager.RemoveLispFunction(name);
}

// Serves whichever document is active at the time of the call, not necessarily this one. The
// return value is the same when none is found.
int vqDocument_o::ExtLispNotify()
{
  vqApplication_o* app = vqApplication_o::GetVqApplication();
  CJxDocument* active = ACTIVE_DOCUMENT();
  if (vqDocument_o* document = app && active ? app->findDocument(active) : nullptr)
    document->m_LispManager.LispNotify();
  return 5100;
}
