#include "DemoScene.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <cstdio>
#include <string>

namespace demo {

using namespace engine::render;

namespace {

// Builds translate * rotate * scale, so a point is scaled first, then turned about Y, then moved.
// With position (10, 0, 0), scale (2, 1, 1) and yaw 90, the point (1, 0, 0) becomes (2, 0, 0),
// then (0, 0, -2), then (10, 0, -2).
glm::mat4 Place(glm::vec3 position, glm::vec3 scale, float yawDegrees = 0.0f) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), position);
    m = glm::rotate(m, glm::radians(yawDegrees), glm::vec3(0, 1, 0));
    return glm::scale(m, scale);
}

// Colour channels are given as 0 to 255 but alpha already as 0 to 1. Dividing by 255.0f avoids
// integer division, which would turn 196 into 0.
glm::vec4 Rgb(int r, int g, int b, float a = 1.0f) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a};
}

// A cheap repeatable scatter, so the field looks the same every run.
float Hash(int i) {
    float x = std::sin(static_cast<float>(i) * 127.1f + 311.7f) * 43758.5453f;
    // Subtracting the floor gives a positive fraction for negative values too: -2.3 - (-3) = 0.7.
    return x - std::floor(x);
}

void Ground(DrawList& list) {
    list.Add(MeshKind::Plane, Place({0, 0, 40}, {400, 1, 400}), Rgb(104, 156, 78));
    // Fields in slightly different greens and straw break up the plain.
    for (int i = 0; i < 18; ++i) {
        // Odd fields go right of the road and even ones left, 14 to 32 units out. Each use of Hash
        // adds its own offset to i, so that place and colour do not vary together.
        float x = (i % 2 ? 1.0f : -1.0f) * (14.0f + Hash(i + 1000) * 18.0f),
              z = i * 9.0f + Hash(i + 1100) * 6.0f;
        // The second draw is made only when the first is 0.6 or less, so it splits the two greens
        // among the fields that are not straw.
        glm::vec4 field = Hash(i + 1200) > 0.6f   ? Rgb(168, 170, 96)
                          : Hash(i + 1300) > 0.5f ? Rgb(92, 146, 70)
                                                  : Rgb(118, 166, 84);
        list.Add(MeshKind::Box,
                 Place({x, 0.005f, z}, {12 + Hash(i) * 8, 0.01f, 8 + Hash(i + 1) * 5}, 8 * Hash(i + 5)),
                 field);
    }
    // The road the enemy column follows, and the river beside it.
    list.Add(MeshKind::Box, Place({0, 0.02f, 40}, {7, 0.04f, 300}), Rgb(196, 176, 138));
    // The flat layers have rising centre heights, 0.005 for fields, 0.01 for the river and 0.02
    // for the road, and grow thicker in step. This keeps their top faces apart in depth where the
    // river crosses a field; at equal heights they would flicker.
    list.Add(MeshKind::Box, Place({-26, 0.01f, 40}, {14, 0.02f, 300}), Rgb(88, 160, 205));
    for (int i = 0; i < 60; ++i) {
        float x = (Hash(i) - 0.5f) * 110.0f, z = Hash(i + 100) * 150.0f + 8.0f;
        // Drops trees near the road, near the river centred on x = -26, and outside a wedge that
        // widens with distance: at z = 50 the limit is 30 + 20 = 50. The loop therefore gives
        // fewer trees than its count when a candidate is dropped.
        if (std::abs(x) < 7.0f || std::abs(x + 26.0f) < 10.0f || std::abs(x) > 30.0f + z * 0.4f) continue;
        float h = 2.5f + Hash(i + 200) * 2.5f;
        glm::vec4 leaf = Hash(i + 300) > 0.5f ? Rgb(62, 130, 70) : Rgb(84, 148, 64);
        list.Add(MeshKind::Cylinder, Place({x, h * 0.2f, z}, {0.5f, h * 0.4f, 0.5f}), Rgb(112, 82, 58));
        list.Add(MeshKind::Cone, Place({x, h * 0.75f, z}, {2.6f, h, 2.6f}), leaf);
    }
    for (int i = 0; i < 14; ++i) {
        float x = (Hash(i + 400) - 0.5f) * 90.0f, z = Hash(i + 500) * 140.0f;
        // Only the road strip is kept clear of rocks; one may lie in the river.
        if (std::abs(x) < 6.0f) continue;
        float s = 1.0f + Hash(i + 600) * 1.6f;
        list.Add(MeshKind::Sphere, Place({x, s * 0.25f, z}, {s * 1.4f, s * 0.8f, s}), Rgb(150, 150, 142));
    }
}

