/*
 * Measures time by comparing tick counts whenever it is called, with no thread or callback behind
 * it, so each object advances only as often as it is polled. FrameSequencer steps picture numbers,
 * BlinkTimer toggles or reports a delay, RunningAverage averages samples, and TitleSlideRecord
 * moves by the frame span it is given.
 */
#include "game/timers.h"

#include "core/ticks.h"

FrameSequencer HitFrames(7, 0);
FrameSequencer ImpactFrames(3, 0);
BlinkTimer BlinkTimer1;
BlinkTimer DelayTimer1;
BlinkTimer DelayTimer2;
RunningAverage FpsAverage;
TitleSlideRecord TitleSlideInfo;

FrameSequencer::FrameSequencer(int count, int start, int startFrame2, int startFrame3)
    : frameCount(count), startFrame(start) {
    extra[0].startFrame = startFrame2;
    extra[1].startFrame = startFrame3;
}

void FrameSequencer::Start() {
    const uint32_t now = GetTickCount();
    running = 1;
    startTick = now;
    if (startFrame != -1) {
        frame = startFrame;
        stepTick = now;
    }
    for (Channel& c : extra) {
        // A start frame of -1 marks an unused channel.
        if (c.startFrame == -1) continue;
        c.frame = c.startFrame;
        c.stepTick = now;
    }
}

void FrameSequencer::Step(int lastFrame, bool once) {
    const uint32_t now = GetTickCount();
    elapsedMs = now - startTick;
    sinceStepMs = now - stepTick;
    // One frame at most per call, however late the call comes, so slow polling slows the
    // animation.
    if (sinceStepMs > frameMs) {
        if (frame < lastFrame) {
            ++frame;
        } else {
            // The -1 is not a final state: further calls move on to frame 0 after another frameMs,
            // so a caller playing once must stop polling here.
            frame = once ? -1 : 0;
            ++loops;
        }
        stepTick = now;
    }
    for (Channel& c : extra) {
        if (c.startFrame == -1) continue;
        c.elapsedMs = now - startTick;
        if (c.elapsedMs <= c.startDelayMs || now - c.stepTick <= frameMs) continue;
        if (c.frame < lastFrame) {
            ++c.frame;
        } else {
            c.frame = once ? -1 : 0;
            ++c.loops;
        }
        c.stepTick = now;
    }
}

void FrameSequencer::UpdateLooping() { Step(frameCount - 1, false); }

void FrameSequencer::UpdateOnce(int lastFrame) { Step(lastFrame < frameCount - 1 ? lastFrame : frameCount - 1, true); }

void FrameSequencer::Stop() {
    running = 0;
    frame = -1;
    loops = 0;
    for (Channel& c : extra) {
        c.frame = -1;
        c.loops = 0;
    }
}

int BlinkTimer::Blink(uint32_t periodMs) {
    const uint32_t now = GetTickCount();
    if (restart) {
        markTick = now;
        restart = 0;
        return on;
    }
    if (now - markTick > periodMs) {
        on = on ? 0 : 1;
        // The next period is marked by the next call, not at the toggle.
        restart = 1;
    }
    return on;
}

int BlinkTimer::Elapsed(uint32_t ms) {
    const uint32_t now = GetTickCount();
    if (restart) {
        markTick = now;
        on = 0;
        restart = 0;
        return 0;
    }
    if (now - markTick > ms) {
        on = 1;
        // Reports 1 once; the following call starts a new delay.
        restart = 1;
        return 1;
    }
    return 0;
}

void BlinkTimer::Reset() {
    on = 0;
    restart = 1;
}

void RunningAverage::AddSample(uint32_t sample) {
    if (count == 1) {
        value = sample;
        count = 2;
    } else if (count < window) {
        // Samples 60, 30, 30 give 60, 45, 40. Once count reaches window, samples are ignored until
        // Reset.
        value = ((count - 1) * value + sample) / count;
        ++count;
    }
}

void RunningAverage::Reset() {
    value = 0;
    count = 1;
}

void TitleSlideRecord::Update(const uint32_t* frameSpan) {
    const float f = static_cast<float>(*frameSpan);
    // Frames of 1200 ms or longer are skipped, so a long stall does not throw the title across the
    // screen.
    if (active != 1 || !(f < 1200.0f)) return;
    const float next = x - speed * f;
    if (next < leftX) {
        x = rightX;
        // The title comes to rest only after wrapping; the first pass slides straight through
        // restX.
        wrapped = 1;
    } else if (next < restX && wrapped == 1) {
        x = restX;
        wrapped = 0;
        active = 0;
    } else {
        x = next;
    }
}
