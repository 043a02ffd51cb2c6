#include "game/LaterScreens.h"

namespace game {

int PlayerScriptTutorial::tutno = 0;
void PlayerScriptTutorial::resetShared() { tutno = 0; }

CustomizationCameraMovement::upgradeType CustomizationCameraMovement::ut =
    CustomizationCameraMovement::upgradeType::skincolor;
void CustomizationCameraMovement::resetShared() { ut = upgradeType::skincolor; }

}  // namespace game
