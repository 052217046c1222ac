/*
 * Reads the OpenGL vendor and renderer strings, looks for known names in them, and turns the
 * renderer id and the settings block into menu values. The Identify functions return an id without
 * storing it, while ApplyDetailDefaults reads rendererId, so that has to be set first. The strings
 * come from glGetString, which needs a current context, unless a replacement source is set.
 */
#include "platform/cardid.h"

#include <GL/gl.h>

#include <cstring>

#include "core/gamedata.h"
#include "core/log.h"
#include "core/state.h"

int vendorId = VendorOther;
int rendererId = RendererOther;

namespace {
GLStringSource gSource = nullptr;

// Case-sensitive and matches anywhere in the text, which is why GeForce is tested in two
// spellings.
bool Has(const char* text, const char* part) { return std::strstr(text, part) != nullptr; }
}  // namespace

void SetGLStringSource(GLStringSource source) { gSource = source; }

const char* ReadGLString(GLStringName name) {
    if (gSource) return gSource(name);
    GLenum e = GL_VENDOR;
    switch (name) {
    case GLStringName::Vendor:
        e = GL_VENDOR;
        break;
    case GLStringName::Renderer:
        e = GL_RENDERER;
        break;
    case GLStringName::Version:
        e = GL_VERSION;
        break;
    case GLStringName::Extensions:
        e = GL_EXTENSIONS;
        break;
    }
    // glGetString gives null on failure; the empty string lets callers log and search the result
    // without a check. A replacement source's answer is passed on unchanged.
    const GLubyte* s = glGetString(e);
    return s ? reinterpret_cast<const char*>(s) : "";
}

// The first match decides. Null or an unknown name gives VendorOther without a detection line.
int VendorFromString(const char* v) {
    if (!v) return VendorOther;
    if (Has(v, "NVIDIA")) {
        LogMessage("NVIDIA detected\n");
        return VendorNvidia;
    }
    if (Has(v, "3Dfx")) {
        LogMessage("3Dfx detected\n");
        return Vendor3Dfx;
    }
    if (Has(v, "ATI")) {
        LogMessage("ATI detected\n");
        return VendorAti;
    }
    if (Has(v, "Real3D")) {
        LogMessage("Real3D detected\n");
        return VendorReal3D;
    }
    if (Has(v, "Intel")) {
        LogMessage("Intel detected\n");
        return VendorIntel;
    }
    return VendorOther;
}

int RendererFromString(const char* r) {
    if (!r) return RendererOther;
    if (Has(r, "GeForce") || Has(r, "GEFORCE")) {
        LogMessage("GEFORCE detected\n");
        return RendererGeForce;
    }
    if (Has(r, "Voodoo3")) {
        LogMessage("Voodoo3 detected\n");
        return RendererVoodoo3;
    }
    if (Has(r, "RAGE 128")) {
        LogMessage("RAGE 128 detected\n");
        return RendererRage128;
    }
    if (Has(r, "Radeon")) {
        LogMessage("Radeon detected\n");
        return RendererRadeon;
    }
    // "TNT" is also found inside "TNT2", so TNT2 is excluded here and, unless a later name
    // matches, ends as RendererOther.
    if (Has(r, "TNT") && !Has(r, "TNT2")) {
        LogMessage("TNT detected\n");
        return RendererTnt;
    }
    if (Has(r, "Savage4")) {
        LogMessage("Savage4 detected\n");
        return RendererSavage4;
    }
    if (Has(r, "Starfighter")) {
        LogMessage("Starfighter detected\n");
        return RendererStarfighter;
    }
    if (Has(r, "Intel740")) {
        LogMessage("Intel740 detected\n");
        return RendererIntel740;
    }
    if (Has(r, "Intel81X")) {
        LogMessage("Intel81X detected\n");
        return RendererIntel81X;
    }
    return RendererOther;
}

int IdentifyVendor() {
    const char* v = ReadGLString(GLStringName::Vendor);
    LogMessage("OpenGL Vender: %s\n", v);
    return VendorFromString(v);
}

int IdentifyRenderer() {
    const char* r = ReadGLString(GLStringName::Renderer);
    LogMessage("OpenGL Renderer: %s\n", r);
    return RendererFromString(r);
}

void ApplyDetailDefaults() {
    switch (rendererId) {
    case RendererGeForce:
    case RendererRadeon:
        MenuState.reflectionOn = 1;
        break;
    case RendererVoodoo3:
    case RendererRage128:
    case RendererTnt:
    case RendererSavage4:
    case RendererStarfighter:
        MenuState.reflectionOn = 0;
        break;
    // Intel740, Intel81X and unknown cards leave reflectionOn as it was.
    default:
        break;
    }
    // Runs after the switch so that a marked setting overrides the card's default.
    if (Settings.reflectionMarker != 0) MenuState.reflectionOn = Settings.reflectionOn;
    if (Settings.helperMarker != 0) {
        MenuState.helperInvisible = Settings.helperInvisible;
    } else {
        const bool slowCard =
            rendererId == RendererRage128 || rendererId == RendererSavage4 || rendererId == RendererStarfighter;
        MenuState.helperInvisible = slowCard ? 1 : 0;
        // The derived choice is written back so that settings and menu agree. The marker stays 0,
        // so the next call derives it again from the card.
        Settings.helperInvisible = MenuState.helperInvisible;
    }
}
