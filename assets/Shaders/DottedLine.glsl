#version 300 es
// A dotted guide line on a ribbon whose u runs across it (0..1) and v along it in half-widths. Round
// dots of "_DotRadius" repeat every "_DotSpacing" half-widths; scrolling "_MainTex"'s offset makes
// them crawl along the line. "_MainTex" (white by default) and the main colour tint the dots.
#include "Common.glsl"

layout(std140) uniform MaterialData {
    vec4 _Color;
    vec4 _MainTex_ST;
    float _DotSpacing;
    float _DotRadius;
};
uniform sampler2D _MainTex;

#ifdef VERTEX
in vec3 a_Position;
in vec2 a_Uv;
out vec2 v_Uv;

void main() {
    v_Uv = a_Uv * _MainTex_ST.xy + _MainTex_ST.zw;
    gl_Position = u_ViewProjection * u_Model * vec4(a_Position, 1.0);
}
#endif

#ifdef FRAGMENT
in vec2 v_Uv;
out vec4 o_Color;

void main() {
    float spacing = max(_DotSpacing, 0.001);
    vec2 local = vec2(v_Uv.x * 2.0 - 1.0, (fract(v_Uv.y / spacing) - 0.5) * spacing);
    float distanceToCentre = length(local);
    float edge = max(fwidth(distanceToCentre), 0.001);
    float mask = 1.0 - smoothstep(_DotRadius - edge, _DotRadius + edge, distanceToCentre);
    vec4 color = _Color * texture(_MainTex, v_Uv);
    o_Color = vec4(color.rgb, color.a * mask);
}
#endif
