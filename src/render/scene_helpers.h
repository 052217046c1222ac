// Drawing helpers the game scenes share: the frames of the moving bases, the
// garden of moving bases, the signal lamps, textured columns, clipped floor
// decals and the electric spark strands.
#pragma once

#include <array>
#include <cstdint>

#include "assets/textures.h"

struct Model;

// Which culling test decides that a model is worth drawing: the whack
// garden's (sphere as stored, strict), or the arena's (sphere scaled by the
// matrix, inclusive).
enum class ViewTest { Garden, Arena };
// Whether the model's bounds pass the test under the given modelview matrix,
// or under the current one. A missing model is never in view.
bool InView(const Model* model, const float modelview[16], ViewTest test);
bool InView(const Model* model, ViewTest test);

// rand() scaled to [0, x).
float RandomUpTo(float x);

// ---- moving-base frames (stage types 4..10, hole slots 0..4) ----

struct BaseFrame {
    bool apply = false;  // false: no transform for this stage type or hole
    float x = 0.0f;      // the carrying base's position
    float z = 0.0f;
    bool rotate = false;  // also turn by the base's angle about y
    float angle = 0.0f;
};
BaseFrame BaseFrameFor(int stageType, int hole);
// Multiplies the current matrix by the frame of the base carrying the hole.
void EnterBaseFrame(int stageType, int hole);

// The turn about y that makes a flat picture or mole inside the base frame
// face the camera; false when the stage type turns nothing.
bool FaceCameraAngle(float viewYaw, int stageType, int hole, float& angle);
void FaceCameraInBase(float viewYaw, int stageType, int hole);
// The same turned half round (the smoke puffs face away).
void FaceCameraBackInBase(float viewYaw, int stageType, int hole);

// Draws the bases of stage types 4..10 (mirrored first with reflectionOn)
// when the garden's bounds are in view; returns that visibility.
bool DrawMovingBasesGarden(int stageType, bool reflectionOn);

// ---- signal lamps ----

enum class LampColour { Yellow, Red, Green, Blue };

// Lit while ImpactFrames runs on frame k.
bool LampLit(int k);
// Call between BeginSphereMap and EndSphereMap.
void DrawLamp(LampColour colour, int k);
void DrawStageLamps1();
void DrawStageLamps2();
// Inside the turning garden's frame, only while the garden is visible.
void DrawTurntableLamps();
// The side columns and their lamps, in eye space (loads the identity).
void DrawSideColumnLamps();

// Test seam: told of every lamp drawn, before it is drawn.
using LampObserver = void (*)(LampColour colour, int k, bool lit);
void SetLampObserver(LampObserver observer);

// ---- textured squares ----

struct TexturedVertex {
    float s, t;
    float x, y, z;
};

// Three squares stacked downward, 0.3 apart, in the xy plane.
std::array<TexturedVertex, 12> QuadColumnVertices(float half);
void DrawQuadColumn(float half);

// A horizontal square of half size `half` at (x, height, z) cut to the
// rectangle, its texture cut to match. The caller sets blending, depth
// writes and polygon offset.
std::array<TexturedVertex, 4> ClippedDecalVertices(float half, float x, float height, float z, float xMin, float xMax,
                                                   float zMin, float zMax);
void DrawClippedDecal(float half, float x, float height, float z, float xMin, float xMax, float zMin, float zMax,
                      TextureId texture);

// ---- spark strands ----

struct SparkStrands {
    static constexpr int kPoints = 25;
    static constexpr int kStrands = 8;

    std::array<float, kPoints> y{};  // first and last points stay 0
    std::array<float, kPoints> z{};
    std::array<std::array<float, kPoints>, kStrands> jitter{};
    float spin = 0.0f;
    float accumulator = 0.0f;

    SparkStrands();
    // Random zigzag paths and the jitter table's start value.
    void Init();
    // One pass of bounded random steps over both paths and the jitter table.
    void Jitter();
    // The two ribbon vertices of point i of strand s.
    void StrandVertex(int s, int i, float lower[3], float upper[3]) const;
};
extern SparkStrands Sparks;

void InitSparks();
void JitterSparks();
// The electric strands; span is the frame span, spin turns them about y.
void DrawSparks(float span, bool spin);
