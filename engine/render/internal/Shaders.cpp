#include "engine/render/internal/Shaders.h"

namespace engine::render::shaders {

// ---- Lit primitives, one draw per mesh kind with the instances' matrices and tints

const char* const kMeshVertex = R"(
precision highp float;
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec4 aColour;
layout(location = 7) in vec3 aPaint; // a model's own colour, white on the primitives
uniform mat4 uViewProjection;
uniform mat4 uShadowMatrix;
uniform float uShadowOffset; // world units to push the lookup off the surface
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColour;
out vec3 vShadow;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    // The cofactor matrix turns normals like the inverse transpose (up to length), so
    // squashed boxes and stretched spheres keep true normals without a matrix inverse.
    mat3 m = mat3(model);
    vNormal = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1])) * aNormal;
    vColour = vec4(aColour.rgb * aPaint, aColour.a);
    vShadow = (uShadowMatrix * vec4(world.xyz + normalize(vNormal) * uShadowOffset, 1.0)).xyz;
    gl_Position = uViewProjection * world;
}
)";

const char* const kMeshFragment = R"(
precision highp float;
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColour;
in vec3 vShadow;
uniform highp sampler2DShadow uShadowMap;
uniform float uShadowStrength;
uniform float uShadowTexel;
uniform vec3 uLightDirection;
uniform vec3 uLightColour;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uCameraPosition;
uniform vec3 uFogColour;
uniform vec3 uFog; // start, end, on
layout(location = 0) out vec4 fragColour;

// How much sunlight reaches this point: five filtered looks soften the shadow's edge.
float Sunlit() {
    if (uShadowStrength <= 0.0 || any(lessThan(vShadow, vec3(0.0))) || any(greaterThan(vShadow, vec3(1.0))))
        return 1.0;
    float d = uShadowTexel * 1.5;
    float lit = texture(uShadowMap, vShadow);
    lit += texture(uShadowMap, vShadow + vec3(-d, -d, 0.0));
    lit += texture(uShadowMap, vShadow + vec3(d, -d, 0.0));
    lit += texture(uShadowMap, vShadow + vec3(-d, d, 0.0));
    lit += texture(uShadowMap, vShadow + vec3(d, d, 0.0));
    return mix(1.0, lit / 5.0, uShadowStrength);
}

void main() {
    vec3 n = normalize(vNormal);
    vec3 toLight = -uLightDirection;
    float facing = dot(n, toLight);
    // Wrapped diffuse keeps the shaded sides soft rather than black.
    float sunlit = Sunlit();
    float diffuse = clamp((facing + 0.3) / 1.3, 0.0, 1.0) * sunlit;
    vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
    vec3 toEye = normalize(uCameraPosition - vWorld);
    vec3 halfway = normalize(toLight + toEye);
    float shine = pow(max(dot(n, halfway), 0.0), 32.0) * 0.18 * step(0.0, facing) * sunlit;
    float rim = pow(1.0 - max(dot(n, toEye), 0.0), 3.0) * 0.12;
    vec3 colour = vColour.rgb * (ambient + uLightColour * diffuse) + uLightColour * shine + uSkyAmbient * rim;
    float eyeDistance = length(vWorld - uCameraPosition);
    float fog = uFog.z * clamp((eyeDistance - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
    fragColour = vec4(mix(colour, uFogColour, fog), vColour.a);
}
)";

// ---- Shadow map: the instances' depth as the sun sees them

const char* const kShadowVertex = R"(
precision highp float;
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
uniform mat4 uLightViewProjection;
void main() {
    gl_Position = uLightViewProjection * mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
}
)";

const char* const kShadowFragment = R"(
precision highp float;
void main() {}
)";

// ---- Particles: camera-facing soft discs, all in one instanced draw

