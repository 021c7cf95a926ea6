// The members of the game-state manager that the touch-input tests use, until it is in the tree.
#include "game/state/GameManager.h"

engine::Ref<GameManager> GameManager::instance;

void GameManager::OnCreate() {
    instance = this;
}
void GameManager::OnStart() {}
void GameManager::OnUpdate() {}
void GameManager::OnDrawGui() {}
