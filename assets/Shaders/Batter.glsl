#version 300 es
// Crepe batter. Raw batter is glossy ("_Shinyness" 1). While it cooks, ripples rise ("_Ondulation")
// and a bubbly surface shows ("_NormalAmount"); browning spreads from the rim inward: points farther
// from the object's centre than "_HeatMaxRadius" are fully cooked, points nearer than
// "_HeatMinRadius" raw, with a blend between; the underside, which lay on the pan, browns deeper and
// lacier, so a folded flap shows its paler side. During a flip the slab bends by "_DeformPercent" around
// a line that "_DeformOffset" (0..1) sweeps across it. "_Glitter" 1 makes it sparkle in
// "_GlitterColor". "_EmissionColor" is added.
#include "Common.glsl"

layout(std140) uniform MaterialData {
    vec4 _Color;
    vec4 _EmissionColor;
    vec4 _GlitterColor;
    vec4 _CookedColor; // multiplies the batter colour where it is done
    vec4 _MainTex_ST;
    float _Shinyness;
    float _Ondulation;
    float _NormalAmount;
    float _HeatMinRadius;
    float _HeatMaxRadius;
    float _DeformPercent;
    float _DeformOffset;
    float _DeformHeight; // rise of the bent ends at full bend, in object units
    float _DeformRadius; // half the crepe's extent along the bend, in object units
    float _Glitter;
    float _RippleScale;  // ripples per object unit
    float _BubbleScale;  // bubbles per object unit
};
uniform sampler2D _MainTex;

#ifdef VERTEX
in vec3 a_Position;
in vec3 a_Normal;
in vec2 a_Uv;
out vec3 v_ObjectPosition;
out vec3 v_WorldPosition;
out vec3 v_Normal;
out vec2 v_Uv;
out float v_Underside;

void main() {
    vec3 position = a_Position;
    vec3 normal = a_Normal;
    // The bend: a parabola along z whose lowest line moves from one edge to the other.
    float radius = max(_DeformRadius, 0.001);
    float along = position.z / radius - mix(-1.0, 1.0, _DeformOffset);
    float rise = _DeformPercent * _DeformHeight;
    position.y += rise * along * along;
    float slope = 2.0 * rise * along / radius;
    normal = normalize(vec3(normal.x, normal.y, normal.z - slope * normal.y));

    vec4 world = u_Model * vec4(position, 1.0);
    v_ObjectPosition = a_Position;
    v_Underside = smoothstep(-0.3, -0.8, a_Normal.y);
    v_WorldPosition = world.xyz;
    v_Normal = u_NormalMatrix * normal;
    v_Uv = a_Uv * _MainTex_ST.xy + _MainTex_ST.zw;
    gl_Position = u_ViewProjection * world;
}
#endif

#ifdef FRAGMENT
in vec3 v_ObjectPosition;
in vec3 v_WorldPosition;
in vec3 v_Normal;
in vec2 v_Uv;
in float v_Underside;
out vec4 o_Color;

// How far the pan side is browned where the heat has not reached the top yet.
const float c_PanSideColour = 0.35;

// Surface slope of a height field h(p), by central differences.
vec2 Slope(vec2 p, float scale) {
    const float e = 0.05;
    float hx = ValueNoise((p + vec2(e, 0.0)) * scale) - ValueNoise((p - vec2(e, 0.0)) * scale);
    float hy = ValueNoise((p + vec2(0.0, e)) * scale) - ValueNoise((p - vec2(0.0, e)) * scale);
    return vec2(hx, hy) / (2.0 * e);
}

void main() {
    vec2 plane = v_ObjectPosition.xz;
    float radius = length(plane);

    // Browning: 0 inside the minimum radius, 1 beyond the maximum one (both 0: everything cooked).
    float span = max(_HeatMaxRadius - _HeatMinRadius, 0.0001);
    float cooked = clamp((radius - _HeatMinRadius) / span, 0.0, 1.0);
    float mottling = mix(0.85, 1.1, ValueNoise(plane * 9.0));
    vec3 raw = _Color.rgb * texture(_MainTex, v_Uv).rgb;
    vec3 done = raw * _CookedColor.rgb * mottling;
    // The pan side browns first and deeper, darkest where its lace of little spots is dense: even
    // where the top is still pale it has some colour.
    float lace = smoothstep(0.35, 0.8, ValueNoise(plane * 22.0 + 7.0));
    vec3 panSide = mix(raw, done * mix(0.88, 0.7, lace), max(cooked, c_PanSideColour));
    vec3 albedo = mix(mix(raw, done, cooked), panSide, v_Underside);

    // Ripples (concentric, drifting slowly) and bubbles tilt the normal of the top face.
    vec3 normal = normalize(v_Normal);
    vec2 outward = radius > 0.0001 ? plane / radius : vec2(0.0);
    float wave = cos(radius * _RippleScale * 6.2831853 - u_Time.x * 0.5 + ValueNoise(plane * 2.0) * 3.0);
    vec2 tilt = outward * wave * 0.35 * _Ondulation + Slope(plane, _BubbleScale) * 0.04 * _NormalAmount;
    if (normal.y > 0.5) {
        normal = normalize(normal + vec3(tilt.x, 0.0, tilt.y));
    }

    float glossiness = mix(0.2, 0.9, _Shinyness);
    // Pale batter under the stand's light would clip to white: it takes a little less light than the
    // rest, and a softer highlight, so that its ripples and browning still show.
    vec3 color = Lighting(albedo * 0.82, normal, v_WorldPosition, glossiness, _Shinyness * 0.4);

    // Glitter: scattered cells flash in turn.
    vec2 cell = floor(plane * 40.0);
    float chance = Hash(cell);
    float flash = max(sin(u_Time.x * 4.0 + chance * 40.0), 0.0);
    float sparkle = step(0.9, chance) * flash * flash * _Glitter;
    color += _GlitterColor.rgb * _GlitterColor.a * sparkle;

    o_Color = vec4(color + _EmissionColor.rgb, 1.0);
}
#endif
