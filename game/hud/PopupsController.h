#pragma once
// The praise texts of the head-up display: shown again to replay their appear animation.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class PopupsController : public engine::Component {
public:
    static engine::Ref<PopupsController> instance;
    engine::Ref<engine::GameObject> PerfectText;
    engine::Ref<engine::GameObject> NiceText;

    void RunPerfectText(); // two destructions within a second
    void RunNiceText();

    void OnCreate() override { instance = this; }
};
