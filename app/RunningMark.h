#pragma once

// Marks the program as running until it ends, where an installer must know that, so that
// it asks for the program to be closed before it replaces its files: on Windows a named
// mutex that the installer and the uninstaller look for; nothing on Linux, where files
// in use can be replaced. Never fails: without the mark the program still runs.
void MarkRunning();
