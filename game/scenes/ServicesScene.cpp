/*
 * Builds the adverts, the audio, the toast message and the side quests as separate scene objects,
 * then connects them to the game's events. A sound, message or quest refresh raised through an
 * event asset reaches its entry in the EventManager, and the listener added here passes it to the
 * component. AddServices runs the four builders first because the listeners capture their results,
 * and ends by handing the components to the game manager. Clips go through the shared asset
 * registry, so a name used in several places gives one clip.
 */
#include "scenes/ServicesScene.h"

#include "Scripts/Ads/AdsManager.h"
#include "Scripts/Managers/EventManager.h"
#include "Scripts/Managers/GameManager.h"
#include "Scripts/SharedAssets/Configs/Config_audio.h"
#include "Scripts/SharedAssets/Configs/Config_events.h"
#include "Scripts/UI/GlobalMessage.h"
#include "Scripts/UI/GlobalMessageShow_FadeMove.h"
#include "Scripts/UI/ImageSizeFitter.h"
#include "Scripts_BM/Audio/AudioManager.h"
#include "Scripts_BM/Audio/AudioSettings.h"
#include "Scripts_BM/Audio/AudioSourceVolumer.h"
#include "Scripts_BM/SideQuests/QuestsResetCounter.h"
#include "Scripts_BM/SideQuests/SideQuestsManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Asset.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scenes/GameAssets.h"

// Finds or creates the clip for a configuration entry. The name alone is the key: if two entries
// are both called "theme" but have different files, the second gets the first one's clip, and its
// own file and length are ignored.
engine::AudioClip* AudioClipFor(const AudioClipEntry& entry) {
    // An entry without a name means no clip, so callers must be ready for null.
    if (entry.name.empty()) return nullptr;
    auto& registry = engine::AssetRegistry::Instance();
    if (auto* known = registry.Find<engine::AudioClip>(entry.name)) return known;
    auto* clip = registry.Create<engine::AudioClip>(entry.name);
    // Only the path and length are noted here; the sound data is not read at this point. The two
    // literals join first, then the file name is appended.
    clip->path = BM_SOURCE_DIR "/assets/" + entry.file;
    clip->length = entry.length;
    return clip;
}

