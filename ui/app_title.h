// The application title: the caption of every message and error box.
#pragma once

#include <QString>

namespace palvix {

// Before the first Open it is derived from the program file's name ("Palvix").
QString ApplicationTitle();
void SetApplicationTitle(const QString& title);
// Back to the title derived from the program file's name.
void ResetApplicationTitle();

} // namespace palvix
