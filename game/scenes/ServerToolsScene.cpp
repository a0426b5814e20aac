/*
 * Hangs the file readers and the cloud services on one "ServerTools" object, and gives the news
 * and the cloud save a child object each with a window of its own. AddServerTools first fills the
 * components with addresses and limits, then links them to the game manager, the options window
 * and the initialiser. The three reads are only queued here; they happen when the initialiser runs
 * its list. Button handlers and queued calls hold plain component pointers, so the objects must
 * live as long as whatever can still call them.
 */
#include "scenes/ServerToolsScene.h"
#include "scenes/CheatsScene.h"

#include "Scripts/CloudServices/CloudSave.h"
#include "Scripts/CloudServices/CloudServicesManager.h"
#include "Scripts/Managers/GameInitializer.h"
#include "Scripts/Managers/GameManager.h"
#include "Scripts/ServerTools/EnemyForLocationsServerParameters.h"
#include "Scripts/ServerTools/ServerMessage.h"
#include "Scripts/ServerTools/ServerParameters.h"
#include "Scripts/ServerTools/ServerParametersAbilities.h"
#include "Scripts/UI/MenuWindow.h"
#include "Scripts_BM/SharedAssets/EnemiesForLocation.h"
#include "Scripts_BM/UI/GameOptions.h"
#include "engine/core/Asset.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scenes/SlidingWindow.h"
#include "scenes/UiScreen.h"

namespace {

// Shared base of both windows: it puts the canvas and the MenuWindow on root and fills the
// caller's screen with the layout called screenName. The caller then fetches its remaining
// controls from that screen by name. The close button is found here but gets no handler, because
// the two callers close in different ways.
MenuWindow* AddWindow(engine::Scene& scene, engine::GameObject* root, const char* screenName, int sortingOrder,
                      UiScreen& screen) {
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->sortingOrder = sortingOrder;
    auto* window = root->AddComponent<MenuWindow>();
    window->Canvas = canvas;
    screen = UiScreen::Build(scene, &root->transform(), screenName);
    // Dress works on the built screen and the window, so it has to follow Build.
    SlidingWindow::Dress(screen, *root, *window);
    // May be null if the layout has no such button, hence the tests in the callers before a
    // handler is added.
    window->CloseButton = screen.Get<engine::Button>("CloseButton");
    window->CloseOnBackKey = true;
    return window;
}

// The component gets its settings and controls first and its handlers last. A handler is added
// only where the layout supplied the button.
ServerMessage* AddNews(engine::Scene& scene, engine::GameObject* parent, const ServerSettings& settings) {
    engine::GameObject* root = scene.CreateObject("ServerMessage", &parent->transform());
    UiScreen screen;
    // 300 against the cloud window's 320: with both open, the cloud window lies on top.
    MenuWindow* window = AddWindow(scene, root, "news", 300, screen);
    auto* news = root->AddComponent<ServerMessage>();
    news->MenuWindow = window;
    news->MessageFileURL = settings.MessageFileURL;
    news->FileLimits = settings.FileLimits;
    news->PictureLimits = settings.PictureLimits;
    news->PictureFolder = settings.PictureFolder;
    // Two string literals joined by the compiler, so the folder is fixed when the program is
    // built.
    news->AssetsFolder = BM_SOURCE_DIR "/assets";
    // The window's own title stays: the message's title text is not shown.
    news->MessageText1 = screen.Get<engine::Text>("MessageText1");
    news->MessageText2 = screen.Get<engine::Text>("MessageText2");
    news->MessageText3 = screen.Get<engine::Text>("MessageText3");
    news->MessageImage1 = screen.Get<engine::Image>("MessageImage1");
    news->MessageImage2 = screen.Get<engine::Image>("MessageImage2");
    news->MessageImage3 = screen.Get<engine::Image>("MessageImage3");
    news->MessageButton1 = screen.Get<engine::Button>("MessageButton1");
    news->MessageButtonImage1 = screen.Get<engine::Image>("MessageButtonImage1");
    news->MessageButtonText1 = screen.Get<engine::Text>("MessageButtonText1");
    news->MessageButton2 = screen.Get<engine::Button>("MessageButton2");
    news->MessageButtonImage2 = screen.Get<engine::Image>("MessageButtonImage2");
    news->MessageButtonText2 = screen.Get<engine::Text>("MessageButtonText2");
    if (news->MessageButton1) news->MessageButton1->onClick.push_back([news] { news->OpenURL1(); });
    if (news->MessageButton2) news->MessageButton2->onClick.push_back([news] { news->OpenURL2(); });
    // Closing goes through the news component, not straight to the window as in AddCloudSave, so
    // that the component takes part in the hiding.
    if (window->CloseButton) window->CloseButton->onClick.push_back([news] { news->Hide(); });
    return news;
}

// One window serves both saving and restoring. ShowCloudSave and ShowCloudLoad open it from the
// options window, and a single SaveLoadButton carries out the action.
CloudSave* AddCloudSave(engine::Scene& scene, engine::GameObject* parent, AudioManager* audio) {
    engine::GameObject* root = scene.CreateObject("CloudSave", &parent->transform());
    UiScreen screen;
    MenuWindow* window = AddWindow(scene, root, "cloud_save", 320, screen);
    auto* cloudSave = root->AddComponent<CloudSave>();
    cloudSave->SaveLoadWindow = window;
    cloudSave->AudioManager = audio;
    // The same button the window holds; its click handler is added once, below.
    cloudSave->CloseButton = window->CloseButton;
    cloudSave->SaveLoadButton = screen.Get<engine::Button>("SaveLoadButton");
    cloudSave->SaveLoadButtonText = screen.Get<engine::Text>("SaveLoadButtonText");
    cloudSave->RestartGameButton = screen.Get<engine::Button>("RestartGameButton");
    cloudSave->StatusText = screen.Get<engine::Text>("StatusText");
    // Runs each time the window announces that it is about to show, so the component can prepare
    // its controls beforehand.
    window->RunBeforeShow.AddListener([cloudSave] { cloudSave->BeforeShow(); });
    if (window->CloseButton) window->CloseButton->onClick.push_back([window] { window->Hide(); });
    if (cloudSave->SaveLoadButton) cloudSave->SaveLoadButton->onClick.push_back([cloudSave] { cloudSave->SaveLoadAction(); });
    if (cloudSave->RestartGameButton)
        cloudSave->RestartGameButton->onClick.push_back([cloudSave] { cloudSave->RestartGame(); });
    // Captures nothing, so it does not depend on any object of the scene that the load of scene 0
    // replaces.
    cloudSave->RestartAction = [] {
        engine::Engine::Current().scenes().LoadSceneAsync(0, engine::LoadSceneMode::Single);
    };
    return cloudSave;
}

}  // namespace

