// What screen readers say about the main window's controls: a name where the control shows none
// of its own, and a description of what it does.
#pragma once

namespace palvix {

class TForm1;

void DescribeControls(TForm1& form);

} // namespace palvix