// The point given is the centre at ground level. Roof, turret, gun and slit belong to the intact
// form alone, and the gun and slit are on the -z side, towards the airship.
void Bunker(DrawList& list, glm::vec3 at, bool wrecked) {
    glm::vec4 wall = wrecked ? Rgb(70, 66, 62) : Rgb(168, 160, 140);
    glm::vec4 roof = wrecked ? Rgb(52, 50, 48) : Rgb(120, 126, 104);
    list.Add(MeshKind::Box, Place(at + glm::vec3(0, 1.2f, 0), {6, wrecked ? 1.4f : 2.4f, 6}), wall);
    if (!wrecked) {
        list.Add(MeshKind::Box, Place(at + glm::vec3(0, 2.6f, 0), {6.6f, 0.4f, 6.6f}), roof);
        list.Add(MeshKind::Cylinder, Place(at + glm::vec3(0, 3.3f, 0), {2.2f, 1.0f, 2.2f}), roof);
        list.Add(MeshKind::Box, Place(at + glm::vec3(0, 3.4f, -1.8f), {0.4f, 0.4f, 2.4f}), Rgb(60, 60, 60));
        list.Add(MeshKind::Box, Place(at + glm::vec3(0, 1.6f, -3.05f), {3.5f, 0.5f, 0.2f}), Rgb(40, 40, 40));
    }
}

void Tank(DrawList& list, glm::vec3 at, float yaw, glm::vec4 paint) {
    // The base has unit scale, so yaw turns the parts together without stretching them. Each part
    // is placed in the tank's own space first, which is why base stands on the left of the
    // product.
    glm::mat4 base = Place(at, {1, 1, 1}, yaw);
    auto part = [&](MeshKind kind, glm::vec3 offset, glm::vec3 scale, glm::vec4 colour) {
        list.Add(kind, base * Place(offset, scale), colour);
    };
    part(MeshKind::Box, {0, 0.7f, 0}, {2.6f, 1.0f, 4.0f}, paint);
    part(MeshKind::Box, {-1.35f, 0.45f, 0}, {0.5f, 0.8f, 4.2f}, Rgb(54, 54, 50));
    part(MeshKind::Box, {1.35f, 0.45f, 0}, {0.5f, 0.8f, 4.2f}, Rgb(54, 54, 50));
    // Only the colour channels are darkened; scaling the whole vec4 would also lower the alpha and
    // make the turret see-through.
    part(MeshKind::Cylinder, {0, 1.5f, -0.2f}, {1.7f, 0.6f, 1.7f}, glm::vec4(glm::vec3(paint) * 0.9f, 1.0f));
    // Place can turn only about Y, so the barrel is composed by hand: the cylinder is stretched
    // along Y to its length and then tipped 90 degrees about X to lie along Z. It points to the
    // tank's local -z, its front.
    list.Add(MeshKind::Cylinder,
             base * glm::translate(glm::mat4(1), {0, 1.55f, -1.6f}) *
                 glm::rotate(glm::mat4(1), glm::radians(90.0f), {1, 0, 0}) *
                 glm::scale(glm::mat4(1), {0.25f, 2.4f, 0.25f}),
             Rgb(70, 74, 60));
}

