// The main menu's world pieces: a world-map entry follows whether its location is finished
// and asks for the location's detail; the camp fire is made hidden and burns only when shown.

#include <gtest/gtest.h>

#include <vector>

#include "Scripts/Localization/LocalizationManager.h"
#include "Scripts/SharedAssets/Configs/Config_events.h"
#include "Scripts/SharedAssets/Events/LocationEvent.h"
#include "Scripts/SharedAssets/IndexedItemCollection.h"
#include "Scripts/Variables/GameStats.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Environment/MapLocation_BM.h"
#include "Scripts_BM/Environment/MenuFireController.h"
#include "Scripts_BM/SharedAssets/Location_BM.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/StaticsReset.h"

namespace {

// Each test gets its own engine and describes its own scene through Build, with the statics reset
// on both sides so that configs and stats set by one test do not reach the next.
class WorldMenuComponentsTest : public ::testing::Test {
protected:
    void SetUp() override { testsupport::ResetAllStatics(); }
    void TearDown() override { testsupport::ResetAllStatics(); }

    // Registers the callback as scene 0 and loads it at once, so pointers assigned inside the
    // callback are ready when this returns. The callbacks capture the test's locals by reference,
    // which works because they run before those locals go out of scope.
    void Build(const std::function<void(engine::Scene&)>& build) {
        engine.scenes().Register(0, "menu", build);
        engine.scenes().LoadScene(0);
        engine.scenes().ProcessPending();
    }

