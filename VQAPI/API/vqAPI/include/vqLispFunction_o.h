#pragma once
// vqLispFunction_o: a LISP function that an add-in defined in a document
// (type id 104), a child of the document object. While LISP code calls it,
// its listener is told (ExecuteFunctionNotify) and reads the arguments,
// makes a return value and hands it back. The parameters made during a call
// are deleted when the outermost call ends.
#include <vqLispFunction_d.h>
#include <vqLispFunctionEvents.h>
#include <CJxString.h>
#include <krt_resbuf.h>
#include <QList>

class CJxAPI;
class CJxDocument;
class vqLispParameter_o;

class vqLispFunction_o : public vqLispFunction_d
{
public:
  vqLispFunction_o(vqObject* parent, CJxString const& name, CJxString const& apiId);
  ~vqLispFunction_o() override;
  vqLispFunction_o(vqLispFunction_o const&) = delete;
  vqLispFunction_o& operator=(vqLispFunction_o const&) = delete;

  int IsSame(vqLispFunction* other) override;
  int RegisterEvents(vqLispFunctionEvents* events) override;
  // Keeps the listener: nothing calls it but a call of the function.
  int UnRegisterEvents(vqLispFunctionEvents* events) override;
  int GetName(QString* name) override;
  int GetApiID(QString* id) override;
  int SetName(QString const& name);
  int SetApiID(QString const& id);
  // The arguments of the call in progress, one parameter each.
  int GetArguments(QList<vqLispParameter*>* arguments) override;
  int CreateReturnValue(vqLispParameter** value) override;
  // Hands the parameter's value to the host as the call's value.
  int SetReturnValue(vqLispParameter* value) override;

  vqLispFunctionEvents* GetEventSink() const { return m_pEvents; }
  CJxString const& name() const { return m_name; }
  CJxString const& apiId() const { return m_apiId; }

  // Empties the list, then one parameter per top-level item of the chain
  // (copies; a list is one item).
  void QListFromResbuf(krt_resbufW* chain, QList<vqLispParameter*>* list);
  // A new parameter under the function that takes the chain (no copy).
  vqLispParameter_o* CreateParameter(krt_resbufW* chain);
  CJxDocument* GetJxDocument() const;
  CJxAPI* GetAPI() const;

  // A call's scope: parameters made while one is open die when the
  // outermost closes.
  void SaveVariables() { ++m_nScope; }
  void DeleteVariables();
  int scopeDepth() const { return m_nScope; }
  int recordedParameters() const { return m_Recorded.size(); }

private:
  CJxString m_name;
  CJxString m_apiId;
  int m_nScope = 0;
  QList<vqLispParameter_o*> m_Recorded;
  vqLispFunctionEvents* m_pEvents = nullptr;
};
