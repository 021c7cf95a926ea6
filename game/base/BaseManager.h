#pragma once
// The home base's manager object: links the player's bunker roster and turns a fallen side into
// a lost level.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class BunkersManager;

class BaseManager : public engine::Component {
public:
    static engine::Ref<BaseManager> instance;
    engine::Ref<BunkersManager> PlayerArea; // the player's roster

    void OneSideHasLost();
    void GameOver(); // the player's bunkers stop aiming and firing

    void OnCreate() override { instance = this; }
};