namespace {

engine::AudioClip* Clip(const AudioClipEntry& entry) { return AudioClipFor(entry); }

// The advert on screen: a dark full-screen panel, a countdown and a close button.
AdsManager* AddAdverts(engine::Scene& scene) {
    engine::GameObject* root = scene.CreateObject("AdsManager");
    engine::GameObject* panel = scene.CreateObject("AdvertPanel", &root->transform());
    auto* canvas = panel->AddComponent<engine::Canvas>();
    // Above the toast's 1500, so an advert on screen covers messages as well.
    canvas->sortingOrder = 2000;
    // Starts switched off: the panel exists from the beginning but stays unseen until its canvas
    // is enabled.
    canvas->SetEnabled(false);
    auto* rect = panel->AddComponent<engine::RectTransform>();
    // Anchors at opposite corners tie the panel to its whole parent area, whatever the screen
    // size.
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    panel->AddComponent<engine::Image>()->color = engine::Color(0.05f, 0.05f, 0.08f, 0.95f);
    auto* countdown = scene.CreateObject("AdvertCountdown", &panel->transform())->AddComponent<engine::Text>();
    countdown->fontSize = 40;
    engine::GameObject* close = scene.CreateObject("AdvertClose", &panel->transform());
    {
        // In the top right corner of the screen, as adverts place theirs.
        auto* closeRect = close->AddComponent<engine::RectTransform>();
        closeRect->anchorMin = closeRect->anchorMax = {1, 1};
        // Measured from the top right corner. With a centred pivot, the 80-unit button spans from
        // 20 to 100 units in from both edges.
        closeRect->anchoredPosition = {-60, -60};
        closeRect->sizeDelta = {80, 80};
    }
    auto* closeImage = close->AddComponent<engine::Image>();
    auto* closeButton = close->AddComponent<engine::Button>();
    closeButton->targetGraphic = closeImage;
    {
        auto* cross = close->AddComponent<engine::Text>();
        cross->text = "X";
        cross->fontSize = 36;
        cross->color = engine::Color(0.1f, 0.1f, 0.1f, 1);
    }

    auto* ads = root->AddComponent<AdsManager>();
    ads->PanelCanvas = canvas;
    ads->PanelCountdown = countdown;
    ads->PanelClose = closeButton;
    // Applied last, once the panel, countdown and close button are linked.
    ads->ApplySettings(AdsSettings::ReadFile(BM_SOURCE_DIR "/assets/config/ads.json"));
    return ads;
}

// One object carries the music source with its volumer, and a pool of further child objects
// carries the sound sources. The numbers and clips come from audio.json.
AudioManager* AddAudio(engine::Scene& scene, GameAssets& assets) {
    const AudioSettings settings = AudioSettings::ReadFile(BM_SOURCE_DIR "/assets/config/audio.json");
    engine::GameObject* root = scene.CreateObject("AudioManager");
    auto* audio = root->AddComponent<AudioManager>();
    engine::GameObject* music = scene.CreateObject("Music", &root->transform());
    audio->MusicAudioSource = music->AddComponent<engine::AudioSource>();
    audio->MusicVolumer = music->AddComponent<AudioSourceVolumer>();
    // The volumer needs to be told which source it controls, although both sit on the same object.
    audio->MusicVolumer->AudioSource = audio->MusicAudioSource;
    // Names count from 1: a setting of 3 gives Sounds1, Sounds2 and Sounds3. Zero gives an empty
    // pool.
    for (int i = 0; i < settings.SoundSources; ++i)
        audio->SoundsAudioSources.push_back(
            scene.CreateObject("Sounds" + std::to_string(i + 1), &root->transform())->AddComponent<engine::AudioSource>());
    // The playlists keep the order of the configuration. An entry with an empty name still takes a
    // place, as a null clip.
    for (const AudioClipEntry& entry : settings.MusicMenu) audio->MusicClipsMenu.push_back(Clip(entry));
    for (const AudioClipEntry& entry : settings.MusicFight) audio->MusicClipsFight.push_back(Clip(entry));
    // A tap clip already set in the assets wins over the configured one. The test comes first, so
    // in that case no clip is looked up or created.
    if (assets.audio && !assets.audio->TapClip) assets.audio->TapClip = Clip(settings.Tap);
    return audio;
}

// The toast box slides down from above the top edge.
GlobalMessage* AddGlobalMessage(engine::Scene& scene) {
    engine::GameObject* root = scene.CreateObject("GlobalMessage");
    auto* message = root->AddComponent<GlobalMessage>();
    message->Canvas = root->AddComponent<engine::Canvas>();
    // Over the news and cloud windows at 300 and 320, but under the advert at 2000.
    message->Canvas->sortingOrder = 1500;
    engine::GameObject* box = scene.CreateObject("MessageBox", &root->transform());
    auto* boxRect = box->AddComponent<engine::RectTransform>();
    boxRect->sizeDelta = {350, 100};
    auto* background = box->AddComponent<engine::Image>();
    background->color = engine::Color(0.1f, 0.1f, 0.1f, 0.8f);
    message->MessageText = scene.CreateObject("MessageText", &box->transform())->AddComponent<engine::Text>();
    message->MessageText->fontSize = 22;
    engine::GameObject* reward = scene.CreateObject("RewardBgr", &box->transform());
    auto* rewardRect = reward->AddComponent<engine::RectTransform>();
    rewardRect->sizeDelta = {100, 100};
    message->RewardBgrImage = reward->AddComponent<engine::Image>();
    message->RewardImage = scene.CreateObject("RewardImage", &reward->transform())->AddComponent<engine::Image>();
    message->RewardText = scene.CreateObject("RewardText", &reward->transform())->AddComponent<engine::Text>();

    // The fitter and the show effect share boxRect, so changes to the box's size and its movement
    // concern the same rectangle.
    auto* fitter = box->AddComponent<ImageSizeFitter>();
    fitter->Canvas = message->Canvas;
    fitter->BackgroundRT = boxRect;
    fitter->TextBox = message->MessageText;
    fitter->RewardBgr = rewardRect;
    auto* effect = box->AddComponent<GlobalMessageShow_FadeMove>();
    effect->rt = boxRect;
    effect->FadedImages = {message->RewardBgrImage, message->RewardImage};
    effect->FadedTexts = {message->MessageText, message->RewardText};
    // The background goes in its own field and is left out of FadedImages, so the effect can treat
    // it apart from the reward pictures.
    effect->FadedBgr = background;
    effect->MessageSizeFitter = fitter;
    // The box travels 120 units, from 420 down to 300, which is more than its initial height of
    // 100.
    effect->HiddenPos = {0, 420};
    effect->ShownPos = {0, 300};
    message->ShowEffect = effect;
    return message;
}

// The manager and its reset counter sit on one object, and the counter's two texts are children of
// it.
SideQuestsManager* AddSideQuests(engine::Scene& scene, GameAssets& assets) {
    engine::GameObject* root = scene.CreateObject("SideQuestsManager");
    auto* quests = root->AddComponent<SideQuestsManager>();
    auto* counter = root->AddComponent<QuestsResetCounter>();
    counter->ResetTimeCounter = scene.CreateObject("ResetTimeCounter", &root->transform())->AddComponent<engine::Text>();
    counter->CounterDesc = scene.CreateObject("CounterDesc", &root->transform())->AddComponent<engine::Text>();
    // The same event asset that AddServices listens to: a refresh raised through it comes back to
    // the manager's RefreshQuests.
    counter->RefreshQuests = assets.refreshQuests;
    quests->QuestsResetCounter = counter;
    quests->QuestsRefreshed = assets.questsRefreshed;
    return quests;
}

}  // namespace

