#pragma once
// vqPromptForBlockInsertion: places a block as the insert command would:
// the block follows the cursor to its destination (optionally by a
// reference point of its own), then, when asked for, its scale and its
// rotation are dragged or typed. It answers the block reference's
// position, the three scale factors and the rotation, and leaves no block
// reference in the drawing.
#include "vqPrompt.h"
#include <OdGeScale3d.h>

class vqPromptForBlockInsertion : public vqPrompt
{
public:
  vqPromptForBlockInsertion(QString const& blockName, bool specifyScale, OdGeScale3d const& defaultScale,
                            bool specifyRotation, double defaultRotation);
  ~vqPromptForBlockInsertion() override;

  // 5100 when the block was placed, -5002 when the user cancelled, -5001
  // when there is no such block or the input failed.
  int DoUserInput() override;

  QString m_blockName;
  bool m_specifyScale = false;
  OdGeScale3d m_defaultScale;
  bool m_specifyRotation = false;
  double m_defaultRotation = 0;

  OdGePoint3d m_resultPosition;
  OdGeScale3d m_resultScale;
  double m_resultRotation = 0;
};
