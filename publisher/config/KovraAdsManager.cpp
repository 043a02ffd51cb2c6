#include "publisher/config/KovraAdsManager.h"

#include "platform/engine/Engine.h"
#include "publisher/config/AdIDs.h"
#include "publisher/sdk/PelanSdk.h"

namespace publisher {

bool KovraAdsManager::IsAdmobReadyToDisplay = false;
engine::Ptr<KovraAdsManager> KovraAdsManager::_instance;

void KovraAdsManager::resetShared() {
  IsAdmobReadyToDisplay = false;
  _instance = nullptr;
}

KovraAdsManager* KovraAdsManager::Instance() {
  if (!_instance && engine::Engine::exists())
    _instance =
        engine::Ptr<KovraAdsManager>(engine::Engine::current().findObjectOfType<KovraAdsManager>());
  return _instance.get();
}

void KovraAdsManager::Awake() {
  engine().dontDestroyOnLoad(gameObject());
  GameObjName = gameObject().name();
  // Throws where the setup document ends early: the rest of the creation is skipped, the
  // start-up still runs on what was read.
  AdIDs::GetAllIDs();
  log("Admob id : " + AdIDs::Admob_ID.value_or("") + " :: GameObj name :: " + GameObjName);
}

void KovraAdsManager::Start() {
  VarekDebug::Log("Authenticating play game services ");
  startRoutine(LoadXmlAllinone());
}

}  // namespace publisher