void Airship(DrawList& list, glm::vec3 at, float seconds) {
    float bob = std::sin(seconds * 1.7f) * 0.25f;
    // The 0.75 scale in the base shrinks offsets as well as sizes: the envelope's 2.4 offset
    // becomes 1.8. The bob stays inside this function, so what BuildFrame places by the ship's
    // position does not bob with it. The fins are at -z, so the nose points to +z.
    glm::mat4 base = Place(at + glm::vec3(0, bob, 0), {0.75f, 0.75f, 0.75f}, std::sin(seconds * 0.6f) * 6.0f);
    auto part = [&](MeshKind kind, glm::vec3 offset, glm::vec3 scale, glm::vec4 colour) {
        list.Add(kind, base * Place(offset, scale), colour);
    };
    glm::vec4 envelope = Rgb(214, 74, 60), trim = Rgb(246, 210, 120), cabin = Rgb(236, 230, 214);
    part(MeshKind::Sphere, {0, 2.4f, 0}, {4.4f, 4.2f, 11.0f}, envelope);
    // Slightly wider and taller than the envelope but much shorter, so it shows as a band around
    // it.
    part(MeshKind::Sphere, {0, 2.4f, 0.5f}, {4.55f, 4.35f, 2.2f}, trim);
    part(MeshKind::Box, {0, 4.3f, -4.3f}, {0.3f, 2.0f, 2.4f}, trim);
    part(MeshKind::Box, {0, 0.5f, -4.3f}, {0.3f, 2.0f, 2.4f}, trim);
    part(MeshKind::Box, {1.9f, 2.4f, -4.3f}, {2.0f, 0.3f, 2.4f}, trim);
    part(MeshKind::Box, {-1.9f, 2.4f, -4.3f}, {2.0f, 0.3f, 2.4f}, trim);
    part(MeshKind::Box, {0, -0.1f, 0.6f}, {1.5f, 1.0f, 3.4f}, cabin);
    part(MeshKind::Box, {0, 0.45f, 0.6f}, {1.7f, 0.15f, 3.6f}, Rgb(110, 80, 62));
    part(MeshKind::Cylinder, {0, -0.8f, 1.4f}, {0.7f, 0.5f, 0.7f}, Rgb(60, 64, 70));
    part(MeshKind::Sphere, {1.1f, -0.1f, -1.2f}, {0.5f, 0.5f, 0.9f}, Rgb(60, 64, 70));
    part(MeshKind::Sphere, {-1.1f, -0.1f, -1.2f}, {0.5f, 0.5f, 0.9f}, Rgb(60, 64, 70));
}

void Smoke(DrawList& list, glm::vec3 at, float seconds, int seed) {
    for (int i = 0; i < 24; ++i) {
        // Age runs from 0 to 1 and wraps, with Hash giving each puff its own phase, so no particle
        // state is stored. At 2 seconds with a phase of 0.3 it is fmod(1.2, 1) = 0.2: the puff has
        // risen 2.4, its size is 3 and its alpha 0.44. Negative time would give negative ages.
        float age = std::fmod(seconds * 0.45f + Hash(seed + i), 1.0f);
        glm::vec3 drift(std::sin(seed + i * 1.3f) * 1.5f * age + age * 3.0f, age * 12.0f,
                        std::cos(i * 0.7f) * age);
        float grey = 0.25f + 0.35f * age;
        // Alpha falls to zero as age nears 1, which hides the jump back to the source.
        list.particles.push_back({at + drift, 2.0f + age * 5.0f, {grey, grey, grey, 0.55f * (1.0f - age)}});
    }
    for (int i = 0; i < 18; ++i) {
        float age = std::fmod(seconds * 1.4f + Hash(seed + 50 + i), 1.0f);
        // The sideways offset does not depend on age, so a flame climbs straight up from its own
        // spot while smoke spreads.
        glm::vec3 drift((Hash(seed + 80 + i) - 0.5f) * 2.4f, age * 3.0f + 0.3f,
                        (Hash(seed + 90 + i) - 0.5f) * 2.4f);
        glm::vec4 fire =
            glm::mix(glm::vec4(1.0f, 0.85f, 0.35f, 0.9f), glm::vec4(0.95f, 0.3f, 0.08f, 0.0f), age);
        list.particles.push_back({at + drift, 1.8f * (1.0f - age * 0.6f), fire});
    }
}

