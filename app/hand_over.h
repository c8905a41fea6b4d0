// Handing the command line over to another Palvix program: the one that holds the part asked for.
#pragma once

namespace palvix {

// Runs `program` (a file name beside this program, or in Palvix's own folder of programs) with
// this process's arguments and returns its exit code. On POSIX systems the program replaces this
// process and this returns only when it could not be started (ExitFailed, with a message).
int HandOver(const char* program, int argc, char* argv[]);

} // namespace palvix
