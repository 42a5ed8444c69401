#pragma once

// The one start of Zorva, shared by main(), the measuring tools and the tests' child runs.

#include <functional>

// The settings of the process itself, made before anything else runs:
// - with the GNU C library, blocks of 1 MiB and more (saved pictures, page
//   pictures) come from and go back to the system at once, instead of staying
//   with the allocator after a large save, so the memory held between actions
//   stays near what is in use;
// - SIGXFSZ is caught and does nothing: under a file-size limit (ulimit -f) a
//   write past it then fails with "File too large", which every save reports,
//   instead of the signal ending the run and losing the work in progress.
//   Programs this process starts get the signal at its default action.
void prepareProcess();

// Start-up after the application object exists: application identity, the main
// window, and the open handler with its defaults and the intro window.
void startZorva();

// The whole run as a user starts it: prepareProcess(), the application object,
// startZorva() and the event loop; the exit status. For the tools and tests
// that drive the program as it runs: `started`, when given, runs once from the
// event loop after start-up; `beforeStart`, when given, runs once the
// application object exists and before startZorva() (to put a platform in
// place or to watch the main window's first paint).
int runZorva(int argc, char *argv[], const std::function<void()> &started = {},
             const std::function<void()> &beforeStart = {});
