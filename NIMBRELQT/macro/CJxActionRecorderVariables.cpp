// The recorder's side of variable changes: a detailed recording keeps each
// change of a variable of its own drawing, and of the application-wide
// settings of a fixed list, as a variable-change record with the value
// after the change.
#include "CJxActionRecorderImpl.h"
#include "CJxActionRecorderEvents.h"
#include "CJxObjectModifiedImpl.h"
#include "CJxSysVarChangedImpl.h"
#include <CJxDatabase.h>
#include <CJxDocument.h>
#include <OdDbDatabase.h>
#include <OdRxDictionary.h>
#include <OdSysVarDictionary.h>
#include <OdSysVarInfo.h>
#include <QString>

namespace {
// The variables recorded whichever drawing (or none) reports them.
const char* const kRegistryVariables[] = {
  "CHAMMODE",    "PICKDRAG",    "ATTDIA",        "ATTREQ",     "RASTERPREVIEW", "PICKFIRST",   "APBOX",
  "IMAGEHLT",    "FILEDIA",     "PROXYNOTICE",   "DELOBJ",     "RTDISPLAY",     "TEXTFILL",    "EXPLMODE",
  "CMDDIA",      "CMDECHO",     "DRAGMODE",      "EDGEMODE",   "GRIPBLOCK",     "GRIPTIPS",    "HIGHLIGHT",
  "TRACKPATH",   "TRIMMODE",    "MBUTTONPAN",    "NOMUTT",     "PEDITACCEPT",   "SNAPTYPE",    "TOOLTIPS",
  "STARTUP",     "WMFBKGND",    "WMFFOREGND",    "INSUNITSDEFSOURCE", "AFLAGS", "UCSAXISANG",   "XFADECTL",
  "COORDS",      "LWDEFAULT",   "GRIPHOT",       "GRIPOBJLIMIT", "GRIPS",       "GRIPCOLOR",   "PICKSTYLE",
  "OSMODE",      "APERTURE",    "HPASSOC",       "LOGFILEMODE", "LWUNITS",      "MENUECHO",    "OFFSETGAPTYPE",
  "OLEQUALITY",  "POLYSIDES",   "CURSORSIZE",    "PLOTROTMODE", "PROJMODE",     "PROXYSHOW",   "PICKBOX",
  "SHORTCUTMENU", "PICKAUTO",   "EXPERT",        "OSNAPCOORD", "PICKADD",       "SAVETIME",    "POLARANG",
  "POLARDIST",   "SHPNAME",     "FONTALT",       "SAVEFILEPATH", "INETLOCATION", "LOGFILEPATH", "POLARADDANG",
  "CMDLNTEXT",   "PSPROLOG",    "PUCSBASE",      "SHAPEALT",   "BIGFONTALT",    "ACISOUTVER"};
}

OdSysVarInfo* CJxActionRecorderImpl::variableEntry(const CJxString& name)
{
  OdSysVarDictionary* variables = odSysVarDictionary();
  return variables ? variables->find(name.toOdString()) : nullptr;
}

bool CJxActionRecorderImpl::IsRegistrySysvar(const OdString& name)
{
  const QString text = CJxString(name).toQString();
  for (const char* v : kRegistryVariables)
    if (text.compare(QLatin1String(v), Qt::CaseInsensitive) == 0)
      return true;
  return false;
}

const OdDbDatabase* CJxActionRecorderImpl::documentDatabase() const
{
  if (m_ownDatabase)
    return m_ownDatabase;
  return m_document ? static_cast<const OdDbDatabase*>(m_document->GetJxDatabase()) : nullptr;
}

void CJxActionRecorderImpl::recordVariable(const OdDbDatabase* db, const CJxString& name)
{
  OdSysVarInfo* entry = variableEntry(name);
  if (!entry)
    return;
  OdResBufPtr value;
  try {
    value = entry->get(db);
    if (!value.isNull() && entry->mapTypeFn())
      entry->mapTypeFn()(const_cast<OdDbDatabase*>(db), value.get(), OdSysVarInfo::kToExternal);
  } catch (...) {
    // A variable that can't be read now is recorded without its value
    // rather than breaking the change that was made.
    value = OdResBufPtr();
  }
  auto* record = new CJxSysVarChangedImpl(name);
  if (!value.isNull())
    record->SetValue(value);
  AddAction(record);
}

void CJxActionRecorderImpl::sysVarChanged(OdDbDatabase* db, const OdString& name)
{
  if (!m_detailed)
    return;
  if (!(db && db == documentDatabase()) && !IsRegistrySysvar(name))
    return;
  QString text = CJxString(name).toQString();
  if (text.size() == 7 && text.startsWith(QLatin1String("*USERS"), Qt::CaseInsensitive) && text[6] >= QLatin1Char('1') &&
      text[6] <= QLatin1Char('5'))
    text.remove(0, 1);
  recordVariable(db, CJxString(text));
}

void CJxActionRecorderImpl::headerSysVarChanged(const OdDbDatabase* db, const OdString& name)
{
  if (!m_detailed || !db || db != documentDatabase())
    return;
  recordVariable(db, CJxString(name));
}

void CJxActionRecorderImpl::databaseGoodbye(const OdDbDatabase* db)
{
  if (db == m_database) {
    // Its objects go with it, and their attachments: none is touched.
    for (auto& entry : m_pending) {
      if (CJxObjectModifiedImpl* record = entry.second->m_pModification)
        record->release();
      entry.second->m_pModification = nullptr;
      entry.second->m_owner = nullptr;
    }
    m_pending.clear();
    m_database = nullptr;
  }
}

void CJxActionRecorderImpl::attachVariables()
{
  if (!m_variableEvents) {
    m_variableEvents = std::make_unique<VariableEvents>(*this);
    m_databaseEvents = std::make_unique<DatabaseEvents>(*this);
  }
  if (OdEditorImpl* editor = odedEditor())
    editor->addReactor(m_variableEvents.get());
  m_database = documentDatabase();
  if (m_database)
    m_database->addReactor(m_databaseEvents.get());
}

void CJxActionRecorderImpl::detachVariables()
{
  dropPendingModifications();
  if (!m_variableEvents)
    return;
  if (OdEditorImpl* editor = odedEditor())
    editor->removeReactor(m_variableEvents.get());
  // A drawing that went meanwhile said goodbye and is forgotten; one the
  // document let go of may live on and must not keep the recorder.
  if (m_database)
    m_database->removeReactor(m_databaseEvents.get());
  m_database = nullptr;
}
