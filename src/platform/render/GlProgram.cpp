#include "platform/render/GlProgram.h"

#include <vector>

namespace gp {

namespace {
GLuint Compile(GLenum kind, const char* source, std::string& log) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> text(static_cast<std::size_t>(length) + 1, '\0');
        glGetShaderInfoLog(s, length, nullptr, text.data());
        log = text.data();
        glDeleteShader(s);
        return 0;
    }
    return s;
}
}  // namespace

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

bool GlProgram::Build(const char* name, const char* vertex, const char* fragment, std::string& error) {
    std::string log;
    GLuint vs = Compile(GL_VERTEX_SHADER, vertex, log);
    GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, fragment, log) : 0;
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        error = std::string(name) + " shader: " + log;
        return false;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char text[1024] = {};
        glGetProgramInfoLog(id_, sizeof text, nullptr, text);
        error = std::string(name) + " program: " + text;
        return false;
    }
    return true;
}

namespace shaders {

// Lighting and fog per vertex, the fogged colour the one value drawn across the triangle:
// software GL pays for every value it carries to each pixel, and the generated meshes are fine
// enough for it.
const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
layout(location = 6) in vec4 iColor;
layout(location = 7) in vec3 iNormal0;
layout(location = 8) in vec3 iNormal1;
layout(location = 9) in vec3 iNormal2;
uniform mat4 uViewProj;
uniform vec3 uCamPos;
uniform int uMaterial;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec2 uFog;
uniform vec3 uFogColor;
uniform int uLightCount;
uniform vec4 uLightPos[8];
uniform vec3 uLightColor[8];
out vec3 vColor;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 wp = model * vec4(aPos, 1.0);
    gl_Position = uViewProj * wp;
    vec3 c = iColor.rgb;
    if (uMaterial == 0) {
        vec3 n = normalize(mat3(iNormal0, iNormal1, iNormal2) * aNormal);
        vec3 light = uAmbient + uSunColor * max(dot(n, -uSunDir), 0.0);
        for (int i = 0; i < uLightCount; ++i) {
            vec3 d = uLightPos[i].xyz - wp.xyz;
            float dist = length(d);
            float att = clamp(1.0 - dist / uLightPos[i].w, 0.0, 1.0);
            light += uLightColor[i] * att * att * max(dot(n, d / max(dist, 1e-4)) * 0.75 + 0.25, 0.0);
        }
        c *= light;
    }
    float dist = length(wp.xyz - uCamPos);
    float fog = uMaterial == 2 ? 0.0 : clamp((dist - uFog.x) / max(uFog.y - uFog.x, 1e-3), 0.0, 1.0);
    vColor = mix(c, uFogColor, fog);
}
)";

const char* kMeshFragment = R"(#version 330 core
in vec3 vColor;
out vec4 frag;
void main() { frag = vec4(vColor, 1.0); }
)";

// Fog per vertex here too: each value carried to the pixels costs software GL at every one.
const char* kParticleVertex = R"(#version 330 core
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iPosSize;
layout(location = 2) in vec4 iColor;
uniform mat4 uViewProj;
uniform vec3 uCamRight;
uniform vec3 uCamUp;
uniform vec3 uCamPos;
uniform vec2 uFog;
uniform vec3 uFogColor;
uniform int uAdditive;
uniform float uSizeScale;
uniform float uAlphaScale;
out vec2 vUv;
out vec4 vColor;
void main() {
    vec3 wp = iPosSize.xyz + (uCamRight * aCorner.x + uCamUp * aCorner.y) * (iPosSize.w * 0.5 * uSizeScale);
    gl_Position = uViewProj * vec4(wp, 1.0);
    vUv = aCorner;
    float fog = clamp((length(wp - uCamPos) - uFog.x) / max(uFog.y - uFog.x, 1e-3), 0.0, 1.0);
    vec3 c = uAdditive == 1 ? iColor.rgb * (1.0 - fog) : mix(iColor.rgb, uFogColor, fog);
    vColor = vec4(c, iColor.a * uAlphaScale);
}
)";

const char* kParticleFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
out vec4 frag;
void main() {
    float a = clamp(1.0 - dot(vUv, vUv), 0.0, 1.0);
    frag = vec4(vColor.rgb, a * a * vColor.a);  // no discard: a clear fragment blends to nothing, and discard is slower
}
)";

const char* kFullscreenVertex = R"(#version 330 core
out vec2 vUv;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vUv = p * 0.5 + 0.5;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

// Night vision: brightness as green, with moving grain and dark corners. Software GL runs it for
// every pixel: the grain is an integer hash of the pixel, a seventh of the cost of one in floating
// point there. It reads the pixel it replaces where the driver lets it (framebuffer fetch: the
// scene drawn into the window, not into a texture first, a third less a frame under software GL),
// or the scene's texture.
namespace {
constexpr const char* kNightVisionFilter = R"(
in vec2 vUv;
uniform uint uNoiseSeed;
uniform float uVignette;
uniform float uGrain;
float noise(uvec2 p) {
    uint h = (p.x * 0x27d4eb2du) ^ (p.y * 0x165667b1u + uNoiseSeed);
    h = (h ^ (h >> 15u)) * 0x2c1b3c6du;
    h ^= h >> 12u;
    return float(h >> 8u) * (1.0 / 16777216.0);
}
vec4 NightVision(vec3 c) {
    float l = dot(c, vec3(0.30, 0.59, 0.11));
    l = l * (2.2 - 0.8 * l);  // lifts the dark parts, as an amplifier tube does
    l = clamp(l + (noise(uvec2(gl_FragCoord.xy)) - 0.5) * uGrain * 2.0, 0.0, 1.0);
    vec2 d = vUv - 0.5;
    float edge = clamp(dot(d, d) * 4.0 - 0.25, 0.0, 1.0);
    return vec4(vec3(0.12, 1.0, 0.22) * l * (1.0 - uVignette * edge), 1.0);
}
)";
}  // namespace

const std::string kNightVisionFetchFragment = R"(#version 330 core
#extension GL_EXT_shader_framebuffer_fetch : require
layout(location = 0) inout vec4 frag;
)" + std::string(kNightVisionFilter) + R"(
void main() { frag = NightVision(frag.rgb); }
)";

const std::string kNightVisionTextureFragment = R"(#version 330 core
uniform sampler2D uScene;
out vec4 frag;
)" + std::string(kNightVisionFilter) + R"(
void main() { frag = NightVision(texture(uScene, vUv).rgb); }
)";

const char* kMarkerVertex = R"(#version 330 core
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iPosSize;
layout(location = 2) in vec4 iColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vec2 p = iPosSize.xy + aCorner * iPosSize.z * 0.5;
    gl_Position = vec4(p / uScreen * 2.0 - 1.0, 0.0, 1.0);
    vUv = aCorner;
    vColor = iColor;
}
)";

const char* kMarkerFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
out vec4 frag;
void main() {
    float d = abs(vUv.x) + abs(vUv.y);
    if (d > 1.0) discard;
    frag = vec4(vColor.rgb * (d > 0.75 ? 0.35 : 1.0), vColor.a);  // a dark rim keeps it readable on any ground
}
)";

}  // namespace shaders

}  // namespace gp
