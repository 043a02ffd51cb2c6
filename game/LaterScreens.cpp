#include "game/LaterScreens.h"
