// Small reusable timer records: frame stepping, blinking and one-shot
// delays, a running average, and the intro's sliding title.
#pragma once

#include <cstdint>

class FrameSequencer {
public:
    FrameSequencer(int frameCount, int startFrame, int startFrame2 = -1, int startFrame3 = -1);

    void Start();
    void UpdateLooping();
    void UpdateOnce(int lastFrame);
    void Stop();

    int running = 0;
    int frameCount = 0;
    int frame = -1;
    int startFrame = -1;
    int loops = 0;
    uint32_t startTick = 0;
    uint32_t elapsedMs = 0;
    uint32_t frameMs = 50;
    uint32_t stepTick = 0;
    uint32_t sinceStepMs = 0;

    // Two further channels; nothing turns them on (start frame -1), and
    // every operation skips a channel whose start frame is -1.
    struct Channel {
        int frame = -1;
        int startFrame = -1;
        int loops = 0;
        uint32_t startDelayMs = 800;
        uint32_t stepTick = 0;
        uint32_t elapsedMs = 0;
    };
    Channel extra[2];

private:
    void Step(int lastFrame, bool once);
};

class BlinkTimer {
public:
    int Blink(uint32_t periodMs);
    int Elapsed(uint32_t ms);
    void Reset();

    int on = 1;
    int restart = 1;
    uint32_t markTick = 0;
};

class RunningAverage {
public:
    void AddSample(uint32_t sample);
    void Reset();

    uint32_t value = 0;
    uint32_t count = 1;
    uint32_t window = 30;
};

struct TitleSlideRecord {
    void Update(const uint32_t* frameSpan);

    float restX = -0.8f;
    float leftX = -4.5f;
    float rightX = 4.0f;
    float x = -0.8f;
    int wrapped = 0;
    float speed = 0.00004f;
    int active = 0;
};

extern FrameSequencer HitFrames;
extern FrameSequencer ImpactFrames;
extern BlinkTimer BlinkTimer1;
extern BlinkTimer DelayTimer1;
extern BlinkTimer DelayTimer2;
extern RunningAverage FpsAverage;
extern TitleSlideRecord TitleSlideInfo;
