// preview_characters <output folder>: generates the character sets (with the pictures they wear)
// into <output folder>/run, loads them with the game's own loaders, and renders with the game's
// morph renderers: one contact sheet per set (every key in order, row by row) and one strip
// per played key range (about three frames per segment, at the range's real playback steps).
#include <GL/gl.h>
#include <GL/glu.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "assets/animation.h"
#include "assets/textures.h"
#include "content/characters.h"
#include "content/content.h"
#include "platform/offscreen_gl.h"
#include "png.h"  // the model preview's writer
#include "render/morph.h"

namespace {

constexpr int kCell = 200;
constexpr int kColumns = 10;

enum class Draw { Plain, Face, Helper };

// The eye sits dist away from the target (cx, cy, cz) along (dx, dy, dz), which need not have unit
// length. ground is the height of the floor patch.
struct View {
    const char* name;
    AnimationSet* set;
    Draw draw;
    double cx, cy, cz, dist, dx, dy, dz, ground;
};

struct Sheet {
    int w = 0, h = 0;
    std::vector<uint8_t> rgb;
    Sheet(int cells) {
        // Rounds up to whole rows: 21 cells give 3 rows, a sheet of 2000 by 600 pixels, and cells
        // that are not filled stay white.
        int rows = (cells + kColumns - 1) / kColumns;
        w = kCell * std::min(cells, kColumns);
        h = kCell * rows;
        rgb.assign(size_t(w) * h * 3, 255);
    }
    // rgba must hold a full kCell by kCell picture with four bytes per pixel; alpha is dropped.
    // Index 12 goes to column 2 of row 1, at pixel (400, 200).
    void Put(int index, const std::vector<uint8_t>& rgba) {
        int ox = (index % kColumns) * kCell, oy = (index / kColumns) * kCell;
        for (int y = 0; y < kCell; ++y)
            for (int x = 0; x < kCell; ++x) {
                const uint8_t* s = &rgba[(size_t(kCell - 1 - y) * kCell + x) * 4];  // GL rows are bottom-up
                uint8_t* d = &rgb[(size_t(oy + y) * w + ox + x) * 3];
                d[0] = s[0], d[1] = s[1], d[2] = s[2];
            }
    }
};

void BeginCell(const View& v) {
    glViewport(0, 0, kCell, kCell);
    glClearColor(0.62f, 0.72f, 0.82f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // A 30 degree angle shows a height of about 0.54 times the distance: 2.3 units at 4.3 and 0.78
    // at 1.45. Changing it means retuning the dist of the views in main.
    gluPerspective(30, 1, 0.05, 50);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    double l = std::sqrt(v.dx * v.dx + v.dy * v.dy + v.dz * v.dz);
    gluLookAt(v.cx + v.dx / l * v.dist, v.cy + v.dy / l * v.dist, v.cz + v.dz / l * v.dist, v.cx, v.cy, v.cz, 0, 1, 0);
    // Ground patch and a line along +z (the way characters face).
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glColor3f(0.45f, 0.6f, 0.35f);
    float g = float(v.ground), r = float(v.dist * 0.4);
    glBegin(GL_QUADS);
    glVertex3f(-r, g, -r), glVertex3f(-r, g, r), glVertex3f(r, g, r), glVertex3f(r, g, -r);
    glEnd();
    glColor3f(0.9f, 0.9f, 0.2f);
    glBegin(GL_LINES);
    glVertex3f(0, g + 0.002f, 0), glVertex3f(0, g + 0.002f, r);
    glEnd();
    GLfloat pos[] = {0.4f, 0.8f, 0.7f, 0};
    GLfloat amb[] = {0.45f, 0.45f, 0.45f, 1};
    GLfloat dif[] = {0.8f, 0.8f, 0.8f, 1};
    // Set after gluLookAt because GL transforms the position by the current modelview matrix,
    // which keeps the light fixed in the world. The zero w makes it directional.
    glLightfv(GL_LIGHT0, GL_POSITION, pos);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, dif);
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, amb);
    glEnable(GL_LIGHT0);
    glEnable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
}

// The draw calls and Strip's frame count both use this value. The 11 in Strip's printed time is
// 176 / 16 and has to change with it.
uint32_t frameTime = 176;  // eleven frames of 16 ms

