#include "game/LaterScreens.h"

namespace game {

CustomizationCameraMovement::upgradeType CustomizationCameraMovement::ut =
    CustomizationCameraMovement::upgradeType::skincolor;
void CustomizationCameraMovement::resetShared() { ut = upgradeType::skincolor; }

}  // namespace game
