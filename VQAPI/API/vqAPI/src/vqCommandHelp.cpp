#include "vqCommandHelp.h"
#include "vqApplication_o.h"
#include "vqHelpAssistant.h"
#include <CJxCommandContext.h>
#include <CJxSystemServices.h>
#include <QCoreApplication>
#include <QDir>

namespace {

void say(CJxCommandContext* context, QString const& text)
{
  if (CJxSystemServices* hub = GetJxSystemServices())
    hub->WriteLine(CJxString(text), context ? context->GetJxDocument() : nullptr);
}

QString folderList() { return vqHelpAssistant::searchedFolders().join(QStringLiteral(", ")); }

// The help collection the profile names, in the help viewer; the command
// line says what is opened, or that no help is installed.
int openProfileHelp(CJxCommandContext* context)
{
  const QString help = vqHelpAssistant::profileHelpFile();
  if (help.isEmpty()) {
    say(context, QCoreApplication::translate("vqCommandHelp", "No help is installed here: no help collection "
                                                              "(*.qhc) is in %1.")
                   .arg(folderList()));
    return CJxCommand::kNormal;
  }
  say(context, QCoreApplication::translate("vqCommandHelp", "Opening the help: %1").arg(QDir::toNativeSeparators(help)));
  vqHelpAssistant::openHelp(help);
  return CJxCommand::kNormal;
}

// A collection of the automation interface: without its file the command
// fails and shows nothing.
int showCollection(bool shown) { return shown ? CJxCommand::kNormal : CJxCommand::kError; }

} // namespace

vqCommandHelp::vqCommandHelp()
{
  SetGlobalName(CJxString(L"_HELP"));
  //: Command Name: Needs to be unique and all uppercase.
  SetLocalName(CJxString(QCoreApplication::translate("vqCommandHelp", "HELP")));
  // Help runs also while no drawing is open (0x40000000).
  AddFlags(0x41000001);
}

void vqCommandHelp::OpenGeneralHelp() { openProfileHelp(nullptr); }

int vqCommandHelp::Execute(CJxCommandContext* context) { return openProfileHelp(context); }

vqCommandAPIHelp::vqCommandAPIHelp()
{
  SetGlobalName(CJxString(L"_APIHELP"));
  //: Command Name: Needs to be unique and all uppercase.
  SetLocalName(CJxString(QCoreApplication::translate("vqCommandAPIHelp", "APIHELP")));
  AddFlags(0x1000001);
}

int vqCommandAPIHelp::Execute(CJxCommandContext*)
{
  return showCollection(vqApplication_o::callAPIHelp());
}

vqCommandPremiumHelp::vqCommandPremiumHelp()
{
  SetGlobalName(CJxString(L"_PREMIUMHELP"));
  //: Command Name: Needs to be unique and all uppercase.
  SetLocalName(CJxString(QCoreApplication::translate("vqCommandPremiumHelp", "PREMIUMHELP")));
  AddFlags(0x1000001);
}

int vqCommandPremiumHelp::Execute(CJxCommandContext*)
{
  return showCollection(vqApplication_o::callPremiumHelp());
}
