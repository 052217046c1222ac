// preview <runtime folder> <out folder>: writes the models into the runtime folder's data/,
// reads them back with the game's reader, and renders contact sheets of every model from three
// angles plus the garden layouts, the shop and the arena as the game's cameras see them.
#include <GL/gl.h>
#include <GL/glu.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "assets/model.h"
#include "assets/textures.h"
#include "content/models.h"
#include "game/bases.h"
#include "game/moles.h"
#include "model_table.h"
#include "platform/glstate.h"
#include "platform/offscreen_gl.h"
#include "png.h"

namespace {

using preview::ModelRow;
using preview::Style;

// A list of 0 means that no single display list was compiled: this holds for None, GroupLists and
// the Shiny models other than the statue. DrawModel has to draw those from the model itself. The
// row points into the static model table, which outlives this record.
struct Loaded {
    const ModelRow* row;
    Model* model;
    uint32_t list;
};

// Filled once by main, after the textures are loaded, and read by all the drawing helpers. The key
// is the full path from the table, such as "data/lamp.obj".
std::map<std::string, Loaded> gModels;

// Takes the bare name, so "lamp" looks up "data/lamp.obj". An unknown name throws
// std::out_of_range instead of adding an empty entry.
Loaded& Get(const std::string& stem) { return gModels.at("data/" + stem + ".obj"); }

// OpenGL transforms a light position by the modelview matrix in force when it is set. Loading the
// identity first therefore pins the light to the eye, two units behind it, whatever the camera
// does. The push and pop keep the caller's view, but the matrix mode is left at modelview.
void Light() {
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    const GLfloat pos[] = {0.0f, 0.0f, 2.0f, 1.0f};  // where the game's start-up puts light 0
    glLightfv(GL_LIGHT0, GL_POSITION, pos);
    glPopMatrix();
}

// Picks the drawing path that matches how main prepared the model. Transforms, blending and the
// texture environment are the caller's business, and a caller that wants a Plain model without
// texturing has to switch it off itself.
void DrawModel(Loaded& m) {
    switch (m.row->style) {
    case Style::GroupLists:
        DrawModelGroupLists(m.model);
        break;
    case Style::Shiny:
        BeginSphereMap();
        // The statue has a compiled list with its two textures; the ball has none and is drawn
        // directly with the pair named in its row.
        if (m.list)
            glCallList(m.list);
        else
            DrawModelShiny(*m.row->shinyColour, *m.row->shinyEnvironment, m.model);
        EndSphereMap();
        break;
    case Style::None:
        DrawModelTextured(m.model);
        break;
    case Style::Untextured:
    case Style::Glowing:
        // These lists bind no texture; the scenes draw them with texturing off.
        glPushAttrib(GL_ENABLE_BIT);
        // Saved and restored around the list so that the next textured model finds texturing as
        // the caller left it.
        glDisable(GL_TEXTURE_2D);
        glCallList(m.list);
        glPopAttrib();
        break;
    default:
        glCallList(m.list);
        break;
    }
}

void Draw(const std::string& stem) { DrawModel(Get(stem)); }

// Reads a rectangle of the framebuffer and returns it as RGB with the top row first, the order
// WritePng expects. OpenGL delivers the bottom row first, so for a height of 150 source row 0
// lands in row 149. The alpha byte is dropped on the way.
std::vector<uint8_t> Grab(int x, int y, int w, int h) {
    std::vector<uint8_t> rgba(size_t(w) * h * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    std::vector<uint8_t> rgb(size_t(w) * h * 3);
    for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c)
            for (int k = 0; k < 3; ++k) rgb[(size_t(h - 1 - r) * w + c) * 3 + k] = rgba[(size_t(r) * w + c) * 4 + k];
    return rgb;
}

// Draws a magenta cross and a ring in the current frame to show where a hole is expected. With the
// depth test off it shows through geometry drawn earlier, but anything drawn later can still cover
// it. The size s scales just the flat cross; the upright stroke and the ring radius of 0.16 are
// fixed.
void Marker(float x, float y, float z, float s) {
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_DEPTH_TEST);
    glColor3f(1, 0, 1);
    glBegin(GL_LINES);
    glVertex3f(x - s, y, z);
    glVertex3f(x + s, y, z);
    glVertex3f(x, y, z - s);
    glVertex3f(x, y, z + s);
    glVertex3f(x, y - 0.175f, z);
    glVertex3f(x, y + 0.1f, z);
    glEnd();
    // The opening the mole needs: a circle of the hole radius.
    glBegin(GL_LINE_LOOP);
    for (int i = 0; i < 24; ++i) {
        // Steps of 15 degrees; the line loop joins the last point to the first, so the angle never
        // has to reach a full turn.
        float a = float(i) / 24.0f * 6.2831853f;
        glVertex3f(x + 0.16f * std::cos(a), y, z + 0.16f * std::sin(a));
    }
    glEnd();
    glPopAttrib();
}

