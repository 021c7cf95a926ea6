#include "game/share/ShareRunButton.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "game/share/RunLink.h"
#include "game/share/RunSession.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace {

enum class Offer { None, Share, BeatIt };

#ifdef __EMSCRIPTEN__
constexpr bool kBrowser = true;
#else
constexpr bool kBrowser = false;
#endif

Offer WhatToOffer() {
    RunSession* runs = RunSession::current;
    if (!runs) return Offer::None;
    if (runs->mode() == RunSession::Mode::Watch) return runs->WatchEnded() ? Offer::BeatIt : Offer::None;
    return runs->finished() ? Offer::Share : Offer::None;
}

std::string Stamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
#ifdef _WIN32
    gmtime_s(&utc, &now);
#else
    gmtime_r(&now, &utc);
#endif
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

} // namespace

std::string WriteKeptRun(const std::string& folder, std::string& error) {
    RunSession* runs = RunSession::current;
    if (!runs || !runs->finished()) {
        error = "no run to keep";
        return {};
    }
    const SharedRun& run = *runs->finished();
    std::error_code ec;
    std::filesystem::path dir = std::filesystem::path(folder);
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        error = dir.string() + ": cannot be made (" + ec.message() + ")";
        return {};
    }
    const std::string base =
        "level-" + std::to_string(run.level) + "-stage-" + std::to_string(run.stage) + "-" + Stamp();
    std::filesystem::path file = dir / (base + ".run");
    for (int n = 2; std::filesystem::exists(file, ec) && n < 100; ++n)
        file = dir / (base + "-" + std::to_string(n) + ".run");
    if (!WriteRunFile(file, run, error)) return {};
    return file.string();
}

void ShareRunButton::OnEnable() {
    shared_ = false;
    if (note) note->SetText("");
    Show();
}

void ShareRunButton::OnUpdate() {
    Show();
}

void ShareRunButton::Show() {
    const Offer offer = WhatToOffer();
    if (button && button->activeSelf() != (offer != Offer::None)) button->SetActive(offer != Offer::None);
    if (label && offer != Offer::None) {
        const char* words = offer == Offer::BeatIt ? "BEAT IT"
                            : !shared_             ? "SHARE RUN"
                            : kBrowser             ? "SHARED"
                                                   : "SAVED";
        if (label->text != words) label->SetText(words);
    }
}

void ShareRunButton::Press() {
    switch (WhatToOffer()) {
    case Offer::BeatIt:
        RunSession::current->BeatIt();
        break;
    case Offer::Share:
        Share();
        break;
    case Offer::None:
        break;
    }
}

void ShareRunButton::Share() {
    RunSession* runs = RunSession::current;
#ifdef __EMSCRIPTEN__
    // The page makes the link from its own address and offers it (copied, or the phone's share sheet).
    const std::string fragment = RunLinkFragment(*runs->finished());
    EM_ASM(
        {
            if (window.skyraidPage && window.skyraidPage.shareRun)
                window.skyraidPage.shareRun(UTF8ToString($0));
        },
        fragment.c_str());
    shared_ = true;
    if (note) note->SetText("Link ready: send it to a friend");
#else
    std::string error;
    const std::string file = WriteKeptRun(runs->runsFolder.string(), error);
    shared_ = !file.empty();
    if (shared_) {
        std::printf("skyraid: run kept in %s\n", file.c_str());
        std::fflush(stdout);
    } else {
        engine::log::Error("run not kept: {}", error);
    }
    if (note)
        note->SetText(shared_ ? "runs/" + std::filesystem::path(file).filename().string()
                              : "The run could not be saved");
#endif
}

SKY_REGISTER_COMPONENT(ShareRunButton) {
    r.Field("button", &ShareRunButton::button);
    r.Field("label", &ShareRunButton::label);
    r.Field("note", &ShareRunButton::note);
    r.Action("Press", &ShareRunButton::Press);
}
