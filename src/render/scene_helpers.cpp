/*
 * Supplies the shared pieces of a stage's picture: visibility tests, the frames of the moving
 * bases, the bases with their reflections, lamps, flat squares and spark strands. Base positions
 * and angles are read from shared records on every call, so whatever enters a base's frame follows
 * it. Lamps take their lit state from ImpactFrames. Squares are computed as plain vertex arrays
 * first and sent to GL in a separate step. The sparks keep their shape between frames in one
 * global object, which InitSparks seeds and DrawSparks both moves and draws.
 */
#include "render/scene_helpers.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "assets/model.h"
#include "assets/modeltable.h"
#include "core/geometry.h"
#include "game/bases.h"
#include "game/random.h"
#include "game/timers.h"
#include "platform/glstate.h"
#include "render/reflect.h"

// Copies the global viewVolume at each call, so that must already describe the current view. A
// null model counts as out of view, which lets callers skip drawing it.
bool InView(const Model* model, const float modelview[16], ViewTest test) {
    if (model == nullptr) return false;
    ViewVolume volume;
    std::copy(viewVolume, viewVolume + 6, volume.planes);
    return test == ViewTest::Garden ? ModelInView(model->sphere, modelview, volume)
                                    : SphereInView(model->sphere, modelview, volume);
}

