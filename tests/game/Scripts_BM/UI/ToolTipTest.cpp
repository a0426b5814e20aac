// The tooltip bubble on a small scene: what it shows for an item and for a free text, the
// requirement row (needed over held, coloured, centred), a hero's own potion named after the
// player's name for that hero, and the show and hide timing.

#include <gtest/gtest.h>

#include <string>

#include "Scripts/SharedAssets/Configs/Config_basic.h"
#include "Scripts/SharedAssets/ResourceRequirements.h"
#include "Scripts/Tools/LoadSaveTools.h"
#include "Scripts/Variables/GameStats.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Characters/Definition/Character_BM.h"
#include "Scripts_BM/SharedAssets/Valuables/PotionValuable_BM.h"
#include "Scripts_BM/SharedAssets/Valuables/ResourceValuable_BM.h"
#include "Scripts_BM/SharedAssets/Valuables/Valuable_BM.h"
#include "Scripts_BM/Tools/Helpers_BM.h"
#include "Scripts_BM/UI/ToolTip_BM.h"
#include "engine/core/Asset.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/StaticsReset.h"

namespace {

// A valuable whose holding the test sets.
class HeldValuable : public Valuable_BM {
public:
    int held = 0;
    int Holding() const override { return held; }
};

// Builds a tooltip with two requirement icons, gives it a config, a plastic resource and loaded
// stats, and leaves it closed. The tests then drive it through Show and Hide and step the engine
// to let the size change run.
class ToolTipTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetAllStatics();
        LoadSaveTools::SetStore(&store);
        engine.scenes().Register(0, "tooltip", [this](engine::Scene& s) { Build(s); });
        engine.scenes().LoadScene(0);
        // Build runs here and sets tooltip and scene; SetUp and the tests use both afterwards.
        engine.scenes().ProcessPending();
        auto& registry = engine::AssetRegistry::Instance();
        Globals::Config_basic = registry.Create<Config_basic>("Config_basic");
        plastic = registry.Create<ResourceValuable_BM>("Common plastic");
        plastic->ResourceType = RESOURCE_TYPE_BM::PLA_COMMON;
        // The plastic row and its colours are read from this config, so it has to be in Globals
        // before a product is shown.
        Globals::Config_basic->PlasticResource = plastic;
        Globals::GameStatsOrCreate().LoadAll();
        tooltip->Initialize();
    }
    void TearDown() override {
        // The store is a member of the fixture, so LoadSaveTools must not keep pointing at it once
        // the fixture is gone.
        LoadSaveTools::SetStore(nullptr);
        testsupport::ResetAllStatics();
    }
    void Build(engine::Scene& s) {
        engine::GameObject* root = s.CreateObject("ToolTip");
        tooltip = root->AddComponent<ToolTip_BM>();
        tooltip->Canvas = root->AddComponent<engine::Canvas>();
        auto* move = s.CreateObject("Move", &root->transform());
        tooltip->RootToMove = move->AddComponent<engine::RectTransform>();
        engine::GameObject* bubble = s.CreateObject("Bubble", &move->transform());
        tooltip->Root = &bubble->transform();
        tooltip->BgrRT = bubble->AddComponent<engine::RectTransform>();
        // The width of 360 has to survive a Show, while the height of 100 is replaced by the
        // normal or the double size.
        tooltip->BgrRT->sizeDelta = {360, 100};
        // The pointer hangs beside the bubble under the object that moves, so its place on the
        // screen is its own x plus that of RootToMove.
        tooltip->PointerRoot = s.CreateObject("Pointer", &move->transform())->AddComponent<engine::RectTransform>();
        tooltip->ItemNameText = s.CreateObject("Name", &bubble->transform())->AddComponent<engine::Text>();
        tooltip->ItemDescText = s.CreateObject("Desc", &bubble->transform())->AddComponent<engine::Text>();
        tooltip->SingleLargeText = s.CreateObject("Large", &bubble->transform())->AddComponent<engine::Text>();
        tooltip->RequiredsRoot = s.CreateObject("Row", &bubble->transform())->AddComponent<engine::RectTransform>();
        // Two icons set the limit of the requirement row; one test asks for more than fit.
        for (int i = 0; i < 2; ++i) {
            engine::GameObject* object = s.CreateObject("Icon" + std::to_string(i), &tooltip->RequiredsRoot->transform());
            auto* icon = object->AddComponent<ToolTipRequiredItem_BM>();
            icon->ItemImage = object->AddComponent<engine::Image>();
            icon->ItemText = s.CreateObject("Text", &object->transform())->AddComponent<engine::Text>();
            tooltip->ToolTipRequireds.push_back(icon);
        }
        scene = &s;
    }
    void RunSeconds(double seconds) {
        // Adding 0.5 rounds to the nearest step. Without it a product such as 0.2 * 60 that came
        // out just under 12 would lose a step.
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) engine.Step();
    }
    bool On(const engine::Text* text) const { return text->enabled(); }
    // The bubble opens by growing from 0 to 1, so its scale tells how far the opening or closing
    // has got.
    float Scale() const { return tooltip->Root->localScale().x; }
    HeldValuable* Item(const std::string& name, int held) {
        auto* item = engine::AssetRegistry::Instance().Create<HeldValuable>(name);
        item->held = held;
        return item;
    }

    engine::Engine engine;
    engine::MemoryPreferences store;
    engine::Scene* scene = nullptr;
    ToolTip_BM* tooltip = nullptr;
    ResourceValuable_BM* plastic = nullptr;
};

