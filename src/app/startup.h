#pragma once

// Start-up after the application object exists: application identity, the main
// window, and the open handler with its defaults and the intro window.
void startZorva();
