#pragma once

#include <string>

// While the platform layer starts and the window first appears: if it has not appeared
// `seconds` from now, `line` goes to standard error and the process exits 1 (a platform
// that hangs, as Qt's xcb plugin does when memory runs out at the wrong moment).
// StopStartDeadline ends the wait.
void StartDeadline(std::string line, unsigned seconds);
void StopStartDeadline();
