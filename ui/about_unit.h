// The timed about box.
#pragma once

namespace palvix {

// Creates a new about box and shows it without blocking the main window.
void OpenAboutBox();

}  // namespace palvix
