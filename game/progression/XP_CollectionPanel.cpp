#include "game/progression/XP_CollectionPanel.h"

#include "engine/core/Random.h"
#include "engine/core/Reflect.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Widgets.h"
#include "engine/ui/WorldAnchor.h"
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
    const engine::vec2 from = rect->PivotPoint();
    engine::Ref<engine::ui::RectTransform> moving(rect);
    engine::tween::FloatTo(0, 1, seconds, [moving, from, to](float t) {
        if (engine::ui::RectTransform* r = moving.Get()) r->SetCanvasPosition(from + (to - from) * t);
    }).SetLink(widget);
}

namespace {
engine::vec2 CanvasPointOf(engine::Transform* t) {
    if (!t) return {0, 0};
    auto* rect = t->gameObject().GetComponent<engine::ui::RectTransform>();
    return rect ? rect->PivotPoint() : engine::vec2(0, 0);
}
} // namespace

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
    engine::GameObject* wave = NewWave({pos.x, pos.y});
    if (!wave) {
        if (GameManager* game = GameManager::instance.Get()) game->GetCash(reward); // nothing lost
        return;
    }
    const float a = static_cast<float>(engine::SharedRandom().Range(-50, 125));
    MoveOnCanvas(*wave, {pos.x + a, pos.y + 5}, 0.5f);
    StartRoutine(SecondMove(wave, reward));
    wave->SetActive(true);
}

engine::Routine XP_CollectionPanel::SecondMove(engine::Ref<engine::GameObject> wave, int32_t reward) {
    co_await engine::Wait(0.5f);
    if (GameManager* game = GameManager::instance.Get()) game->GetCash(reward);
    engine::GameObject* flying = wave.Get();
    if (!flying) co_return;
    engine::tween::Complete(*flying);
    MoveOnCanvas(*flying, CanvasPointOf(_CoinOrigin.Get()), 1);
    co_await engine::Wait(1);
    if (engine::GameObject* landed = wave.Get()) {
        engine::tween::Complete(*landed);
        engine::Destroy(landed);
    }
}

void XP_CollectionPanel::PlayCahswaves(engine::GameObject* pos, float) {
    if (pos) StartRoutine(WaveFromWorld(pos));
}

engine::Routine XP_CollectionPanel::WaveFromWorld(engine::Ref<engine::GameObject> from) {
    co_await engine::Wait(0.2f);
    engine::GameObject* source = from.Get();
    if (!source || !cashWaves) co_return;
    engine::GameObject* wave = engine::Instantiate(*cashWaves.ptr, &transform());
    if (!wave) co_return;
    wave->transform().SetLocalScale({0.5f, 0.5f, 0.5f});
    if (auto* rect = wave->GetComponent<engine::ui::RectTransform>())
        engine::ui::PlaceAtWorldPoint(*rect, source->transform().position() + engine::vec3(0, 8, 0));
    MoveOnCanvas(*wave, CanvasPointOf(_CoinOrigin.Get()), 0.5f);
    wave->SetActive(true);
    engine::Destroy(wave, 0.6f);
    co_await engine::Wait(0.02f);
}
