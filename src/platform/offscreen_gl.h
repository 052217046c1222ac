// A hidden window with a compatibility GL context, for tests that need GL
// (SDL's offscreen video driver on the software renderer).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

class OffscreenGL {
public:
    OffscreenGL() = default;
    ~OffscreenGL();
    OffscreenGL(const OffscreenGL&) = delete;
    OffscreenGL& operator=(const OffscreenGL&) = delete;

    // Creates the window and context and makes it current; false on failure
    // (Error() says why).
    bool Create(int width, int height);
    void Destroy();
    bool Valid() const { return context_ != nullptr; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::string& Error() const { return error_; }

    // RGBA of one pixel of the back buffer, origin at the lower-left corner.
    struct Pixel {
        uint8_t r = 0, g = 0, b = 0, a = 0;
    };
    Pixel ReadPixel(int x, int y) const;
    // The whole back buffer, RGBA rows bottom-up.
    std::vector<uint8_t> ReadPixels() const;

private:
    void* window_ = nullptr;   // SDL_Window*
    void* context_ = nullptr;  // SDL_GLContext
    bool ownsVideo_ = false;
    int width_ = 0;
    int height_ = 0;
    std::string error_;
};

}  // namespace platform
