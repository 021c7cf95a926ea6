#include "game/share/WatchBanner.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/input/InputSystem.h"
#include "game/share/RunSession.h"
#include "game/sim/SimSession.h"

std::string WatchBannerText(bool beatIt, bool ended, int level, int stage, const std::string& result,
                            double seconds) {
    std::string where = "LEVEL " + std::to_string(level);
    if (stage > 0) where += " STAGE " + std::to_string(stage);
    char time[32];
    std::snprintf(time, sizeof time, "%.1f s", seconds);
    // Short enough for the strip of the narrowest phone.
    if (beatIt)
        return (result == "won" ? "BEAT IT: THEY WON IN " : "BEAT IT: THEY LASTED ") + std::string(time);
    return ended ? (result == "won" ? "THE RUN WON IN " : "THE RUN LOST AFTER ") + std::string(time)
                 : "WATCHING A RUN - " + where;
}

void WatchBanner::OnUpdate() {
    RunSession* runs = RunSession::current;
    const bool show = runs && runs->mode() != RunSession::Mode::Play && runs->watched();
    if (banner && banner->activeSelf() != show) banner->SetActive(show);
    if (!show || !text) return;
    const SharedRun& run = *runs->watched();
    const double seconds = static_cast<double>(run.end.frame - std::max<int64_t>(run.battleFrame, 0)) *
                           static_cast<double>(SimSession::kFrameTime);
    std::string words = WatchBannerText(runs->mode() == RunSession::Mode::BeatIt, runs->WatchEnded(),
                                        run.level, run.stage, run.end.result, seconds);
    if (text->text != words) text->SetText(std::move(words));
}

void WatchBanner::OnLateUpdate() {
    RunSession* runs = RunSession::current;
    if (!runs || !runs->Replaying() || runs->FastForward() || !stick) return;
    if (auto* input = engine::input::InputSystem::Of(gameObject().world()))
        stick->ShowHeld(input->controls().ReadVec2(SimSession::kStickPath));
}

SKY_REGISTER_COMPONENT(WatchBanner) {
    r.Field("banner", &WatchBanner::banner);
    r.Field("text", &WatchBanner::text);
    r.Field("stick", &WatchBanner::stick);
}
