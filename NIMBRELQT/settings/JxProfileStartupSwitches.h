#pragma once
// The start-up switches that the profiles follow: those handed over here,
// by the application object for its own switches (tools and tests that run
// without one hand over theirs), else none.
#include <CJxString.h>

class CJxStartupSwitches;

// The profile named on the command line; empty when none was given.
CJxString JxStartupProfileSwitch();
// Whether the application was started hidden.
bool JxStartupHidden();
// The switches to follow from now on; null for none.
void JxSetStartupSwitches(const CJxStartupSwitches* switches);
// The switches handed over; null when there are none.
const CJxStartupSwitches* JxGetStartupSwitches();
