#pragma once
// TBCONFIG: the toolbars of the loaded user-interface groups with their
// visibility, in a dialog whose ticks show and hide them (OK applies).
// Headless the list is written to the command line, one toolbar a line.
void JxRegisterToolbarConfigCommand();
void JxUnregisterToolbarConfigCommand();