// Paints four panels side by side in eye space, so the camera's angles do not move them. Set 1
// selects the first group of textures and any other value the second. This has to run before the
// scene: with the depth test off it would paint over whatever is there, and since no depth is
// written either, everything drawn afterwards appears in front.
void Backdrop(int set) {
    const TextureId* panels = set == 1 ? &texBack1A : &texBack2A;
    TextureId ids[4] = {set == 1 ? texBack1A : texBack2A, set == 1 ? texBack1B : texBack2B,
                        set == 1 ? texBack1C : texBack2C, set == 1 ? texBack1D : texBack2D};
    (void)panels;
    glPushAttrib(GL_ENABLE_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_TEXTURE_2D);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    // Panel centres fall at x = -19.4, -9.4, 0.6 and 10.6. The panels are 10.1 wide but step by
    // 10, so neighbours overlap by 0.1 and leave no gap.
    glTranslatef(-19.4f, 0, -9);
    for (int i = 0; i < 4; ++i) {
        glBindTexture(GL_TEXTURE_2D, ids[i]);
        glBegin(GL_QUADS);
        glTexCoord2f(0.01f, 0);
        glVertex3f(-5.05f, -5.05f, 0);
        glTexCoord2f(1, 0);
        glVertex3f(5.05f, -5.05f, 0);
        glTexCoord2f(1, 1);
        glVertex3f(5.05f, 5.05f, 0);
        glTexCoord2f(0.01f, 1);
        glVertex3f(-5.05f, 5.05f, 0);
        glEnd();
        glTranslatef(10, 0, 0);
    }
    glPopMatrix();
    glPopAttrib();
}

// Places a model by moving first and turning second, so that yaw spins it about its own origin and
// does not swing it around the scene's.
void At(float x, float y, float z, float yaw, const std::string& stem) {
    glPushMatrix();
    glTranslatef(x, y, z);
    glRotatef(yaw, 0, 1, 0);
    Draw(stem);
    glPopMatrix();
}

struct Lamp {
    float x, y, z, yaw;
    TextureId* colour;
};

// Goes past DrawModel because that would give all lamps the one colour in the model's table row.
// Here the colour texture comes from the lamp entry and is read at draw time, so the textures must
// be loaded by then.
void Lamps(const std::vector<Lamp>& lamps) {
    for (const Lamp& l : lamps) {
        glPushMatrix();
        glTranslatef(l.x, l.y, l.z);
        glRotatef(l.yaw, 0, 1, 0);
        BeginSphereMap();
        DrawModelShiny(*l.colour, texSpectex, Get("lamp").model);
        EndSphereMap();
        glPopMatrix();
    }
}

// Replaces both matrices, so it must come before anything is placed. Points are turned by yaw,
// then tilted by pitch, then moved 1.2 down and 1.8 away from the eye. A yaw of 180 brings the
// positive z side, where the shop stands, into view.
void PlayCamera(float pitch, float yaw) {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(45, 800.0 / 600.0, 0.1, 100);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(0, -1.2f, -1.8f);
    glRotatef(pitch, 1, 0, 0);
    glRotatef(yaw, 0, 1, 0);
}