// Only the Helper case uses hidden; Plain and Face ignore it. st belongs to the caller and carries
// the target key and blend between calls.
void DrawRange(const View& v, uint32_t first, uint32_t last, MorphState* st, bool loop, const char* const* hidden,
               int hiddenCount) {
    switch (v.draw) {
    case Draw::Plain:
        DrawMorph(*v.set, first, last, &frameTime, st, loop);
        break;
    case Draw::Face:
        DrawMorphFace(*v.set, first, last, &frameTime, st, loop, "face", texMolemanA);
        break;
    case Draw::Helper:
        DrawMorphHide(*v.set, first, last, &frameTime, st, loop, hidden, hiddenCount, false);
        break;
    }
}

void ContactSheet(platform::OffscreenGL& gl, const View& v, const std::string& dir) {
    Sheet sheet(v.set->keyCount);
    for (int k = 0; k < v.set->keyCount; ++k) {
        BeginCell(v);
        MorphState st;
        // A key is shown as the end of the segment leading to it: key 5 is range 4-5 at blend 1.
        // Key 0 has no predecessor, so it is the start of range 0-1 at blend 0, and a set needs at
        // least two keys.
        uint32_t first = k == 0 ? 0 : uint32_t(k - 1), last = k == 0 ? 1 : uint32_t(k);
        st.targetKey = last;
        st.blend = k == 0 ? 0.0f : 1.0f;
        DrawRange(v, first, last, &st, false, nullptr, 0);
        glFinish();
        sheet.Put(k, gl.ReadPixels());
    }
    std::string path = dir + "/" + v.name + "_keys.png";
    preview::WritePng(path, sheet.w, sheet.h, sheet.rgb);
    std::printf("%s\n", path.c_str());
}

void Strip(platform::OffscreenGL& gl, const View& v, uint32_t first, uint32_t last, bool loop,
           const char* const* hidden, int hiddenCount, const std::string& dir) {
    // Play the range once through (plus the wrap when looping), keeping about three frames per
    // segment.
    MorphState st;
    st.targetKey = first + 1;
    st.blend = 0;
    // The step of the first target key stands for the whole range and must be above zero. A step
    // of 0.001 gives ceil(1 / 0.176) = 6 frames per segment, of which every second one is kept.
    float step = v.set->keys[first + 1].step;
    int perSegment = int(std::ceil(1.0 / (double(step) * frameTime)));
    int every = std::max(1, perSegment / 3);
    // Looping adds the segment from last back to first. At 6 frames per segment, one unlooped
    // segment takes 7 frames, and frames 0, 2, 4 and 6 fill 4 cells; a looped 0-21 takes 133 and
    // is cut at 40 cells.
    int frames = perSegment * int(last - first + (loop ? 1 : 0)) + 1;
    int cells = std::min(40, frames / every + 1);
    Sheet sheet(cells);
    int cell = 0;
    for (int f = 0; cell < cells; ++f) {
        BeginCell(v);
        // Frames that are not kept must be drawn too, because drawing is what advances st.
        DrawRange(v, first, last, &st, loop, hidden, hiddenCount);
        glFinish();
        if (f % every == 0) sheet.Put(cell++, gl.ReadPixels());
    }
    char name[64];
    std::snprintf(name, sizeof name, "_range%02u-%02u.png", first, last);
    std::string path = dir + "/" + v.name + name;
    preview::WritePng(path, sheet.w, sheet.h, sheet.rgb);
    // A 16 ms frame adds step * 176 to the blend, so step * 11 per millisecond; a step of 0.001
    // prints 90 ms.
    std::printf("%s (%d ms real time per segment)\n", path.c_str(), int(1.0 / (step * 11)));
}

}  // namespace

