#pragma once
// "_APIHELP" and "_PREMIUMHELP": open the automation interface's help
// collections, "vellmarkapi.qch" and "vellmarkpremium.qch", in the help
// viewer; an error when the installation has no such collection.
#include <CJxCommand.h>

class vqCommandAPIHelp : public CJxCommand
{
public:
  vqCommandAPIHelp();
  int Execute(CJxCommandContext* context) override;
};

class vqCommandPremiumHelp : public CJxCommand
{
public:
  vqCommandPremiumHelp();
  int Execute(CJxCommandContext* context) override;
};