// gameManager must not be null, and eventManager must not be null when any of the three event
// assets is present. A missing asset just leaves its connection out; the component is built and
// handed over all the same.
void AddServices(engine::Scene& scene, GameAssets& assets, EventManager* eventManager, GameManager* gameManager) {
    AdsManager* ads = AddAdverts(scene);
    AudioManager* audio = AddAudio(scene, assets);
    GlobalMessage* message = AddGlobalMessage(scene);
    SideQuestsManager* quests = AddSideQuests(scene, assets);

    if (assets.events && assets.events->PlaySoundEvent) {
        // Taken by reference, so that the listener lands in the manager's stored entry and not in
        // a copy.
        auto& entry = EventManager::EntryFor(eventManager->AudioEventEntries, assets.events->PlaySoundEvent);
        // The first AddListener, without arguments, yields the event object; the second attaches
        // the callback to it.
        entry.AddListener().AddListener([audio](engine::AudioClip* clip) { audio->PlaySound(clip); });
    }
    if (assets.events && assets.events->GlobalMessageEvent) {
        auto& entry = EventManager::EntryFor(eventManager->GlobalMessageEventsEntries, assets.events->GlobalMessageEvent);
        entry.AddListener().AddListener(
            [message](const std::string& text, ProcessedIndexedItem* item) { message->Show(text, item); });
    }
    if (assets.refreshQuests) {
        // The callback takes no arguments, as a refresh carries no data, unlike the sound and
        // message events above.
        auto& entry = EventManager::EntryFor(eventManager->GameEventsEntries, assets.refreshQuests);
        entry.AddListener().AddListener([quests] { quests->RefreshQuests(); });
    }
    // Each at its place in the game manager's order.
    gameManager->AudioManager = audio;
    gameManager->GlobalMessage = message;
    gameManager->AdsManager = ads;
    gameManager->SideQuestsManager = quests;
}
