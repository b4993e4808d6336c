#version 300 es
// The interface over the scene: triangles in screen pixels (origin bottom-left) with a colour and a
// picture (sprite, font atlas or plain white).
#include "Common.glsl"

uniform sampler2D _MainTex;

#ifdef VERTEX
in vec2 a_Position;
in vec2 a_Uv;
in vec4 a_Color;
out vec2 v_Uv;
out vec4 v_Color;

void main() {
    v_Uv = a_Uv;
    v_Color = a_Color;
    gl_Position = vec4(a_Position * u_ScreenSize.zw * 2.0 - 1.0, 0.0, 1.0);
}
#endif

#ifdef FRAGMENT
in vec2 v_Uv;
in vec4 v_Color;
out vec4 o_Color;

void main() {
    o_Color = v_Color * texture(_MainTex, v_Uv);
}
#endif
