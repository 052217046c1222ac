/*
 * Owns a hidden SDL window and its GL context, and reads back what was drawn there. Create tears
 * down an earlier pair first, and Destroy also runs on failure and from the destructor. The read
 * functions need this object's context to be current.
 */
#include "platform/offscreen_gl.h"

#include <GL/gl.h>
#include <SDL.h>

#include "platform/libraries.h"

namespace platform {

OffscreenGL::~OffscreenGL() { Destroy(); }

bool OffscreenGL::Create(int width, int height) {
    Destroy();
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error_ = SDL_GetError();
            return false;
        }
        // Destroy shuts video down only if it was started here; a subsystem already running stays
        // up.
        ownsVideo_ = true;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
    SDL_Window* window = SDL_CreateWindow("offscreen", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (window == nullptr) {
        // Copied before Destroy, whose SDL calls could replace the message.
        error_ = SDL_GetError();
        Destroy();
        return false;
    }
    window_ = window;
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (context == nullptr) {
        error_ = SDL_GetError();
        Destroy();
        return false;
    }
    context_ = context;
    SDL_GL_MakeCurrent(window, context);
    KeepLoadedLibraries();  // the GL driver is loaded by now
    width_ = width;
    height_ = height;
    glViewport(0, 0, width, height);
    return true;
}

// The context goes before its window, and the video subsystem last. Cleared members make a
// repeated call harmless.
void OffscreenGL::Destroy() {
    if (context_ != nullptr) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_ != nullptr) SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
    context_ = nullptr;
    window_ = nullptr;
    if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    ownsVideo_ = false;
}

OffscreenGL::Pixel OffscreenGL::ReadPixel(int x, int y) const {
    uint8_t p[4] = {0, 0, 0, 0};
    glFinish();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    return Pixel{p[0], p[1], p[2], p[3]};
}

std::vector<uint8_t> OffscreenGL::ReadPixels() const {
    // Four bytes a pixel: pixel (x, y) starts at (y * width_ + x) * 4.
    std::vector<uint8_t> out(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4);
    glFinish();
    // Rows are packed without padding. At an alignment of 8, a 3-pixel row of 12 bytes would take
    // 16 and overrun the vector.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    return out;
}

}  // namespace platform
