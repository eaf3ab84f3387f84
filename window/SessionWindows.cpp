#include "Session.h"

// Windows has no session to join.
void PrepareSession() { }
