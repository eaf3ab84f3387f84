#include "StartDeadline.h"

// Platforms that hang are Linux's.
void StartDeadline(std::string, unsigned) { }

void StopStartDeadline() { }