// Takes the matrix GL holds at this moment, so call it after the object's own transforms are
// applied; otherwise the sphere is tested in the wrong place.
bool InView(const Model* model, ViewTest test) {
    float m[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    return InView(model, m, test);
}

// Dividing by 32768 maps a draw of 16384 to half of x: with x = 0.5 that is 0.25, which
// SparkStrands::Init shifts to 0.
float RandomUpTo(float x) { return static_cast<float>(Rand15()) * (1.0f / 32768.0f) * x; }

// ------------------------------------------------------------ base frames

namespace {
// The height pos[1] is left out here: EnterBaseFrame moves objects in x and z alone, while
// DrawGardenBase applies all three coordinates.
BaseFrame Plain(const Vec3& pos) { return BaseFrame{true, pos[0], pos[2], false, 0.0f}; }
BaseFrame Turned(const Vec3& pos, float angle) { return BaseFrame{true, pos[0], pos[2], true, angle}; }
}  // namespace

// Finds the base that carries a hole, counted from 0 to 4. In stage type 10, holes 0 and 1 belong
// to the first two-hole base, hole 2 to the one-hole base, and 3 and 4 to the second two-hole
// base. Other holes or stage types give an empty frame. The groupings must agree with the bases
// drawn by DrawMovingBasesGarden, or objects would ride on the wrong one.
BaseFrame BaseFrameFor(int stageType, int hole) {
    if (hole < 0 || hole > 4) return {};
    switch (stageType) {
    case 4:
        return hole == 4 ? Plain(BaseOneHoleInfo1.pos) : Plain(BaseFourHoleInfo1.pos);
    case 5:
        return hole <= 1 ? Plain(BaseTwoHoleInfo1.pos) : Plain(BaseThreeHoleInfo1.pos);
    case 6:
    case 7:
        return hole <= 1 ? Plain(BaseTwoHoleInfo1.pos) : Turned(BaseThreeHoleInfo2.pos, BaseThreeHoleInfo2.angle);
    case 8:
        return Plain(BaseFiveHoleInfo1.pos);
    case 9:
        return Turned(BaseFiveHoleInfo1.pos, BaseFiveHoleInfo1.angle);
    case 10:
        if (hole <= 1) return Plain(BaseTwoHoleInfo1.pos);
        return hole == 2 ? Plain(BaseOneHoleInfo1.pos) : Plain(BaseTwoHoleInfo2.pos);
    default:
        return {};
    }
}

// Changes the current matrix without saving it, so the caller needs a push and pop around it. The
// move is issued before the turn, which makes the object turn about the base's centre and not
// about the origin.
void EnterBaseFrame(int stageType, int hole) {
    const BaseFrame f = BaseFrameFor(stageType, hole);
    if (!f.apply) return;
    glTranslatef(f.x, 0.0f, f.z);
    if (f.rotate) glRotatef(f.angle, 0.0f, 1.0f, 0.0f);
}

namespace {
// The base's own turn that the picture has to undo, if any.
bool BaseTurn(int stageType, int hole, float& turn) {
    switch (stageType) {
    case 4:
    case 5:
    case 6:  // turned frame, but the angle is not undone here
    case 8:
    case 10:
        turn = 0.0f;
        return true;
    // Holes 2 and up sit on the turning three-hole base; holes 0 and 1 are on the two-hole base,
    // which has no turn to undo.
    case 7:
        turn = hole >= 2 ? BaseThreeHoleInfo2.angle : 0.0f;
        return true;
    case 9:
        turn = BaseFiveHoleInfo1.angle;
        return true;
    default:
        return false;
    }
}
}  // namespace

// Cancels the view's yaw plus the turn already applied by the base. With yaw 30 and a base turn of
// 45 the angle is -75, and the base's own 45 brings the net turn to -30. `angle` is left untouched
// when the result is false.
bool FaceCameraAngle(float yaw, int stageType, int hole, float& angle) {
    float turn = 0.0f;
    if (!BaseTurn(stageType, hole, turn)) return false;
    angle = -yaw - turn;
    return true;
}

void FaceCameraInBase(float yaw, int stageType, int hole) {
    float angle = 0.0f;
    if (FaceCameraAngle(yaw, stageType, hole, angle)) glRotatef(angle, 0.0f, 1.0f, 0.0f);
}

// The extra half turn shows the camera the other side of the object.
void FaceCameraBackInBase(float yaw, int stageType, int hole) {
    float angle = 0.0f;
    if (FaceCameraAngle(yaw, stageType, hole, angle)) glRotatef(angle + 180.0f, 0.0f, 1.0f, 0.0f);
}

// ------------------------------------------------------------ garden

namespace {
// Both turning modes put the vertices in the same place, because a turn about y commutes with a
// move and a flip along y. What differs is the order of the matrix products, and with it the float
// rounding.
enum class Turn {
    None,
    AfterMove,    // the whole base, mirror included, turns after the move
    MirrorSplit,  // mirror: move, turn, scale; normal copy: turn
};

// `pos` points into the live base record, while `angle` and `list` are copied when the entry is
// built. `angle` has no effect under Turn::None, and `mirrored` = false leaves out the reflection
// even when the option is on.
struct GardenBase {
    const Vec3* pos;
    float angle;
    uint32_t list;
    Turn turn;
    bool mirrored;
};

void DrawGardenBase(const GardenBase& b, float mirrorOffset, bool reflectionOn) {
    glPushMatrix();
    glTranslatef((*b.pos)[0], (*b.pos)[1], (*b.pos)[2]);
    if (b.turn == Turn::AfterMove) glRotatef(b.angle, 0.0f, 1.0f, 0.0f);
    const auto mirror = [&b, mirrorOffset] {
        // Mirroring flips the winding of every triangle.
        glCullFace(GL_FRONT);
        glPushMatrix();
        glTranslatef(0.0f, mirrorOffset, 0.0f);
        if (b.turn == Turn::MirrorSplit) glRotatef(b.angle, 0.0f, 1.0f, 0.0f);
        glScalef(1.0f, -1.0f, 1.0f);
        glCallList(b.list);
        glPopMatrix();
        glCullFace(GL_BACK);
    };
    const auto base = [&b] {
        glPushMatrix();
        if (b.turn == Turn::MirrorSplit) glRotatef(b.angle, 0.0f, 1.0f, 0.0f);
        glCallList(b.list);
        glPopMatrix();
    };
    // The copy after the base only where it lies wholly below the base. A
    // copy mirrored in a plane inside the base (the low mirror) shares its
    // walls and faces, and the turned one there came out different in a few
    // pixels drawn second: it stays first.
    const bool copyBelow = mirrorOffset < -0.5f;
    // Of the offsets in use, -0.82 mirrors at y = -0.41 and allows the copy second; -0.1 mirrors
    // at y = -0.05 and keeps it first.
    if (reflectionOn && b.mirrored)
        DrawWithMirroredCopy(copyBelow, base, mirror);
    else
        base();
    glPopMatrix();
}
}  // namespace

// The sphere of one model, tested under the current matrix, decides for all the bases together.
// False means that it was out of view or not loaded, and nothing was drawn. True means the test
// passed, even for a stage type that has no moving base here.
bool DrawMovingBasesGarden(int stageType, bool reflectionOn) {
    float modelview[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
    ViewVolume volume;
    std::copy(viewVolume, viewVolume + 6, volume.planes);
    const bool visible = mdlMoleBase01a != nullptr && ModelInView(mdlMoleBase01a->sphere, modelview, volume);
    if (!visible) return false;

    glEnable(GL_TEXTURE_2D);
    const float nearMirror = -0.82f;
    const float lowMirror = -0.1f;
    const GardenBase twoHole1{&BaseTwoHoleInfo1.pos, 0.0f, listTwoHoleBaseA, Turn::None, true};
    const GardenBase oneHole{&BaseOneHoleInfo1.pos, 0.0f, listOneHoleBase, Turn::None, true};
    switch (stageType) {
    case 4:
        DrawGardenBase(oneHole, nearMirror, reflectionOn);
        DrawGardenBase({&BaseFourHoleInfo1.pos, 0.0f, listSquareBase, Turn::None, true}, nearMirror, reflectionOn);
        break;
    case 5:
        DrawGardenBase(twoHole1, nearMirror, reflectionOn);
        DrawGardenBase({&BaseThreeHoleInfo1.pos, 0.0f, listThreeHoleBase, Turn::None, true}, nearMirror, reflectionOn);
        break;
    case 6:
    case 7:
        DrawGardenBase(twoHole1, nearMirror, reflectionOn);
        DrawGardenBase({&BaseThreeHoleInfo2.pos, BaseThreeHoleInfo2.angle, listTriangleBase3,
                        stageType == 7 ? Turn::AfterMove : Turn::None, true},
                       nearMirror, reflectionOn);
        break;
    case 8:
        DrawGardenBase({&BaseFiveHoleInfo1.pos, 0.0f, listMoleBase01d, Turn::None, true}, nearMirror, reflectionOn);
        break;
    case 9:
        DrawGardenBase({&BaseFiveHoleInfo1.pos, BaseFiveHoleInfo1.angle, listMoleBase02, Turn::MirrorSplit, true},
                       lowMirror, reflectionOn);
        break;
    case 10:
        DrawGardenBase(twoHole1, lowMirror, reflectionOn);
        // The second two-hole base reuses the first one's list and is drawn without a reflection.
        DrawGardenBase({&BaseTwoHoleInfo2.pos, 0.0f, listTwoHoleBaseA, Turn::None, false}, lowMirror, reflectionOn);
        DrawGardenBase(oneHole, lowMirror, reflectionOn);
        break;
    default:
        break;
    }
    return true;
}

// ------------------------------------------------------------ lamps

namespace {
LampObserver gLampObserver = nullptr;

// Holds the addresses of the list names, so DrawLamp reads their values at the time of drawing.
struct LampLook {
    const uint32_t* unlitList;  // the lamp shape, chrome and dark colour, compiled by the loader
    const uint32_t* litList;
};

LampLook LookOf(LampColour colour) {
    switch (colour) {
    case LampColour::Yellow:
        return {&listLampYellow, &listLampYBright};
    case LampColour::Red:
        return {&listLampRed, &listLampRBright};
    case LampColour::Green:
        return {&listLampGreen, &listLampGBright};
    case LampColour::Blue:
        return {&listLampBlue, &listLampBBright};
    }
    // Reached for a value outside the enumeration, which is then drawn as yellow.
    return {&listLampYellow, &listLampYBright};
}

struct LampStep {
    float dx, dy, dz;  // added to the group's position before this lamp
    LampColour colour;
    int k;
    float turn;  // degrees about y, 0 for none
};

// One group: push, the start offsets, the lamps with cumulative offsets, pop.
void DrawLampGroup(std::initializer_list<std::array<float, 3>> start, std::initializer_list<LampStep> lamps) {
    glPushMatrix();
    for (const auto& s : start) glTranslatef(s[0], s[1], s[2]);
    for (const LampStep& l : lamps) {
        glTranslatef(l.dx, l.dy, l.dz);
        // The turn gets its own push and pop so that it affects this lamp alone. Without them the
        // next lamp's offset would be measured along turned axes and the row would bend away.
        if (l.turn != 0.0f) {
            glPushMatrix();
            glRotatef(l.turn, 0.0f, 1.0f, 0.0f);
            DrawLamp(l.colour, l.k);
            glPopMatrix();
        } else {
            DrawLamp(l.colour, l.k);
        }
    }
    glPopMatrix();
}

using C = LampColour;
}  // namespace

void SetLampObserver(LampObserver observer) { gLampObserver = observer; }

// Lamps with the same k light together. At frame 1 of a running sequence, DrawStageLamps1 lights
// the red lamp of one group and the green lamp of the other.
bool LampLit(int k) { return ImpactFrames.running != 0 && ImpactFrames.frame == k; }

// Expects sphere mapping to be on when called, and leaves it on. The observer is told of each lamp
// before any drawing, including an unlit one whose list is 0 and is therefore skipped.
void DrawLamp(LampColour colour, int k) {
    const bool lit = LampLit(k);
    if (gLampObserver) gLampObserver(colour, k, lit);
    const LampLook look = LookOf(colour);
    if (lit) {
        // The bright list is drawn outside sphere mapping, which is then resumed for the lamps
        // that follow.
        EndSphereMap();
        glCallList(*look.litList);
        BeginSphereMap();
    } else if (*look.unlitList != 0) {
        // Compiled once: drawn vertex by vertex, the dozen lamps were most
        // of a frame's geometry, and an offscreen surface (the tests', the
        // replays') kept every frame's vertex buffers. The list keeps its
        // enables to itself; its blend function is undone here.
        glPushAttrib(GL_COLOR_BUFFER_BIT);
        glCallList(*look.unlitList);
        glPopAttrib();
    }
}

// Offsets add up from lamp to lamp: the first group stands at x = 0.6, 0.9 and 1.2. The second
// mirrors these places in x, with its own colours.
void DrawStageLamps1() {
    DrawLampGroup({{0.6f, 0.25f, 0.11f}},
                  {{0, 0, 0, C::Yellow, 0, 0}, {0.3f, 0, 0.05f, C::Red, 1, 0}, {0.3f, 0, 0.05f, C::Green, 2, 0}});
    DrawLampGroup({{-0.6f, 0.25f, 0.11f}},
                  {{0, 0, 0, C::Blue, 0, 0}, {-0.3f, 0, 0.05f, C::Green, 1, 0}, {-0.3f, 0, 0.05f, C::Red, 2, 0}});
}

// The two start offsets combine, so the first group begins at z = 2.2 - 1.993 = 0.207. Its lamps
// then stand at x = 0.034, 0.314 and 0.894.
void DrawStageLamps2() {
    DrawLampGroup(
        {{0.0f, 0.0f, 2.2f}, {0.034f, 0.25f, -1.993f}},
        {{0, 0, 0, C::Yellow, 0, -30.0f}, {0.28f, 0, 0.25f, C::Red, 1, -30.0f}, {0.58f, 0, 0.16f, C::Green, 2, 0}});
    DrawLampGroup(
        {{0.0f, 0.0f, 2.2f}, {-0.938f, 0.25f, -2.01f}},
        {{0, 0, 0, C::Blue, 0, 30.0f}, {-0.299f, 0, 0.242f, C::Green, 1, 30.0f}, {-0.59f, 0, 0.177f, C::Red, 2, 0}});
}

// The six lamps form a ring. The first group goes from (1.031, 0) through (0.701, 0.73) to
// (-0.699, 0.73) in x and z, and the second covers the other half. The turns of 90, 45 and -45
// degrees point each lamp's +z side away from the centre, so an offset and its turn should be
// changed together.
void DrawTurntableLamps() {
    DrawLampGroup(
        {{1.031f, 1.2f, 0.0f}},
        {{0, 0, 0, C::Yellow, 0, 90.0f}, {-0.33f, 0, 0.73f, C::Red, 1, 45.0f}, {-1.4f, 0, 0, C::Green, 2, -45.0f}});
    DrawLampGroup(
        {{-1.016f, 1.2f, 0.0f}},
        {{0, 0, 0, C::Blue, 0, -90.0f}, {0.337f, 0, -0.71f, C::Green, 1, -135.0f}, {1.4f, 0, 0, C::Red, 2, 135.0f}});
}

// Replaces the current modelview matrix with the identity, so everything here is placed relative
// to the eye, 2 units in front of it. A caller that still needs its matrix must save it first. The
// attribute push restores the texture binding, enable and environment mode; blending is not part
// of it and is switched off by hand.
void DrawSideColumnLamps() {
    glLoadIdentity();
    glPushAttrib(GL_TEXTURE_BIT);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texLightbasel);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    for (float x : {-0.9f, 0.91f}) {
        glPushMatrix();
        glTranslatef(x, 0.46f, -2.0f);
        DrawQuadColumn(0.125f);
        glPopMatrix();
    }
    glDisable(GL_BLEND);
    glPopAttrib();

    BeginSphereMap();
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    DrawLampGroup({{-0.89f, 0.46f, -2.0f}},
                  {{0, 0, 0, C::Yellow, 0, 0}, {0, -0.3f, 0, C::Red, 1, 0}, {0, -0.3f, 0, C::Green, 2, 0}});
    DrawLampGroup({{0.89f, 0.45f, -2.0f}},
                  {{0, 0, 0, C::Blue, 0, 0}, {0, -0.29f, 0, C::Green, 1, 0}, {0, -0.3f, 0, C::Red, 2, 0}});
    EndSphereMap();
    glDisable(GL_BLEND);
    // Depth testing is on after this call, whatever it was before.
    glEnable(GL_DEPTH_TEST);
}

// ------------------------------------------------------------ squares

std::array<TexturedVertex, 12> QuadColumnVertices(float a) {
    // The squares sit 0.3 apart going down, which matches the lamp steps in DrawSideColumnLamps.
    // With a = 0.125 they span -0.125..0.125, -0.425..-0.175 and -0.725..-0.475, leaving gaps of
    // 0.05.
    std::array<TexturedVertex, 12> v{};
    for (int i = 0; i < 3; ++i) {
        const float dy = 0.3f * static_cast<float>(i);
        v[4 * i + 0] = {0, 0, -a, -a - dy, 0};
        v[4 * i + 1] = {1, 0, a, -a - dy, 0};
        v[4 * i + 2] = {1, 1, a, a - dy, 0};
        v[4 * i + 3] = {0, 1, -a, a - dy, 0};
    }
    return v;
}

namespace {
// Vertices are taken in fours, so N has to be a multiple of 4. Texture and blend state come from
// the caller.
template <size_t N>
void EmitQuads(const std::array<TexturedVertex, N>& v) {
    glBegin(GL_QUADS);
    for (const TexturedVertex& p : v) {
        glTexCoord2f(p.s, p.t);
        glVertex3f(p.x, p.y, p.z);
    }
    glEnd();
}
}  // namespace

void DrawQuadColumn(float half) { EmitQuads(QuadColumnVertices(half)); }

// Cuts a square of half size `a` to the given limits and trims the texture by the same share, so
// the picture is cropped and not squeezed. With a = 1, x = 0 and xMin = -0.5, the left edge moves
// from -1 to -0.5 and s0 becomes 0.5 / 2 = 0.25. The square has to reach into the limits for the
// result to be a proper rectangle.
std::array<TexturedVertex, 4> ClippedDecalVertices(float a, float x, float h, float z, float xMin, float xMax,
                                                   float zMin, float zMax) {
    float x0 = x - a, x1 = x + a, z0 = z - a, z1 = z + a;
    // The full width, taken before any edge moves, because the texture spans the uncut square.
    const float w = 2.0f * a;
    float s0 = 0.0f, s1 = 1.0f, t0 = 1.0f, t1 = 0.0f;
    if (x0 < xMin) {
        s0 = (xMin - x0) / w;
        x0 = xMin;
    }
    if (x1 > xMax) {
        s1 = 1.0f - (x1 - xMax) / w;
        x1 = xMax;
    }
    // t runs against z, from 1 at the low edge to 0 at the high one, so these two cuts use the
    // opposite formulas to the x cuts.
    if (z0 < zMin) {
        t0 = 1.0f - (zMin - z0) / w;
        z0 = zMin;
    }
    if (z1 > zMax) {
        t1 = (z1 - zMax) / w;
        z1 = zMax;
    }
    return {{{s0, t1, x0, h, z1}, {s1, t1, x1, h, z1}, {s1, t0, x1, h, z0}, {s0, t0, x0, h, z0}}};
}

void DrawClippedDecal(float half, float x, float height, float z, float xMin, float xMax, float zMin, float zMax,
                      TextureId texture) {
    glBindTexture(GL_TEXTURE_2D, texture);
    EmitQuads(ClippedDecalVertices(half, x, height, z, xMin, xMax, zMin, zMax));
}

// ------------------------------------------------------------ sparks

SparkStrands Sparks;

SparkStrands::SparkStrands() {
    for (auto& strand : jitter) strand.fill(-0.025f);
}

// The two end points stay at 0 and anchor the path; inner points start within 0.25 of it. Separate
// loops take all y values from the random sequence before the z values, so merging them would
// change the shape a given sequence produces. Spin and accumulator are not reset.
void SparkStrands::Init() {
    y.fill(0.0f);
    z.fill(0.0f);
    for (int i = 1; i < kPoints - 1; ++i) y[i] = RandomUpTo(0.5f) - 0.25f;
    for (int i = 1; i < kPoints - 1; ++i) z[i] = RandomUpTo(0.5f) - 0.25f;
    for (auto& strand : jitter) strand.fill(-0.025f);
}

namespace {
// A random step, then held near both neighbours and inside the range.
void JitterPath(std::array<float, SparkStrands::kPoints>& p, float factor, float range) {
    // Works in place from left to right: p[i - 1] already has its new value, p[i + 1] still the
    // old one. The right neighbour is applied last and wins when both cannot be met: with
    // neighbours at 0 and 0.25, the left one caps v at 0.075, then the right one lifts it to
    // 0.175. The end points are read but not changed.
    const float near = 0.075f;
    for (int i = 1; i < SparkStrands::kPoints - 1; ++i) {
        float v = p[i] + (RandomUpTo(1.0f) - 0.5f) * factor;
        v = std::min(v, p[i - 1] + near);
        v = std::max(v, p[i - 1] - near);
        v = std::min(v, p[i + 1] + near);
        v = std::max(v, p[i + 1] - near);
        p[i] = std::clamp(v, -range, range);
    }
}
}  // namespace

// The strands share one y and z path; their own jitter values set them apart. A step is the factor
// times -0.5 to 0.5, so y moves by up to 0.05 and z by up to 0.035 before the limits apply.
void SparkStrands::Jitter() {
    JitterPath(y, 0.1f, 0.5f);
    JitterPath(z, 0.07f, 0.25f);
    for (auto& strand : jitter) {
        for (float& j : strand) j = std::clamp(j + (RandomUpTo(1.0f) - 0.5f) * 0.015f, -0.025f, 0.025f);
    }
}

// Gives the lower and upper edge of a ribbon 0.02 high at point i. Points are 0.05 apart in x
// starting from -1, so i = 20 with no jitter lies at x = 0. The same jitter value shifts both x
// and y, which moves the point diagonally.
void SparkStrands::StrandVertex(int s, int i, float lower[3], float upper[3]) const {
    const float j = jitter[s][i];
    const float x = 0.05f * static_cast<float>(i) + j - 1.0f;
    lower[0] = upper[0] = x;
    lower[1] = j + y[i] - 0.01f;
    upper[1] = j + y[i] + 0.01f;
    lower[2] = upper[2] = z[i];
}

void InitSparks() { Sparks.Init(); }
void JitterSparks() { Sparks.Jitter(); }

// Draws over whatever is on screen, since the depth test passes everything, and adds its light to
// it. The attribute push saves the enable flags but no functions, so the depth function is set to
// GL_LESS by hand at the end, and the additive blend function stays in force afterwards.
void DrawSparks(float span, bool spin) {
    glPushAttrib(GL_ENABLE_BIT);
    glDepthFunc(GL_ALWAYS);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glEnable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_COLOR_MATERIAL);
    glPushMatrix();
    glRotatef(25.0f, 1.0f, 0.0f, 0.0f);
    // From 350, a span of 10 adds 300 and the angle wraps from 650 to 290.
    if (spin) {
        // Kept within one turn so the angle never loses precision.
        Sparks.spin = std::fmod(Sparks.spin + span * 30.0f, 360.0f);
        glRotatef(Sparks.spin, 0.0f, 1.0f, 0.0f);
    }
    glColor3f(0.3f, 0.3f, 0.1f);
    for (int s = 0; s < SparkStrands::kStrands; ++s) {
        glBegin(GL_TRIANGLE_STRIP);
        for (int i = 0; i < SparkStrands::kPoints; ++i) {
            float lower[3], upper[3];
            Sparks.StrandVertex(s, i, lower, upper);
            glVertex3fv(lower);
            glVertex3fv(upper);
        }
        glEnd();
    }
    // With colour material on, glColor also writes the tracked material, so the spark tint would
    // otherwise carry over to lit objects drawn later.
    glColor3f(0.0f, 0.0f, 0.0f);
    Sparks.accumulator += span;
    // Once past the threshold the strands jitter on every call.
    if (Sparks.accumulator > 1500.0f) {
        JitterSparks();
        Sparks.accumulator -= 0.015f;
    }
    glPopMatrix();
    glDisable(GL_COLOR_MATERIAL);
    glDepthFunc(GL_LESS);
    glPopAttrib();
}
