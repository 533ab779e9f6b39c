#include "CJxEditorReactorImpl.h"
#include "CJxApplication.h"
#include "CJxHostAppServicesImpl.h"
#include <CJxLanguageManager.h>
#include <CJxUtils.h>
#include <QDir>
#include <QTranslator>

void CJxEditorReactorImpl::sysVarChanged(OdDbDatabase*, const OdString& name)
{
  if (name.iCompare(L"LANGUAGE") != 0 || !GetApp())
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