void Tracers(DrawList& list, glm::vec3 from, glm::vec3 to, float seconds) {
    for (int i = 0; i < 6; ++i) {
        // Six shots stay a sixth of the path apart, each wrapping from the target back to the
        // muzzle. At 0.5 seconds the first is at 0.8 and the third at 0.133.
        float t = std::fmod(seconds * 1.6f + i / 6.0f, 1.0f);
        list.particles.push_back({glm::mix(from, to, t), 0.7f, {1.0f, 0.55f, 0.2f, 1.0f}});
    }
}

void HealthBarAt(DrawList& list, glm::vec3 world, float health) {
    ScreenPoint p = WorldToScreen(list.camera, list.width, list.height, world);
    // A point behind the camera has no useful pixel position, so its bar is left out.
    if (!p.inFront) return;
    glm::vec2 size(96, 14);
    glm::vec2 corner = p.pixel - size * 0.5f;
    // The backing reaches 3 pixels past the bar on each side, hence 3 off the corner and 6 on the
    // size.
    list.ui.push_back(UiRect{corner - glm::vec2(3), size + glm::vec2(6), Rgb(20, 24, 30, 0.75f), 8});
    glm::vec4 colour = health > 0.5f ? Rgb(110, 220, 90) : Rgb(240, 90, 60);
    UiRect fill{corner, size, colour, 6};
    // The fill keeps its full size and is cut by fraction: health 0.35 shows about 34 of the 96
    // pixels. Health is expected in 0 to 1, and exactly 0.5 already takes the red colour.
    fill.fillAmount = health;
    list.ui.push_back(fill);
}

// Front-line progress along the top, with its percentage and the level.
void TopBar(DrawList& list, float w) {
    float progress = 0.62f;
    UiRect track{{60, 70}, {w - 120, 34}, Rgb(18, 26, 38, 0.55f), 17};
    track.borderWidth = 3;
    track.borderColour = Rgb(255, 255, 255, 0.9f);
    list.ui.push_back(track);
    UiRect bar{{66, 76}, {w - 132, 22}, Rgb(255, 196, 60), 11};
    bar.fillAmount = progress;
    list.ui.push_back(bar);
    UiText percent{{w * 0.5f, 87},     "62%",          26,
                   Rgb(255, 255, 255), FontFace::Bold, TextAlign::Centre,
                   TextAnchor::Middle, 3.0f,           Rgb(30, 30, 40)};
    list.ui.push_back(percent);
    list.ui.push_back(UiText{{w * 0.5f, 30},
                             "LEVEL 3",
                             30,
                             Rgb(255, 255, 255),
                             FontFace::Bold,
                             TextAlign::Centre,
                             TextAnchor::Middle,
                             3.0f,
                             Rgb(30, 40, 60)});
}

// Hearts and cash.
void HeartsAndCash(DrawList& list, const Renderer& renderer, float w) {
    for (int i = 0; i < 3; ++i) {
        UiText heart{{70.0f + i * 50.0f, 150},
                     "\u2665",
                     52,
                     i < 2 ? Rgb(240, 70, 80) : Rgb(90, 90, 100, 0.8f),
                     FontFace::Bold,
                     TextAlign::Centre,
                     TextAnchor::Middle,
                     3.0f,
                     Rgb(255, 255, 255)};
        list.ui.push_back(heart);
    }
    std::string cash = "$ 12,480";
    TextSize cashSize = renderer.MeasureText(cash, 36, FontFace::Bold);
    UiRect cashPanel{
        {w - 60 - cashSize.width - 36, 126}, {cashSize.width + 36, 50}, Rgb(18, 26, 38, 0.6f), 25};
    list.ui.push_back(UiRect{cashPanel.position + glm::vec2(0, 4),
                             cashPanel.size,
                             Rgb(0, 0, 0, 0.3f),
                             25,
                             FillMethod::Horizontal,
                             1.0f,
                             0.0f,
                             {},
                             6.0f});
    list.ui.push_back(cashPanel);
    list.ui.push_back(UiText{{w - 60 - 18, 151},
                             cash,
                             36,
                             Rgb(255, 226, 90),
                             FontFace::Bold,
                             TextAlign::Right,
                             TextAnchor::Middle,
                             2.5f,
                             Rgb(60, 40, 0)});
}

