#version 300 es
// Unlit colour: main colour times "_MainTex" (tiling and offset) times the vertex colour, alpha kept.
// Unlit.json draws it opaque, Sprite.json blended for sprites and other see-through pictures.
#include "Common.glsl"

layout(std140) uniform MaterialData {
    vec4 _Color;
    vec4 _MainTex_ST;
};
uniform sampler2D _MainTex;

#ifdef VERTEX
in vec3 a_Position;
in vec2 a_Uv;
in vec4 a_Color;
out vec2 v_Uv;
out vec4 v_Color;

void main() {
    v_Uv = a_Uv * _MainTex_ST.xy + _MainTex_ST.zw;
    v_Color = a_Color;
    gl_Position = u_ViewProjection * u_Model * vec4(a_Position, 1.0);
}
#endif

#ifdef FRAGMENT
in vec2 v_Uv;
in vec4 v_Color;
out vec4 o_Color;

void main() {
    o_Color = _Color * v_Color * texture(_MainTex, v_Uv);
}
#endif
