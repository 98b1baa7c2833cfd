#pragma once

// A console for a run under a debugger: both standard streams write to it.
void attachDebugConsole();
// The parent's console, else a new one when a debugger is present.
void attachStartupConsole();
