/*
 * Turns a list of UI items into ImGui draw commands on one background draw list and lets the
 * OpenGL back end run them. Paint drives a frame: it makes the painter's own context current,
 * begins the frame, sends each item to the method for its kind, then renders. The Frame it passes
 * along maps layout pixels with y up to window pixels with y down. Commands run in the order they
 * were added, so later items cover earlier ones. Mesh quads are only recorded while the list is
 * built and drawn during rendering, so their records must last until then.
 */
#include "platform/ui/UiPainter.h"

#include <GL/gl.h>
#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/ui/Sprite.h"

namespace gp {

namespace {
constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// Rasterised large once; smaller texts are scaled down from it.
constexpr float kFontPixels = 48.0f;
// A sprite drawn over at least this share of the window is worth drawing as a mesh.
constexpr float kLargeShare = 0.25f;

// Packs to 8 bits a channel, so an alpha of 0.5 becomes 128 of 255 and one above 1 draws as
// opaque.
ImU32 ToImColor(const Color& c) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, std::clamp(c.a, 0.0f, 1.0f)));
}

// Keeps another ImGui context (the debug overlay's) current around this painter's work.
class ContextScope {
  public:
    explicit ContextScope(ImGuiContext* mine) : previous_(ImGui::GetCurrentContext()) {
        ImGui::SetCurrentContext(mine);
    }
    ~ContextScope() { ImGui::SetCurrentContext(previous_); }
    ContextScope(const ContextScope&) = delete;
    ContextScope& operator=(const ContextScope&) = delete;

  private:
    ImGuiContext* previous_;
};
}  // namespace

UiPainter::UiPainter() {
    ImGuiContext* previous = ImGui::GetCurrentContext();
    context_ = ImGui::CreateContext();
    // CreateContext leaves an already current context in place, so the switch is explicit; the one
    // found on entry, which may be null, is put back at the end.
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    // Without these names ImGui writes no settings or log file to the working directory.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    if (std::filesystem::exists(kFontFile)) {
        ImFontConfig config;
        config.OversampleH = 2;
        // Latin, then the dashes, arrows and signs that the game's texts use (– → − ✓ ✗).
        static const ImWchar kGlyphs[] = {0x0020, 0x00FF, 0x2010, 0x2027, 0x2190, 0x21FF,
                                          0x2212, 0x2212, 0x2713, 0x2717, 0};
        // The ranges are pairs of first and last code point, closed by a 0. ImGui keeps the
        // pointer rather than a copy until it builds the atlas, so the array has to be static.
        font_ = io.Fonts->AddFontFromFileTTF(kFontFile, kFontPixels, &config, kGlyphs);
    }
    // PaintText works from the chosen font's own FontSize, so text keeps its requested size with
    // either font.
    if (!font_) {
        Debug::Log(std::string("UI font ") + kFontFile + " is missing: using ImGui's own font");
        font_ = io.Fonts->AddFontDefault();
    }
    ImGui_ImplOpenGL3_Init("#version 330");
    ImGui::SetCurrentContext(previous);
}

UiPainter::~UiPainter() {
    ContextScope scope(context_);
    // Without a GL context (torn down first) the GL objects went with it.
    if (SDL_GL_GetCurrentContext()) {
        for (const auto& [sprite, texture] : textures_)
            glDeleteTextures(1, &texture);
        ImGui_ImplOpenGL3_Shutdown();
    }
    // Destroyed last, because the OpenGL back end keeps its state in this context and needs it for
    // its shutdown.
    ImGui::DestroyContext(context_);
}

// Uploads a sprite's pixels the first time it is drawn and reuses that texture afterwards, so
// later changes to the pixels would not show. Needs a current GL context.
void* UiPainter::TextureOf(const Sprite* sprite) {
    auto it = textures_.find(sprite);
    if (it == textures_.end()) {
        GLuint id = 0;
        glGenTextures(1, &id);
        glBindTexture(GL_TEXTURE_2D, id);
        // GL's default minifying filter expects mipmaps; none are made here, and without this line
        // the texture would be incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // Keeps linear filtering at a border from blending in the opposite edge.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // The rows have no padding. With an alignment of 8 left set by other code, a sprite 3
        // pixels wide (12 bytes a row) would be read as 16 bytes a row.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, sprite->width(), sprite->height(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, sprite->rgba().data());
        it = textures_.emplace(sprite, id).first;
    }
    return reinterpret_cast<void*>(static_cast<std::uintptr_t>(it->second));
}

// Window pixels, y down, from layout pixels, y up, on ImGui's background list.
struct UiPainter::Frame {
    ImDrawList* list;
    glm::vec2 scale;
    float screenHeight;
    glm::vec2 window;

    // With a 1920x1080 screen in a 960x540 window the scale is 0.5, so the layout point (100,
    // 1080) lands at (50, 0), on the top edge.
    ImVec2 At(glm::vec2 p) const { return ImVec2(p.x * scale.x, (screenHeight - p.y) * scale.y); }
    ImVec2 TopLeft(const UiRect& r) const { return At({r.min.x, r.max.y}); }
    ImVec2 BottomRight(const UiRect& r) const { return At({r.max.x, r.min.y}); }
};

