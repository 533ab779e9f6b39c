#include "vqCommandHelp.h"
#include "vqApplication_o.h"
#include <QCoreApplication>

vqCommandAPIHelp::vqCommandAPIHelp()
{
  SetGlobalName(CJxString(L"_APIHELP"));
  //: Command Name: Needs to be unique and all uppercase.
  SetLocalName(CJxString(QCoreApplication::translate("vqCommandAPIHelp", "APIHELP")));
  AddFlags(0x1000001);
}

int vqCommandAPIHelp::Execute(CJxCommandContext*) { return vqApplication_o::callAPIHelp() ? kNormal : kError; }

vqCommandPremiumHelp::vqCommandPremiumHelp()
{
  SetGlobalName(CJxString(L"_PREMIUMHELP"));
  //: Command Name: Needs to be unique and all uppercase.
  SetLocalName(CJxString(QCoreApplication::translate("vqCommandPremiumHelp", "PREMIUMHELP")));
  AddFlags(0x1000001);
}

int vqCommandPremiumHelp::Execute(CJxCommandContext*)
{
  return vqApplication_o::callPremiumHelp() ? kNormal : kError;
}
