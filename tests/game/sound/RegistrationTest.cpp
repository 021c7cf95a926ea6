// The sound components as the content loader sees them: authored fields by their exact names.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/Reflect.h"

using namespace engine;

namespace {
// Reads the global type registry by the same strings that authored content uses, so a field or
// action that is renamed or left unregistered fails here. One test walks a table of fields and
// compares their value kinds, looking inside lists at the element type; the other looks up actions
// by name. No scene is built and no component is created: only the type descriptions are read.
struct Authored {
    const char* component;
    const char* field;
    ValueKind kind;
};
// The spellings are lookup keys and have to match the registered names letter for letter, odd ones
// included.
const Authored kFields[] = {
    {"SoundController", "audioSources", ValueKind::List},
    {"GroundSoundManager", "ConfitteSound", ValueKind::Asset},
    {"GroundSoundManager", "Exlopsion", ValueKind::Asset},
    {"GroundSoundManager", "ExlopsionBig", ValueKind::Asset},
    {"GroundSoundManager", "FaillSound", ValueKind::Asset},
    {"GroundSoundManager", "hmveeShot", ValueKind::Asset},
    {"GroundSoundManager", "RocketShot", ValueKind::Asset},
    {"HelocptierSoundManager", "ClickSounds", ValueKind::List},
    {"HelocptierSoundManager", "MatchSounds", ValueKind::Asset},
    {"HelocptierSoundManager", "PumpSounds", ValueKind::Asset},
    {"HelocptierSoundManager", "ShuffleSounds", ValueKind::Asset},
    {"HelocptierSoundManager", "SwapSound", ValueKind::Asset},
    {"HelocptierSoundManager", "BombDroping", ValueKind::Asset},
    {"HelocptierSoundManager", "weapon", ValueKind::Asset},
    {"AudioSource", "clip", ValueKind::Asset},
    {"AudioSource", "volume", ValueKind::Float},
};
} // namespace

TEST(SoundRegistrationTest, EveryAuthoredFieldIsRegisteredWithItsKind) {
    for (const Authored& a : kFields) {
        SCOPED_TRACE(std::string(a.component) + "." + a.field);
        const ComponentType* type = Registry::Get().FindComponent(a.component);
        // The lines after each ASSERT use the pointer, so a miss ends the whole test and later
        // rows go unchecked; the trace names the row.
        ASSERT_NE(type, nullptr);
        const FieldDesc* f = type->FindField(a.field);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->type->kind, a.kind);
        // For a list the element decides: ClickSounds must hold AudioClip assets, while the
        // element of audioSources is no asset and skips the check below.
        const TypeDesc* t = f->type->kind == ValueKind::List ? f->type->element : f->type;
        if (t->kind == ValueKind::Asset) {
            EXPECT_STREQ(t->assetKind, "AudioClip");
        }
    }
    // Compared by address, so the list has to refer to the very descriptor registered for
    // AudioSource.
    EXPECT_EQ(
        Registry::Get().FindComponent("SoundController")->FindField("audioSources")->type->element->component,
        &ComponentTypeFor<AudioSource>());
}

TEST(SoundRegistrationTest, TheEventsAreActionsForButtonsAndAnimations) {
    // The first entry spells out std::pair so that the element type can be deduced; the others are
    // bare braces.
    for (auto [component, action] : {std::pair{"GroundSoundManager", "PlayConfitteSound"},
                                     {"GroundSoundManager", "PlayExplosion"},
                                     {"HelocptierSoundManager", "PlayPerfectSounds"},
                                     {"HelocptierSoundManager", "PlaySwapSound"},
                                     {"SoundController", "ReleaseSounds"},
                                     {"AudioSource", "Play"}}) {
        SCOPED_TRACE(std::string(component) + "." + action);
        ASSERT_NE(Registry::Get().FindComponent(component), nullptr);
        EXPECT_NE(Registry::Get().FindComponent(component)->FindAction(action), nullptr);
    }
}