int main(int argc, char** argv) {
    std::string outDir = argc > 1 ? argv[1] : "characters_preview";
    std::string run = outDir + "/run";
    ag::Output out(run);
    out.MakeFolder("Data");
    out.MakeFolder("data");
    ag::MakePictures(out);
    ag::MakeFaces(out);
    ag::MakeCharacters(out);
    if (out.Failed()) {
        std::fprintf(stderr, "could not write into %s\n", run.c_str());
        return 1;
    }
    char cwd[4096];
    if (!getcwd(cwd, sizeof cwd)) return 1;
    // Resolved before chdir, or a relative output folder would be looked up inside run. Started in
    // /tmp with "out", the sheets go to /tmp/out.
    std::string absOut = outDir[0] == '/' ? outDir : std::string(cwd) + "/" + outDir;
    if (chdir(run.c_str()) != 0) return 1;

    platform::OffscreenGL gl;
    // The surface is exactly one cell, matching BeginCell's viewport and the buffer size that Put
    // indexes. The texture loading below needs this context.
    if (!gl.Create(kCell, kCell)) {
        std::fprintf(stderr, "no GL context: %s\n", gl.Error().c_str());
        return 1;
    }
    struct {
        const char* path;
        TextureId* id;
    } pictures[] = {
        {"Data/ratbrown.bmp", &texRatbrown},   {"Data/nose.bmp", &texNose},       {"Data/eyeball.bmp", &texEyeball},
        {"Data/femskin.bmp", &texFemSkin},     {"Data/redsuit.raw", &texRedsuit}, {"Data/prince2.raw", &texPrince2},
        {"Data/lung.bmp", &texLung},           {"Data/legs.bmp", &texLegs},       {"Data/brownhair.bmp", &texBrownhair},
        {"Data/medalgold.bmp", &texMedalgold}, {"Data/mechpl.raw", &texMechpl},   {"Data/molemanA.bmp", &texMolemanA}};
    // Fills the texture globals before the sets are loaded and before DrawRange passes
    // texMolemanA.
    for (auto& p : pictures) LoadBitmapTexture(p.path, p.id);
    // As after the game's texture table: textures replace the lit colour, so untextured groups
    // show their lit materials and the face skin shows as painted.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_DECAL);
    LoadMoleFrameSet();
    LoadMolemanASet();
    LoadTulipSet();
    LoadFemMorphSet();
    LoadManMorphSet();
    LoadMoleBattleSet();

    const View mole{"moleframe", &animMoleFrame, Draw::Plain, 0, -0.24, 0, 1.45, 0.55, 0.25, 1, -0.51};
    const View moleman{"molemanA", &animMolemanA, Draw::Face, 0, -0.24, 0, 1.45, 0.45, 0.2, 1, -0.51};
    const View tulip{"tulip", &animTulip, Draw::Plain, 0, 0.21, 0, 1.2, 0.3, 0.3, 1, 0};
    const View fem{"femmorph", &animFemMorph, Draw::Helper, 0, 0.82, 0.05, 4.3, 0.55, 0.15, 1, 0};
    const View man{"manmorph", &animManMorph, Draw::Helper, 0, 0.82, 0.05, 4.3, 0.55, 0.15, 1, 0};
    const View battle{"molebattle", &animMoleBattle, Draw::Plain, 0, 0.55, 0.45, 3.6, 0.9, 0.3, 1, 0};
    for (const View* v : {&mole, &moleman, &tulip, &fem, &man, &battle}) ContactSheet(gl, *v, absOut);

    // last must be above first, since Strip reads key first + 1. hide matters only for fem and
    // man, the two Helper views.
    struct Range {
        const View* v;
        uint32_t first, last;
        bool loop;
        int hide;  // 0 nothing, 1 the medal, 2 the cure
    } ranges[] = {
        {&mole, 0, 21, true, 0},      {&mole, 14, 15, false, 0},    {&mole, 28, 30, false, 0},
        {&mole, 20, 22, false, 0},    {&mole, 22, 25, true, 0},     {&mole, 25, 27, true, 0},
        {&mole, 31, 32, false, 0},    {&moleman, 0, 21, true, 0},   {&moleman, 33, 34, false, 0},
        {&moleman, 35, 36, false, 0}, {&moleman, 37, 39, false, 0}, {&tulip, 0, 1, false, 0},
        {&fem, 0, 15, true, 1},       {&fem, 16, 18, true, 1},      {&fem, 19, 22, true, 2},
        {&fem, 23, 27, false, 2},     {&fem, 28, 30, false, 0},     {&fem, 30, 33, true, 1},
        {&fem, 33, 37, false, 1},     {&man, 0, 15, true, 1},       {&man, 19, 22, true, 2},
        {&man, 33, 37, false, 1},     {&battle, 7, 9, true, 0},     {&battle, 1, 4, true, 0},
        {&battle, 3, 7, true, 0},     {&battle, 13, 17, false, 0},  {&battle, 17, 20, false, 0},
    };
    // Both lists must keep two names, because the call below passes a fixed count of 2.
    const char* medal[] = {"golad", "clothprize"};
    const char* cure[] = {"deelect", "metal"};
    for (const auto& r : ranges)
        Strip(gl, *r.v, r.first, r.last, r.loop,
              r.hide == 1   ? medal
              : r.hide == 2 ? cure
                            : nullptr,
              r.hide ? 2 : 0, absOut);
    return 0;
}
