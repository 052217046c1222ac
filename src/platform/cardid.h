// Graphics card identification from the GL strings, and the detail
// defaults chosen by it.
#pragma once

enum VendorId { VendorOther = 0, VendorNvidia, Vendor3Dfx, VendorAti, VendorReal3D, VendorIntel };
enum RendererId {
    RendererOther = 0,
    RendererGeForce,
    RendererVoodoo3,
    RendererRage128,
    RendererRadeon,
    RendererTnt,
    RendererSavage4,
    RendererStarfighter,
    RendererIntel740,
    RendererIntel81X
};

extern int vendorId;
extern int rendererId;

// Each logs the string it read and the detection line.
int IdentifyVendor();
int IdentifyRenderer();
int VendorFromString(const char* vendor);
int RendererFromString(const char* renderer);
// Reflection and helper defaults from the ids and the settings block.
void ApplyDetailDefaults();

// Test seam: replaces glGetString for GL_VENDOR, GL_RENDERER, GL_VERSION and
// GL_EXTENSIONS (pass nullptr to read the real context again).
enum class GLStringName { Vendor, Renderer, Version, Extensions };
using GLStringSource = const char* (*)(GLStringName);
void SetGLStringSource(GLStringSource source);
const char* ReadGLString(GLStringName name);
