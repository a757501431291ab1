/*
 * Shares one pair of hooks among all wait cursors; each object keeps the token its show hook
 * returned until Restore hands it back.
 */
#include "common/WaitCursor.h"

#include <utility>

namespace {
WaitCursor::Hooks& CurrentHooks() {
    static WaitCursor::Hooks hooks;
    return hooks;
}
} // namespace

void WaitCursor::InstallHooks(Hooks hooks) { CurrentHooks() = std::move(hooks); }

WaitCursor::WaitCursor() {
    if (CurrentHooks().show)
        kept_ = CurrentHooks().show();
}

void WaitCursor::Restore() {
    if (kept_ && CurrentHooks().restore)
        CurrentHooks().restore(kept_);
    kept_ = nullptr;
}
