#pragma once

#include <string>
#include <vector>

#include "platform/engine/Assets.h"

namespace engine {

// A clip longer than this is refused: a sound is made in full before it plays, and nothing the
// game shows or plays runs longer than its music (32 s).
constexpr float kMaxClipSeconds = 120;

// The clips of the sound catalogue (audio/clips.json) and of an animation file
// (animations/*.json). The files follow the scene files' rules: numbers in range, nesting
// capped, unknown fields refused (keys starting with '_' are comments). A refusal is a
// SceneError naming `label`, the clip and the field.
std::vector<AudioClip> readSoundCatalogue(const std::string& text, const std::string& label);
std::vector<AnimationClip> readAnimationCatalogue(const std::string& text,
                                                  const std::string& label);

}  // namespace engine
