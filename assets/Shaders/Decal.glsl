#version 300 es
// A see-through picture laid on a character (a face's mouth, blushing cheeks): main colour times
// "_MainTex" under the same cartoon lighting as Toon.glsl, keeping the picture's alpha. Drawn after the
// opaque geometry, without writing depth, so the surface under it shows through the clear parts.
#include "Common.glsl"
#include "ToonLighting.glsl"

layout(std140) uniform MaterialData {
    vec4 _Color;
    vec4 _EmissionColor;
    vec4 _FillColor;
    vec4 _RimColor;
    vec4 _MainTex_ST;
    float _Glossiness;
    float _Specular;
};
uniform sampler2D _MainTex;

#ifdef VERTEX
in vec3 a_Position;
in vec3 a_Normal;
in vec2 a_Uv;
out vec3 v_WorldPosition;
out vec3 v_Normal;
out vec2 v_Uv;

void main() {
    vec4 world = u_Model * vec4(a_Position, 1.0);
    v_WorldPosition = world.xyz;
    v_Normal = u_NormalMatrix * a_Normal;
    v_Uv = a_Uv * _MainTex_ST.xy + _MainTex_ST.zw;
    gl_Position = u_ViewProjection * world;
}
#endif

#ifdef FRAGMENT
in vec3 v_WorldPosition;
in vec3 v_Normal;
in vec2 v_Uv;
out vec4 o_Color;

void main() {
    vec4 albedo = _Color * texture(_MainTex, v_Uv);
    vec3 color = ToonLighting(albedo.rgb, v_Normal, v_WorldPosition, _Glossiness, _Specular, _FillColor.rgb,
                              _RimColor.rgb) +
                 _EmissionColor.rgb;
    o_Color = vec4(color, albedo.a);
}
#endif
