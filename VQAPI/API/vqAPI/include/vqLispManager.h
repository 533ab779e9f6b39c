#pragma once
// vqLispManager: the LISP functions that add-ins defined in one document,
// by upper-cased name. Each is registered with the document's host C
// interface under the name as given; a call arrives through the document
// class's ExtLispNotify, which hands it to the active document's manager.
#include <vqEnums.h>
#include <CJxString.h>
#include <QMap>
#include <QString>

class vqDocument_o;
class vqLispFunction;
class vqLispFunction_o;

class vqLispManager
{
public:
  explicit vqLispManager(vqDocument_o* document);
  // Deletes every function object; the names stay with the host.
  virtual ~vqLispManager();
  vqLispManager(vqLispManager const&) = delete;
  vqLispManager& operator=(vqLispManager const&) = delete;

  // False with CommandNameExisted and the existing function when one of
  // that name (ignoring case) exists.
  virtual bool CreateLispFunction(QString const& apiId, QString const& name, vqCreateCommandError_e* error,
                                  vqLispFunction** function);
  virtual bool RemoveLispFunction(QString const& name);
  // Removes the functions of the add-in (its UUID in any letter case).
  void RemoveLispFunctions(CJxString const& apiId);
  // A call of one of the functions is in progress: tells its listener.
  void LispNotify();

  vqLispFunction_o* find(QString const& name) const { return m_Functions.value(name.toUpper(), nullptr); }
  int count() const { return m_Functions.size(); }

private:
  vqDocument_o* m_pDocument;
  QMap<QString, vqLispFunction_o*> m_Functions;
};
