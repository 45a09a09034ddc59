#pragma once
// The replaceable presenters behind message boxes, dialogs and the error
// display: one slot per kind of presenter, told apart by its function type,
// empty while the real presenter is in use.
#include <utility>

template <class Function>
Function& HookSlot()
{
    static Function slot;
    return slot;
}

// Installs a presenter (an empty one restores the real presenter) and gives
// back the previous one.
template <class Function>
Function ReplaceHook(Function hook)
{
    std::swap(hook, HookSlot<Function>());
    return hook;
}
