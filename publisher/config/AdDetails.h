#pragma once

#include <string>

#include "platform/engine/Assets.h"

namespace publisher {

// One promotion pop-up: two sets of three icons (left, right and the more-games third), each
// with its link, its image address and the downloaded image.
struct AdDetails {
  std::string LeftIconURL;
  std::string RightIconURL;
  std::string ThirdIconURL;
  std::string LeftIconTextureURL;
  std::string RightIconTextureURL;
  std::string thirdIconTextureURL;
  std::string LeftIcon1URL;
  std::string RightIcon1URL;
  std::string ThirdIcon1URL;
  std::string LeftIcon1TextureURL;
  std::string RightIcon1TextureURL;
  std::string thirdIcon1TextureURL;
  engine::TextureRef LeftIconTexture;
  engine::TextureRef RightIconTexture;
  engine::TextureRef ThirdIconTexture;
  engine::TextureRef LeftIcon1Texture;
  engine::TextureRef RightIcon1Texture;
  engine::TextureRef ThirdIcon1Texture;
};

}  // namespace publisher
