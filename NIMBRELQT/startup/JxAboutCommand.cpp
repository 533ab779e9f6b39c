// "ABOUT" (Help > About, and the application menu's About where the desktop
// has one): a box naming the program with the version it prints for
// --version. Transparent, so it opens inside a running command too.
#include "JxStartupChecks.h"
#include <CJxCommand.h>
#include <CJxMainFrame.h>
#include <CJxMessageBox.h>
#include <CJxSystemServices.h>
#include <OdEdCommand.h>
#include <QCoreApplication>
#include <QWidget>

namespace {

QString tr(const char* text) { return QCoreApplication::translate("JxAboutCommand", text); }

class CJxAboutCommand : public CJxCommand {
public:
  CJxAboutCommand()
  {
    SetGlobalName(CJxString(L"ABOUT"));
    //: Command Name: Needs to be unique and all uppercase.
    SetLocalName(CJxString(tr("ABOUT")));
    SetFlags(OdEdCommand::kTransparent | OdEdCommand::kNoUndoMarker);
  }

  int Execute(CJxCommandContext*) override
  {
    CJxSystemServices* services = GetJxSystemServices();
    CJxMainFrame* frame = services ? services->GetMainFrame() : nullptr;
    const QString program = QCoreApplication::applicationName();
    CJxMessageBox box(QMessageBox::Information, tr("About %1").arg(program),
                      program + QLatin1Char('\n') + VersionInformationText(), QMessageBox::Ok,
                      frame ? frame->GetQWidget() : nullptr);
    box.exec();
    return kNormal;
  }
};

CJxAboutCommand g_about;

} // namespace

void JxRegisterAboutCommand()
{
  if (OdEdCommandStack* stack = odedRegCmds())
    if (!stack->lookupCmd(g_about.globalName()).get())
      stack->addCommand(&g_about);
}

void JxUnregisterAboutCommand()
{
  if (OdEdCommandStack* stack = odedRegCmds())
    if (stack->lookupCmd(g_about.globalName()).get() == &g_about)
      stack->removeCmd(g_about.groupName(), g_about.globalName());
}
