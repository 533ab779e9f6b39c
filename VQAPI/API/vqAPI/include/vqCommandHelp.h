#pragma once
// "_HELP" (F1 sends it): the help collection the profile names, in the help
// viewer. "_APIHELP" and "_PREMIUMHELP": the automation interface's help
// collections, "vellmarkapi.qch" and "vellmarkpremium.qch". Where the
// installation has no such collection the command line says so, naming
// the folders looked in; the two collections' commands then fail.
#include <CJxCommand.h>

class vqCommandHelp : public CJxCommand
{
public:
  vqCommandHelp();
  int Execute(CJxCommandContext* context) override;
  // What the command does, for the general help that others open
  // (CJxCommand::OpenHelp): said on the active drawing's command line.
  static void OpenGeneralHelp();
};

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
