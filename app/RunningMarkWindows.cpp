#include "RunningMark.h"

#include <windows.h>

// The handle stays open for the program's life: Windows closes it, and the mutex with it,
// however the program ends.
void MarkRunning()
{
    CreateMutexW(nullptr, FALSE, L"" VORLANDS_RUNNING_MUTEX);
}
