// Whether the focus is moving by the Tab key: Qt gives the same reason when it moves the focus
// on from a control that is being hidden, which is no keyboard use of the grid.
#pragma once

namespace palvix {

// Starts watching the application's key and mouse presses; once per process.
void WatchForTab();
// The last key or button pressed anywhere in the application was Tab or Shift+Tab.
bool LastPressWasTab();

} // namespace palvix
