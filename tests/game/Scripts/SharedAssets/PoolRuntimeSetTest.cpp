/*
 * Checks a pool that copies a template object, hands the copies out, takes them back and grows
 * when none is free. The fixture builds a small scene with a template, an object lacking the
 * pooled component and a root, and the pools record every hook call so that tests can compare
 * order and count. Most tests initialize a pool, take elements through a checking helper and then
 * look at the entries' flags. Availability can be decided by the pool subclass, while clearing
 * goes by the flag stored in each entry, and the two can disagree.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Scripts/SharedAssets/PoolRuntimeSet.h"
#include "engine/core/Asset.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "support/StaticsReset.h"

namespace {

// The pooled element; `playing` stands for a particle effect that may still run.
class Pellet : public engine::Component {
public:
    bool playing = false;
};

// Records its hooks. At creation it also notes whether the entry was already listed.
class PelletPool : public PoolRuntimeSet<Pellet> {
public:
    std::vector<Pellet*> created;
    std::vector<Pellet*> returned;
    bool listedWhenCreated = false;

    void OnInstanceCreated(PooledObject<Pellet>& entry) override {
        created.push_back(entry.ObjectInPool);
        // Looks for the entry by address in the pool's own list. The |= keeps a hit from any
        // creation, so one early listing is enough to fail the check.
        for (const auto& e : Pool) listedWhenCreated |= e.get() == &entry;
    }
    void ReturnToPoolCustom(Pellet* object) override { returned.push_back(object); }
};

// Free whenever its element is not playing, whatever the entry's flag says.
class PlayingPool : public PelletPool {
public:
    // Replaces only the question of who may be handed out. The entry's own flag is still kept up
    // by taking and returning.
    bool IsAvailable(const PooledObject<Pellet>& entry) const override { return !entry.ObjectInPool->playing; }
};

class PoolRuntimeSetTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetAllStatics();
        // The builder stores plain pointers to the objects it makes, so they are set only once
        // ProcessPending has run the load.
        engine.scenes().Register(0, "t", [this](engine::Scene& s) {
            pelletTemplate = s.CreateObject("pellet");
            pelletTemplate->AddComponent<Pellet>();
            // This position differs from InitPosition and the rotation is not zero, so a test can
            // tell which of them a copy takes from the template.
            pelletTemplate->transform().SetPosition({-7, 1, 0});
            pelletTemplate->transform().SetRotation(30);
            bare = s.CreateObject("bare");
            root = &s.CreateObject("root")->transform();
            root->SetPosition({5, 5, 0});
            scene = &s;
        });
        engine.scenes().LoadScene(0);
        engine.scenes().ProcessPending();
    }
    // Runs before the engine member is destroyed, so the statics are reset while the scene still
    // exists.
    void TearDown() override { testsupport::ResetAllStatics(); }

    template <class Pool> Pool* MakePool(int howMany) {
        auto* pool = engine::AssetRegistry::Instance().Create<Pool>("pellets");
        pool->Template = pelletTemplate;
        pool->HowManyInit = howMany;
        pool->InitPosition = {2, 3, 0};
        return pool;
    }
    static Pellet* Take(PelletPool& pool, bool expectNew = false) {
        // Starts as the opposite of the expected answer, so GetInstance has to write it in both
        // cases; a call that left it alone would fail the check.
        bool created = !expectNew;
        PooledObject<Pellet>* entry = pool.GetInstance(created);
        EXPECT_EQ(created, expectNew);
        EXPECT_NE(entry, nullptr);
        if (!entry) return nullptr;
        EXPECT_FALSE(entry->Available) << "handed out unavailable";
        return entry->ObjectInPool;
    }
    // Lists the elements in pool order, which is also the order in which they are considered for
    // handing out.
    static std::vector<Pellet*> Elements(const PelletPool& pool) {
        std::vector<Pellet*> elements;
        for (const auto& e : pool.Pool) elements.push_back(e->ObjectInPool);
        return elements;
    }

    engine::Engine engine;
    engine::Scene* scene = nullptr;
    engine::GameObject* pelletTemplate = nullptr;
    engine::GameObject* bare = nullptr;
    engine::Transform* root = nullptr;
};

using Pellets = std::vector<Pellet*>;

TEST_F(PoolRuntimeSetTest, InitializeMakesItsCopiesUnderTheRootAndForgetsEarlierOnes) {
    auto* pool = MakePool<PelletPool>(3);
    pool->Initialize(root);
    ASSERT_EQ(pool->Pool.size(), 3u);
    EXPECT_EQ(pool->Root, root);
    for (const auto& entry : pool->Pool) {
        EXPECT_TRUE(entry->Available);
        EXPECT_EQ(entry->Pool, pool);
        ASSERT_NE(entry->SceneObject, pelletTemplate);
        EXPECT_EQ(entry->SceneObject->transform().parent(), root);
        EXPECT_EQ(entry->ObjectInPool, entry->SceneObject->GetComponent<Pellet>());
        // The copy is placed at InitPosition in world space: the root at 5,5 is not added, or this
        // would read 7,8. The rotation still comes from the template.
        EXPECT_TRUE(engine::NearlyEqual(entry->SceneObject->transform().position(), {2, 3, 0}));
        EXPECT_NEAR(entry->SceneObject->transform().rotation(), 30.0f, 1e-4f);
    }
    EXPECT_EQ(pool->created, Elements(*pool)) << "the creation hook once per copy, in order";
    EXPECT_FALSE(pool->listedWhenCreated) << "the hook runs before the entry is listed";

    const Pellets first = Elements(*pool);
    pool->Initialize(root);
    EXPECT_EQ(pool->Pool.size(), 3u);
    // Three copies from each call hang under the root, 3 + 3 = 6, while the pool lists only the
    // latest three. Initializing again does not destroy or reuse the earlier ones.
    EXPECT_EQ(root->childCount(), 6) << "earlier copies stay in the scene";
    for (Pellet* p : Elements(*pool)) EXPECT_EQ(std::count(first.begin(), first.end(), p), 0);
}

TEST_F(PoolRuntimeSetTest, HandingOutTakesTheFirstAvailableInListOrderAndGrowsWhenNoneIs) {
    auto* pool = MakePool<PelletPool>(3);
    pool->Initialize(root);
    const Pellets abc = Elements(*pool);
    // A braced list evaluates its elements from left to right, so the three calls happen in the
    // order written.
    EXPECT_EQ((Pellets{Take(*pool), Take(*pool), Take(*pool)}), abc);

    // The third is returned before the first, so handing out by order of return would give the
    // wrong one.
    pool->ReturnToPool(abc[2]);
    pool->ReturnToPool(abc[0]);
    EXPECT_EQ(Take(*pool), abc[0]) << "A and C free: A, the first in the list";
    EXPECT_EQ(Take(*pool), abc[2]);

    // All three are out again, so this call has to make a copy.
    Pellet* d = Take(*pool, /*expectNew=*/true);
    ASSERT_EQ(pool->Pool.size(), 4u);
    EXPECT_EQ(pool->Pool.back()->ObjectInPool, d) << "appended at the end";
    EXPECT_EQ(pool->created.size(), 4u) << "its creation hook ran once";
    EXPECT_EQ(pool->created.back(), d);
    EXPECT_TRUE(engine::NearlyEqual(d->gameObject().transform().position(), {2, 3, 0}));
}

