#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Assets.h"

namespace image {

struct Limits {
  int maxWidth = 2048;
  int maxHeight = 2048;
};

// Decodes a PNG or JPEG into a texture of RGBA pixels named `name`. Null, with `error`, for
// another format, a picture larger than the limits (judged by its header, before decoding) or
// data that does not hold the whole picture its header announces.
engine::TextureRef decode(std::string_view bytes, const std::string& name, std::string& error,
                          Limits limits = {});

}  // namespace image