void UiPainter::Paint(const UiDrawList& items, glm::ivec2 screen, glm::ivec2 window) {
    ContextScope scope(context_);
    const Frame frame = BeginFrame(screen, window);
    // The last frame's callbacks have run by now, so nothing points at these records any more.
    meshDraws_.clear();
    for (const UiDrawItem& item : items) {
        switch (item.kind) {
            case UiDrawItem::Kind::Quad:
                // The mesh is tried first; a false return means that nothing was added, and the
                // quad is drawn as an ordinary rectangle.
                if (!PaintAsMesh(frame, item)) PaintRect(frame, item, frame.BottomRight(item.rect), 1.0f);
                break;
            case UiDrawItem::Kind::HorizontalFill:
                PaintHorizontalFill(frame, item);
                break;
            case UiDrawItem::Kind::RadialFill:
                PaintRadialFill(frame, item);
                break;
            case UiDrawItem::Kind::Text:
                PaintText(frame, item);
                break;
        }
    }
    ImGui::Render();
    // The mesh callbacks run inside this call, so the items and sprites must still be alive here.
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

UiPainter::Frame UiPainter::BeginFrame(glm::ivec2 screen, glm::ivec2 window) {
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(static_cast<float>(window.x), static_cast<float>(window.y));
    // ImGui wants a positive time step; a fixed one will do, as nothing drawn here depends on
    // ImGui's clock.
    io.DeltaTime = 1.0f / 60.0f;
    // The back end goes first: on its first call it creates its GL objects, which the frame relies
    // on.
    ImGui_ImplOpenGL3_NewFrame();
    ImGui::NewFrame();
    // The lower bound of 1 avoids a division by zero for an empty screen size.
    return {ImGui::GetBackgroundDrawList(), glm::vec2(window) / glm::max(glm::vec2(screen), glm::vec2(1.0f)),
            static_cast<float>(screen.y), glm::vec2(window)};
}

// The item's rectangle from its top left to `bottomRight`, its sprite cut at `uvRight`.
void UiPainter::PaintRect(const Frame& frame, const UiDrawItem& item, ImVec2 bottomRight, float uvRight) {
    const ImU32 col = ToImColor(item.color);
    const ImVec2 topLeft = frame.TopLeft(item.rect);
    if (item.sprite) {
        // The v coordinate is 1 at the top and 0 at the bottom, because the first pixel row of a
        // sprite is its bottom row.
        frame.list->AddImage(TextureOf(item.sprite), topLeft, bottomRight, ImVec2(0, 1), ImVec2(uvRight, 0),
                             col);
    } else {
        frame.list->AddRectFilled(topLeft, bottomRight, col);
    }
}

// What a draw callback needs, since ImGui hands it only one user pointer. The rectangle is left,
// top, right, bottom in window pixels, y down.
struct UiPainter::MeshDraw {
    SpriteMeshPainter* painter;
    const Sprite* sprite;
    glm::vec4 rect;
    Color tint;
    glm::vec2 window;
};

// Through a callback in the draw list, followed by ImGui setting its own state up again.
bool UiPainter::PaintAsMesh(const Frame& frame, const UiDrawItem& item) {
    const ImVec2 topLeft = frame.TopLeft(item.rect);
    const ImVec2 bottomRight = frame.BottomRight(item.rect);
    const float area = (bottomRight.x - topLeft.x) * (bottomRight.y - topLeft.y);
    // In an 800x600 window a quad needs 120000 square pixels to qualify. The area is tested first,
    // so small quads never reach CanPaint.
    if (area < kLargeShare * frame.window.x * frame.window.y || !meshes_.CanPaint(item.sprite)) return false;
    Color tint = item.color;
    tint.a = std::clamp(tint.a, 0.0f, 1.0f);
    meshDraws_.push_back({&meshes_, item.sprite,
                          glm::vec4(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y), tint, frame.window});
    // The lambda captures nothing, as ImGui takes a plain function pointer; the record's address
    // carries the data instead.
    frame.list->AddCallback(
        [](const ImDrawList*, const ImDrawCmd* cmd) {
            const auto* d = static_cast<const MeshDraw*>(cmd->UserCallbackData);
            d->painter->Paint(d->sprite, d->rect, d->tint, d->window);
        },
        &meshDraws_.back());
    frame.list->AddCallback(ImDrawCallback_ResetRenderState, nullptr);
    return true;
}

// Cuts the sprite instead of squeezing it: at a fill of 0.25 a bar 200 pixels wide is drawn 50
// wide, with the left quarter of its picture.
void UiPainter::PaintHorizontalFill(const Frame& frame, const UiDrawItem& item) {
    const ImVec2 topLeft = frame.TopLeft(item.rect);
    const ImVec2 bottomRight = frame.BottomRight(item.rect);
    PaintRect(frame, item, ImVec2(topLeft.x + (bottomRight.x - topLeft.x) * item.fill, bottomRight.y),
              item.fill);
}

// A fan from the centre, clockwise from the top, through the rectangle's corners.
void UiPainter::PaintRadialFill(const Frame& frame, const UiDrawItem& item) {
    const ImU32 col = ToImColor(item.color);
    const ImGuiIO& io = ImGui::GetIO();
    const glm::vec2 c = item.rect.center();
    const glm::vec2 half = item.rect.size() * 0.5f;
    const float end = item.fill * 2.0f * static_cast<float>(M_PI);
    // The angle from straight up to the top right corner: 45 degrees for a square, about 63 for a
    // box twice as wide as high. The other corners follow by symmetry.
    const float corner = std::atan2(half.x, half.y);
    std::vector<float> angles{0.0f};
    for (float a : {corner, static_cast<float>(M_PI) - corner, static_cast<float>(M_PI) + corner,
                    2.0f * static_cast<float>(M_PI) - corner})
        if (a < end) angles.push_back(a);
    // Corners short of the end become points of the fan. A square at a fill of 0.5 gets 0, 45, 135
    // and 180 degrees, so three triangles; without the corners the fan would cut across them.
    angles.push_back(end);
    // Follows the angle from the centre to whichever side it meets first. The huge value stands
    // for a side that the direction runs parallel to.
    auto edge = [&](float a) {
        const glm::vec2 d(std::sin(a), std::cos(a));
        const float tx = std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : 1e30f;
        const float ty = std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : 1e30f;
        return c + d * std::min(tx, ty);
    };
    const glm::vec2 size = glm::max(item.rect.size(), glm::vec2(1e-6f));
    auto uv = [&](glm::vec2 p) {
        // A plain colour samples the font atlas's white pixel, so both cases share the same
        // vertices.
        if (!item.sprite) return io.Fonts->TexUvWhitePixel;
        const glm::vec2 t = (p - item.rect.min) / size;
        return ImVec2(t.x, t.y);
    };
    ImDrawList* dl = frame.list;
    dl->PushTextureID(item.sprite ? TextureOf(item.sprite) : io.Fonts->TexID);
    const int triangles = static_cast<int>(angles.size()) - 1;
    // The reservation must match what is written: each PrimVtx adds one vertex and one index,
    // three for each triangle, with none shared.
    dl->PrimReserve(triangles * 3, triangles * 3);
    for (int i = 0; i < triangles; ++i) {
        const glm::vec2 a = edge(angles[static_cast<std::size_t>(i)]);
        const glm::vec2 b = edge(angles[static_cast<std::size_t>(i) + 1]);
        dl->PrimVtx(frame.At(c), uv(c), col);
        dl->PrimVtx(frame.At(a), uv(a), col);
        dl->PrimVtx(frame.At(b), uv(b), col);
    }
    dl->PopTextureID();
}

// Wrapped at the rectangle's width; each line aligned on its own.
void UiPainter::PaintText(const Frame& frame, const UiDrawItem& item) {
    const ImU32 col = ToImColor(item.color);
    const ImVec2 topLeft = frame.TopLeft(item.rect);
    const ImVec2 bottomRight = frame.BottomRight(item.rect);
    const float size = item.fontSize * frame.scale.y;
    const float width = std::max(bottomRight.x - topLeft.x, 1.0f);
    const char* text = item.text.c_str();
    const char* end = text + item.text.size();
    std::vector<std::pair<const char*, const char*>> lines;
    for (const char* s = text; s < end;) {
        const char* newline = std::find(s, end, '\n');
        // The wrap position is worked out at the scale the text is drawn with, and no further than
        // the next newline.
        const char* e = font_->CalcWordWrapPositionA(size / font_->FontSize, s, newline, width);
        if (e == s) e = s + 1;  // a word wider than the box still moves on
        lines.emplace_back(s, e);
        s = e;
        // Drops the spaces at a wrap, so the next line begins with a word and its alignment is not
        // shifted.
        while (s < end && (*s == ' ' || *s == '\n')) {
            if (*s++ == '\n') break;
        }
    }
    // Relies on TextAnchor's order, three columns in each of three rows: MiddleRight is 5, which
    // gives column 2 and row 1.
    const int column = static_cast<int>(item.alignment) % 3;
    const int row = static_cast<int>(item.alignment) / 3;
    // Lines are one font size apart. Three lines of 20 pixels centred in a box 100 high start 20
    // below its top; taller text runs over the box, as nothing clips it.
    const float height = size * static_cast<float>(lines.size());
    float y = row == 0   ? topLeft.y
              : row == 1 ? (topLeft.y + bottomRight.y - height) * 0.5f
                         : bottomRight.y - height;
    for (const auto& [s, e] : lines) {
        // Measured with no width limit, since the line has already been wrapped.
        const float w = font_->CalcTextSizeA(size, 1e30f, 0.0f, s, e).x;
        const float x = column == 0   ? topLeft.x
                        : column == 1 ? (topLeft.x + bottomRight.x - w) * 0.5f
                                      : bottomRight.x - w;
        frame.list->AddText(font_, size, ImVec2(x, y), col, s, e);
        y += size;
    }
}

}  // namespace gp
