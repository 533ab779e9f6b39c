#include "JxSysVarTestSupport.h"
#include "CJxSettingsImpl.h"
#include <QTemporaryDir>
#include <CJxDatabaseReactor.h>
#include <CJxHostAppServices.h>

KIT_RX_DEFINE(CJxTestDatabase, CJxDatabase, KIT_RX_CREATOR(OdRxObjectImpl<CJxTestDatabase>))

#define JX_SYSVAR_OWNER_CLASS CJxTestDatabase
JX_DATABASE_VARIABLES_DEFINE()
#undef JX_SYSVAR_OWNER_CLASS

CJxSysVarEnvironment::CJxSysVarEnvironment()
{
  SetJxSystemServices(&hub);
  odInitialize(&kitServices);
  CJxFileBuf::rxInit();
  CJxDatabase::rxInit();
  CJxDatabaseReactor::rxInit();
  CJxHostAppServices::rxInit();
  CJxTestDatabase::rxInit();
  host = new OdRxObjectImpl<CJxTestHostAppServices>;
  hub.host = host;
  // The kit's own entries as the kit made them, before the registry takes
  // some of them over.
  if (OdSysVarDictionary* dict = odSysVarDictionary())
    for (const OdString& key : dict->keys())
      if (const OdSysVarInfo* entry = dict->find(key))
        kitEntries[CJxString(key).toQString().toUpper()] = {entry->getter(), entry->setter()};
  CJxVariableImpl::Register<CJxTestDatabase>();
  // As at start-up: the first profile's settings (none yet) are loaded.
  QTemporaryDir folder;
  CJxSettingsImpl::OnCreate();
  CJxSettingsImpl settings(QSettings::UserScope, CJxString(folder.filePath(QStringLiteral("profile.xml"))), false);
  settings.Begin();
  host->LoadVariables(&settings);
  odedEditor()->addReactor(&editorReactor);
}

CJxSysVarEnvironment& CJxSysVarEnvironment::instance()
{
  // Lives until the process ends: the kit keeps pointers into it.
  static CJxSysVarEnvironment* environment = new CJxSysVarEnvironment;
  return *environment;
}

CJxTestDatabasePtr CJxSysVarEnvironment::newDrawing()
{
  OdDbDatabasePtr drawing = host->createDatabase(true);
  return CJxTestDatabasePtr(dynamic_cast<CJxTestDatabase*>(drawing.get()));
}