// The hammer as the whack scene draws it, raised, with its cross sign.
void Hammer(float armStretch, float hammerAngle) {
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    // The view is rebuilt from scratch with a fixed pitch of 20, which makes the hammer follow the
    // eye instead of the caller's camera. It lines up with the scene as seen through
    // PlayCamera(20, 0); a change to that camera's offset must be repeated here.
    glLoadIdentity();
    glTranslatef(0, -1.2f, -1.8f);
    glRotatef(20, 1, 0, 0);
    glTranslatef(0.3f, 1.3f, 3);
    glRotatef(7, 0, 1, 0);
    glPushMatrix();
    glRotatef(hammerAngle, 1, 0, 0);
    glTranslatef(0, 0, armStretch);
    Draw("hammerhead01");
    // The second hammer model is added to the colours already in the buffer, so the head has to be
    // drawn before it.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    Draw("hammerandskin01");
    glDisable(GL_BLEND);
    // Drops the swing and the stretch, so the sign keeps its angle whatever hammerAngle is. The
    // stretch is then applied again by hand: with -1 the sign is moved by -3.52 along z. It is
    // drawn without the depth test to stay visible over the scene.
    glPopMatrix();
    glDisable(GL_DEPTH_TEST);
    glTranslatef(0, -0.4f, armStretch - 2.52f);
    Draw("cross");
    glEnable(GL_DEPTH_TEST);
    glPopMatrix();
}

