/*
 * Flies copies of the cashWaves object across the canvas to the coin counter. SendReward launches
 * a wave that carries money: it bursts sideways, then SecondMove credits the reward, turns the
 * wave to the counter and destroys it. PlayCahswaves launches one from a world position that is
 * only for show and credits nothing. Both kinds move through MoveOnCanvas.
 */
#include "game/progression/XP_CollectionPanel.h"

#include "engine/core/Random.h"
#include "engine/core/Reflect.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Widgets.h"
#include "engine/ui/WorldAnchor.h"
#include "game/deck/PlayerDeckPanel.h"
#include "game/state/GameManager.h"

engine::Ref<XP_CollectionPanel> XP_CollectionPanel::instance;

SKY_REGISTER_COMPONENT(XP_CollectionPanel) {
    r.Field("speed", &XP_CollectionPanel::speed);
    r.Field("amount", &XP_CollectionPanel::amount);
    r.Field("DesiredAmount", &XP_CollectionPanel::DesiredAmount);
    r.Field("CashWavesAmount", &XP_CollectionPanel::CashWavesAmount);
    r.Field("cashWaves", &XP_CollectionPanel::cashWaves);
    r.Field("_CoinOrigin", &XP_CollectionPanel::_CoinOrigin);
}

void MoveOnCanvas(engine::GameObject& widget, engine::vec2 to, float seconds) {
    auto* rect = widget.GetComponent<engine::ui::RectTransform>();
    if (!rect) return;
    // The start point is read once, at the call, so a widget must be placed before it is sent off.
    const engine::vec2 from = rect->PivotPoint();
    // The tween looks the widget up through a Ref at each step, so one destroyed in flight is
    // skipped.
    engine::Ref<engine::ui::RectTransform> moving(rect);
    engine::tween::FloatTo(0, 1, seconds, [moving, from, to](float t) {
        if (engine::ui::RectTransform* r = moving.Get()) r->SetCanvasPosition(from + (to - from) * t);
    }).SetLink(widget);
}

namespace {
// The deck's cash desk credits and saves a little later; without a deck the game manager credits.
void Credit(int32_t reward) {
    if (PlayerDeckPanel* deck = PlayerDeckPanel::instance.Get())
        deck->GetCash(reward);
    else if (GameManager* game = GameManager::instance.Get())
        game->GetCash(reward);
}

engine::vec2 CanvasPointOf(engine::Transform* t) {
    // Without a target, or one without a RectTransform, the wave heads for canvas point 0, 0.
    if (!t) return {0, 0};
    auto* rect = t->gameObject().GetComponent<engine::ui::RectTransform>();
    return rect ? rect->PivotPoint() : engine::vec2(0, 0);
}
} // namespace

// The copy is only placed and scaled here; the caller activates it once its movement is set up.
engine::GameObject* XP_CollectionPanel::NewWave(engine::vec2 canvasPoint) {
    if (!cashWaves) return nullptr;
    engine::GameObject* wave = engine::Instantiate(*cashWaves.ptr, &transform());
    if (!wave) return nullptr;
    wave->transform().SetLocalScale({0.5f, 0.5f, 0.5f});
    if (auto* rect = wave->GetComponent<engine::ui::RectTransform>()) rect->SetCanvasPosition(canvasPoint);
    return wave;
}

// The wave first bursts out sideways (a random few units), then turns for the counter: the cash is
// paid as it turns, and the wave goes once it has landed.
void XP_CollectionPanel::SendReward(engine::vec3 pos, int32_t reward) {
    // Only x and y are used, as a canvas point, unlike in PlayCahswaves, which starts from a world
    // position.
    engine::GameObject* wave = NewWave({pos.x, pos.y});
    if (!wave) {
        Credit(reward); // nothing lost
        return;
    }
    const float a = static_cast<float>(engine::SharedRandom().Range(-50, 125));
    // With x at 300 and a draw of 40, the burst ends at 340, five units higher. Its half second
    // matches the first wait in SecondMove.
    MoveOnCanvas(*wave, {pos.x + a, pos.y + 5}, 0.5f);
    StartRoutine(SecondMove(wave, reward));
    wave->SetActive(true);
}

engine::Routine XP_CollectionPanel::SecondMove(engine::Ref<engine::GameObject> wave, int32_t reward) {
    co_await engine::Wait(0.5f);
    // The credit comes before the wave is looked up, so the reward is paid even if the wave was
    // destroyed during the burst.
    Credit(reward);
    engine::GameObject* flying = wave.Get();
    if (!flying) co_return;
    // The burst may still have a last step to run. Completing it first keeps two tweens from
    // moving the wave at once and lets the next flight start from the burst's end.
    engine::tween::Complete(*flying);
    MoveOnCanvas(*flying, CanvasPointOf(_CoinOrigin.Get()), 1);
    co_await engine::Wait(1);
    // The wave is looked up again because it may have gone during the second's wait.
    if (engine::GameObject* landed = wave.Get()) {
        engine::tween::Complete(*landed);
        engine::Destroy(landed);
    }
}

void XP_CollectionPanel::PlayCahswaves(engine::GameObject* pos, float) {
    if (pos) StartRoutine(WaveFromWorld(pos->transform().position()));
}

// The point is taken when the wave is asked for: a destroyed target may be gone 0.2 s later.
engine::Routine XP_CollectionPanel::WaveFromWorld(engine::vec3 from) {
    co_await engine::Wait(0.2f);
    // Checked after the wait, as the template could have gone in the meantime.
    if (!cashWaves) co_return;
    engine::GameObject* wave = engine::Instantiate(*cashWaves.ptr, &transform());
    if (!wave) co_return;
    wave->transform().SetLocalScale({0.5f, 0.5f, 0.5f});
    if (auto* rect = wave->GetComponent<engine::ui::RectTransform>())
        engine::ui::PlaceAtWorldPoint(*rect, from + engine::vec3(0, 8, 0));
    MoveOnCanvas(*wave, CanvasPointOf(_CoinOrigin.Get()), 0.5f);
    wave->SetActive(true);
    // The delay outlasts the 0.5 s flight by 0.1 s, so the wave can reach the counter before it
    // goes.
    engine::Destroy(wave, 0.6f);
    co_await engine::Wait(0.02f);
}
