/*
 * Keeps two lists of ready-made projectile roots, one for the player and one for the enemy, filled
 * at start and enlarged on demand. A request only finds a hidden root; the projectile's own life
 * then calls TakeOut at launch and PutBack at the end.
 */
#include "game/bullets/BulletPool.h"

#include "engine/core/Reflect.h"
#include "engine/core/World.h"
#include "game/bullets/BulletController.h"
#include "game/bullets/PlayerLaserBullet.h"

engine::Ref<BulletPool> BulletPool::instance;

SKY_REGISTER_COMPONENT(BulletPool) {
    r.Field("playerBulletTemplate", &BulletPool::playerBulletTemplate);
    r.Field("aiBulletTemplate", &BulletPool::aiBulletTemplate);
    r.Field("playerAmountToPool", &BulletPool::playerAmountToPool);
    r.Field("aiAmountToPool", &BulletPool::aiAmountToPool);
    r.Action("CreatePlayerBullets", &BulletPool::CreatePlayerBullets);
    r.Action("CreateAiBullets", &BulletPool::CreateAiBullets);
}

void BulletPool::OnCreate() {
    instance = this;
}

void BulletPool::OnStart() {
    CreatePlayerBullets(playerAmountToPool);
    CreateAiBullets(aiAmountToPool);
}

void BulletPool::CreatePlayerBullets(int32_t value) {
    Create(playerBulletTemplate, value, playerPooledBullets);
}
void BulletPool::CreateAiBullets(int32_t value) {
    Create(aiBulletTemplate, value, aiPooledBullets);
}

void BulletPool::Create(const engine::TemplateRef& tmpl, int32_t count, PooledRoots& list) {
    if (!tmpl || count <= 0) return;
    list.Reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        engine::GameObject* root = engine::Instantiate(*tmpl.ptr, &transform());
        if (!root) continue;
        // Hidden is what marks a root as free, so new ones must be hidden before FirstHidden can
        // offer them.
        root->SetActive(false);
        list.PushBack(root);
    }
}

engine::GameObject* BulletPool::GetPlayerPooledObject() {
    return GetFree(playerPooledBullets, playerBulletTemplate, playerAmountToPool);
}
engine::GameObject* BulletPool::GetAiPooledObject() {
    return GetFree(aiPooledBullets, aiBulletTemplate, aiAmountToPool);
}

engine::GameObject* BulletPool::GetFree(PooledRoots& list, const engine::TemplateRef& tmpl,
                                        int32_t startAmount) {
    // The root stays listed and hidden here; the caller has to launch it. With none free, the list
    // grows by half the starting amount, so 20 adds 10, and the caller gets nullptr.
    if (engine::GameObject* root = list.FirstHidden()) return root;
    // The shot that asked is lost; the next one finds the new roots.
    Create(tmpl, startAmount / 2, list);
    return nullptr;
}

void BulletPool::TakeOut(engine::GameObject& root, bool aiBullet) {
    (aiBullet ? aiPooledBullets : playerPooledBullets).Remove(&root);
}

void BulletPool::PutBack(engine::GameObject& root, bool aiBullet) {
    // A root already listed (its life restarted by a second shooter) is not listed twice.
    (aiBullet ? aiPooledBullets : playerPooledBullets).PushBack(&root);
}

// Ends a flight early, doing by hand what the end of BulletController's Life would have done.
void BulletPool::Recall(engine::GameObject& root) {
    auto* laser = root.GetComponent<PlayerLaserBullet>();
    // The side is read from the root's shots; the enemy list is the default when it has none.
    bool aiBullet = true;
    for (BulletController* shot :
         {laser ? laser->bulletController.Get() : nullptr, laser ? laser->rocketController.Get() : nullptr,
          laser ? laser->molotoveController.Get() : nullptr}) {
        if (!shot) continue;
        aiBullet = shot->AiBullet;
        // Every shot is rearmed, since any of them may have spent its hit.
        shot->_canHit = true;
        shot->bulletActivation.Clear();
    }
    // Hiding the root ends its running life, which is why the handles above are only cleared.
    root.SetActive(false);
    PutBack(root, aiBullet);
}
