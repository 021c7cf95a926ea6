/*
 * Construction installs the shared services the options ask for, and destruction takes down the
 * sink, the backend and the mixer. A service that cannot start leaves a note and the rest carry
 * on.
 */
#include "engine/runtime/AppServices.h"

#include "engine/platform/Analytics.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Locale.h"

namespace engine::runtime {

AppServices::AppServices(AppServicesOptions options) {
    platform::SetNumberFormat(platform::SystemNumberFormat());
    if (options.analytics) {
        platform::DataFolderResult folder = platform::DataFolder();
        if (folder.ok())
            analytics::SetSink(std::make_shared<analytics::JsonLinesFileSink>(folder.folder));
        else
            notes_.push_back("analytics off: " + folder.error);
    }
    if (options.haptics) {
#ifdef __EMSCRIPTEN__
        std::unique_ptr<haptics::Backend> rumble = haptics::MakeBrowserVibrationBackend();
        if (!rumble) notes_.push_back("this browser cannot vibrate: haptics do nothing");
#else
        std::unique_ptr<haptics::Backend> rumble = haptics::MakeSdlRumbleBackend();
        if (!rumble) notes_.push_back("no rumble device: haptics do nothing");
#endif
        haptics::SetBackend(std::move(rumble));
    }
    // The current mixer now points into this object, so nested instances must be destroyed in
    // reverse order of creation.
    previousMixer_ = Mixer::SwapCurrent(&mixer_);
    if (options.audioDevice && !mixer_.OpenDevice()) notes_.push_back("no sound: " + mixer_.deviceError());
}

AppServices::~AppServices() {
    // The device closes before the swap, and the swap must come before mixer_ is destroyed, or the
    // current pointer would dangle.
    mixer_.CloseDevice();
    Mixer::SwapCurrent(previousMixer_);
    haptics::SetBackend(nullptr);
    analytics::SetSink(nullptr);
}

} // namespace engine::runtime