// The big-bomb button with its reload gauge.
void BombButton(DrawList& list, float w, float h, double seconds) {
    glm::vec2 bomb(w - 120, h - 230);
    float reload = static_cast<float>(std::fmod(seconds * 0.25, 1.0));
    list.ui.push_back(UiRing{bomb + glm::vec2(0, 6), 78, 78, Rgb(0, 0, 0, 0.3f), 1.0f, 8.0f});
    list.ui.push_back(UiRing{bomb, 78, 78, Rgb(40, 46, 58)});
    list.ui.push_back(UiRing{bomb, 78, 10, Rgb(255, 196, 60), reload});
    list.ui.push_back(UiRing{bomb, 62, 62, Rgb(232, 92, 70)});
    list.ui.push_back(UiText{bomb, "BOMB", 28, Rgb(255, 255, 255), FontFace::Bold, TextAlign::Centre,
                             TextAnchor::Middle, 2.0f, Rgb(90, 30, 20)});
}

// The floating stick: its ring where the finger went down, the knob where it is now; and the hint
// before the player touches anything.
void StickAndHint(DrawList& list, float w, float h, double seconds, float pulse, const Stick& held) {
    glm::vec2 stick = held.held ? held.centre : glm::vec2(220, h - 260);
    glm::vec2 knob =
        held.held ? held.knob : stick + glm::vec2(std::cos(seconds * 1.3), std::sin(seconds * 1.3)) * 46.0f;
    list.ui.push_back(UiRing{stick, 110, 110, Rgb(255, 255, 255, 0.14f)});
    list.ui.push_back(UiRing{stick, 110, 6, Rgb(255, 255, 255, 0.85f)});
    list.ui.push_back(UiRing{knob, 48, 48, Rgb(255, 255, 255, 0.92f), 1.0f, 1.0f});
    list.ui.push_back(UiRing{knob, 48, 5, Rgb(255, 196, 60, 0.6f + 0.4f * pulse)});

    // The hint before the player touches anything.
    if (!held.held)
        list.ui.push_back(UiText{{w * 0.5f, h - 90},
                                 "Drag to steer the airship",
                                 34,
                                 Rgb(255, 255, 255),
                                 FontFace::Regular,
                                 TextAlign::Centre,
                                 TextAnchor::Middle,
                                 0.0f,
                                 {},
                                 {0, 3},
                                 Rgb(0, 0, 0, 0.55f)});
}

// The frame-time overlay of the testing mode.
void FrameTimes(DrawList& list, const Renderer& renderer, float h, float fps) {
    char text[64];
    std::snprintf(text, sizeof text, "%.0f fps  %d draws", fps, renderer.DrawCalls());
    list.ui.push_back(UiText{{16, h - 16},
                             text,
                             20,
                             Rgb(255, 255, 255, 0.85f),
                             FontFace::Regular,
                             TextAlign::Left,
                             TextAnchor::Bottom,
                             2.0f,
                             Rgb(0, 0, 0, 0.8f)});
}

void Hud(DrawList& list, const Renderer& renderer, double seconds, float fps, const Stick& held) {
    float w = static_cast<float>(list.width), h = static_cast<float>(list.height);
    float pulse = 0.5f + 0.5f * static_cast<float>(std::sin(seconds * 3.0));
    TopBar(list, w);
    HeartsAndCash(list, renderer, w);
    BombButton(list, w, h, seconds);
    StickAndHint(list, w, h, seconds, pulse, held);
    FrameTimes(list, renderer, h, fps);
}

} // namespace

