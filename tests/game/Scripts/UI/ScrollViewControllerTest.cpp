// The list's pooled slots: the centred grid, reuse without growth, growth when needed, and
// the selection's slot effects.

#include <gtest/gtest.h>

#include <vector>

#include "Scripts/UI/Notification.h"
#include "Scripts/UI/ScrollViewController.h"
#include "Scripts/UI/ScrollViewEntry.h"
#include "Scripts/UI/ScrollViewSlot.h"
#include "Scripts/UI/SlotEffect.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "Scripts_BM/Tools/Helpers_BM.h"
#include "support/StaticsReset.h"

namespace {

using engine::Vec2;

class ScrollViewControllerTest : public ::testing::Test {
protected:
    // The template and its parts hang under an inactive holder, so they do not show beside the
    // slots made from them. Initialize comes after the load because slotTemplate and list are null
    // until the builder has run. InstantiateSlots is 3, which is the pool size the tests start
    // from.
    void SetUp() override {
        testsupport::ResetAllStatics();
        engine.scenes().Register(0, "list", [this](engine::Scene& s) {
            engine::GameObject* root = s.CreateObject("List");
            list = root->AddComponent<ScrollViewController>();
            list->ContentRT = root->AddComponent<engine::RectTransform>();
            list->SlotsRoot = &root->transform();
            list->InstantiateSlots = 3;
            list->ContentOffset = {0, -5};
            engine::GameObject* holder = s.CreateObject("Templates");
            holder->SetActive(false);
            engine::GameObject* slotObject = s.CreateObject("Slot", &holder->transform());
            slotTemplate = slotObject->AddComponent<ScrollViewSlot>();
            slotTemplate->SlotRT = slotObject->AddComponent<engine::RectTransform>();
            slotTemplate->SlotRT->sizeDelta = {100, 100};
            slotTemplate->BgrImage = slotObject->AddComponent<engine::Image>();
            slotTemplate->MainImage = s.CreateObject("Icon", &slotObject->transform())->AddComponent<engine::Image>();
            slotTemplate->Text1 = s.CreateObject("Text1", &slotObject->transform())->AddComponent<engine::Text>();
            slotTemplate->Button1 = s.CreateObject("Button1", &slotObject->transform())->AddComponent<engine::Button>();
            // The raise effect moves the same rectangle that the grid places, so a raised slot is
            // read as its grid position plus the effect's offset.
            auto* raise = slotObject->AddComponent<SlotEffectRaiseRT>();
            raise->rt = slotTemplate->SlotRT;
            slotTemplate->EffectButton1 = raise;
            engine::GameObject* badge = s.CreateObject("Badge", &slotObject->transform());
            slotTemplate->Notification = badge->AddComponent<Notification>();
            slotTemplate->Notification->NotifImage = badge->AddComponent<engine::Image>();
        });
        engine.scenes().LoadScene(0);
        engine.scenes().ProcessPending();
        list->Initialize(slotTemplate);
    }
    void TearDown() override { testsupport::ResetAllStatics(); }

    // Plays one whole refresh of the list: Reset, one pooled entry per row, then RefreshSlots to
    // bind and place the slots. Reset comes first so that GetAvailableEntry can hand out the
    // earlier entries again. Rows beyond the end of grades get grade 0: Fill(3, {3}) gives grades
    // 3, 0 and 0.
    void Fill(int rows, const std::vector<int>& grades = {}) {
        list->Reset();
        for (int i = 0; i < rows; ++i) {
            ScrollViewEntry* entry = list->GetAvailableEntry();
            entry->Index = i;
            const int grade = i < static_cast<int>(grades.size()) ? grades[static_cast<std::size_t>(i)] : 0;
            list->AddEntry(entry, nullptr, 1, nullptr, nullptr, {}, nullptr, "row" + std::to_string(i), "", "", true,
                           [this](ScrollViewSlot* slot) { tapped.push_back(slot->IndexInSlot()); }, false, nullptr, grade);
        }
        list->RefreshSlots(true);
    }
    // A slot counts when both its own flag and its object's active flag are set. The pool keeps
    // its hidden slots, so its size alone does not tell how many rows are shown.
    int ActiveSlots() const {
        int n = 0;
        for (ScrollViewSlot* slot : list->InventorySlots) n += slot->IsActive() && slot->gameObject().activeSelf();
        return n;
    }

