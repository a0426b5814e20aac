/*
 * Tests the cloud save window, the sign-in at start and the byte layout of a slot, with scripted
 * services and an in-memory store in place of the real ones. Opening the window starts a sign-in
 * that answers some frames later; Confirm then runs the button's action, and the result is read as
 * a status key and a colour. The layout test at the end works on bytes and entries alone, damaging
 * a valid slot in one way at a time.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Scripts/CloudServices/CloudSave.h"
#include "Scripts/CloudServices/CloudServicesManager.h"
#include "Scripts/CloudServices/CloudSlotLayout.h"
#include "Scripts/Localization/LocalizationManager.h"
#include "Scripts/Tools/LoadSaveTools.h"
#include "Scripts/UI/MenuWindow.h"
#include "Scripts/Variables/GameStats.h"
#include "Scripts/Variables/Globals.h"
#include "engine/platform/GameServices.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "scenes/ServerToolsScene.h"
#include "support/SceneTest.h"

namespace {

using engine::SavedGameRequestStatus;

class CloudSaveTest : public testsupport::SceneTest {
protected:
    // The order matters: the store is set before LoadAll, so the records come from memory, and the
    // services are current before the tools that use them are built.
    void SetUp() override {
        SceneTest::SetUp();
        LoadSaveTools::SetStore(&store_);
        Globals::GameStatsOrCreate().LoadAll();
        engine::GameServices::SetCurrent(&services_);
        tools_ = AddServerTools(*scene, nullptr, nullptr, nullptr, ServerSettings{});
        cloud_ = tools_.cloudSave;
    }
    // Members of this class are destroyed before those of SceneTest, so the global pointer to
    // services_ is cleared here and not left until then.
    void TearDown() override {
        engine::GameServices::SetCurrent(nullptr);
        SceneTest::TearDown();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step();
    }
    // The action as the button runs it, once the window offers it.
    void Confirm() {
        // The first frames let the sign-in answer arrive, and the last ones let the slot be opened
        // and then read or written. The listeners are called directly, so this runs the action
        // even when the button would not take a tap.
        Frames(3);
        for (auto& listener : cloud_->SaveLoadButton->onClick) listener();
        Frames(3);
    }

    engine::MemoryPreferences store_;
    engine::ScriptedGameServices services_;
    ServerToolsObjects tools_;
    CloudSave* cloud_ = nullptr;
};

TEST_F(CloudSaveTest, TheWindowAsksForTheSignInAndOffersOnlyWhatItCan) {
    // Both are needed for a failure: nobody is signed in yet, and the attempt to sign in is turned
    // down.
    services_.localUserSignedIn = false;
    services_.localSignInSucceeds = false;
    cloud_->ShowCloudSave();
    EXPECT_EQ(cloud_->StatusKey(), "Connecting");
    EXPECT_EQ(cloud_->StatusText->text, LocalizationManager::Localize("Connecting"));
    Frames(3);
    EXPECT_EQ(cloud_->StatusKey(), "Authentication_failed");
    EXPECT_EQ(cloud_->StatusText->color, CloudSave::Red);
    EXPECT_FALSE(cloud_->SaveLoadButton->gameObject().activeSelf());
    // The player must be able to leave the window even though it has nothing to offer.
    EXPECT_TRUE(cloud_->CloseButton->interactable);

    cloud_->SaveLoadWindow->Hide();
    Frames(60);
    services_.localSignInSucceeds = true;
    cloud_->ShowCloudLoad();
    Frames(3);
    EXPECT_EQ(cloud_->StatusKey(), "Restore_confirm");
    EXPECT_EQ(cloud_->StatusText->color, CloudSave::White);
    EXPECT_TRUE(cloud_->SaveLoadButton->gameObject().activeSelf());
    EXPECT_TRUE(cloud_->SaveLoadButton->interactable);
    EXPECT_EQ(cloud_->SaveLoadButtonText->text, LocalizationManager::Localize("Cloud_restore_short"));
    EXPECT_FALSE(cloud_->RestartGameButton->gameObject().activeSelf());

    // The connection is lost after the button has been offered, so the action has to check again
    // when it runs and not rely on the state in which the window opened.
    cloud_->authenticated = false;
    for (auto& listener : cloud_->SaveLoadButton->onClick) listener();
    EXPECT_EQ(cloud_->StatusKey(), "Not_connected");
}

TEST_F(CloudSaveTest, EachFailingStepEndsInItsRedStatus) {
    struct Case {
        const char* name;
        bool saving;
        std::function<void(engine::ScriptedGameServices&)> script;
        const char* status;
    };
    const Case cases[] = {
        {"slot not opened for a save", true, [](auto& s) { s.openStatus = SavedGameRequestStatus::TimeoutError; },
         "Saving_progress_failed"},
        {"commit refused", true, [](auto& s) { s.commitStatus = SavedGameRequestStatus::InternalError; },
         "Saving_progress_failed"},
        {"slot not opened for a restore", false,
         [](auto& s) { s.openStatus = SavedGameRequestStatus::AuthenticationError; }, "Restoring_progress_failed"},
        {"read failed", false, [](auto& s) { s.readStatus = SavedGameRequestStatus::InternalError; },
         "Restoring_progress_failed"},
        {"never written", false, [](auto&) {}, "No_save_file"},
        {"not base64", false,
         [](auto& s) { s.slots["BrindlemoorSave"].data = {'n', 'o', 't', ' ', 'b', 'a', 's', 'e', '6', '4'}; },
         "Restoring_progress_failed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Assigning over the same object keeps its address, so it stays the current service, while
        // the slots and statuses left by the previous case are wiped.
        services_ = engine::ScriptedGameServices{};
        c.script(services_);
        c.saving ? cloud_->ShowCloudSave() : cloud_->ShowCloudLoad();
        Confirm();
        EXPECT_EQ(cloud_->StatusKey(), c.status);
        EXPECT_EQ(cloud_->StatusText->color, CloudSave::Red);
        // A successful save fills in the description, so an empty one shows that the failed step
        // wrote nothing. This also holds for the row that plants slot data by hand.
        EXPECT_TRUE(services_.slots["BrindlemoorSave"].metadata.Description.empty()) << "nothing was committed";
        // Hides the window and lets time pass, so the next case opens it afresh.
        cloud_->SaveLoadWindow->Hide();
        Frames(60);
    }
}

TEST_F(CloudSaveTest, ASaveStampsTheSlotWithThePlayTime) {
    store_.SetInt(CloudServicesManager::PlayedSecondsKey, 500);
    cloud_->ShowCloudSave();
    Confirm();
    ASSERT_EQ(cloud_->StatusKey(), "Saving_progress_OK");
    const auto& slot = services_.slots["BrindlemoorSave"];
    // At least 500 and not exactly that, since time played in this session may be added to the
    // stored figure.
    EXPECT_GE(slot.metadata.TotalTimePlayedSeconds, 500);
    EXPECT_FALSE(slot.metadata.Description.empty());
    // The slot is base64 text of exactly what SaveAll writes.
    const auto bytes = CloudSlotLayout::FromBase64(std::string(slot.data.begin(), slot.data.end()));
    // Undoes the save in reverse, from base64 to bytes to entries, and compares with a fresh
    // capture. That holds only because nothing changes the records in between.
    ASSERT_TRUE(bytes);
    std::string reason;
    const auto entries = CloudSlotLayout::Decode(*bytes, reason);
    ASSERT_TRUE(entries) << reason;
    EXPECT_EQ(*entries, *CloudSlotLayout::Capture(*Globals::GameStats));
}

TEST_F(CloudSaveTest, TheSignInAtStartRaisesTheFlagOnlyOnSuccess) {
    services_.signInStatus = engine::SignInStatus::Canceled;
    tools_.cloud->Initialize();
    Frames(2);
    EXPECT_EQ(services_.activations, 1);
    EXPECT_FALSE(Globals::PlayServicesAuthenticated);
    services_.signInStatus = engine::SignInStatus::Success;
    tools_.cloud->Initialize();
    EXPECT_FALSE(Globals::PlayServicesAuthenticated) << "answers come on a later frame";
    Frames(2);
    EXPECT_TRUE(Globals::PlayServicesAuthenticated);
}

// The layout refuses what a slot written by this game never holds.
TEST(CloudSlotLayoutTest, OnlyAWholeSlotOfTheRecordsKeysIsAccepted) {
    // Serves both as the slot and as the records it is checked against. It mixes a single number,
    // a list length, a list element and a text.
    const CloudSlotLayout::Entries current = {
        {"ExperiencePoints", 10}, {"Currencies_LENGTH", 2}, {"Currencies_001", 5}, {"PlayersNames_1", "Ash"}};
    // Mixes in each byte with an xor and a multiplication that wraps at 64 bits, then appends the
    // result as 8 bytes, lowest first. It has to match what Encode appends; otherwise the damaged
    // slots would be refused for their checksum and the check meant for each would never be
    // reached.
    auto withChecksum = [](std::vector<std::uint8_t> bytes) {
        std::uint64_t h = 1469598103934665603ull;
        for (std::uint8_t b : bytes) h = (h ^ b) * 1099511628211ull;
        for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<std::uint8_t>(h >> (8 * i)));
        return bytes;
    };
    // Cuts off the 8 checksum bytes, so the rest can be altered and sealed again.
    auto body = [](const CloudSlotLayout::Entries& e) {
        auto bytes = CloudSlotLayout::Encode(e);
        bytes.resize(bytes.size() - 8);
        return bytes;
    };
    std::string reason;
    ASSERT_EQ(CloudSlotLayout::Decode(CloudSlotLayout::Encode(current), reason), current);

    // The offsets 4, 6 and 10 used here are fixed positions in the encoded slot. A change of
    // layout has to be carried over to them, or these cases would damage something else.
    std::vector<std::uint8_t> version = body(current);
    version[4] = 2;
    std::vector<std::uint8_t> moreKeysThanItHas = body(current);
    moreKeysThanItHas[6] += 1;
    std::vector<std::uint8_t> unknownKind = body({{"ExperiencePoints", 10}});
    unknownKind[10] = 9;
    std::vector<std::uint8_t> trailing = body(current);
    trailing.push_back(0);
    // Keeps its old checksum while one bit changes, so here the mismatch itself is the reason for
    // refusal.
    std::vector<std::uint8_t> badChecksum = CloudSlotLayout::Encode(current);
    badChecksum[12] ^= 1;
    for (const auto& bytes : {withChecksum(version), withChecksum(moreKeysThanItHas), withChecksum(unknownKind),
                              withChecksum(trailing), badChecksum, withChecksum({'B', 'M'})}) {
        // Cleared each time, so a message left by the previous slot cannot pass for this one's.
        reason.clear();
        EXPECT_FALSE(CloudSlotLayout::Decode(bytes, reason));
        EXPECT_FALSE(reason.empty());
    }

    // Decoding accepts any well-formed entries, so Validate compares them with the current
    // records: an unknown key, a value of another type and a missing key are each refused.
    CloudSlotLayout::Entries unknownKey = current;
    unknownKey["GoldCheat"] = 1000000;
    CloudSlotLayout::Entries wrongKind = current;
    wrongKind["ExperiencePoints"] = std::string("lots");
    CloudSlotLayout::Entries missingField = current;
    missingField.erase("ExperiencePoints");
    for (const auto& slot : {unknownKey, wrongKind, missingField}) {
        reason.clear();
        EXPECT_FALSE(CloudSlotLayout::Validate(slot, current, reason));
        EXPECT_FALSE(reason.empty());
    }
    CloudSlotLayout::Entries longer = current;
    longer["Currencies_003"] = 1;  // an element the catalogue here does not have yet
    EXPECT_TRUE(CloudSlotLayout::Validate(longer, current, reason)) << reason;

    for (const char* text : {"", "QQ==", "QUI=", "QUJD"}) EXPECT_TRUE(CloudSlotLayout::FromBase64(text)) << text;
    // Refused in turn: a length that is not a multiple of four, a character after the padding, a
    // symbol outside the alphabet and a trailing line break.
    for (const char* text : {"Q", "QQ=A", "Q*==", "QUJD\n"}) EXPECT_FALSE(CloudSlotLayout::FromBase64(text)) << text;
    EXPECT_EQ(CloudSlotLayout::ToBase64({'A', 'B'}), "QUI=");
}

}  // namespace
