/*
 * Keeps one framebuffer object, with colour and depth renderbuffers, as the drawing target in
 * place of the window. StartPictureBuffer loads the entry points through PictureBufferUnavailable,
 * builds the object and leaves it bound. PresentPicture copies it to the window and binds it
 * again, so drawing can go on after each swap. The state is global and belongs to the context that
 * was current at the start, which therefore has to be current for the later GL calls too.
 */
#include "platform/picture_buffer.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace platform {
namespace {

// The framebuffer-object entry points, from the driver through SDL: core
// (and ARB) names first, the older EXT names where only those exist. The
// enum values are the same in both.
struct FramebufferCalls {
    PFNGLGENFRAMEBUFFERSPROC genFramebuffers = nullptr;
    PFNGLDELETEFRAMEBUFFERSPROC deleteFramebuffers = nullptr;
    PFNGLBINDFRAMEBUFFERPROC bindFramebuffer = nullptr;
    PFNGLFRAMEBUFFERRENDERBUFFERPROC framebufferRenderbuffer = nullptr;
    PFNGLCHECKFRAMEBUFFERSTATUSPROC checkFramebufferStatus = nullptr;
    PFNGLGENRENDERBUFFERSPROC genRenderbuffers = nullptr;
    PFNGLDELETERENDERBUFFERSPROC deleteRenderbuffers = nullptr;
    PFNGLBINDRENDERBUFFERPROC bindRenderbuffer = nullptr;
    PFNGLRENDERBUFFERSTORAGEPROC renderbufferStorage = nullptr;
    PFNGLBLITFRAMEBUFFERPROC blitFramebuffer = nullptr;

    // One missing entry point rules out the whole set, so the callers need no null checks of their
    // own.
    bool Complete() const {
        return genFramebuffers && deleteFramebuffers && bindFramebuffer && framebufferRenderbuffer &&
               checkFramebufferStatus && genRenderbuffers && deleteRenderbuffers && bindRenderbuffer &&
               renderbufferStorage && blitFramebuffer;
    }
};

// Refilled by each PictureBufferUnavailable call that gets past its first two checks.
FramebufferCalls gl;
// Nonzero exactly while a picture buffer is in use; the other functions test this name.
GLuint gFramebuffer = 0;
GLuint gColour = 0;
GLuint gDepth = 0;
int gWidth = 0;
int gHeight = 0;

template <typename F>
void Load(F& to, const char* name, const char* suffix) {
    // The longest name, glFramebufferRenderbuffer, has 25 characters, so it fits with its suffix.
    char full[64];
    std::snprintf(full, sizeof full, "%s%s", name, suffix);
    to = reinterpret_cast<F>(SDL_GL_GetProcAddress(full));
}

void LoadCalls(const char* suffix) {
    Load(gl.genFramebuffers, "glGenFramebuffers", suffix);
    Load(gl.deleteFramebuffers, "glDeleteFramebuffers", suffix);
    Load(gl.bindFramebuffer, "glBindFramebuffer", suffix);
    Load(gl.framebufferRenderbuffer, "glFramebufferRenderbuffer", suffix);
    Load(gl.checkFramebufferStatus, "glCheckFramebufferStatus", suffix);
    Load(gl.genRenderbuffers, "glGenRenderbuffers", suffix);
    Load(gl.deleteRenderbuffers, "glDeleteRenderbuffers", suffix);
    Load(gl.bindRenderbuffer, "glBindRenderbuffer", suffix);
    Load(gl.renderbufferStorage, "glRenderbufferStorage", suffix);
    Load(gl.blitFramebuffer, "glBlitFramebuffer", suffix);
}

// atoi stops at the first character that is not a digit, so "4.6" gives 4. Text before the number,
// or no string at all, gives 0.
int GLMajorVersion() {
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return version ? std::atoi(version) : 0;
}

// Unset, empty and "0" leave framebuffer objects on; any other value, even "no", switches them
// off.
bool SwitchedOff() {
    const char* value = std::getenv("TT_NO_FRAMEBUFFER_OBJECT");
    return value != nullptr && *value != '\0' && std::strcmp(value, "0") != 0;
}

// The few states a clear and a blit obey, kept across the window-side work
// so the game's drawing finds them as it left them.
class KeptClearState {
public:
    KeptClearState() {
        scissor_ = glIsEnabled(GL_SCISSOR_TEST);
        glGetIntegerv(GL_SCISSOR_BOX, box_);
        glGetFloatv(GL_COLOR_CLEAR_VALUE, clear_);
        glGetBooleanv(GL_COLOR_WRITEMASK, mask_);
        // The game's own mask or clear colour could otherwise leave the bars uncleared or tinted.
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    }
    ~KeptClearState() {
        glColorMask(mask_[0], mask_[1], mask_[2], mask_[3]);
        glClearColor(clear_[0], clear_[1], clear_[2], clear_[3]);
        glScissor(box_[0], box_[1], box_[2], box_[3]);
        if (scissor_)
            glEnable(GL_SCISSOR_TEST);
        else
            glDisable(GL_SCISSOR_TEST);
    }
    // A copy would restore the saved state a second time, at the wrong moment.
    KeptClearState(const KeptClearState&) = delete;
    KeptClearState& operator=(const KeptClearState&) = delete;

private:
    GLboolean scissor_ = GL_FALSE;
    GLint box_[4] = {};
    GLfloat clear_[4] = {};
    GLboolean mask_[4] = {};
};

// glClear is limited by the scissor box only while the scissor test is on, which the caller sees
// to. Empty sizes return early: glScissor rejects a negative one and keeps its old box, so the
// wrong area would be cleared.
void ClearRect(int x, int y, int width, int height) {
    if (width <= 0 || height <= 0) return;
    glScissor(x, y, width, height);
    glClear(GL_COLOR_BUFFER_BIT);
}

void DeleteNames() {
    // The checks let this run on a half-built buffer.
    if (gFramebuffer) gl.deleteFramebuffers(1, &gFramebuffer);
    if (gColour) gl.deleteRenderbuffers(1, &gColour);
    if (gDepth) gl.deleteRenderbuffers(1, &gDepth);
    gFramebuffer = gColour = gDepth = 0;
}

}  // namespace

