#pragma once
// Undo, Redo and the jump to a listed state, acting on the active document;
// they do nothing when its pool slot is free.
void N15Click();                      // Undo
void N16Click();                      // Redo
void JumpToHistoryEntry(int index);   // index 0 = oldest listed state