TEST_F(PoolRuntimeSetTest, ReturningRunsTheHookEachTimeAndIgnoresWhatThePoolDoesNotHold) {
    auto* pool = MakePool<PelletPool>(2);
    pool->Initialize(root);
    auto* other = MakePool<PelletPool>(1);
    other->Initialize(root);
    Pellet* mine = Take(*pool);
    Pellet* theirs = Take(*other);

    // An element of another pool and a null are both ignored: no hook runs and no flag changes in
    // either pool.
    pool->ReturnToPool(theirs);
    pool->ReturnToPool(nullptr);
    EXPECT_TRUE(pool->returned.empty());
    EXPECT_FALSE(other->Pool[0]->Available) << "the other pool's entry is untouched";
    EXPECT_FALSE(pool->Pool[0]->Available);

    pool->ReturnToPool(mine);
    pool->ReturnToPool(mine);
    EXPECT_EQ(pool->returned, (Pellets{mine, mine})) << "an entry already back still runs its hook";
    EXPECT_TRUE(pool->Pool[0]->Available);
}

TEST_F(PoolRuntimeSetTest, ClearingTakesBackExactlyTheHandedOutEntries) {
    auto* pool = MakePool<PelletPool>(4);
    pool->Initialize(root);
    const Pellets all = Elements(*pool);
    // The first three go out and the second comes back, which leaves the first and third out. The
    // fourth was never taken, so clearing must not run its hook.
    for (int i = 0; i < 3; ++i) Take(*pool);
    pool->ReturnToPool(all[1]);
    // Drops the record of the manual return, so that only what ClearPool does is compared.
    pool->returned.clear();

    pool->ClearPool();
    EXPECT_EQ(pool->returned, (Pellets{all[0], all[2]}));
    for (const auto& entry : pool->Pool) EXPECT_TRUE(entry->Available);
    pool->ClearPool();
    EXPECT_EQ(pool->returned.size(), 2u) << "nothing is out any more";
}

