/*
 * Holds one process-wide canvas tool handler, null until registered; each registration replaces
 * it.
 */
#include "core/canvas_tools.h"

namespace {
CanvasToolHandlers* registered = nullptr;
}  // namespace

void RegisterCanvasTools(CanvasToolHandlers* handlers) { registered = handlers; }

CanvasToolHandlers* CanvasTools() { return registered; }
