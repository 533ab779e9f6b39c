#pragma once
// The option dialogs of the command library, as far as this system has
// them: DRAFTINGOPTIONS (snap and grid, polar tracking, object snap; the
// "+" form asks for the page to open on) and OPTIONS (the display page of
// the preferences: the command window's font). Both dialogs are modeless:
// the command ends as the dialog shows, and OK applies what it holds.
class QDialog;

void JxRegisterOptionsCommands();
void JxUnregisterOptionsCommands();
// The dialogs shown last, null while none shows (for tests).
QDialog* JxDraftingOptionsDialog();
QDialog* JxOptionsDialog();
