/*
 * Sets up OpenGL's fixed-function state with free functions that act on the current context.
 * ResizeViewport also copies the projection and viewport into globals, where they can be read
 * without asking GL. SetRenderStates and SetDefaultDrawState overlap in their depth, shading and
 * clear settings. CheckGLError leaves its result in globals as well as in the log.
 */
#include "platform/glstate.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cstring>

#include "core/log.h"
#include "platform/cardid.h"
#include "platform/picture_buffer.h"

double projectionMatrix[16] = {};
int viewportRect[4] = {};
float viewVolume[6] = {};
unsigned int lastGLError = 0;
const char* lastGLErrorText = "";

void ResizeViewport(int width, int height) {
    // A height of 0 would make the aspect ratio below divide by zero.
    if (height == 0) height = 1;
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(45.0, static_cast<double>(width) / static_cast<double>(height), 0.1, 100.0);
    // Only the near and far planes are used by the visibility tests.
    viewVolume[0] = viewVolume[1] = viewVolume[2] = viewVolume[3] = 0.0f;
    viewVolume[4] = -0.1f;
    viewVolume[5] = -100.0f;
    // Read back after the new projection and viewport are set, so the saved copies match what GL
    // now uses.
    glGetDoublev(GL_PROJECTION_MATRIX, projectionMatrix);
    glGetIntegerv(GL_VIEWPORT, viewportRect);
    // Leaves the modelview matrix selected and reset; a modelview set before the call is lost.
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

bool ExtensionSupported(const char* name) {
    LogMessage("OpenGl %s extension ", name ? name : "");
    bool found = false;
    if (name && *name && !std::strchr(name, ' ')) {
        const char* all = ReadGLString(GLStringName::Extensions);
        const size_t len = std::strlen(name);
        // strstr also hits inside longer names, so a hit counts only between spaces or string
        // ends: GL_EXT_texture is not found in GL_EXT_texture3D. Stepping by the whole length
        // skips no match, since a name without spaces cannot hide a word start.
        for (const char* at = all; (at = std::strstr(at, name)) != nullptr; at += len) {
            const bool startsWord = at == all || at[-1] == ' ';
            const bool endsWord = at[len] == ' ' || at[len] == '\0';
            if (startsWord && endsWord) {
                found = true;
                break;
            }
        }
    }
    LogMessage(found ? "supported\n" : "not supported\n");
    return found;
}

void InitLights() {
    LogMessage("Initiating lights parameters\n");
    const GLfloat ambient[] = {0.2f, 0.2f, 0.2f, 1.0f};
    const GLfloat diffuse[] = {0.7f, 0.7f, 0.7f, 1.0f};
    const GLfloat specular[] = {0.5f, 0.5f, 0.5f, 1.0f};
    const GLfloat position[] = {0.0f, 0.0f, 2.0f, 1.0f};
    glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
    glLightfv(GL_LIGHT0, GL_SPECULAR, specular);
    // GL transforms the position by the modelview matrix current at this call. With w = 1 it is a
    // point light, not a direction.
    glLightfv(GL_LIGHT0, GL_POSITION, position);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
}

void SetRenderStates() {
    LogMessage("Setting render states\n");
    // The back buffer, or the picture buffer full screen draws into.
    glDrawBuffer(platform::PictureDrawBuffer());
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glPolygonMode(GL_FRONT, GL_FILL);
    glClearDepth(1.0);
    glShadeModel(GL_SMOOTH);
    glCullFace(GL_BACK);
    glEnable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glEnable(GL_DITHER);
    glEnable(GL_POINT_SMOOTH);
    glHint(GL_POINT_SMOOTH_HINT, GL_NICEST);
    const GLfloat specular[] = {0.4f, 0.4f, 0.4f, 1.1f};
    const GLfloat ambientDiffuse[] = {0.5f, 0.5f, 0.5f, 1.0f};
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 128.0f);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, specular);
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, ambientDiffuse);
}

// Takes one error flag per call, which GL then clears. Without an error lastGLError returns to
// GL_NO_ERROR, but lastGLErrorText keeps the previous text.
void CheckGLError() {
    lastGLError = glGetError();
    if (lastGLError != GL_NO_ERROR) {
        const GLubyte* text = gluErrorString(lastGLError);
        lastGLErrorText = text ? reinterpret_cast<const char*>(text) : "unknown error";
        LogError("OpenGLerror: %s\n", lastGLErrorText);
    }
}

void SetDefaultDrawState() {
    glEnable(GL_TEXTURE_2D);
    // Additive blending, weighted by source alpha. Only the factors are set; GL_BLEND itself is
    // not switched on here.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClearDepth(1.0);
    glDepthFunc(GL_LESS);
    glEnable(GL_DEPTH_TEST);
    glShadeModel(GL_SMOOTH);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
}
