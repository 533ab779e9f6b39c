#include "OdDbMInsertBlock.h"

// Shares the file's INSERT with plain references; the reader tells it by
// its columns and rows.
KIT_RX_DEFINE(OdDbMInsertBlock, OdDbBlockReference, KIT_RX_CREATOR(OdDbMInsertBlock))

OdDbMInsertBlock::OdDbMInsertBlock() = default;
