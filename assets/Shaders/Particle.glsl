#version 300 es
// Camera-facing particles. Each particle is four vertices at its centre: the UV names the corner
// (0 or 1 on each axis), tangent.x is the particle's size and tangent.y its turn in radians, and the
// vertex colour tints it. The picture is "_MainTex" times a soft disc ("_Softness" 0 = hard edge).
#include "Common.glsl"

layout(std140) uniform MaterialData {
    vec4 _Color;
    vec4 _MainTex_ST;
    float _Softness;
};
uniform sampler2D _MainTex;

#ifdef VERTEX
in vec3 a_Position;
in vec2 a_Uv;
in vec4 a_Tangent;
in vec4 a_Color;
out vec2 v_Uv;
out vec2 v_Corner;
out vec4 v_Color;

void main() {
    vec2 corner = a_Uv - 0.5;
    float turn = a_Tangent.y;
    vec2 turned = vec2(corner.x * cos(turn) - corner.y * sin(turn), corner.x * sin(turn) + corner.y * cos(turn));
    vec4 centre = u_View * u_Model * vec4(a_Position, 1.0);
    // Offsets in camera space keep the quad facing the camera.
    centre.xy += turned * a_Tangent.x;
    v_Uv = a_Uv * _MainTex_ST.xy + _MainTex_ST.zw;
    v_Corner = corner * 2.0;
    v_Color = a_Color;
    gl_Position = u_Projection * centre;
}
#endif

#ifdef FRAGMENT
in vec2 v_Uv;
in vec2 v_Corner;
in vec4 v_Color;
out vec4 o_Color;

void main() {
    float radius = length(v_Corner);
    float disc = 1.0 - smoothstep(1.0 - max(_Softness, 0.001), 1.0, radius);
    vec4 color = _Color * v_Color * texture(_MainTex, v_Uv);
    o_Color = vec4(color.rgb, color.a * disc);
}
#endif
