/*
 * Holds one unowned process-wide pointer to the output in use, with a function-local silent output
 * standing in while it is null.
 */
#include "engine/audio/AudioOutput.h"

namespace engine {

namespace {
AudioOutput* g_output = nullptr;
}

AudioOutput& AudioOutput::Current() {
    static SilentAudioOutput silent;
    return g_output ? *g_output : silent;
}

void AudioOutput::SetCurrent(AudioOutput* output) { g_output = output; }

}  // namespace engine
