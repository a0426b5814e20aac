/*
 * Drives a GameRunner frame by frame and keeps one ordered log of what happens meanwhile. The
 * constructor hooks scene, state and store observers that append to the log, and both run methods
 * go through Step, which also taps the intro away unless told not to. The state observer is shared
 * by the whole process, so one game has to be destroyed before the next is built.
 */
#include "support/HeadlessGame.h"

#include "Scripts/SharedAssets/Events/GameStateEvent.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/SceneTools/Intro_BM.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "scenes/GameAssets.h"

namespace testsupport {

HeadlessGame::HeadlessGame(engine::Preferences& store, std::uint64_t seed)
    : store_(store), runner_(std::make_unique<GameRunner>(store, seed)) {
    auto& scenes = runner_->engine().scenes();
    scenes.SubscribeLoaded([this](engine::Scene& s, engine::LoadSceneMode) {
        events_.push_back("load " + std::to_string(s.buildIndex()));
    });
    scenes.SubscribeUnloaded([this](int index) { events_.push_back("unload " + std::to_string(index)); });
    GameStateEvent::SetStateObserver([this](GAME_STATE from, GAME_STATE to) {
        events_.push_back("state " + std::string(ToString(from)) + ">" + std::string(ToString(to)));
    });
    store_.SetFlushObserver([this] { events_.push_back("flush"); });
}

HeadlessGame::~HeadlessGame() {
    // The observers capture this, and the store outlives the game, so they are cleared first;
    // tearing the runner down then writes nothing into the log through them.
    GameStateEvent::SetStateObserver(nullptr);
    store_.SetFlushObserver(nullptr);
    runner_.reset();
}

void HeadlessGame::Step() {
    runner_->Step();
    if (!skipIntro) return;
    engine::Scene* intro = runner_->engine().scenes().GetSceneByBuildIndex(SceneIndex::Intro);
    engine::GameObject* object = intro ? intro->Find("Intro") : nullptr;
    auto* story = object ? object->GetComponent<Intro_BM>() : nullptr;
    if (!story || story->Finishing() || !story->SkipButton || !story->SkipButton->activeInHierarchy()) return;
    if (auto* button = story->SkipButton->GetComponent<engine::Button>()) runner_->Tap(*button);
}

void HeadlessGame::Start() {
    // A setting already in the store is kept, so a restart on the same store does not change it.
    // It is written before the runner starts, so the game starts with it in place.
    if (!tutorial && !store_.HasKey("TutorialEnabled")) store_.SetInt("TutorialEnabled", 0);
    runner_->Start();
}

void HeadlessGame::RunFrames(long long n) {
    for (long long i = 0; i < n; ++i) Step();
}

bool HeadlessGame::RunUntilState(GAME_STATE state, long long limit) {
    for (long long i = 0; i < limit; ++i) {
        // Checked before stepping, so a state already reached costs no frame.
        if (Globals::ActualGameState == state) return true;
        Step();
    }
    return Globals::ActualGameState == state;
}

namespace {
std::vector<std::string> WithPrefix(const std::vector<std::string>& all, const std::vector<std::string>& prefixes) {
    std::vector<std::string> out;
    for (const auto& e : all)
        for (const auto& p : prefixes)
            if (e.rfind(p, 0) == 0) out.push_back(e);
    return out;
}
}  // namespace

std::vector<std::string> HeadlessGame::SceneEvents() const { return WithPrefix(events_, {"load ", "unload "}); }
std::vector<std::string> HeadlessGame::StateEvents() const { return WithPrefix(events_, {"state "}); }

}  // namespace testsupport
