/*
 * Signs its object's item up with the stage's input router.
 */
#include "engine/widgets/PointerArea.h"

#include "engine/qt/InputRouter.h"
#include "engine/qt/Stage.h"

namespace Pipstone {

PointerArea::PointerArea()
{
    Stage::Get().Router().Watch(Object()->Item());
}

} // namespace Pipstone
