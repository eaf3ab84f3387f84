#include "RunningMark.h"

// The package manager replaces the files of a running program as it replaces any file.
void MarkRunning() { }
