// Small numeric routines shared by the scenes, the camera and the game
// objects. Pure math: no GL here. Matrices are 16 floats in OpenGL's
// column-major order (m[4c + r] is row r, column c).
#pragma once

#include <cstdint>

// A model's bounding sphere in its own frame (filled by the model loader).
struct ModelBounds {
    float centre[3] = {0.0f, 0.0f, 0.0f};
    float radius = 0.0f;
};

// The view volume of the perspective: two horizontal and two vertical slopes
// (unused by the tests here), then the near and far planes in eye space.
struct ViewVolume {
    float planes[6] = {0.0f, 0.0f, 0.0f, 0.0f, -0.1f, -100.0f};
    float Near() const { return planes[4]; }
    float Far() const { return planes[5]; }
};

constexpr float kDegToRad = 0.017453292f;

void TransformPoint(const float m[16], const float p[3], float result[3]);
void MultiplyMatrix(const float a[16], const float b[16], float result[16]);
// True when the bounding sphere may be visible (strict tests, radius as is).
bool ModelInView(const ModelBounds& bounds, const float modelview[16], const ViewVolume& view);
// The same with the radius scaled by the matrix and non-strict tests.
bool SphereInView(const ModelBounds& bounds, const float modelview[16], const ViewVolume& view);
void BuildPitchViewMatrix(float x, float y, float z, float angleDegrees, float result[16]);
void BuildYawViewMatrix(float x, float y, float z, float angleDegrees, float result[16]);
// Two rand() % 360 degree angles a then b: (cos a cos b, sin b, sin a cos b).
void RandomDirection(float result[3]);
float AbsoluteValue(float v);
// Index of the first smallest value; 0 for a count of 0 or 1.
int IndexOfSmallest(const float* values, int count);
void BuildInvSqrtTable();
// Reciprocal square root of a positive float from the table and one Newton step.
float FastInvSqrt(float x);
const uint8_t* InvSqrtTable();
