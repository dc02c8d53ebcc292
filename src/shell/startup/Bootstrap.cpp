#include "shell/startup/Bootstrap.h"

#include "engine/Display.h"
#include "engine/FrameLoop.h"
#include "framework/essentials/AssetBundleManager.h"
#include "framework/navigation/NavigationStore.h"

namespace Pipstone {

void Bootstrap::Launch()
{
    SceneObject::Create("Bootstrap")->AddComponent<Bootstrap>();
}

void Bootstrap::OnCreate()
{
    // TODO(startup): the splash and the steps that bring the services up.
    Object()->KeepAcrossScenes();
    AssetBundleManager::Instance()->LoadBundle("bones");
    Display::SetBackdrop(*AssetBundleManager::Instance()->LoadAsset("backgrounds", "backgrounds/menu0.svg"));
    NavigationStore::Instance()->Initialize();
    Scenes::Define("MainScene", [] {});
    Scenes::Load("MainScene");
}

} // namespace Pipstone
