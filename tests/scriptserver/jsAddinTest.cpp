// The add-in's life: its entry points, what it adopts, what it deletes, the
// library exporting only them, and the request port opened by a grant.
#include "ScriptServerTestKit.h"
#include "jsRpcServer.h"
#include "jsServer.h"
#include "myApplication.h"
#include "vqAuthServer.h"
#include <QTcpServer>
#include <dlfcn.h>
#include <gtest/gtest.h>

// Runs the add-in through connect and disconnect, first as functions linked into the test and then
// through the built library, and checks when its two servers listen. The tests share process-wide
// state: myApp, the link factory and the configuration file. The configuration is therefore
// written before connecting, and each test that connects ends by disconnecting.
extern "C" bool connectToVellmark(bool, vqApplication_c* application);
extern "C" bool disconnectFromVellmark();

namespace {

// The client layer's factory, here over the stand-in wrapper.
jsApplicationLink* MakeLink(vqApplication_c* application)
{
  // Undoes the cast made in AsApplication; the pointer must have come from there, since it really
  // points to a Wrapper.
  return new jsTest::Link(reinterpret_cast<jsTest::Wrapper*>(application));
}

vqApplication_c* AsApplication(jsTest::Wrapper* w)
{
  return reinterpret_cast<vqApplication_c*>(w);
}

TEST(jsAddin, EntryPointsConnectOnceAndDisconnectAlways)
{
  jsTest::WriteConfig(0, 0);
  jsApplicationLink::setFactory(nullptr);
  // Lives on the stack, so the refused connect must neither keep nor delete it.
  jsTest::Wrapper untouched;
  EXPECT_FALSE(connectToVellmark(false, AsApplication(&untouched))); // no client layer: nothing adopted
  EXPECT_EQ(myApp, nullptr);
  EXPECT_TRUE(disconnectFromVellmark());

  jsApplicationLink::setFactory(&MakeLink);
  // Taken while untouched still exists, so the checks below compare with this count and not with
  // zero.
  const int before = jsTest::Wrapper::live;
  ASSERT_TRUE(connectToVellmark(true, AsApplication(new jsTest::Wrapper)));
  ASSERT_NE(myApp, nullptr);
  myApplication* first = myApp;
  auto* second = new jsTest::Wrapper;
  EXPECT_FALSE(connectToVellmark(false, AsApplication(second)));
  EXPECT_EQ(myApp, first);
  delete second; // still the caller's
  EXPECT_EQ(jsTest::Wrapper::live, before + 1);
  EXPECT_TRUE(disconnectFromVellmark());
  EXPECT_EQ(myApp, nullptr);
  EXPECT_EQ(jsTest::Wrapper::live, before); // the adopted wrapper went with the add-in
  EXPECT_TRUE(disconnectFromVellmark());
  // Connecting works again after a disconnect, with a new wrapper.
  ASSERT_TRUE(connectToVellmark(false, AsApplication(new jsTest::Wrapper)));
  EXPECT_TRUE(disconnectFromVellmark());
  jsApplicationLink::setFactory(nullptr);
}

TEST(jsAddin, TheLibraryExportsItsTwoEntryPoints)
{
  // RTLD_NOW resolves the library's functions while loading, so a missing one fails here and not
  // at a later call.
  void* library = dlopen(TS_BIN_DIR "/libvqJServerAddin.so", RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(library, nullptr) << dlerror();
  auto connect = reinterpret_cast<bool (*)(bool, vqApplication_c*)>(dlsym(library, "connectToVellmark"));
  auto disconnect = reinterpret_cast<bool (*)()>(dlsym(library, "disconnectFromVellmark"));
  ASSERT_NE(connect, nullptr);
  ASSERT_NE(disconnect, nullptr);
  // dlsym also searches the library's dependencies, so null means that none of them exports the
  // name either.
  EXPECT_EQ(dlsym(library, "jsConnectAddin"), nullptr);
  EXPECT_TRUE(disconnect());
  EXPECT_FALSE(connect(false, nullptr)); // no application to hold
  dlclose(library);
}

TEST(jsAddin, HandshakeListensOnItsPortAtOnce)
{
  jsTest::WriteConfig(0, 0);
  ASSERT_TRUE(jsTest::Connect());
  // A server that does not listen reports port 0, so a positive port shows that it listens.
  EXPECT_GT(myApp->server()->handshakeServer()->serverPort(), 0);
  EXPECT_FALSE(myApp->server()->requestServer()->isListening());
  jsDisconnectAddin();
}

TEST(jsAddin, AGrantThatFindsThePortTakenLeavesItToTheNextGrant)
{
  const int auth = jsTest::FreePort();
  QTcpServer squatter;
  ASSERT_TRUE(squatter.listen(QHostAddress::LocalHost, 0));
  jsTest::WriteConfig(auth, squatter.serverPort());
  ASSERT_TRUE(jsTest::Connect());
  const QStringList grant{QStringLiteral("grant"), QStringLiteral("--auth"), QString::number(auth),
                          QStringLiteral("--request"), QString::number(squatter.serverPort())};
  ASSERT_EQ(jsTest::RunClient(grant).exitCode, 0);
  EXPECT_FALSE(myApp->server()->requestServer()->isListening());
  squatter.close();
  // The same grant is sent again with the port now free: the earlier failure does not stop a new
  // attempt.
  ASSERT_EQ(jsTest::RunClient(grant).exitCode, 0);
  EXPECT_TRUE(myApp->server()->requestServer()->isListening());
  jsDisconnectAddin();
  jsTest::WriteConfig(QString());
}

} // namespace