PictureRect FitPicture(int screenWidth, int screenHeight, int pictureWidth, int pictureHeight) {
    if (screenWidth <= 0 || screenHeight <= 0 || pictureWidth <= 0 || pictureHeight <= 0) return {};
    // Widened so that the products below cannot overflow an int.
    const long long sw = screenWidth, sh = screenHeight, pw = pictureWidth, ph = pictureHeight;
    PictureRect r;
    // Compares the shapes sw/sh and pw/ph by cross-multiplying, without fractions. For an 800x600
    // picture on 1920x1080, 1152000 >= 864000 takes this branch: height 1080, width 864300 / 600 =
    // 1440, and x = 240.
    if (sw * ph >= sh * pw) {
        // As wide or wider than the picture: the full height, bars at the sides.
        r.height = screenHeight;
        // Adding half the divisor rounds to the nearest pixel; min keeps the result within the
        // screen.
        r.width = static_cast<int>(std::min(sw, (pw * sh + ph / 2) / ph));
    } else {
        r.width = screenWidth;
        r.height = static_cast<int>(std::min(sh, (ph * sw + pw / 2) / pw));
    }
    // An odd remainder puts the extra pixel on the right or at the top: 5 spare columns split into
    // 2 and 3.
    r.x = (screenWidth - r.width) / 2;
    r.y = (screenHeight - r.height) / 2;
    return r;
}

// More than a query: on success it leaves `gl` loaded for StartPictureBuffer. The context check
// comes before the version and extension checks, which need one.
std::string PictureBufferUnavailable() {
    if (SwitchedOff()) return "switched off by TT_NO_FRAMEBUFFER_OBJECT";
    if (SDL_GL_GetCurrentContext() == nullptr) return "no current GL context";
    gl = FramebufferCalls{};
    // The extensions are checked before loading because some drivers return a non-null address
    // even for functions they do not support. The EXT route needs two of them, as the blit is an
    // extension of its own there.
    if (GLMajorVersion() >= 3 || SDL_GL_ExtensionSupported("GL_ARB_framebuffer_object")) {
        LoadCalls("");
    } else if (SDL_GL_ExtensionSupported("GL_EXT_framebuffer_object") &&
               SDL_GL_ExtensionSupported("GL_EXT_framebuffer_blit")) {
        LoadCalls("EXT");
    } else {
        return "the OpenGL driver offers no framebuffer objects";
    }
    if (!gl.Complete()) return "the OpenGL driver lacks a framebuffer-object entry point";
    return {};
}

