#include "CJxEditorReactorImpl.h"
#include "CJxApplication.h"
#include "CJxHostAppServicesImpl.h"
#include "CJxDatabaseImpl.h"
#include "CJxDocumentImpl.h"
#include "CJxUIImpl.h"
#include <CJxVQAPIManager.h>
#include <CJxLanguageManager.h>
#include <CJxUtils.h>
#include <QDir>
#include <QTranslator>

void CJxEditorReactorImpl::sysVarChanged(OdDbDatabase*, const OdString& name)
{
  if (!GetApp())
    return;
  if (name.iCompare(L"LOCKUI") == 0) {
    GetApp()->GetJxSystemServicesImpl()->GetJxUIImpl()->OnLOCKUIChanged();
    return;
  }
  if (name.iCompare(L"LANGUAGE") != 0)
    return;
  CJxHostAppServicesImpl* host = GetApp()->GetJxSystemServicesImpl()->GetHostAppServicesImpl();
  LoadTranslators(host ? host->getLANGUAGE() : 0);
}

void CJxEditorReactorImpl::LoadTranslators(int languageId)
{
  CJxLanguageManager* languages = GetLanguageManager();
  const int id = languageId ? languageId : languages->GetSystemLangId();
  const CJxLanguageManager::Info& info = languages->GetInfoByLangId(id);
  QLocale::setDefault(QLocale(info.language, QLocale::AnyCountry));

  const QString messages = CJxUtils::applicationDirPath().toQString() + QDir::separator() + QStringLiteral("messages");
  QString folder = QDir::toNativeSeparators(messages + QString::fromWCharArray(info.folder));
  if (!QDir(folder).exists()) {
    folder = messages;
    if (!QDir(folder).exists())
      return;
  }
  OdArray<QTranslator*> translators;
  for (const char* file : {"radozu", "commands", "gui", "properties", "qt", "extcommands", "thirdparty"}) {
    auto* translator = new QTranslator;
    translator->load(QString::fromLatin1(file), folder);
    translators.push_back(translator);
  }
  if (GetApp())
    GetApp()->SetTranslators(translators);
  else
    for (QTranslator* t : translators) delete t;
}

CJxDocumentImpl* CJxEditorReactorImpl::DocumentOf(OdEdCommandContext* context)
{
  if (CJxDocumentImpl* document = dynamic_cast<CJxDocumentImpl*>(context))
    return document;
  return ACTIVE_DOCUMENTIMPL();
}

void CJxEditorReactorImpl::CommandReactor::commandWillStart(OdEdCommand* command, OdEdCommandContext* context)
{
  CJxDocumentImpl* document = DocumentOf(context);
  if (!document || !command)
    return;
  if (command->flags() & OdEdCommand::kNoUndoMarker)
    return;
  CJxVQAPIManager* vqapi = GetJxVQAPIManager();
  if (vqapi && vqapi->fCJxEditorReactorImpl_commandWillStart_SkipUndoRecording(command, document))
    return;
  CJxDatabase* db = document->GetJxDatabase();
  if (db && !document->IsTransparentCommandActive())
    db->StartUndoRecord(CJxString(command->localName()));
}

void CJxEditorReactorImpl::CommandReactor::commandFailed(OdEdCommand*, OdEdCommandContext*)
{
  if (CJxSystemServices* hub = GetJxSystemServices())
    hub->WriteLine(CJxString(QCoreApplication::translate("CJxEditorReactorImpl", "The command failed.")), nullptr);
}
