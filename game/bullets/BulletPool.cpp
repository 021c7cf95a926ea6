#include "game/bullets/BulletPool.h"

#include <algorithm>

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

void BulletPool::Create(const engine::TemplateRef& tmpl, int32_t count,
                        std::vector<engine::Ref<engine::GameObject>>& list) {
    if (!tmpl || count <= 0) return;
    list.reserve(list.size() + static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        engine::GameObject* root = engine::Instantiate(*tmpl.ptr, &transform());
        if (!root) continue;
        root->SetActive(false);
        list.emplace_back(root);
    }
}

engine::GameObject* BulletPool::GetPlayerPooledObject() {
    return GetFree(playerPooledBullets, playerBulletTemplate, playerAmountToPool);
}
engine::GameObject* BulletPool::GetAiPooledObject() {
    return GetFree(aiPooledBullets, aiBulletTemplate, aiAmountToPool);
}

engine::GameObject* BulletPool::GetFree(std::vector<engine::Ref<engine::GameObject>>& list,
                                        const engine::TemplateRef& tmpl, int32_t startAmount) {
    for (const auto& ref : list)
        if (engine::GameObject* root = ref.Get(); root && !root->activeInHierarchy()) return root;
    // The shot that asked is lost; the next one finds the new roots.
    Create(tmpl, startAmount / 2, list);
    return nullptr;
}

void BulletPool::TakeOut(engine::GameObject& root, bool aiBullet) {
    auto& list = aiBullet ? aiPooledBullets : playerPooledBullets;
    auto it = std::find(list.begin(), list.end(), &root);
    if (it != list.end()) list.erase(it);
}

void BulletPool::PutBack(engine::GameObject& root, bool aiBullet) {
    auto& list = aiBullet ? aiPooledBullets : playerPooledBullets;
    // A root already listed (its life restarted by a second shooter) is not listed twice.
    if (std::find(list.begin(), list.end(), &root) == list.end()) list.emplace_back(&root);
}

void BulletPool::Recall(engine::GameObject& root) {
    auto* laser = root.GetComponent<PlayerLaserBullet>();
    bool aiBullet = true;
    for (BulletController* shot :
         {laser ? laser->bulletController.Get() : nullptr, laser ? laser->rocketController.Get() : nullptr,
          laser ? laser->molotoveController.Get() : nullptr}) {
        if (!shot) continue;
        aiBullet = shot->AiBullet;
        shot->_canHit = true;
        shot->bulletActivation.Clear();
    }
    root.SetActive(false);
    PutBack(root, aiBullet);
}
