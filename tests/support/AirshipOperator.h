#pragma once
// Whole-game setup for the airship: a first game for the party, then, in a second, the second
// hero unlocked, the first airship unlocked and that hero chosen to operate it, all kept in
// `store` for the next game.

namespace engine {
class Preferences;
}

namespace testsupport {

// Uses gtest assertions: check HasFatalFailure() after it.
void PrepareAirshipOperator(engine::Preferences& store);

}  // namespace testsupport