bool StartPictureBuffer(int width, int height, std::string& why) {
    why.clear();
    // At an unchanged size the buffer is kept with its contents, not cleared.
    if (gFramebuffer != 0 && width == gWidth && height == gHeight) return true;
    // Unbinds the old buffer too, so that the depth bits read below are the window's and not the
    // old buffer's.
    StopPictureBuffer();
    if (width <= 0 || height <= 0) {
        why = "no picture size";
        return false;
    }
    why = PictureBufferUnavailable();
    if (!why.empty()) return false;
    GLint largest = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &largest);
    if (width > largest || height > largest) {
        why = "the picture is larger than the driver's largest buffer (" + std::to_string(largest) + ")";
        return false;
    }
    // Drops errors left by earlier calls, so the glGetError below reports only on this buffer.
    while (glGetError() != GL_NO_ERROR) {}
    // The depth precision of the window the game asked for, so the scenes'
    // depth tests come out as they do in a window.
    GLint depthBits = 0;
    glGetIntegerv(GL_DEPTH_BITS, &depthBits);
    gl.genRenderbuffers(1, &gColour);
    gl.bindRenderbuffer(GL_RENDERBUFFER, gColour);
    gl.renderbufferStorage(GL_RENDERBUFFER, GL_RGB8, width, height);
    gl.genRenderbuffers(1, &gDepth);
    gl.bindRenderbuffer(GL_RENDERBUFFER, gDepth);
    // A 16-bit window depth gives a 16-bit buffer; anything deeper gives 24 bits.
    gl.renderbufferStorage(GL_RENDERBUFFER, depthBits > 16 ? GL_DEPTH_COMPONENT24 : GL_DEPTH_COMPONENT16, width,
                           height);
    gl.bindRenderbuffer(GL_RENDERBUFFER, 0);
    gl.genFramebuffers(1, &gFramebuffer);
    gl.bindFramebuffer(GL_FRAMEBUFFER, gFramebuffer);
    gl.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, gColour);
    gl.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, gDepth);
    const GLenum status = gl.checkFramebufferStatus(GL_FRAMEBUFFER);
    const GLenum error = glGetError();
    // Both are checked, since a failed allocation can show up as a GL error.
    if (status != GL_FRAMEBUFFER_COMPLETE || error != GL_NO_ERROR) {
        char text[96];
        std::snprintf(text, sizeof text, "the picture buffer is incomplete (status 0x%04X, error 0x%04X)", status,
                      error);
        why = text;
        // Back to the window before the names are deleted, so drawing goes on there.
        gl.bindFramebuffer(GL_FRAMEBUFFER, 0);
        DeleteNames();
        return false;
    }
    gWidth = width;
    gHeight = height;
    {
        // Until the first frame is drawn the picture is black, not whatever
        // the driver left in new memory.
        KeptClearState kept;
        // A scissor box left on by the game would limit the clear; KeptClearState turns the test
        // back on if it was on.
        glDisable(GL_SCISSOR_TEST);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    return true;
}

void StopPictureBuffer() {
    if (gFramebuffer == 0) return;
    // With no current context no GL call can be made, so the names are only forgotten.
    if (SDL_GL_GetCurrentContext() != nullptr) {
        gl.bindFramebuffer(GL_FRAMEBUFFER, 0);
        DeleteNames();
    }
    gFramebuffer = gColour = gDepth = 0;
    gWidth = gHeight = 0;
}

bool PictureBufferActive() { return gFramebuffer != 0; }

void PresentPicture() {
    if (gFramebuffer == 0) return;
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    if (window == nullptr) return;
    int sw = 0, sh = 0;
    // The size in pixels, which can differ from the window's size on high-density displays.
    SDL_GL_GetDrawableSize(window, &sw, &sh);
    const PictureRect r = FitPicture(sw, sh, gWidth, gHeight);
    {
        KeptClearState kept;
        gl.bindFramebuffer(GL_READ_FRAMEBUFFER, gFramebuffer);
        gl.bindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        // Only the bars are cleared: the picture covers the rest.
        glEnable(GL_SCISSOR_TEST);
        // Left, right, bottom and top bars. For 800x600 on 1920x1080 the first two are 240 wide
        // and the others have no height, so ClearRect skips them.
        ClearRect(0, 0, r.x, sh);
        ClearRect(r.x + r.width, 0, sw - r.x - r.width, sh);
        ClearRect(r.x, 0, r.width, r.y);
        ClearRect(r.x, r.y + r.height, r.width, sh - r.y - r.height);
        // The blit obeys the scissor test too, and the last bar's box would clip the picture.
        glDisable(GL_SCISSOR_TEST);
        const bool sameSize = r.width == gWidth && r.height == gHeight;
        // An unscaled copy needs no filtering; otherwise linear filtering smooths the scaled
        // picture.
        gl.blitFramebuffer(0, 0, gWidth, gHeight, r.x, r.y, r.x + r.width, r.y + r.height, GL_COLOR_BUFFER_BIT,
                           sameSize ? GL_NEAREST : GL_LINEAR);
        // GL_FRAMEBUFFER sets both the read and draw bindings, undoing the split made above.
        gl.bindFramebuffer(GL_FRAMEBUFFER, gFramebuffer);
    }
}

// GL_FRONT and GL_BACK name the window's buffers and are errors while a framebuffer object is
// bound, so callers should ask here instead of naming them.
unsigned PictureReadBuffer(bool shown) {
    if (gFramebuffer != 0) return GL_COLOR_ATTACHMENT0;
    return shown ? GL_FRONT : GL_BACK;
}

// The answer changes when a picture buffer starts or stops, so ask again after either.
unsigned PictureDrawBuffer() { return gFramebuffer != 0 ? GL_COLOR_ATTACHMENT0 : GL_BACK; }

}  // namespace platform
