/*
 * Declares the pop-up component: the scene supplies the camera, icons, links and pictures, Start
 * applies the pictures through SetPositions, and Update answers touches.
 */
#pragma once

#include <string>

#include "platform/engine/Assets.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Object.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Render.h"

namespace publisher {

// A pop-up of six promotion icons set in the scene, each opening its own link when tapped.
class KovraPopupAd : public engine::Behaviour {
 public:
  KovraPopupAd() : offSet(0.25f), moreGamesURL("market://details?id={0}") {}
  void describe(engine::Fields& f) override;
  void Start() override { SetPositions(); }
  void Update() override;
  void SetPositions();

  engine::Ptr<engine::Camera> PopupCamera;
  engine::Ptr<engine::GameObject> LeftIcon, RightIcon, MoreGames, LeftICon1, RightICon1, MoreGames1;
  std::string LeftURL, RightURL, thirdURL, Left1URL, Right1URL, third1URL;
  std::string PublisherName;
  engine::TextureRef LeftIconTexture, RightIconTexture, MoreGamesIconTexture, LeftIcon1Texture,
      RightIcon1Texture, MoreGamesIcon1Texture;
  float offSet;
  engine::Ray ray;
  engine::RaycastHit hit;
  engine::Vec3 touchPosition;
  std::string moreGamesURL;
  // Size of the camera's view, worked out by SetPositions: an orthographic size of 5 gives a
  // height of 10, and an aspect of 0.5 then gives a width of 5.
  float height = 0;
  float width = 0;
};

}  // namespace publisher
