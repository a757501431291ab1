/*
 * Keeps the current input's modifier keys in one shared value; each Scope saves the previous value
 * and restores it, so scopes must end in reverse order.
 */
#include "platform/wx/WxInputKeys.h"

#include <wx/utils.h>

#include <utility>

namespace {
std::optional<ModifierKeys> current;
} // namespace

std::optional<ModifierKeys> WxInputKeys::Current() {
    return current;
}

ModifierKeys WxInputKeys::Now() {
    return {wxGetKeyState(WXK_SHIFT), wxGetKeyState(WXK_CONTROL), wxGetKeyState(WXK_ALT)};
}

WxInputKeys::Scope::Scope(ModifierKeys keys) : outer_(std::exchange(current, keys)) {}

WxInputKeys::Scope::~Scope() {
    current = outer_;
}
