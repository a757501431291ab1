#pragma once
// Puts the platform's busy cursor behind the model's WaitCursor: after this, every
// WaitCursor shows the busy cursor of the installed prompts for its scope.

void InstallBusyCursorHooks();