TEST_F(ToolTipTest, AProductShowsItsNameAndARowOfWhatItNeedsOverWhatIsHeld) {
    HeldValuable* resource = Item("Bog iron", 5);
    HeldValuable* product = Item("Rivet", 0);
    product->ResourceRequirements = {ResourceRequirements(resource, 2, 0)};
    // The plastics are kept apart from the other requirements and take the icon after them, so one
    // resource and the plastics fill both icons.
    product->RequiredPlastics = ResourceRequirements(plastic, 30, 0);

    tooltip->Show({400, 300, 0}, "", product);
    EXPECT_TRUE(On(tooltip->ItemNameText));
    EXPECT_TRUE(On(tooltip->ItemDescText));
    EXPECT_FALSE(On(tooltip->SingleLargeText));
    EXPECT_EQ(tooltip->ItemNameText->text, product->LocalisedName());
    ASSERT_EQ(tooltip->requiredsCount, 2);
    EXPECT_EQ(tooltip->ToolTipRequireds[0]->ItemText->text, Helpers_BM::FormatValuableStat(2, 5));
    // Five are held and two needed, so the entry takes the colour for enough; the plastics below,
    // 30 needed over 0, take the one for too few.
    EXPECT_NE(tooltip->ToolTipRequireds[0]->ItemText->text.find(Globals::Config_basic->ColorOK), std::string::npos);
    // The plastics count what the producing factory accepts: none without a factory.
    EXPECT_EQ(tooltip->ToolTipRequireds[1]->ItemText->text, Helpers_BM::FormatValuableStat(30, 0));
    EXPECT_NE(tooltip->ToolTipRequireds[1]->ItemText->text.find(Globals::Config_basic->ColorError), std::string::npos);
    // Two icons stand one spacing apart, so moving the row left by half a spacing puts their
    // middle at 0.
    EXPECT_FLOAT_EQ(tooltip->RequiredsRoot->anchoredPosition.x, -0.5f * ToolTip_BM::RequiredIconSpacing) << "centred";
    // The row needs room, so the bubble takes its double height; without a row it keeps the normal
    // one.
    EXPECT_FLOAT_EQ(tooltip->BgrRT->sizeDelta.y, tooltip->DoubleSizeY);
    EXPECT_FLOAT_EQ(tooltip->BgrRT->sizeDelta.x, 360) << "the width stays";
    EXPECT_FLOAT_EQ(tooltip->PointerRoot->anchoredPosition.x + tooltip->RootToMove->anchoredPosition.x, 400)
        << "the pointer stands over the origin";
    EXPECT_GT(tooltip->RootToMove->anchoredPosition.y, 300) << "the bubble over it";

    // More requirements than icons: the extra ones are left out.
    product->ResourceRequirements = {ResourceRequirements(resource, 1, 0), ResourceRequirements(resource, 3, 0),
                                     ResourceRequirements(resource, 4, 0)};
    // An open tooltip ignores another Show. It therefore gets time to open, is hidden and gets
    // time to close before the product is shown again.
    RunSeconds(0.2);
    tooltip->Hide();
    RunSeconds(0.2);
    tooltip->Show({400, 300, 0}, "", product);
    EXPECT_EQ(tooltip->requiredsCount, 2);
    // Three resources and the plastics want four places. The icons are filled in order, so the
    // second shows the second resource, 3 needed over 5 held, and the rest is dropped.
    EXPECT_EQ(tooltip->ToolTipRequireds[1]->ItemText->text, Helpers_BM::FormatValuableStat(3, 5));
}