// Draws one garden layout with the damage bar, the hole markers and the shop, using the modelview
// matrix the caller has set up. The colour and depth buffers must be cleared beforehand. A number
// without a case, such as 7, still gives the surroundings but no base and no markers.
void World(int layout) {
    Backdrop(layout == 2 || layout == 3 || layout == 6 || layout == 8 || layout == 10 ? 2 : 1);
    Light();
    At(0, 0, 0, 0, "smallfloor01");
    // Marker positions in scene coordinates, gathered while the bases are placed and drawn after
    // them, so that no base can cover a marker.
    std::vector<std::array<float, 3>> holes;
    // Adds a hole's x and z offsets to those of its base. Height is fixed at 0.905, so the y
    // values of base and offset play no part.
    auto baseHoles = [&](const Vec3& base, const auto& offsets, int n) {
        for (int i = 0; i < n; ++i)
            holes.push_back({base[0] + offsets[size_t(i)][0], 0.905f, base[2] + offsets[size_t(i)][2]});
    };
    // The slots and base positions used below are globals, so the set-up for this layout runs
    // before any of them is read.
    SetUpBase(layout);
    auto& slots = MoleInfoMultiPos1.startPositions;
    switch (layout) {
    case 1:
        // This model is of the Plain style, for which DrawModel leaves texturing alone, so it is
        // switched off here and back on for the models that follow.
        glDisable(GL_TEXTURE_2D);
        At(0, 0, 0, 0, "molebase01adetail");
        glEnable(GL_TEXTURE_2D);
        At(0, 0, 0, 0, "molebasetop");
        At(0, 0.5f, -2.2f, 0, "screen");
        Lamps({{0.6f, 0.75f, -2.09f, 0, &texYellowdark},
               {0.9f, 0.75f, -2.04f, 0, &texReddark},
               {1.2f, 0.75f, -1.99f, 0, &texGreendark},
               {-0.6f, 0.75f, -2.09f, 0, &texBluedark},
               {-0.9f, 0.75f, -2.04f, 0, &texGreendark},
               {-1.2f, 0.75f, -1.99f, 0, &texReddark}});
        for (int i = 0; i < 5; ++i) holes.push_back({slots[size_t(i)][0], 0.905f, slots[size_t(i)][2]});
        break;
    case 2:
        At(0, 0, 0, 0, "basestat02");
        At(-0.47f, 0.5f, -2.2f, 0, "screen");
        Lamps({{0.034f, 0.75f, -1.993f, -30, &texYellowdark},
               {0.314f, 0.75f, -1.743f, -30, &texReddark},
               {0.894f, 0.75f, -1.583f, 0, &texGreendark},
               {-0.938f, 0.75f, -2.01f, 30, &texBluedark},
               {-1.237f, 0.75f, -1.768f, 30, &texGreendark},
               {-1.827f, 0.75f, -1.591f, 0, &texReddark}});
        for (int i = 0; i < 5; ++i) holes.push_back({slots[size_t(i)][0], 0.905f, slots[size_t(i)][2]});
        break;
    case 3:
        // The whole layout sits in a shifted frame, and its slots are relative to that frame. The
        // markers are therefore drawn before the pop instead of going into the shared list: their
        // height of 1.375 becomes 0.875 in the scene.
        glPushMatrix();
        glTranslatef(0, -0.5f, -2.6f);
        At(0, 0, 0, 0, "molebase02");
        Lamps({{1.031f, 1.2f, 0, 90, &texYellowdark},
               {0.701f, 1.2f, 0.73f, 45, &texReddark},
               {-0.699f, 1.2f, 0.73f, -45, &texGreendark},
               {-1.016f, 1.2f, 0, -90, &texBluedark},
               {-0.679f, 1.2f, -0.71f, -135, &texGreendark},
               {0.721f, 1.2f, -0.71f, 135, &texReddark}});
        for (int i = 0; i < 5; ++i) Marker(slots[size_t(i)][0], 1.375f, slots[size_t(i)][2], 0.08f);
        glPopMatrix();
        break;
    case 4:
        At(BaseOneHoleInfo1.pos[0], 0, BaseOneHoleInfo1.pos[2], 0, "1holebase");
        At(BaseFourHoleInfo1.pos[0], 0, BaseFourHoleInfo1.pos[2], 0, "squarebase");
        // A one-hole base stores a single offset rather than an array; wrapping it in an array of
        // one lets the same helper index it.
        baseHoles(BaseOneHoleInfo1.pos, std::array<Vec3, 1>{BaseOneHoleInfo1.holeOffset}, 1);
        baseHoles(BaseFourHoleInfo1.pos, BaseFourHoleInfo1.holeOffsets, 4);
        break;
    case 5:
        At(BaseTwoHoleInfo1.pos[0], 0, BaseTwoHoleInfo1.pos[2], 0, "2holebaseA");
        At(BaseThreeHoleInfo1.pos[0], 0, BaseThreeHoleInfo1.pos[2], 0, "3holebase");
        baseHoles(BaseTwoHoleInfo1.pos, BaseTwoHoleInfo1.holeOffsets, 2);
        baseHoles(BaseThreeHoleInfo1.pos, BaseThreeHoleInfo1.holeOffsets, 3);
        break;
    case 6:
        At(BaseTwoHoleInfo1.pos[0], 0, BaseTwoHoleInfo1.pos[2], 0, "2holebaseA");
        At(BaseThreeHoleInfo2.pos[0], 0, BaseThreeHoleInfo2.pos[2], 0, "trianglebase3");
        baseHoles(BaseTwoHoleInfo1.pos, BaseTwoHoleInfo1.holeOffsets, 2);
        baseHoles(BaseThreeHoleInfo2.pos, BaseThreeHoleInfo2.holeOffsets, 3);
        break;
    case 8:
        At(BaseFiveHoleInfo1.pos[0], 0, BaseFiveHoleInfo1.pos[2], 0, "molebase01d");
        baseHoles(BaseFiveHoleInfo1.pos, BaseFiveHoleInfo1.holeOffsets, 5);
        break;
    case 9:
        At(BaseFiveHoleInfo1.pos[0], BaseFiveHoleInfo1.pos[1], BaseFiveHoleInfo1.pos[2], 0, "molebase02");
        // Written out instead of calling the helper because these markers sit at 0.93, not 0.905.
        for (int i = 0; i < 5; ++i)
            holes.push_back({BaseFiveHoleInfo1.pos[0] + BaseFiveHoleInfo1.holeOffsets[size_t(i)][0], 0.93f,
                             BaseFiveHoleInfo1.pos[2] + BaseFiveHoleInfo1.holeOffsets[size_t(i)][2]});
        break;
    case 10:
        At(BaseTwoHoleInfo1.pos[0], 0, BaseTwoHoleInfo1.pos[2], 0, "2holebaseA");
        At(BaseOneHoleInfo1.pos[0], 0, BaseOneHoleInfo1.pos[2], 0, "1holebase");
        At(BaseTwoHoleInfo2.pos[0], 0, BaseTwoHoleInfo2.pos[2], 0, "2holebaseA");
        baseHoles(BaseTwoHoleInfo1.pos, BaseTwoHoleInfo1.holeOffsets, 2);
        baseHoles(BaseOneHoleInfo1.pos, std::array<Vec3, 1>{BaseOneHoleInfo1.holeOffset}, 1);
        baseHoles(BaseTwoHoleInfo2.pos, BaseTwoHoleInfo2.holeOffsets, 2);
        break;
    default:
        break;
    }
    At(0, 1.5f, -4.5f, 0, "basesuur2e");
    // Tulip damage bar at ten bites, in the stage frame.
    glPushMatrix();
    glTranslatef(0, 0.5f, -2.2f);
    // Added to the move above, this puts the bar's origin at (-1.4, 1.0, -4.3). The scale comes
    // last, so it stretches the bar along x without moving that origin.
    glTranslatef(-1.4f, 0.5f, -2.1f);
    glScalef(3.0f, 1, 1);
    Draw("longrlight");
    glPopMatrix();
    for (auto& h : holes) Marker(h[0], h[1], h[2], 0.08f);
    // The shop behind the player's start.
    glPushMatrix();
    glTranslatef(0, -0.6f, 2.6f);
    Draw("seller");
    const float bx[4] = {0.755f, 0.247f, -0.307f, -0.809f};
    for (int i = 0; i < 4; ++i) At(bx[i], 1.82f, -0.41f, 0, i == 2 ? "sellerbuttonbr" : "sellerbutton");
    for (float x : {0.89f, 0.414f, -0.151f, -0.653f}) Marker(x, 2.0f, -0.35f, 0.04f);
    glPopMatrix();
}

}  // namespace

