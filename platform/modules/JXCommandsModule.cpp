// The family's command module: the commands the family's command libraries
// carry, as far as this system has them.
#include "CJxDocumentCommands.h"
#include "CJxInsertCommands.h"
#include "CJxLayerCommand.h"
#include "CJxOptionsCommands.h"
#include "CJxSelectionCommands.h"
#include "CJxSetVarCommand.h"
#include "CJxSheetCommands.h"
#include "CJxSpaceCommands.h"
#include "CJxToolbarConfigCommand.h"
#include "CJxUndoCommand.h"
#include "CJxViewportCommands.h"
#include <CJxCircleCommand.h>
#include <CJxLineCommand.h>
#include <CJxModifyCommands.h>
#include <OdRxModule.h>

namespace {
// Loading the module puts its commands on the command stack, and unloading takes them off again.
// Some commands are members held by value and added by address, while the others come and go
// through register and unregister functions in pairs. A command added in one method therefore
// needs its removal in the other, or the stack would keep the address of a member after the module
// object is gone.
class JXCommandsModule : public OdRxModule {
public:
  void initApp() override
  {
    odedRegCmds()->addCommand(&m_setVar);
    odedRegCmds()->addCommand(&m_line);
    odedRegCmds()->addCommand(&m_circle);
    odedRegCmds()->addCommand(&m_undo);
    odedRegCmds()->addCommand(&m_redo);
    odedRegCmds()->addCommand(&m_undoOptions);
    JxRegisterDocumentCommands();
    JxRegisterSelectionCommands();
    JxRegisterOptionsCommands();
    JxRegisterSheetCommands();
    JxRegisterToolbarConfigCommand();
    JxRegisterViewportCommands();
    JxRegisterModifyCommands();
    JxRegisterInsertCommands();
    JxRegisterLayerCommand();
    // The three space commands share one class, so a list of pointers covers them.
    for (CJxSpaceCommand* command : {&m_tileMode, &m_sheetMode, &m_modelMode})
      odedRegCmds()->addCommand(command);
  }
  void uninitApp() override
  {
    // The space commands and the libraries leave in the reverse of the order they came in.
    for (CJxSpaceCommand* command : {&m_tileMode, &m_sheetMode, &m_modelMode})
      odedRegCmds()->removeCmd(command->groupName(), command->globalName());
    JxUnregisterLayerCommand();
    JxUnregisterInsertCommands();
    JxUnregisterModifyCommands();
    JxUnregisterViewportCommands();
    JxUnregisterToolbarConfigCommand();
    JxUnregisterSheetCommands();
    JxUnregisterOptionsCommands();
    JxUnregisterSelectionCommands();
    JxUnregisterDocumentCommands();
    // The three undo objects differ only in their kind, which gives the names UNDO, U and REDO
    // used here.
    odedRegCmds()->removeCmd(m_undoOptions.groupName(), m_undoOptions.globalName());
    odedRegCmds()->removeCmd(m_undo.groupName(), m_undo.globalName());
    odedRegCmds()->removeCmd(m_redo.groupName(), m_redo.globalName());
    odedRegCmds()->removeCmd(m_line.groupName(), m_line.globalName());
    odedRegCmds()->removeCmd(m_circle.groupName(), m_circle.globalName());
    odedRegCmds()->removeCmd(m_setVar.groupName(), m_setVar.globalName());
  }

private:
  // OdStaticRxObject lets a command live inside the module, with no heap object to free.
  OdStaticRxObject<CJxSetVarCommand> m_setVar;
  OdStaticRxObject<CJxLineCommand> m_line;
  OdStaticRxObject<CJxCircleCommand> m_circle;
  OdStaticRxObject<CJxUndoCommand> m_undo{CJxUndoCommand::kU};
  OdStaticRxObject<CJxUndoCommand> m_redo{CJxUndoCommand::kRedo};
  OdStaticRxObject<CJxUndoCommand> m_undoOptions{CJxUndoCommand::kUndo};
  OdStaticRxObject<CJxSpaceCommand> m_tileMode{CJxSpaceCommand::kTileMode};
  OdStaticRxObject<CJxSpaceCommand> m_sheetMode{CJxSpaceCommand::kSheetMode};
  OdStaticRxObject<CJxSpaceCommand> m_modelMode{CJxSpaceCommand::kModelMode};
};
}

KIT_DEFINE_MODULE(JXCommandsModule)
