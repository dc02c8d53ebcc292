#pragma once

#include "screens/pickers/SelectionScrollerAdapter.h"

namespace Pipstone {

// Each fills a grid with one catalogue. A free or owned item is taken at once; any other is offered for its price, or
// leads to the no-coins screen.

void PickPortrait(SelectionScrollerAdapter& grid);
void PickBoneTheme(SelectionScrollerAdapter& grid);
void PickGameBackground(SelectionScrollerAdapter& grid);
/// These are all free.
void PickMenuBackground(SelectionScrollerAdapter& grid);

} // namespace Pipstone
