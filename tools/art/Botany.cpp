#include "Botany.h"

#include <algorithm>
#include <cmath>

#include "Noise.h"

namespace art {

namespace {

constexpr float kPi = 3.14159265f;

// Half width of a leaf at u (0 base, 1 tip), as a share of its full width.
float LeafProfile(float u, float roundness) {
    if (u <= 0 || u >= 1) return 0;
    const float body = std::sin(kPi * std::pow(u, 0.8f + 0.6f * (1 - roundness)));
    return 0.5f * std::pow(body, 0.6f + 0.6f * (1 - roundness));
}

}  // namespace

void DrawLeaf(Canvas& canvas, float x, float y, float length, float width, float angle,
              const LeafStyle& style) {
    const float ca = std::cos(angle), sa = std::sin(angle);
    auto local = [&](float px, float py, float& u, float& v) {
        const float dx = px - x, dy = py - y;
        u = (dx * ca + dy * sa) / length;
        v = (-dx * sa + dy * ca) / width;
    };
    auto inside = [&](float px, float py) {
        float u, v;
        local(px, py, u, v);
        return std::fabs(v) <= LeafProfile(u, style.roundness);
    };
    auto colour = [&](float px, float py) {
        float u, v;
        local(px, py, u, v);
        const float half = std::max(LeafProfile(u, style.roundness), 1e-3f);
        const float across = std::clamp(v / half, -1.0f, 1.0f);
        Rgb c = Mix(style.base, style.light, std::clamp(0.55f - across * 0.45f, 0.0f, 1.0f));
        c = Scale(c, 0.8f + 0.2f * (1 - across * across));
        const float ribWidth = 0.05f + 0.05f * (1 - u);
        if (std::fabs(v) < ribWidth * half * 2.2f) return Mix(c, style.vein, 0.75f);
        const float veinPhase = u * 7 - std::fabs(across) * 0.9f;
        const float vein = std::fabs(veinPhase - std::round(veinPhase));
        if (vein < 0.06f && std::fabs(across) < 0.85f) return Mix(c, style.vein, 0.45f);
        return c;
    };
    const float reach = length + width;
    FillShape(canvas, int(x - reach), int(y - reach), int(x + reach), int(y + reach), inside,
              colour, style.alpha);
}

void DrawFlower(Canvas& canvas, float x, float y, float radius, int petals, Rgb petal, Rgb heart,
                float alpha) {
    const LeafStyle style{Scale(petal, 0.7f), Mix(petal, Rgb{63, 63, 63}, 0.35f),
                          Scale(petal, 0.8f), 1.0f, alpha};
    for (int i = 0; i < petals; ++i) {
        const float a = i * 2 * kPi / petals - kPi / 2;
        DrawLeaf(canvas, x, y, radius, radius * 0.75f, a, style);
    }
    FillDisc(canvas, x, y, radius * 0.32f, Scale(heart, 0.7f), alpha);
    FillDisc(canvas, x - radius * 0.06f, y - radius * 0.06f, radius * 0.22f, heart, alpha);
}

void DrawSprig(Canvas& canvas, float x, float y, float length, float angle,
               const SprigStyle& style, uint32_t seed) {
    const float bend = (Random01(seed, 1, 7) - 0.5f) * 1.2f;
    const Point p0{x, y};
    const Point p1{x + std::cos(angle) * length * 0.35f, y + std::sin(angle) * length * 0.35f};
    const Point p2{x + std::cos(angle + bend) * length * 0.7f,
                   y + std::sin(angle + bend) * length * 0.7f};
    const Point p3{x + std::cos(angle + bend * 1.4f) * length,
                   y + std::sin(angle + bend * 1.4f) * length};
    const float stemWidth = 3.2f * style.scale;
    StrokeCurve(canvas, p0, p1, p2, p3, stemWidth, stemWidth * 0.4f, style.stem, style.alpha);
    const int pairs = 3 + int(Random01(seed, 2, 7) * 3);
    LeafStyle leaf = style.leaf;
    leaf.alpha = style.alpha;
    for (int i = 0; i < pairs; ++i) {
        const float t = 0.25f + 0.7f * i / pairs;
        const Point at = Bezier(p0, p1, p2, p3, t);
        const Point ahead = Bezier(p0, p1, p2, p3, std::min(t + 0.02f, 1.0f));
        const float heading = std::atan2(ahead.y - at.y, ahead.x - at.x);
        const float size = length * (0.42f - 0.18f * t) * (0.8f + 0.4f * Random01(seed, i, 9));
        const float spread = 0.75f + 0.25f * Random01(seed, i, 11);
        DrawLeaf(canvas, at.x, at.y, size, size * 0.45f, heading - spread, leaf);
        DrawLeaf(canvas, at.x, at.y, size * 0.92f, size * 0.42f, heading + spread, leaf);
    }
    if (style.flowers) {
        DrawFlower(canvas, p3.x, p3.y, length * 0.16f, 5 + int(Random01(seed, 3, 7) * 2),
                   style.petal, style.heart, style.alpha);
    } else {
        const Point before = Bezier(p0, p1, p2, p3, 0.97f);
        const float heading = std::atan2(p3.y - before.y, p3.x - before.x);
        DrawLeaf(canvas, p3.x, p3.y, length * 0.22f, length * 0.1f, heading, leaf);
    }
}

}  // namespace art
