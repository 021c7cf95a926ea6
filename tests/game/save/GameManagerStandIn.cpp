// The parts of GameManager the save manager talks to, for as long as the real one is not in the
// tree: the switches and the numbers it copies, and the loss flag's immediate save.

#include "game/save/SaveManager.h"
#include "game/state/GameManager.h"

#include "engine/core/World.h"

engine::Ref<GameManager> GameManager::instance;

void GameManager::HasStarted(bool value) {
    hasStarted = value;
}
void GameManager::IsEoL(bool value) {
    isEoL = value;
}
void GameManager::HasWon(bool value) {
    hasWon = value;
}
void GameManager::HasLost(bool value) {
    hasLost = value;
    if (SaveManager* save = SaveManager::instance.Get()) save->Save();
}
void GameManager::IsSoundOn(bool value) {
    isSoundOn = value;
}
void GameManager::IsHapticOn(bool value) {
    isHapticOn = value;
}
void GameManager::SoundButton() {}
void GameManager::HapticButton() {}
void GameManager::GetCash(int32_t value) {
    _currency += static_cast<float>(value);
}
void GameManager::SpendCash(int32_t value) {
    _currency -= static_cast<float>(value);
}
void GameManager::SetScreenResolution(int32_t) {}
void GameManager::RestartFunction() {}
void GameManager::PauseFunction() {}
void GameManager::ResumeFunction() {}
void GameManager::Testing() {}
std::string GameManager::FrameTimeText() const {
    return {};
}
void GameManager::OnCreate() {
    gameObject().world().DontDestroyOnLoad(&gameObject());
    if (!instance)
        instance = this;
    else if (instance.Get() != this)
        gameObject().world().Destroy(&gameObject());
}
void GameManager::OnStart() {}
void GameManager::OnUpdate() {}
void GameManager::OnDrawGui() {}
