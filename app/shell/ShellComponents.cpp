#include "app/shell/ShellComponents.h"

#include "app/shell/AndroidJavaCall.h"
#include "app/shell/AppManager.h"
#include "app/shell/AssetBundleController.h"
#include "app/shell/AssetBundleDownloadQueue.h"
#include "app/shell/AssetBundleDownloader.h"
#include "app/shell/AssetBundleManager.h"
#include "app/shell/AssetBundleProgress.h"
#include "app/shell/AssetDeps.h"
#include "app/shell/NetworkManager.h"
#include "app/shell/DebugTool.h"
#include "app/shell/DebugUI.h"
#include "app/shell/DeviceChanged.h"
#include "app/shell/RecordView.h"
#include "app/shell/RefindShader.h"
#include "app/shell/SDKTest.h"
#include "app/shell/Esc.h"
#include "app/shell/FramesPerSecond.h"
#include "app/shell/JqDebugUI.h"
#include "app/shell/Main.h"
#include "app/shell/SceneLoadManager.h"
#include "app/shell/SceneUIAnimator.h"
#include "app/shell/SceneUIManager.h"
#include "app/shell/Startup.h"
#include "app/shell/UIMain.h"
#include "engine/scene/ComponentRegistry.h"

namespace Common {

void RegisterShellComponents() {
    using Engine::ComponentRegistry;
    ComponentRegistry::Register<Manager::AppManager>("Common::Manager::AppManager");
    ComponentRegistry::Register<Manager::SceneLoadManager>("Common::Manager::SceneLoadManager");
    ComponentRegistry::Register<Manager::SceneUIManager>("Common::Manager::SceneUIManager");
    ComponentRegistry::Register<Manager::NetworkManager>("Common::Manager::NetworkManager");
    ComponentRegistry::Register<AssetBundle::AssetBundleManager>("Common::AssetBundle::AssetBundleManager");
    ComponentRegistry::Register<AssetBundle::AssetBundleController>("Common::AssetBundle::AssetBundleController");
    ComponentRegistry::Register<AssetBundle::AssetBundleDownloadQueue>("Common::AssetBundle::AssetBundleDownloadQueue");
    ComponentRegistry::Register<AssetBundle::AssetDeps>("Common::AssetBundle::AssetDeps");
    ComponentRegistry::Register<AssetBundleDownloader>("Common::AssetBundleDownloader");
    ComponentRegistry::Register<AssetBundleProgress>("Common::AssetBundleProgress");
    ComponentRegistry::Register<AndroidJavaCall>("Common::AndroidJavaCall");
    ComponentRegistry::Register<Esc>("Common::Esc");
    ComponentRegistry::Register<UIMain>("Common::UIMain");
    ComponentRegistry::Register<RecordView>("Common::RecordView");
    ComponentRegistry::Register<DeviceChanged>("Common::DeviceChanged");
    ComponentRegistry::Register<SDKTest>("Common::SDKTest");
    ComponentRegistry::Register<RefindShader>("Common::RefindShader");
    ComponentRegistry::Register<SceneUIAnimator>("Common::SceneUIAnimator");
    ComponentRegistry::Register<Business::Scene::Startup>("Business::Scene::Startup");
    ComponentRegistry::Register<Business::Scene::Main>("Business::Scene::Main");
    ComponentRegistry::Register<JqDebugUI>("Common::JqDebugUI");
    ComponentRegistry::Register<DebugUI>("Common::DebugUI");
    ComponentRegistry::Register<DebugTool>("Common::DebugTool");
    ComponentRegistry::Register<FramesPerSecond>("Common::FramesPerSecond");
}

}  // namespace Common
