#pragma once

// Before the application object is made: the session the window joins.
void PrepareSession();
