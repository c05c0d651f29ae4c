#include "Noise.h"

#include <cmath>

namespace art {

uint32_t Hash(uint32_t x, uint32_t y, uint32_t seed) {
    uint32_t h = x * 0x8da6b343u ^ y * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return h;
}

float Random01(uint32_t x, uint32_t y, uint32_t seed) {
    return (Hash(x, y, seed) & 0xffffff) / float(0x1000000);
}

namespace {

int Wrap(int v, int period) {
    if (period <= 0) return v;
    v %= period;
    return v < 0 ? v + period : v;
}

float Smooth(float t) { return t * t * (3 - 2 * t); }

}  // namespace

float ValueNoise(float x, float y, float cell, uint32_t seed, int period) {
    const float fx = x / cell, fy = y / cell;
    const int ix = int(std::floor(fx)), iy = int(std::floor(fy));
    const float tx = Smooth(fx - ix), ty = Smooth(fy - iy);
    auto corner = [&](int cx, int cy) {
        return Random01(uint32_t(Wrap(cx, period)), uint32_t(Wrap(cy, period)), seed);
    };
    const float top = corner(ix, iy) + (corner(ix + 1, iy) - corner(ix, iy)) * tx;
    const float bottom = corner(ix, iy + 1) + (corner(ix + 1, iy + 1) - corner(ix, iy + 1)) * tx;
    return top + (bottom - top) * ty;
}

float Fbm(float x, float y, float cell, int octaves, uint32_t seed, int period) {
    float sum = 0, weight = 1, total = 0;
    for (int o = 0; o < octaves; ++o) {
        sum += ValueNoise(x, y, cell, seed + o * 101, period) * weight;
        total += weight;
        weight *= 0.5f;
        cell /= 2;
        period *= 2;
    }
    return sum / total;
}

float Marble(float x, float y, float cell, float bands, uint32_t seed, int period) {
    const float turbulence = Fbm(x, y, cell, 5, seed, period);
    const float phase = (x + y) / (cell * (period > 0 ? period : 1)) * bands;
    const float wave = std::sin((phase + turbulence * 5) * 3.14159265f);
    return std::pow(1 - std::fabs(wave), 6.0f);
}

}  // namespace art
