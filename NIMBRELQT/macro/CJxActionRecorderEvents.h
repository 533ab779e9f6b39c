#pragma once
// The recorder's ears on the kit's editor (variable changes, modeless
// operations) and on its drawing's header variables. The recorder lives by
// value in its document, so these objects are not counted either.
#include "CJxActionRecorderImpl.h"
#include <OdDbDatabaseReactor.h>
#include <OdEditor.h>
#include <OdError.h>
#include <exception>
#include <QtGlobal>

// A fault of the recorder drops what it was recording, never the change
// that the user made: the kit's fan-out goes on.
template <class F> void JxRecorderGuarded(const char* event, F f)
{
  try {
    f();
  } catch (const OdError& e) {
    qWarning("The action recorder dropped a record in %s: %s.", event, CJxString(e.description()).utf8().c_str());
  } catch (const std::exception& e) {
    qWarning("The action recorder dropped a record in %s: %s.", event, e.what());
  } catch (...) {
    qWarning("The action recorder dropped a record in %s.", event);
  }
}

class CJxActionRecorderImpl::VariableEvents : public OdStaticRxObject<OdEditorReactor> {
public:
  explicit VariableEvents(CJxActionRecorderImpl& recorder) : m_recorder(recorder) {}
  void sysVarChanged(OdDbDatabase* db, const OdString& name) override
  {
    JxRecorderGuarded("sysVarChanged", [&] { m_recorder.sysVarChanged(db, name); });
  }
  void modelessOperationWillStart(const OdString& context) override
  {
    JxRecorderGuarded("modelessOperationWillStart", [&] { m_recorder.modelessOperationWillStart(context); });
  }
  void modelessOperationEnded(const OdString& context) override
  {
    JxRecorderGuarded("modelessOperationEnded", [&] { m_recorder.modelessOperationEnded(context); });
  }

private:
  CJxActionRecorderImpl& m_recorder;
};

class CJxActionRecorderImpl::DatabaseEvents : public OdStaticRxObject<OdDbDatabaseReactor> {
public:
  explicit DatabaseEvents(CJxActionRecorderImpl& recorder) : m_recorder(recorder) {}
  void headerSysVarChanged(const OdDbDatabase* db, const OdString& name) override
  {
    JxRecorderGuarded("headerSysVarChanged", [&] { m_recorder.headerSysVarChanged(db, name); });
  }
  void objectAppended(const OdDbDatabase* db, const OdDbObject* object) override
  {
    JxRecorderGuarded("objectAppended", [&] { m_recorder.objectAppended(db, object); });
  }
  void objectOpenedForModify(const OdDbDatabase* db, const OdDbObject* object) override
  {
    JxRecorderGuarded("objectOpenedForModify", [&] { m_recorder.objectOpenedForModify(db, object); });
  }
  void objectModified(const OdDbDatabase* db, const OdDbObject* object) override
  {
    JxRecorderGuarded("objectModified", [&] { m_recorder.objectModified(db, object); });
  }
  void goodbye(const OdDbDatabase* db) override { m_recorder.databaseGoodbye(db); }

private:
  CJxActionRecorderImpl& m_recorder;
};

