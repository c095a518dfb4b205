#include "program/VendrelDoc.h"

// The undo and redo stacks are not kept yet: a snapshot only marks the
// document modified, and there is nothing to empty. Every operation already
// calls these two where a snapshot is taken or the stacks are emptied.

void CVendrelDoc::PushSnapshot(bool /*redo*/, bool /*clearRedo*/) { m_host.SetModifiedFlag(true); }

void CVendrelDoc::EmptyUndoStacks() {}
