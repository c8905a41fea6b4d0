// The application-wide settings every Palvix process starts with.
#pragma once

namespace palvix {

// Name, version and organisation, as --version and the desktop see them.
void SetApplicationIdentity();

// Qt's own dialogs and buttons speak Russian like the rest of the interface.
void InstallQtTranslations();

} // namespace palvix
