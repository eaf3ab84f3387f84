#pragma once

// The process's limits besides memory that the window's start checks; 0 where there is
// none (as on Windows).
unsigned long long OpenFileLimit(); // ulimit -n
unsigned long long ProcessLimit();  // ulimit -u: the user's processes and threads
unsigned long long StackLimitKiB(); // ulimit -s