void BuildFrame(DrawList& list, const Renderer& renderer, double seconds, float fps, const Stick& stick) {
    list.Clear();
    float t = static_cast<float>(seconds);

    // The battle camera: high behind the airship, looking down at the ground ahead.
    glm::vec3 ship(0.0f + std::sin(t * 0.5f) * 3.0f, 14.0f, 18.0f);
    // Screen y grows downwards, so the y difference is reversed: a drag of 50 pixels up moves the
    // ship 6 units ahead. The shift follows the current drag and does not add up, so it is gone on
    // release.
    if (stick.held)
        ship += glm::vec3(stick.knob.x - stick.centre.x, 0, stick.centre.y - stick.knob.y) * 0.12f;
    // Being 24 above and 30 behind puts the ship about 38.7 degrees below the horizontal, so the
    // 38 degree pitch keeps it near the middle of the view.
    list.camera.position = ship + glm::vec3(0, 24, -30);
    list.camera.rotation = EulerDegrees({38, 0, 0});
    list.camera.fieldOfView = 55;
    list.camera.farPlane = 600;
    list.sky.top = {0.30f, 0.56f, 0.90f};
    list.sky.horizon = {0.80f, 0.89f, 0.97f};
    list.fog.colour = {0.76f, 0.85f, 0.93f};
    // The ship is about 38 units from the camera, in front of where the fog starts. The far plane
    // lies well beyond the fog's end.
    list.fog.start = 50;
    list.fog.end = 220;

    Ground(list);
    // These positions are repeated below by the smoke, tracers, confetti and health bars, so
    // moving a bunker means moving its effects too.
    Bunker(list, {14, 0, 58}, false);
    Bunker(list, {-12, 0, 82}, false);
    Bunker(list, {16, 0, 104}, true);
    for (int i = 0; i < 4; ++i) {
        // The offset wraps at 9, the spacing between tanks. At t = 6 it is 12 mod 9 = 3, which
        // puts the first tank at z = 49.
        float z = 46.0f + i * 9.0f + std::fmod(t * 2.0f, 9.0f);
        // The lane factor is -1 for even and 1 for odd tanks. A yaw of 180 turns the local -z
        // front to +z, the way the column moves.
        Tank(list, {1.6f * ((i % 2) * 2 - 1), 0, z}, 180.0f, Rgb(104, 118, 80));
    }
    Airship(list, ship, t);
    // The aim sight: the patch of ground the airship's bombs will find, seen through.
    list.Add(MeshKind::Cylinder, Place({ship.x, 0.15f, ship.z + 4.0f}, {11, 0.2f, 11}),
             {1.0f, 0.85f, 0.3f, 0.35f});

    Smoke(list, {16, 1.5f, 104}, t, 7);
    Tracers(list, {14, 3.4f, 56}, ship + glm::vec3(0, 1, 0), t);
    for (int i = 0; i < 40; ++i) {
        // Pieces stand in a ring 6 to 11 units around the second bunker, and each climbs 10 units
        // while its alpha fades to zero, ready to start again from below.
        float a = i * 0.61f, r = 6.0f + Hash(i + 900) * 5.0f;
        float lift = std::fmod(t * 0.8f + Hash(i + 700), 1.0f);
        glm::vec4 confetti = i % 3 == 0   ? glm::vec4(1.0f, 0.85f, 0.3f, 0.9f)
                             : i % 3 == 1 ? glm::vec4(0.5f, 0.85f, 1.0f, 0.9f)
                                          : glm::vec4(1.0f, 0.5f, 0.7f, 0.9f);
        list.particles.push_back({glm::vec3(std::cos(a) * r - 12, 1 + lift * 10, std::sin(a) * r + 82), 0.6f,
                                  confetti * glm::vec4(1, 1, 1, 1 - lift)});
    }

    HealthBarAt(list, {14, 6.5f, 58}, 0.8f);
    HealthBarAt(list, {-12, 6.5f, 82}, 0.35f);
    HealthBarAt(list, ship + glm::vec3(0, 6.2f, 0), 0.9f);
    Hud(list, renderer, seconds, fps, stick);
}

} // namespace demo
