#version 300 es
// Piped cream, ganache and sauces: a soft, slightly translucent body. Light wraps round the tube
// ("_Wrap", 0 plain Lambert to 1 fully wrapped) as it does in whipped cream, a sheen lifts the grazing
// edges ("_Sheen", tinted by the main colour), a fine grain roughens the surface ("_Grain" strength at
// "_GrainScale" grains per unit), "_Facet" (0..1) mixes in the flat normal of each face so that the
// ridges of a star tip read as crisp lines, and a highlight ("_Glossiness", "_Specular") makes sauces
// glossy.
// "_EmissionColor" is added.
#include "Common.glsl"

layout(std140) uniform MaterialData {
    vec4 _Color;
    vec4 _EmissionColor;
    vec4 _MainTex_ST;
    float _Glossiness;
    float _Specular;
    float _Wrap;
    float _Sheen;
    float _Grain;
    float _GrainScale;
    float _Facet;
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

void main() {
    vec4 world = u_Model * vec4(a_Position, 1.0);
    v_ObjectPosition = a_Position;
    v_WorldPosition = world.xyz;
    v_Normal = u_NormalMatrix * a_Normal;
    v_Uv = a_Uv * _MainTex_ST.xy + _MainTex_ST.zw;
    gl_Position = u_ViewProjection * world;
}
#endif

#ifdef FRAGMENT
in vec3 v_ObjectPosition;
in vec3 v_WorldPosition;
in vec3 v_Normal;
in vec2 v_Uv;
out vec4 o_Color;

// Smooth value noise in three dimensions, from two plane lookups.
float Grain(vec3 p) {
    return 0.5 * (ValueNoise(p.xz + p.y * 1.7) + ValueNoise(p.xy * 1.3 - p.z * 0.7));
}

void main() {
    vec3 v = normalize(u_CameraPosition.xyz - v_WorldPosition);
    vec3 n = normalize(v_Normal);
    vec3 face = normalize(cross(dFdx(v_WorldPosition), dFdy(v_WorldPosition)));
    face = dot(face, n) < 0.0 ? -face : face;
    n = normalize(mix(n, face, clamp(_Facet, 0.0, 1.0)));
    vec3 p = v_ObjectPosition * _GrainScale;
    const float e = 0.35;
    vec3 slope = vec3(Grain(p + vec3(e, 0.0, 0.0)) - Grain(p - vec3(e, 0.0, 0.0)),
                      Grain(p + vec3(0.0, e, 0.0)) - Grain(p - vec3(0.0, e, 0.0)),
                      Grain(p + vec3(0.0, 0.0, e)) - Grain(p - vec3(0.0, 0.0, e)));
    n = normalize(n - slope * _Grain);

    vec3 albedo = _Color.rgb * texture(_MainTex, v_Uv).rgb;
    vec3 l = u_LightDirection.xyz;
    vec3 h = normalize(l + v);
    float wrap = clamp(_Wrap, 0.0, 1.0);
    float diffuse = clamp((dot(n, l) + wrap) / (1.0 + wrap), 0.0, 1.0);
    // Sky above, the plate's bounce below.
    vec3 ambient = u_AmbientColor.rgb * mix(0.75, 1.2, n.y * 0.5 + 0.5);
    float highlight = pow(max(dot(n, h), 0.0), mix(8.0, 256.0, _Glossiness)) * _Specular;
    float rim = pow(1.0 - max(dot(n, v), 0.0), 3.0);
    vec3 color = albedo * (ambient + u_LightColor.rgb * diffuse) + u_LightColor.rgb * highlight +
                 albedo * rim * _Sheen;
    o_Color = vec4(color + _EmissionColor.rgb, 1.0);
}
#endif