const char* const kParticleVertex = R"(
precision highp float;
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aCentre; // position, size
layout(location = 2) in vec4 aColour;
layout(location = 3) in vec4 aTail; // xyz: a streak behind the particle
uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
uniform vec3 uCameraPosition;
uniform vec3 uFog;
out vec2 vCorner;
out vec4 vColour;
out float vFog;
void main() {
    float radius = aCentre.w * 0.5;
    vec3 world = aCentre.xyz + (uCameraRight * aCorner.x + uCameraUp * aCorner.y) * radius;
    // A streak: the disc drawn out along the tail as the eye sees it, its back corners at the tail's end.
    vec3 forward = cross(uCameraRight, uCameraUp);
    vec3 tail = aTail.xyz - forward * dot(aTail.xyz, forward);
    float reach = length(tail);
    if (reach > 0.001) {
        vec3 along = -tail / reach;
        vec3 across = normalize(cross(along, forward));
        world = aCentre.xyz + across * (aCorner.x * radius) + along * (aCorner.y * radius) +
                tail * (0.5 - 0.5 * aCorner.y);
    }
    vCorner = aCorner;
    vColour = aColour;
    float eyeDistance = length(aCentre.xyz - uCameraPosition);
    vFog = uFog.z * clamp((eyeDistance - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

const char* const kParticleFragment = R"(
precision highp float;
in vec2 vCorner;
in vec4 vColour;
in float vFog;
uniform vec3 uFogColour;
layout(location = 0) out vec4 fragColour;
void main() {
    float r = length(vCorner);
    float edge = clamp(1.0 - r, 0.0, 1.0);
    float alpha = vColour.a * smoothstep(0.0, 0.6, edge);
    vec3 colour = mix(vColour.rgb * (1.0 + 0.35 * edge), uFogColour, vFog);
    fragColour = vec4(colour * alpha, alpha);
}
)";

// ---- Sky: one full-screen triangle on the far plane, painted only where nothing stands

const char* const kSkyVertex = R"(
precision highp float;
out vec2 vNdc;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(
precision highp float;
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uLightDirection;
uniform vec3 uLightColour;
uniform float uSunGlow;
layout(location = 0) out vec4 fragColour;
void main() {
    vec4 nearPoint = uInverseViewProjection * vec4(vNdc, -1.0, 1.0);
    vec4 farPoint = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec3 ray = normalize(farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w);
    float height = clamp(ray.y, 0.0, 1.0);
    vec3 colour = mix(uSkyHorizon, uSkyTop, pow(smoothstep(0.0, 0.75, height), 0.7));
    float sun = max(dot(ray, -uLightDirection), 0.0);
    colour += uLightColour * uSunGlow * (pow(sun, 24.0) * 0.5 + pow(sun, 400.0) * 1.5);
    // A touch of noise hides the banding of a slow gradient in 8 bits.
    float noise = fract(sin(dot(gl_FragCoord.xy, vec2(12.9898, 78.233))) * 43758.5453);
    fragColour = vec4(colour + (noise - 0.5) / 255.0, 1.0);
}
)";

// ---- Interface: rectangles, rings and letters in one stream, told apart per vertex

const char* const kUiVertex = R"(
precision highp float;
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aLocal;
layout(location = 2) in vec4 aColour;
layout(location = 3) in vec4 aColour2;
layout(location = 4) in vec4 aShape;
layout(location = 5) in vec4 aFill;
layout(location = 6) in vec4 aClip;
uniform vec2 uViewport;
out vec2 vLocal;
out vec2 vPixel;
flat out vec4 vClip;
flat out vec4 vColour;
flat out vec4 vColour2;
flat out vec4 vShape;
flat out vec4 vFill;
void main() {
    vLocal = aLocal;
    vPixel = aPosition;
    vClip = aClip;
    vColour = aColour;
    vColour2 = aColour2;
    vShape = aShape;
    vFill = aFill;
    gl_Position = vec4(aPosition.x / uViewport.x * 2.0 - 1.0, 1.0 - aPosition.y / uViewport.y * 2.0, 0.0, 1.0);
}
)";

const char* const kUiFragment = R"(
precision highp float;
in vec2 vLocal;
in vec2 vPixel;
flat in vec4 vClip;
flat in vec4 vColour;
flat in vec4 vColour2;
flat in vec4 vShape;
flat in vec4 vFill;
uniform sampler2D uAtlas;
layout(location = 0) out vec4 fragColour;

float RoundBox(vec2 p, vec2 halfSize, float radius) {
    vec2 q = abs(p) - halfSize + radius;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
}

float Coverage(float d, float softness) {
    return clamp(0.5 - d / (1.0 + softness), 0.0, 1.0);
}

// Clockwise from twelve o'clock, as timers empty.
float RadialMask(vec2 p, float amount) {
    if (amount >= 1.0) return 1.0;
    float angle = atan(p.x, -p.y);
    if (angle < 0.0) angle += 6.2831853;
    float r = length(p);
    return clamp((amount * 6.2831853 - angle) * r + 0.5, 0.0, 1.0) * clamp(angle * r + 0.5, 0.0, 1.0);
}

float FillMask(vec2 p, vec2 halfSize) {
    float method = vFill.x;
    float amount = vFill.y;
    if (amount >= 1.0) return 1.0;
    if (method < 0.5) return clamp(-halfSize.x + amount * 2.0 * halfSize.x - p.x + 0.5, 0.0, 1.0);
    if (method < 1.5) return clamp(p.y - (halfSize.y - amount * 2.0 * halfSize.y) + 0.5, 0.0, 1.0);
    return RadialMask(p, amount);
}

vec4 Premultiplied(vec4 c) { return vec4(c.rgb * c.a, c.a); }

void main() {
    if (vPixel.x < vClip.x || vPixel.y < vClip.y || vPixel.x >= vClip.z || vPixel.y >= vClip.w) discard;
    float kind = vShape.x;
    if (kind < 0.5) {
        vec2 halfSize = vShape.yz;
        float d = RoundBox(vLocal, halfSize, vShape.w);
        float border = vFill.z;
        float inside = border > 0.0 ? clamp(0.5 - (d + border), 0.0, 1.0) : 1.0;
        vec4 colour = mix(vColour2, vColour, inside);
        fragColour = Premultiplied(colour) * Coverage(d, vFill.w) * FillMask(vLocal, halfSize);
    } else if (kind < 1.5) {
        float thickness = vShape.z;
        float d = abs(length(vLocal) - (vShape.y - thickness * 0.5)) - thickness * 0.5;
        fragColour = Premultiplied(vColour) * Coverage(d, vFill.w) * RadialMask(vLocal, vFill.y);
    } else {
        float field = texture(uAtlas, vLocal).r;
        float d = (field - 0.50196) * vShape.y; // pixels inside the outline
        float body = clamp(d + 0.5, 0.0, 1.0);
        float outline = vShape.z > 0.0 ? clamp(d + vShape.z + 0.5, 0.0, 1.0) : 0.0;
        fragColour = Premultiplied(vColour) * body + Premultiplied(vColour2) * outline * (1.0 - body);
    }
}
)";

} // namespace engine::render::shaders
