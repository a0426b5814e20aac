#pragma once
// Puts every static registry of the game back to a fresh process's state, so each test
// starts clean.

namespace testsupport {
void ResetAllStatics();
}
