// What the script wrapper tests share: the script server connected with its
// stand-in application, a depot of the tests' own, and client wrappers over
// the client layer's recording test objects put into it, with requests sent
// through the script server's dispatch.
#pragma once

#include "ScriptServerTestKit.h"
#include "jsDepotManager.h"
#include "jsObjectDepot.h"
#include "jsProcessCommand.h"
#include "myApplication.h"
#include "vqClientTestSupport.h"
#include <QJsonDocument>
#include <QString>

class jsWireTest : public vqClientTest
{
protected:
  void SetUp() override
  {
    vqClientTest::SetUp();
    jsTest::WriteConfig(0, 0);
    ASSERT_TRUE(jsTest::Connect());
    depotId = getDepotManager()->createDepot();
    depot = getDepotManager()->getDepot(depotId);
  }
  void TearDown() override
  {
    getDepotManager()->deleteDepot(depotId);
    jsDisconnectAddin();
    vqClientTest::TearDown();
  }

  // A new wrapper of class C over a new recording object, in the depot; its id.
  template <class C>
  int put(vqObjectType_e type, vqObject** implementation = nullptr)
  {
    vqObject* made = vqMakeTestImplementation(type);
    made->setVqParent(root);
    if (implementation)
      *implementation = made;
    return depot->addObject(static_cast<C*>(vqGetVqObjectC(type, vqGetVqObjectI(type, made))));
  }

  // A new wrapper of the connected application (a recording object too), in the depot; its id.
  int putApplication() { return depot->addObject(vqInterface::getVqApplicationC(face)); }

  // The reply text of a request to the object id of the depot.
  QByteArray call(QString const& type, int id, QString const& function, QString const& args = QStringLiteral("[]"))
  {
    const QString text = QStringLiteral("{\"functionName\":\"%1\",\"owner\":{\"type\":\"%2\",\"macroId\":%3,\"id\":%4},"
                                        "\"args\":%5}")
                             .arg(function, type)
                             .arg(depotId)
                             .arg(id)
                             .arg(args);
    return jsProcessCommand(text).reply();
  }

  // The reference {"id","macroId","type"} of an object in the depot.
  QString reference(int id, QString const& type) const
  {
    return QStringLiteral("{\"id\":%1,\"macroId\":%2,\"type\":\"%3\"}").arg(id).arg(depotId).arg(type);
  }

  static QByteArray error(QString const& message)
  {
    return QStringLiteral("{\"message\":\"%1\",\"name\":\"vqJServerError\"}").arg(message).toUtf8();
  }

  // The calls the recording objects received.
  static std::vector<vqTestCall>& calls() { return vqTestLog::get().calls; }

  int depotId = 0;
  jsObjectDepot* depot = nullptr;
};
