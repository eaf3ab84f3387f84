#include "LargePages.h"

// Windows gives large pages only to a process with the right to lock memory, which a
// program run by a user does not have.
void AskForLargePages(void*, std::size_t) { }
