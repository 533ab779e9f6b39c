#pragma once
// The start-up switches that the profiles follow: those of the application
// object, else those registered here (tools and tests that run without an
// application object), else none.
#include <CJxString.h>

class CJxStartupSwitches;

// The profile named on the command line; empty when none was given.
CJxString JxStartupProfileSwitch();
// Whether the application was started hidden.
bool JxStartupHidden();
// Switches to follow while there is no application object; null for none.
void JxSetStartupSwitches(const CJxStartupSwitches* switches);
