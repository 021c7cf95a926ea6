#include "game/waves/EnemyWavesManager.h"

#include <cmath>
#include <string>

#include "engine/core/Random.h"
#include "engine/core/Reflect.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Widgets.h"
#include "engine/ui/WorldAnchor.h"
#include "game/bunkers/BunkersManager.h"
#include "game/canvas/MainCanvas.h"
#include "game/hud/TextPopup.h"
#include "game/state/LevelsController.h"

engine::Ref<EnemyWavesManager> EnemyWavesManager::instance;

SKY_REGISTER_COMPONENT(EnemyWavesManager) {
    r.Field("hasStartedWaves", &EnemyWavesManager::hasStartedWaves);
    r.Field("hasStarted", &EnemyWavesManager::hasStarted);
    r.Action("StartAllWaves", &EnemyWavesManager::StartAllWaves);
}

std::string DamageText(float damage) {
    if (!std::isfinite(damage)) return "-0";
    // Truncated toward zero; beyond what an int holds the number is clamped.
    const double whole = std::trunc(static_cast<double>(damage));
    const double clamped = std::fmax(-2147483647.0, std::fmin(2147483647.0, whole));
    // Appended (not `"-" + ...`: GCC 12 warns falsely, -Wrestrict, inside libstdc++'s operator+ when
    // a release build inlines it).
    std::string text = "-";
    text += std::to_string(static_cast<long long>(clamped));
    return text;
}

void EnemyWavesManager::StartAllWaves(int32_t) {
    // A second run would empty the roster's mana again in the middle of play.
    if (hasStarted) return;
    if (BunkersManager* roster = BunkersManager::instance.Get()) roster->_ManaAmount = 0;
    hasStarted = true;
}

// Each thing the popup needs is looked up before it is created, so a missing one means no number
// and nothing left behind.
void EnemyWavesManager::CreateTextPopUp(float damage, engine::Transform* _transform) {
    LevelsController* catalogue = LevelsController::instance.Get();
    if (!_transform || !catalogue || !catalogue->textPopup) return;
    engine::Transform* panel = nullptr;
    if (MainCanvas* canvas = MainCanvas::instance.Get()) panel = canvas->healthPanel.Get();
    if (!panel) return;
    engine::GameObject* popup = engine::Instantiate(*catalogue->textPopup.ptr, panel);
    if (!popup) return;
    engine::ui::Text* label = nullptr;
    // The label named by TextPopup comes first; a text on the popup's own object is the fallback.
    if (auto* holder = popup->GetComponent<TextPopup>()) label = holder->_text.Get();
    if (!label) label = popup->GetComponent<engine::ui::Text>();
    if (label) label->SetText(DamageText(damage));
    if (auto* rect = popup->GetComponent<engine::ui::RectTransform>()) {
        // Has to come before the position is read below, as the drift starts from where this puts
        // the popup.
        engine::ui::PlaceAtWorldPoint(*rect, _transform->position());
        // Drifts up and to one side, a little further each time, so numbers of one spot do not stack.
        const float k = static_cast<float>(engine::SharedRandom().Range(-50, 125));
        const engine::vec2 from = rect->anchoredPosition;
        // The tween runs over later frames, so it holds a reference that turns null if the popup
        // goes first.
        engine::Ref<engine::ui::RectTransform> moving(rect);
        // k is drawn once, which keeps the path straight. From (300, 200) with k = 100, t = 0.5
        // gives (350, 220) and the end is (400, 240).
        engine::tween::FloatTo(0, 1, 0.5f, [moving, from, k](float t) {
            if (engine::ui::RectTransform* r = moving.Get())
                r->anchoredPosition = from + engine::vec2(k, 40) * t;
        }).SetLink(*popup);
    }
    // Outlasts the 0.5 s drift, so the number rests for 0.2 s before it goes.
    engine::Destroy(popup, 0.7f);
}
