#pragma once
// What every headless pilot reads the same way: positions on the ground plane, and whether the level
// has already ended.

#include "engine/core/Math.h"
#include "game/state/GameManager.h"

// A world position seen from above: x and z.
inline engine::vec2 Flat(engine::vec3 p) {
    return {p.x, p.z};
}

// Won or lost: no pilot steers or bombs after that.
inline bool LevelOver() {
    GameManager* game = GameManager::instance.Get();
    return game && (game->HasWon() || game->HasLost());
}
