// A drawn frame looked at as a player looks at it: named regions of the
// picture and the colours they show (sky blue above the horizon, green
// grass, texts where the head-up display puts them). Regions are given in
// pixels of the window with the origin at the top-left corner, as a
// screenshot is read.
#pragma once

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "platform/offscreen_gl.h"

namespace picture {

struct Rgb {
    int r = 0, g = 0, b = 0;
};

inline void PrintTo(const Rgb& c, std::ostream* os) { *os << "rgb(" << c.r << ", " << c.g << ", " << c.b << ")"; }

// A rectangle of the picture: x0..x1-1 from the left, y0..y1-1 from the top.
struct Region {
    const char* name;
    int x0, y0, x1, y1;
};

inline void PrintTo(const Region& r, std::ostream* os) {
    *os << "\"" << r.name << "\" (" << r.x0 << "," << r.y0 << ")-(" << r.x1 << "," << r.y1 << ")";
}

// A kind of colour a player would name.
struct Look {
    const char* name;
    bool (*test)(Rgb);
};

inline void PrintTo(const Look& l, std::ostream* os) { *os << l.name; }

class Frame {
public:
    // The picture the last pass drew.
    static Frame Read(const platform::OffscreenGL& gl) {
        glFinish();
        Frame f;
        f.width_ = gl.Width();
        f.height_ = gl.Height();
        f.rgba_ = gl.ReadPixels();
        return f;
    }

    int Width() const { return width_; }
    int Height() const { return height_; }

    Rgb At(int x, int y) const {
        const uint8_t* p =
            &rgba_[(static_cast<size_t>(height_ - 1 - y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
        return Rgb{p[0], p[1], p[2]};
    }

    // Calls f(pixel) for every pixel of the region that lies in the picture.
    template <typename F>
    void Each(const Region& r, F f) const {
        for (int y = std::max(0, r.y0); y < std::min(height_, r.y1); ++y)
            for (int x = std::max(0, r.x0); x < std::min(width_, r.x1); ++x) f(At(x, y));
    }

    Rgb Mean(const Region& r) const {
        long sum[3] = {0, 0, 0};
        long n = 0;
        Each(r, [&](Rgb c) {
            sum[0] += c.r;
            sum[1] += c.g;
            sum[2] += c.b;
            ++n;
        });
        if (n == 0) return {};
        return Rgb{static_cast<int>(sum[0] / n), static_cast<int>(sum[1] / n), static_cast<int>(sum[2] / n)};
    }

    // The part of the region's pixels (0..1) that have the look.
    double Share(const Region& r, const Look& look) const {
        long hits = 0;
        long n = 0;
        Each(r, [&](Rgb c) {
            hits += look.test(c) ? 1 : 0;
            ++n;
        });
        return n == 0 ? 0.0 : static_cast<double>(hits) / static_cast<double>(n);
    }

    // Kept as a binary PPM for a look by eye; false when it cannot be
    // written.
    bool WritePpm(const std::filesystem::path& path) const {
        std::error_code ec;
        std::filesystem::create_directories(path.parent_path(), ec);
        std::ofstream out(path, std::ios::binary);
        out << "P6\n" << width_ << " " << height_ << "\n255\n";
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) {
                const Rgb c = At(x, y);
                const char bytes[3] = {static_cast<char>(c.r), static_cast<char>(c.g), static_cast<char>(c.b)};
                out.write(bytes, 3);
            }
        return static_cast<bool>(out);
    }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> rgba_;  // as read back: rows bottom-up
};

// At least `least` (0..1) of the region has the look.
inline ::testing::AssertionResult Shows(const Frame& f, const Region& r, const Look& look, double least) {
    const double share = f.Share(r, look);
    if (share >= least) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << ::testing::PrintToString(r) << " is " << static_cast<int>(share * 100)
                                         << "% " << look.name << ", wanted at least " << static_cast<int>(least * 100)
                                         << "%; mean colour " << ::testing::PrintToString(f.Mean(r));
}

// At most `most` (0..1) of the region has the look.
inline ::testing::AssertionResult ShowsLittle(const Frame& f, const Region& r, const Look& look, double most) {
    const double share = f.Share(r, look);
    if (share <= most) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << ::testing::PrintToString(r) << " is " << static_cast<int>(share * 100)
                                         << "% " << look.name << ", wanted at most " << static_cast<int>(most * 100)
                                         << "%; mean colour " << ::testing::PrintToString(f.Mean(r));
}

}  // namespace picture