    engine::Engine engine;
    ScrollViewController* list = nullptr;
    ScrollViewSlot* slotTemplate = nullptr;
    // Slot indices in tap order, counted from 0, added by the callback that Fill gives every
    // entry.
    std::vector<int> tapped;
};

TEST_F(ScrollViewControllerTest, SlotsArePooledReusedAndGrowOnlyWhenNeeded) {
    ASSERT_EQ(list->InventorySlots.size(), 3u);
    EXPECT_EQ(ActiveSlots(), 0) << "made hidden";
    EXPECT_EQ(list->ContentRT->anchoredPosition, Vec2(0, -5));

    Fill(2);
    EXPECT_EQ(ActiveSlots(), 2);
    // Keeping the addresses, and not just the count, also catches a slot that was destroyed and
    // replaced by a new one during the three refills.
    const std::vector<ScrollViewSlot*> first = list->InventorySlots;
    for (int refresh = 0; refresh < 3; ++refresh) Fill(2);
    EXPECT_EQ(list->InventorySlots, first) << "refreshing reuses the same slots";
    // The entry pool holds 3 although only 2 rows are filled, so neither pool is cut down to the
    // row count.
    EXPECT_EQ(list->ItemsToBeShown.size(), 3u) << "and the same rows";

    Fill(7);
    EXPECT_EQ(list->InventorySlots.size(), 7u) << "one slot per missing slot";
    EXPECT_EQ(list->ItemsToBeShown.size(), 7u);
    EXPECT_EQ(ActiveSlots(), 7);
    EXPECT_EQ(list->InventorySlots[6]->Text1->text, "row6");

    Fill(1);
    EXPECT_EQ(list->InventorySlots.size(), 7u) << "nothing shrinks the pool";
    EXPECT_EQ(ActiveSlots(), 1);
    Fill(0);
    EXPECT_EQ(ActiveSlots(), 0);
    // Six columns of 110 (a slot of 100 and a gap of 10) plus 20 make the width 680 even without
    // rows. The height is then just the 20.
    EXPECT_EQ(list->ContentRT->sizeDelta, Vec2(110 * 6 + 20, 20)) << "an empty vertical list";
}

TEST_F(ScrollViewControllerTest, TheGridIsCentredRowMajorAndMayRunRightToLeft) {
    struct Case {
        const char* name;
        ScrollViewController::ItemsScrollViewOrientation orientation;
        bool reversed;
        int rows;
        std::vector<Vec2> places;
        Vec2 content;
    };
    using O = ScrollViewController::ItemsScrollViewOrientation;
    // Neighbouring slots are 110 apart around the centre. Six columns start at -2.5 * 110 = -275,
    // and 7 rows need two lines, so the content is 6 * 110 + 20 = 680 by 2 * 110 + 20 = 240. In
    // the reversed case each x is the mirrored one plus 10: -275 becomes 285. Five entries on two
    // horizontal lines need three columns, hence 3 * 110 + 20 = 350, and the fourth entry opens
    // the second line.
    const Case cases[] = {
        {"vertical, 6 columns, 7 rows",
         O::vertical,
         false,
         7,
         {{-275, 55}, {-165, 55}, {-55, 55}, {55, 55}, {165, 55}, {275, 55}, {-275, -55}},
         {680, 240}},
        {"reversed", O::vertical, true, 7, {{285, 55}, {175, 55}, {65, 55}, {-45, 55}, {-155, 55}, {-265, 55}, {285, -55}},
         {680, 240}},
        {"horizontal, 2 rows, 5 entries", O::horizontal, false, 5,
         {{-110, 55}, {0, 55}, {110, 55}, {-110, -55}, {0, -55}}, {350, 240}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Orientation and direction are set before Fill, whose RefreshSlots works out the
        // positions. The cases share one list, so each one also shows that nothing of the former
        // layout stays behind.
        list->Orientation = c.orientation;
        list->ReversedSlotsSort = c.reversed;
        Fill(c.rows);
        for (std::size_t i = 0; i < c.places.size(); ++i)
            EXPECT_EQ(list->InventorySlots[i]->SlotRT->anchoredPosition, c.places[i]) << "slot " << i;
        EXPECT_EQ(list->ContentRT->sizeDelta, c.content);
    }
}

TEST_F(ScrollViewControllerTest, TappingRaisesTheSlotAndAnotherTapLowersIt) {
    Fill(2);
    ScrollViewSlot* a = list->InventorySlots[0];
    ScrollViewSlot* b = list->InventorySlots[1];
    // The resting place is read before the first tap, since the grid position is what a lowered
    // slot has to return to.
    const Vec2 home = a->SlotRT->anchoredPosition;
    a->Button1Tapped();
    EXPECT_EQ(tapped, (std::vector<int>{0}));
    EXPECT_EQ(list->ActualSlot(), a);
    engine.RunFrames(10);
    EXPECT_EQ(a->SlotRT->anchoredPosition, home + Vec2(10, 10));
    // Calls the effect directly, past the selection logic, to show that the offset is not added
    // twice: the slot stays at home + {10, 10} and does not go to home + {20, 20}.
    a->EffectButton1->Go(true, false);
    engine.RunFrames(10);
    EXPECT_EQ(a->SlotRT->anchoredPosition, home + Vec2(10, 10)) << "a second raise raises nothing";

    a->Button1Tapped();  // the same slot: snaps back, then raises again
    engine.RunFrames(10);
    EXPECT_EQ(a->SlotRT->anchoredPosition, home + Vec2(10, 10));
    b->Button1Tapped();
    engine.RunFrames(10);
    EXPECT_EQ(a->SlotRT->anchoredPosition, home) << "the former selection lowers";
    // The repeated tap on slot 0 is told as well, so its index stands twice in the list.
    EXPECT_EQ(tapped, (std::vector<int>{0, 0, 1}));
    EXPECT_TRUE(a->Button1->interactable);
}

TEST_F(ScrollViewControllerTest, ARowsGradeShowsItsSlotsOwnBadgeInTheGradesColourUntilReset) {
    Fill(3, {3, 0, 1});
    // Fetches the badge anew at each use, through the slot that holds it.
    auto badgeOf = [this](int i) { return list->InventorySlots[static_cast<std::size_t>(i)]->Notification; };
    // A slot still holding the template's badge or image would colour one shared object for the
    // whole list, so both references must differ from the template's.
    ASSERT_NE(badgeOf(0), slotTemplate->Notification) << "each slot has its own badge";
    ASSERT_NE(badgeOf(0)->NotifImage, slotTemplate->Notification->NotifImage);
    EXPECT_TRUE(badgeOf(0)->gameObject().activeSelf());
    EXPECT_EQ(badgeOf(0)->NotifImage->color, Helpers_BM::ColorForNotifGrade(3));
    EXPECT_FALSE(badgeOf(1)->gameObject().activeSelf()) << "grade 0: no badge";
    EXPECT_EQ(badgeOf(2)->NotifImage->color, Helpers_BM::ColorForNotifGrade(1));

    // Refresh binds another row without a Reset. Grade 0 then changes nothing, so the badge from
    // grade 3 stays on; Fill takes it away because it goes through Reset.
    list->InventorySlots[0]->Refresh(list->InventorySlots[1]->Entry);  // a row of grade 0
    EXPECT_TRUE(badgeOf(0)->gameObject().activeSelf()) << "a grade of 0 leaves the badge";
    Fill(2);
    EXPECT_FALSE(badgeOf(0)->gameObject().activeSelf()) << "a reset takes it away";
    // Slot 2 gets a badge again and is then left without a row by Fill(1), so the badge has to go
    // although no new entry is bound to the slot.
    Fill(3, {0, 0, 2});
    Fill(1);
    EXPECT_FALSE(badgeOf(2)->gameObject().activeSelf()) << "a hidden slot hides its badge";
}

}  // namespace
