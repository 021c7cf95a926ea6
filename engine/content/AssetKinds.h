#pragma once
// The kinds of asset a content file may define (materials, sprites, animation clips, and whatever
// else a type list registers): each is a class with a `name` member and a registered record of its
// authored fields, published into Assets under its name.
//
//     SKY_REGISTER_RECORD(AudioClip) { r.Field("volume", &AudioClip::volume); }
//     SKY_REGISTER_ASSET_KIND(AudioClip);

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Reflect.h"

namespace engine::content {

struct AssetKind {
    std::string kind;
    const RecordDesc* fields = nullptr;
    std::shared_ptr<void> (*make)(const std::string& name) = nullptr;
    void (*publish)(const std::string& name, const std::shared_ptr<void>& asset) = nullptr;
};

class AssetKinds {
public:
    static AssetKinds& Get();
    const AssetKind* Find(std::string_view kind) const;
    std::string Names() const; // "AnimationClip, Material, Sprite"

    template <class A> bool Add() {
        AssetKind k;
        k.kind = AssetTraits<A>::kKind;
        k.fields = &RecordDescFor<A>();
        k.make = [](const std::string& name) -> std::shared_ptr<void> {
            auto a = std::make_shared<A>();
            a->name = name;
            return a;
        };
        k.publish = [](const std::string& name, const std::shared_ptr<void>& asset) {
            Assets::Get().Share<A>(name, std::static_pointer_cast<A>(asset));
        };
        kinds_[k.kind] = std::move(k);
        return true;
    }

private:
    std::map<std::string, AssetKind, std::less<>> kinds_;
};

} // namespace engine::content

// Defines SkyRegisterAssetKind_<Type>() (see SKY_REGISTER_COMPONENT); the type list calls it through
// SKY_ASSET_KIND(Type) after SKY_RECORD(Type).
#define SKY_REGISTER_ASSET_KIND(Type)                                                                        \
    void SkyRegisterAssetKind_##Type();                                                                      \
    void SkyRegisterAssetKind_##Type() {                                                                     \
        ::engine::content::AssetKinds::Get().Add<Type>();                                                    \
    }                                                                                                        \
    static_assert(true, "a registration ends with a semicolon")
#define SKY_ASSET_KIND(Type)                                                                                 \
    do {                                                                                                     \
        void SkyRegisterAssetKind_##Type();                                                                  \
        SkyRegisterAssetKind_##Type();                                                                       \
    } while (false)