// Runs in four stages: write the models, load and compile them in a hidden OpenGL context, render
// the contact sheets, then render the scenes. Wrong arguments return 2; a runtime folder that
// cannot be entered or a missing context returns 1.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: preview <runtime folder> <out folder>\n");
        return 2;
    }
    // Made absolute before the change of directory below; a relative output path would otherwise
    // end up inside the runtime folder.
    std::string outDir = std::filesystem::absolute(argv[2]).string();
    std::filesystem::create_directories(outDir);
    if (chdir(argv[1]) != 0) return 1;
    ag::Output out(".");
    ag::MakeModels(out);
    // Texture loading and display lists need a current context, so it is created before both. Its
    // 800 x 600 surface is also the largest area that Grab reads.
    platform::OffscreenGL gl;
    if (!gl.Create(800, 600)) {
        std::fprintf(stderr, "no GL: %s\n", gl.Error().c_str());
        return 1;
    }
    LoadGameTextures();
    InitLights();
    SetRenderStates();
    glEnable(GL_TEXTURE_2D);
    // The stretch of the damage bar would also change the length of normals; this brings them back
    // to unit length for lighting.
    glEnable(GL_NORMALIZE);
    SetUpBaseObjects();
    for (const ModelRow& row : preview::ModelTable()) {
        Model* m = ReadModel(row.path);
        std::vector<TextureId> ids;
        for (TextureId* t : row.textures) ids.push_back(t ? *t : 0);
        // Comes before the compile step because a display list replays the commands recorded at
        // that moment and would not notice a texture assigned later.
        if (!ids.empty()) AssignGroupTextures(m, ids.data(), int(ids.size()));
        uint32_t list = 0;
        switch (row.style) {
        case Style::Plain:
            list = CompileModel(m);
            break;
        case Style::Untextured:
            list = CompileModelUntextured(m);
            break;
        case Style::Glowing:
            list = CompileModelGlowing(m);
            break;
        case Style::GroupLists:
            CompileGroupLists(m);
            break;
        case Style::Shiny:
            // The other Shiny models keep a list of 0: the ball is drawn from its row's textures,
            // and the lamp is given a different colour for each place it stands.
            if (std::string(row.path) == "data/molestatue.obj")
                list = CompileShinyModel(*row.shinyColour, *row.shinyEnvironment, m);
            break;
        case Style::None:
            break;
        }
        gModels[row.path] = {&row, m, list};
    }

    // Contact sheets: three views per model, two models per row, eighteen models a sheet.
    const int tw = 200, th = 150, cols = 6, perSheet = 18;
    const auto& table = preview::ModelTable();
    int sheet = 0;
    for (size_t first = 0; first < table.size(); first += perSheet, ++sheet) {
        size_t count = std::min<size_t>(perSheet, table.size() - first);
        // Rounds up, so an odd last model gets a row of its own. With 53 table rows the sheets
        // hold 18, 18 and 17 models; the last one has 9 rows, and its unused right half keeps the
        // grey fill.
        int rows = int((count + 1) / 2);
        std::vector<uint8_t> img(size_t(cols) * tw * rows * th * 3, 40);
        std::FILE* legend = std::fopen((outDir + "/models" + std::to_string(sheet + 1) + ".txt").c_str(), "w");
        for (size_t k = 0; k < count; ++k) {
            Loaded& m = gModels.at(table[first + k].path);
            if (legend) std::fprintf(legend, "row %zu %s: %s\n", k / 2 + 1, k % 2 ? "right" : "left", m.row->path);
            const ModelBox& b = m.model->bounds;
            // The floor keeps the clip planes and the camera distance above zero for a tiny or
            // empty model; a near plane of 0 is not valid for a perspective view.
            float r = std::max(0.05f, b.radius);
            // Yaw and pitch in degrees: one side, the opposite side half a turn further on, and a
            // steep look from above.
            const float views[3][2] = {{25, 20}, {205, 25}, {10, 80}};
            for (int v = 0; v < 3; ++v) {
                glViewport(0, 0, tw, th);
                glClearColor(0.25f, 0.3f, 0.36f, 1);
                glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
                glMatrixMode(GL_PROJECTION);
                glLoadIdentity();
                gluPerspective(30, double(tw) / th, r * 0.05, r * 20);
                glMatrixMode(GL_MODELVIEW);
                glLoadIdentity();
                Light();
                // Backs off until the bounding sphere just fits the 30 degree field of view, plus
                // 5 percent. For a radius of 1 that is about 3.86 * 1.05 = 4.06, so the sphere
                // spans depths 3.06 to 5.06, well inside the clip planes at 0.05 and 20. The tile
                // is wider than high, so fitting the height is enough.
                glTranslatef(0, 0, -r / std::sin(15.0f * 3.14159f / 180.0f) * 1.05f);
                glRotatef(views[v][1], 1, 0, 0);
                glRotatef(-views[v][0], 0, 1, 0);
                // Being the last transform set, this acts on the model first: its box centre moves
                // to the origin, and the turns above go around that centre.
                glTranslatef(-b.centreX, -b.centreY, -b.centreZ);
                bool arena = std::string(m.row->path).find("arena") != std::string::npos;
                // Modulate multiplies the texture by the lit colour, whereas decal would hide the
                // lighting under an opaque texture. Decal is set again after the draw so that
                // later tiles do not inherit the change.
                if (arena) glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
                bool additive = std::string(m.row->path).find("hammerandskin") != std::string::npos ||
                                std::string(m.row->path).find("handtopush") != std::string::npos;
                if (additive) {
                    glEnable(GL_BLEND);
                    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
                }
                DrawModel(m);
                glDisable(GL_BLEND);
                if (arena) glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_DECAL);
                std::vector<uint8_t> tile = Grab(0, 0, tw, th);
                // Model 3 is the right one in the second row, so its view 1 gets column 4 and row
                // 1, with its top left corner at pixel (800, 150). Tile rows are 200 pixels and
                // sheet rows 1200, hence the copy row by row.
                int cx = int(k % 2) * 3 + v, cy = int(k / 2);
                for (int y = 0; y < th; ++y)
                    std::copy(tile.begin() + long(size_t(y) * tw * 3), tile.begin() + long(size_t(y + 1) * tw * 3),
                              img.begin() + long(((size_t(cy) * th + y) * cols * tw + size_t(cx) * tw) * 3));
            }
        }
        if (legend) std::fclose(legend);
        preview::WritePng(outDir + "/models" + std::to_string(sheet + 1) + ".png", cols * tw, rows * th, img);
    }

    // Layout views at 800 x 600 through the play camera.
    glViewport(0, 0, 800, 600);
    // There is no 7 here, as World has no base for it.
    for (int layout : {1, 2, 3, 4, 5, 6, 8, 9, 10}) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        PlayCamera(20, 0);
        World(layout);
        if (layout == 1) Hammer(-1.0f, 10.0f);
        preview::WritePng(outDir + "/layout" + std::to_string(layout) + ".png", 800, 600, Grab(0, 0, 800, 600));
    }
    // Far view of the first layout and the shop seen from the player's start.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(45, 800.0 / 600.0, 0.1, 100);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(0, -1.6f, -3);
    glRotatef(35, 1, 0, 0);
    World(1);
    preview::WritePng(outDir + "/layout1_far.png", 800, 600, Grab(0, 0, 800, 600));
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Turned half round, so the camera looks at the shop instead of the garden.
    PlayCamera(10, 180);
    World(1);
    preview::WritePng(outDir + "/shop.png", 800, 600, Grab(0, 0, 800, 600));
    // The arena through the fight camera.
    glClearColor(0.1f, 0.1f, 0.15f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(45, 800.0 / 600.0, 0.1, 100);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(0, -0.3f, -1.8f);
    glRotatef(20, 1, 0, 0);
    glTranslatef(0, -0.9f, 2.5f);
    Light();
    // Stays on for the whole arena, so poles, statues and ball are shaded like the floor; decal
    // returns before the image is saved.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    At(0, -0.4f, 0, 0, "arena");
    // Entries are x, z and yaw; the poles stand at height 0 in the four corners.
    const float poles[4][3] = {{-5, 5, 135}, {-5, -5, 45}, {5, 5, 45}, {5, -5, 135}};
    for (auto& p : poles) At(p[0], 0, p[1], p[2], "woodpole");
    for (float a : {0.0f, 90.0f, -90.0f, 180.0f}) {
        glPushMatrix();
        // Turning before moving carries the statue around the centre: at 90 degrees the offset (0,
        // 0, -5) ends at (-5, 0, 0), and the statue turns with it.
        glRotatef(a, 0, 1, 0);
        glTranslatef(0, 0, -5);
        Draw("statuebase");
        Draw("molestatue");
        glPopMatrix();
    }
    glPushMatrix();
    glTranslatef(1.2f, 1.7f, -4.5f);
    Draw("ball");
    glPopMatrix();
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_DECAL);
    preview::WritePng(outDir + "/arena.png", 800, 600, Grab(0, 0, 800, 600));
    std::printf("preview: sheets and views in %s\n", outDir.c_str());
    return 0;
}
