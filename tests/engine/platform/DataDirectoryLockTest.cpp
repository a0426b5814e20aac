/*
 * Checks that a data folder has one lock holder at a time and that the lock lives as long as the
 * object returned by Acquire. Each test works in its own empty folder and reads three answers from
 * a call: held(), the flag that tells a busy folder from any other failure, and the reason text.
 */
#include "engine/platform/DataDirectory.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>

namespace engine {
namespace {

namespace fs = std::filesystem;

class DataDirectoryLockTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("bm_lock_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(DataDirectoryLockTest, OneHolderAtATimeAndTheLockGoesWithItsHolder) {
    std::string why;
    // Starts as the opposite of the expected answer, so the check below fails if Acquire leaves it
    // unset.
    bool elsewhere = true;
    DataDirectoryLock first = DataDirectoryLock::Acquire(dir, why, elsewhere);
    ASSERT_TRUE(first.held()) << why;
    EXPECT_FALSE(elsewhere);
    EXPECT_TRUE(fs::exists(dir / kDataLockFileName));

    // A second holder, even in the same process, is refused and told why.
    DataDirectoryLock second = DataDirectoryLock::Acquire(dir, why, elsewhere);
    EXPECT_FALSE(second.held());
    EXPECT_TRUE(elsewhere);
    EXPECT_NE(why.find(dir.string()), std::string::npos) << why;

    // Moving the holder keeps the lock; destroying it frees the folder.
    DataDirectoryLock moved = std::move(first);
    EXPECT_FALSE(first.held());
    EXPECT_TRUE(moved.held());
    EXPECT_FALSE(DataDirectoryLock::Acquire(dir, why, elsewhere).held());
    // Assigning an empty lock releases the folder while the variable is still in scope; the
    // earlier objects hold nothing by now.
    moved = DataDirectoryLock();
    DataDirectoryLock again = DataDirectoryLock::Acquire(dir, why, elsewhere);
    EXPECT_TRUE(again.held()) << why;
    EXPECT_FALSE(elsewhere);
}

TEST_F(DataDirectoryLockTest, AFolderWhereNoLockFileCanBeMadeIsNotMistakenForABusyOne) {
    std::string why;
    bool elsewhere = true;
    // The parent folders do not exist, so the lock file cannot be opened.
    const DataDirectoryLock lock = DataDirectoryLock::Acquire(dir / "missing" / "deeper", why, elsewhere);
    EXPECT_FALSE(lock.held());
    EXPECT_FALSE(elsewhere);
    EXPECT_NE(why.find("cannot open"), std::string::npos) << why;
}

}  // namespace
}  // namespace engine