TEST_F(PoolRuntimeSetTest, APoolThatAsksItsElementsHandsOutByThemButClearsByTheFlag) {
    auto* pool = MakePool<PlayingPool>(2);
    pool->Initialize(root);
    const Pellets pq = Elements(*pool);

    Pellet* p = Take(*pool);
    ASSERT_EQ(p, pq[0]);
    // From here the flag and the element disagree: returning sets the flag to available, but the
    // element still plays and the pool refuses it.
    p->playing = true;
    pool->ReturnToPool(p);
    EXPECT_EQ(Take(*pool), pq[1]) << "returned but still playing: skipped";
    EXPECT_EQ(Take(*pool), pq[1]) << "never returned but not playing: handed out again";

    // The first is free again and gets handed out. The second was never returned, so both flags
    // now say out, and clearing returns both whatever their playing state.
    p->playing = false;
    pq[1]->playing = true;
    EXPECT_EQ(Take(*pool), pq[0]);
    pool->returned.clear();
    pool->ClearPool();
    EXPECT_EQ(pool->returned, pq) << "both entries are out by their flags";
}

// HowManyInit is 5, yet only one copy exists afterwards: the starting copies are made by
// Initialize alone, and GetInstance adds just the one it needs. With no root set the copy has no
// parent but still lands in the scene.
TEST_F(PoolRuntimeSetTest, APoolNeverInitialisedMakesItsCopiesUnderNoParent) {
    auto* pool = MakePool<PelletPool>(5);
    Pellet* p = Take(*pool, /*expectNew=*/true);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(pool->Pool.size(), 1u);
    EXPECT_EQ(p->gameObject().transform().parent(), nullptr);
    EXPECT_EQ(&p->gameObject().scene(), scene);
}

TEST_F(PoolRuntimeSetTest, ATemplateWithoutItsElementMakesNoCopy) {
    // Covers both ways to fail: no template at all, and a template that lacks the pooled
    // component.
    for (engine::GameObject* templ : {static_cast<engine::GameObject*>(nullptr), bare}) {
        SCOPED_TRACE(templ ? "template without the element" : "no template");
        auto* pool = MakePool<PelletPool>(2);
        pool->Template = templ;
        // Counted beforehand to show that a failed copy leaves no stray object in the scene.
        const std::size_t objects = scene->objects().size();
        engine::LogCapture log;
        pool->Initialize(root);
        bool created = false;
        // Growing fails in the same way as initializing, so a caller has to be ready for a null
        // entry.
        EXPECT_EQ(pool->GetInstance(created), nullptr);
        EXPECT_TRUE(pool->Pool.empty());
        EXPECT_TRUE(pool->created.empty());
        EXPECT_EQ(scene->objects().size(), objects);
        // The message carries the pool's asset name, which tells which pool is set up wrongly.
        EXPECT_TRUE(log.Contains("pellets"));
    }
}

}  // namespace