    engine::Engine engine;
};

// Location 3 belongs to the collection with Index 1, whose progress is the single entry of
// FinishedLocations. The test changes that entry, calls Refresh and clicks the button, then looks
// at which locations were asked for through the event.
TEST_F(WorldMenuComponentsTest, AMapEntryOpensOnlyForAFinishedLocationAndAsksForItsDetail) {
    Location_BM location;
    location.Index = 3;
    location.LocalisedKey = "Loc_03";
    IndexedItemCollection story;
    story.Index = 1;
    location.SetCollection(&story);
    // The entry's name has to come from this lookup by LocalisedKey; the key itself, Loc_03, must
    // not appear as text.
    LocalizationManager::AddLocalization(LOCALIZATION_STRUCTURE::DEFAULT, "Loc_03", "Old Quarry");
    GameStats& stats = Globals::GameStatsOrCreate();
    Config_events events;
    LocationEvent showLocation;
    events.ShowLocationEvent = &showLocation;
    Globals::Config_events = &events;
    // Collects the location from each raised event, so a click that raises nothing leaves it empty
    // and a double raise would show as two elements.
    std::vector<Location*> shown;
    LocationResponseList listener;
    listener.AddListener([&](Location* l) { shown.push_back(l); });
    showLocation.RegisterListener(&listener);

    MapLocation_BM* entry = nullptr;
    Build([&](engine::Scene& s) {
        engine::GameObject* object = s.CreateObject("entry");
        entry = object->AddComponent<MapLocation_BM>();
        entry->Location = &location;
        entry->AreaNameText = s.CreateObject("area")->AddComponent<engine::Text>();
        entry->LocationName = s.CreateObject("name")->AddComponent<engine::Text>();
        entry->LocationImageBGR = s.CreateObject("bgr")->AddComponent<engine::Image>();
        entry->LocationImageFGR = s.CreateObject("fgr")->AddComponent<engine::Image>();
        entry->LocationButton = object->AddComponent<engine::Button>();
        // The click is wired by hand here, as the test builds the entry without a prefab. The
        // lambda reads entry at click time, when it has long been assigned.
        entry->LocationButton->onClick.push_back([&] { entry->ButtonTapped(); });
    });
    auto* map = reinterpret_cast<WorldMap_BM*>(&story);  // only kept, never used
    entry->Initialize(map);
    EXPECT_EQ(entry->WorldMapScript, map);
    EXPECT_EQ(entry->LocationName->text, "Old Quarry");
    EXPECT_FALSE(entry->AreaNameText->enabled());

    struct Case {
        // The value written as the progress of the collection, compared with the location's Index
        // of 3.
        int finishedStory;
        bool open;
    };
    // With progress 2 location 3 is still closed, with 3 it opens, and with 0 it must close again.
    // The last case proves that Refresh also switches things off and does not merely leave an
    // opened entry open.
    for (const Case c : {Case{2, false}, Case{3, true}, Case{0, false}}) {
        SCOPED_TRACE(c.finishedStory);
        // Cleared in each round, otherwise the location recorded in the open case would still be
        // there in the closed case after it.
        shown.clear();
        stats.FinishedLocations = {c.finishedStory};
        entry->Refresh();
        EXPECT_EQ(entry->LocationImageBGR->enabled(), c.open);
        EXPECT_EQ(entry->LocationImageFGR->enabled(), c.open);
        EXPECT_EQ(entry->LocationButton->interactable, c.open);
        // The click is sent in the closed cases too: a button that is not interactable must not
        // raise the event.
        entry->LocationButton->Click();
        EXPECT_EQ(shown, c.open ? std::vector<Location*>{&location} : std::vector<Location*>{});
    }
    // The last round closed the entry again, yet the area name remains enabled: unlike the images
    // and the button, it does not go back once the open round has shown it.
    EXPECT_TRUE(entry->AreaNameText->enabled()) << "shown once the location was finished";
}

// Covers the order Initialize, Show, Hide. Initialize makes one copy under FireRoot and leaves
// everything hidden; Show and Hide then switch the object and its particles together.
TEST_F(WorldMenuComponentsTest, TheCampFireIsMadeHiddenFromItsFirstTemplateAndBurnsOnlyWhenShown) {
    engine::Sprite wood;
    MenuFireController* fire = nullptr;
    engine::GameObject* firstTemplate = nullptr;
    engine::Transform* root = nullptr;
    Build([&](engine::Scene& s) {
        engine::GameObject* object = s.CreateObject("campfire");
        fire = object->AddComponent<MenuFireController>();
        fire->CampFireImage = object->AddComponent<engine::SpriteRenderer>();
        fire->WoodSprites = &wood;
        root = &s.CreateObject("fire root")->transform();
        fire->FireRoot = root;
        // Two templates are given so that the test can tell a fire made from the first one from a
        // fire made from another or from both.
        for (const char* name : {"flames", "sparks"}) {
            engine::GameObject* templ = s.CreateObject(name);
            templ->SetActive(false);
            s.CreateObject("particles", &templ->transform())->AddComponent<engine::ParticleEffect>();
            fire->FirePS.push_back(templ);
        }
        firstTemplate = fire->FirePS.front();
    });
    fire->Initialize();
    EXPECT_EQ(fire->CampFireImage->sprite, &wood);
    ASSERT_EQ(root->children().size(), 1u) << "one fire, from the first template";
    // The copy keeps the template's name, which is how the test recognises which template it came
    // from.
    EXPECT_EQ(root->children().front()->gameObject().name(), firstTemplate->name());
    ASSERT_NE(fire->ActualFirePS, nullptr);
    // The template is inactive, so the search is told to include inactive objects.
    EXPECT_NE(fire->ActualFirePS, firstTemplate->GetComponentInChildren<engine::ParticleEffect>(true))
        << "the fire's own effect, not the template's";
    EXPECT_FALSE(fire->gameObject().activeSelf());
    EXPECT_FALSE(fire->CampFireImage->enabled());
    EXPECT_FALSE(fire->ActualFirePS->IsPlaying());

    fire->Show();
    EXPECT_TRUE(fire->gameObject().activeSelf());
    EXPECT_TRUE(fire->CampFireImage->enabled());
    EXPECT_TRUE(fire->ActualFirePS->IsPlaying());
    fire->Hide();
    EXPECT_FALSE(fire->gameObject().activeSelf());
    EXPECT_FALSE(fire->ActualFirePS->IsPlaying());
}

// FirePS, FireRoot and WoodSprites are all left unset. Initialize must then leave ActualFirePS
// null, and Show must cope with that null and still enable the image.
TEST_F(WorldMenuComponentsTest, ACampFireWithoutATemplateShowsItsWoodWithoutFlames) {
    MenuFireController* fire = nullptr;
    Build([&](engine::Scene& s) {
        engine::GameObject* object = s.CreateObject("campfire");
        fire = object->AddComponent<MenuFireController>();
        fire->CampFireImage = object->AddComponent<engine::SpriteRenderer>();
    });
    fire->Initialize();
    EXPECT_EQ(fire->ActualFirePS, nullptr);
    fire->Show();
    EXPECT_TRUE(fire->CampFireImage->enabled());
}

}  // namespace
