#pragma once
// Every projectile of the game, the airship's and the enemy's, created once and hidden, in two
// free lists. A shooter takes the first free root from the front of its list; the root comes back
// at the back 5 s later. An exhausted list grows by half its start amount and that one shot is lost.
// Taking out and putting back cost the same however many projectiles a level pools.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "game/bullets/PooledRoots.h"

class BulletPool : public engine::Component {
public:
    // --- Fields, in declaration order -------------------------------------------------------------
    static engine::Ref<BulletPool> instance;
    engine::TemplateRef playerBulletTemplate;
    engine::TemplateRef aiBulletTemplate;
    int32_t playerAmountToPool = 0;
    int32_t aiAmountToPool = 0;
    PooledRoots playerPooledBullets;
    PooledRoots aiPooledBullets;

    // --- Handing out --------------------------------------------------------------------------------
    engine::GameObject* GetPlayerPooledObject(); // a free player projectile root, or nullptr
    engine::GameObject* GetAiPooledObject();     // a free enemy projectile root, or nullptr
    void CreatePlayerBullets(int32_t value);
    void CreateAiBullets(int32_t value);

    // --- The projectile's life (BulletController) ---------------------------------------------------
    void TakeOut(engine::GameObject& root, bool aiBullet); // in flight: out of its list
    void PutBack(engine::GameObject& root, bool aiBullet); // free again, at the back
    // A projectile taken out of the sky before its time (its bunker fell): hidden, harmless no more
    // for its next shooter, and free again at the back of its list.
    void Recall(engine::GameObject& root);

    // --- Hooks ------------------------------------------------------------------------------------
    void OnCreate() override;
    void OnStart() override;

private:
    void Create(const engine::TemplateRef& tmpl, int32_t count, PooledRoots& list);
    engine::GameObject* GetFree(PooledRoots& list, const engine::TemplateRef& tmpl, int32_t startAmount);
};