// Both initializer and gameManager may be null: the components are still built and returned, but
// the reads are not queued or the cloud services not linked. The options window must already be in
// the scene, since it is looked up by name once, during this call; if it is absent, its buttons
// are silently left without handlers. The returned pointers refer to components owned by their
// scene objects.
ServerToolsObjects AddServerTools(engine::Scene& scene, GameInitializer* initializer, GameManager* gameManager,
                                  AudioManager* audio, const ServerSettings& settings) {
    ServerToolsObjects out;
    engine::GameObject* root = scene.CreateObject("ServerTools");

    // Created before the cheat panel, which receives this pointer.
    out.parameters = root->AddComponent<ServerParameters>();
    out.parameters->ParametersFileURL = settings.ParametersFileURL;
    out.parameters->Limits = settings.FileLimits;
    // The developer cheat panel: the tuning file keeps it or removes it.
    AddCheatsPanel(scene, &root->transform(), out.parameters);

    out.enemies = root->AddComponent<EnemyForLocationsServerParameters>();
    out.enemies->ParametersFileURL = settings.EnemiesFileURL;
    out.enemies->Limits = settings.FileLimits;
    // The list is taken at this moment, so the enemy assets have to be registered before the scene
    // is put together.
    out.enemies->EnemiesStatsDefinitions = engine::AssetRegistry::Instance().All<EnemiesForLocation>();

    out.abilities = root->AddComponent<ServerParametersAbilities>();
    // An empty address in the settings leaves the component's own value untouched.
    if (!settings.AbilitiesParametersURL.empty()) out.abilities->AbilitiesParametersURL = settings.AbilitiesParametersURL;

    out.news = AddNews(scene, root, settings);

    out.cloud = root->AddComponent<CloudServicesManager>();
    out.cloudSave = AddCloudSave(scene, root, audio);
    out.cloud->CloudSaveScript = out.cloudSave;
    // A local copy for the lambda below: it is stored beyond this call, whereas out is a local
    // that a captured reference would outlive.
    CloudServicesManager* cloud = out.cloud;
    // The store comes before the read, so the figure handed to the cloud save includes what was
    // just stored.
    out.cloudSave->PlayedSeconds = [cloud] {
        cloud->StorePlayedSeconds();
        return cloud->PlayedSeconds();
    };
    if (gameManager) gameManager->CloudServicesManager = cloud;
    // The options window's save and restore buttons open the cloud window (they are
    // interactable only while the game services are signed in).
    if (engine::GameObject* optionsWindow = scene.Find("OptionsWindow"))
        if (auto* options = optionsWindow->GetComponent<GameOptions>()) {
            CloudSave* cloudSave = out.cloudSave;
            // Both buttons lead to the same CloudSave; only the method called decides whether the
            // window opens for saving or for restoring.
            if (options->SaveGameButton) options->SaveGameButton->onClick.push_back([cloudSave] { cloudSave->ShowCloudSave(); });
            if (options->RestoreGameButton)
                options->RestoreGameButton->onClick.push_back([cloudSave] { cloudSave->ShowCloudLoad(); });
        }

    if (initializer) {
        // Plain pointers again, captured by value because the initialiser calls these after this
        // function has returned. The entries are appended, so whatever is already in the list
        // stays ahead of them: tuning, then enemies, then news.
        ServerParameters* parameters = out.parameters;
        EnemyForLocationsServerParameters* enemies = out.enemies;
        ServerMessage* news = out.news;
        initializer->Initializers.push_back([parameters] { parameters->ReadServerParameters(); });
        initializer->Initializers.push_back([enemies] { enemies->ReadEnemyForLocations(); });
        initializer->Initializers.push_back([news] { news->CheckServerMessages(); });
    }
    return out;
}
