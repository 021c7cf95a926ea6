/*
 * Storage for the hooks. Each starts out empty, so a caller tests its hook before calling it.
 */
#include "game/state/GameHooks.h"

std::function<void()> GameHooks::startWonRoutine;
std::function<engine::Transform*()> GameHooks::airship;
std::function<bool(float&, float&)> GameHooks::battlefieldDepth;
std::function<void()> GameHooks::checkBunkersUnlockability;
std::function<void()> GameHooks::checkPricables;
std::function<void()> GameHooks::intilizeAllProgressLines;
