// The client layer's hold on the application: the link that adopts the
// application wrapper handed to connectToVellmark and gives every script's
// depot a copy of it. Built into the add-in library only (the core and its
// tests stay free of the interface library), and registered when the
// library is loaded.
#include "jsApplicationLink.h"
#include "vqInterfacePtr.h"
#include <vqApplication_c.h>
#include <vqCommandMessage_c.h>
#include <vqString.h>
#include <QVector>
#include <string>

namespace {

class jsClientApplicationLink : public jsApplicationLink
{
public:
  explicit jsClientApplicationLink(vqApplication_c* application) : m_application(application) {}

  // A copy sharing the held wrapper's private part, and so its connection.
  vqObject* newScriptApplication() override { return new vqApplication_c(m_application.get()); }
  // The application's own cancel: the user break for an evaluation, a
  // queued cancel for a command waiting at a prompt.
  void abortRunningCommand() override { m_application->AbortRunningCommand(); }
  // Through the application's command message, which writes to the active
  // drawing's command line.
  bool printLine(QString const& text) override
  {
    vqCommandMessage_c* message = nullptr;
    if (!m_application->GetCommandMessage(&message) || !message)
      return false;
    vqInterfacePtr<vqCommandMessage_c> held(message);
    const QVector<uint> ucs4 = text.toUcs4();
    const std::wstring wide(ucs4.begin(), ucs4.end());
    return message->PrintLine(vqString(wide.c_str())) == 1;
  }

private:
  vqInterfacePtr<vqApplication_c> m_application;
};

jsApplicationLink* makeClientLink(vqApplication_c* application)
{
  // Nothing to hold: the add-in does not connect.
  if (!application)
    return nullptr;
  return new jsClientApplicationLink(application);
}

[[maybe_unused]] const bool registered = (jsApplicationLink::setFactory(&makeClientLink), true);

} // namespace
