#include "ui/about_unit.h"

namespace palvix {

void OpenAboutBox() {}

}  // namespace palvix
