#pragma once
// The level-map screen: started after every load, and handing over to the battle when the player
// starts the level.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class GameLevelsMap : public engine::Component {
public:
    static engine::Ref<GameLevelsMap> Instance;
    engine::Ref<engine::GameObject> mapController; // the map's scroller view
    engine::Ref<engine::GameObject> collection;
    engine::Color _GrayColored{0.5f, 0.5f, 0.5f, 1};

    void StartLevel();
    void StartMapView(); // the save is loaded: the map scrolls

    void OnCreate() override;
};
