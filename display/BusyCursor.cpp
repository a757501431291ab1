/*
 * Hands WaitCursor a pair of hooks that begin and end the busy state on whichever prompts are
 * current when each runs.
 */
#include "display/BusyCursor.h"

#include "common/WaitCursor.h"
#include "platform/Prompts.h"

void InstallBusyCursorHooks() {
    static int token = 0;
    WaitCursor::InstallHooks({[]() -> void* {
                                  Prompts::Current().BeginBusy();
                                  return &token;
                              },
                              [](void*) { Prompts::Current().EndBusy(); }});
}
