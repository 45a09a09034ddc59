#pragma once
// Undo, Redo and the jump to a listed state, acting on the workspace's
// active document; they do nothing when its pool slot is free.
class Workspace;

void N15Click(Workspace& workspace);                      // Undo
void N16Click(Workspace& workspace);                      // Redo
void JumpToHistoryEntry(Workspace& workspace, int index);   // index 0 = oldest listed state
