/*
 * Keeps one map screen and hands control over from it: StartMapView activates the scroller, while
 * StartLevel hides the map and the currency panels before it asks the save manager for its second
 * load. A step whose object is missing is skipped.
 */
#include "game/map/GameLevelsMap.h"

#include "engine/core/Reflect.h"
#include "engine/core/World.h"
#include "game/canvas/MainCanvas.h"
#include "game/save/SaveManager.h"

engine::Ref<GameLevelsMap> GameLevelsMap::Instance;

SKY_REGISTER_COMPONENT(GameLevelsMap) {
    r.Field("mapController", &GameLevelsMap::mapController);
    r.Field("collection", &GameLevelsMap::collection);
    r.Field("_GrayColored", &GameLevelsMap::_GrayColored);
    r.Action("StartLevel", &GameLevelsMap::StartLevel);
    r.Action("StartMapView", &GameLevelsMap::StartMapView);
}

void GameLevelsMap::OnCreate() {
    // A second copy destroys its own object and returns before the assignment, so Instance still
    // refers to the first.
    if (Instance && Instance.Get() != this) {
        engine::Destroy(&gameObject());
        return;
    }
    Instance = this;
}

void GameLevelsMap::StartLevel() {
    if (collection) collection->SetActive(false);
    if (MainCanvas* canvas = MainCanvas::instance.Get()) canvas->DisableCurrencyPanels();
    if (SaveManager* save = SaveManager::instance.Get()) save->SecondLoad();
}

void GameLevelsMap::StartMapView() {
    if (mapController) mapController->SetActive(true);
}
