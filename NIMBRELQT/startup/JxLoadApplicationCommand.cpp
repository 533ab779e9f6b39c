// "_LOADAPPLICATION" (Tools > Load application...): asks for a LISP file or
// an add-in library, in the file dialog or typed as FILEDIA says, and loads
// it for the drawing through the applications manager, which keeps it in
// its list. The command line says what was loaded, or why nothing was.
#include <CJxAppInfo.h>
#include <CJxApplications.h>
#include <CJxCommand.h>
#include <CJxCommandContext.h>
#include <CJxFileDialog.h>
#include <CJxSystemServices.h>
#include <CJxUserIO.h>
#include <OdEdCommand.h>
#include <OdEdUserIO.h>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

QString tr(const char* text) { return QCoreApplication::translate("JxLoadApplicationCommand", text); }

// The kinds of file the manager loads (CJxAppInfo types).
enum { kLisp = 2, kAddIn = 4 };

class CJxLoadApplicationCommand : public CJxCommand {
public:
  CJxLoadApplicationCommand()
  {
    SetGlobalName(CJxString(L"_LOADAPPLICATION"));
    //: Command Name: Needs to be unique and all uppercase.
    SetLocalName(CJxString(tr("LOADAPPLICATION")));
    SetFlags(OdEdCommand::kModal | OdEdCommand::kNoUndoMarker);
  }

  int Execute(CJxCommandContext* context) override
  {
    CJxSystemServices* services = GetJxSystemServices();
    CJxApplications* applications = services ? services->GetJxApplications() : nullptr;
    OdEdUserIO* io = context ? context->userIO() : nullptr;
    if (!applications || !io)
      return kError;
    OdString answer;
    {
      CJxFileDialog::InitialDirScope folder(CJxSystemServices::kInitialDirLisp);
      answer = io->getFilePath(CJxString(tr("\nApplication file to load")).toOdString(), OdEd::kInpDefault,
                               CJxString(tr("Load Application")).toOdString(),
                               applications->DefaultFormat().toOdString(), OdString(),
                               applications->FormatsFilterString().toOdString());
    }
    const QString path = QString::fromStdWString(answer.c_str()).trimmed();
    if (path.isEmpty())
      return kCancel;
    const QFileInfo file(path);
    const QString shown = QDir::toNativeSeparators(file.absoluteFilePath());
    // Only a regular file is loaded: a folder, a device or a pipe is refused
    // before anything opens it.
    if (!file.exists()) {
      say(services, context, tr("%1 was not found.").arg(shown));
      return kNormal;
    }
    if (!file.isFile()) {
      say(services, context, tr("%1 is no file: only a LISP file or an add-in library can be loaded.").arg(shown));
      return kNormal;
    }
    CJxAppInfo* loaded = applications->LoadApplication(context->GetJxDocument(), CJxString(file.absoluteFilePath()));
    say(services, context, outcome(loaded, shown));
    return kNormal;
  }

private:
  static void say(CJxSystemServices* services, CJxCommandContext* context, const QString& text)
  {
    services->WriteLine(CJxString(text), context->GetJxDocument());
  }

  // What the load did, by the entry's status (2 loaded) and kind.
  static QString outcome(const CJxAppInfo* loaded, const QString& shown)
  {
    if (loaded && loaded->GetStatus() == 2)
      return tr("%1 loaded.").arg(shown);
    const int type = loaded ? loaded->GetType() : 0;
    if (type == kLisp)
      return tr("%1 could not be loaded: the LISP file did not evaluate.").arg(shown);
    if (type == kAddIn)
      return tr("%1 could not be loaded: the add-in library did not load (the automation interface must be on "
                "and the library an add-in of it).")
        .arg(shown);
    return tr("%1 cannot be loaded: only LISP files (.lsp, .mnl) and add-in libraries (.so, .dylib) are loaded "
              "here.")
      .arg(shown);
  }
};

CJxLoadApplicationCommand g_loadApplication;

} // namespace

void JxRegisterLoadApplicationCommand()
{
  if (OdEdCommandStack* stack = odedRegCmds())
    if (!stack->lookupCmd(g_loadApplication.globalName()).get())
      stack->addCommand(&g_loadApplication);
}

void JxUnregisterLoadApplicationCommand()
{
  if (OdEdCommandStack* stack = odedRegCmds())
    if (stack->lookupCmd(g_loadApplication.globalName()).get() == &g_loadApplication)
      stack->removeCmd(g_loadApplication.groupName(), g_loadApplication.globalName());
}