TEST_F(ToolTipTest, AFreeTextShowsAloneAtTheNormalHeightAndAHerosPotionNamesThePlayersNameForHim) {
    // Without an item the text is shown in the large field, and the name and the requirement row
    // stay off.
    tooltip->Show({200, 200, 0}, "Tap to learn more", nullptr);
    EXPECT_TRUE(On(tooltip->SingleLargeText));
    EXPECT_EQ(tooltip->SingleLargeText->text, "Tap to learn more");
    EXPECT_FALSE(On(tooltip->ItemNameText));
    EXPECT_FALSE(On(tooltip->ToolTipRequireds[0]->ItemText));
    EXPECT_FLOAT_EQ(tooltip->BgrRT->sizeDelta.y, tooltip->NormalSizeY);
    RunSeconds(0.2);
    tooltip->Hide();
    RunSeconds(0.2);

    GameStats& stats = Globals::GameStatsOrCreate();
    stats.PlayersNames.resize(2);
    // Names are stored by hero index less one, so hero 2 finds his at position 1, which is why the
    // list is given two places first.
    stats.PlayersNames[1] = "Marigold";
    auto* hero = scene->CreateObject("Hero2")->AddComponent<Character_BM>();
    hero->SetIndex(2);
    auto* potion = engine::AssetRegistry::Instance().Create<PotionValuable_BM>("Potion of vigour");
    // Belonging to a hero is what adds the player's name in brackets after the potion's own.
    potion->SetBelongsToHero(hero);
    tooltip->Show({200, 200, 0}, "", potion);
    EXPECT_EQ(tooltip->ItemNameText->text, potion->LocalisedName() + " (Marigold)");
    EXPECT_FLOAT_EQ(tooltip->BgrRT->sizeDelta.y, tooltip->NormalSizeY) << "nothing to make it from: no row";
}

TEST_F(ToolTipTest, OpenItIgnoresAnotherShowAndAReleaseWhileOpeningShrinksItFromWhereItIs) {
    tooltip->Show({300, 300, 0}, "first", nullptr);
    // A quarter of a second is enough for the opening to end, so the scale must be exactly 1.
    RunSeconds(0.25);
    EXPECT_TRUE(tooltip->shown);
    EXPECT_FLOAT_EQ(Scale(), 1);
    tooltip->Show({600, 300, 0}, "second", nullptr);
    EXPECT_EQ(tooltip->SingleLargeText->text, "first") << "open: a second slot changes nothing";
    tooltip->Hide();
    RunSeconds(0.2);
    EXPECT_FALSE(tooltip->Visible());
    EXPECT_FALSE(tooltip->Canvas->enabled());

    tooltip->Show({600, 300, 0}, "second", nullptr);
    EXPECT_EQ(tooltip->SingleLargeText->text, "second") << "closed: it shows again";
    // Three steps stop the opening part of the way.
    RunSeconds(0.05);
    const float half = Scale();
    // These have to hold for the rest to mean anything: at 0 there would be nothing to shrink and
    // at 1 the opening would be over.
    ASSERT_GT(half, 0);
    ASSERT_LT(half, 1);
    tooltip->Hide();
    // After a single step the size must already be below the one just read. A closing that started
    // again from full size would make the bubble jump up first.
    engine.Step();
    EXPECT_LT(Scale(), half) << "it turns round from its current size";
    EXPECT_GT(Scale(), 0);
    RunSeconds(0.1);
    EXPECT_FALSE(tooltip->Visible());
}

}  // namespace
