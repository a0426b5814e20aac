/*
 * Writes game events as lines of JSON. Each public method builds one object from its arguments and
 * passes it to Emit, which does the writing, so the calls need no order among themselves. The FILE
 * is borrowed: it is not closed here and must stay open as long as events arrive.
 */
#include "EventLog.h"

#include <nlohmann/json.hpp>
#include <string>

namespace {
// dump() without an indent puts the object on one line and escapes line breaks inside strings, so
// one event is one line. The flush lets a program reading a pipe see the event at once.
void Emit(std::FILE* out, const nlohmann::ordered_json& line) {
    const std::string text = line.dump();
    std::fprintf(out, "%s\n", text.c_str());
    std::fflush(out);
}
}  // namespace

void EventLog::SceneLoaded(long long frame, int buildIndex) {
    Emit(out_, {{"frame", frame}, {"event", "scene_loaded"}, {"index", buildIndex}});
}

void EventLog::SceneUnloaded(long long frame, int buildIndex) {
    Emit(out_, {{"frame", frame}, {"event", "scene_unloaded"}, {"index", buildIndex}});
}

void EventLog::StateChanged(long long frame, GAME_STATE from, GAME_STATE to) {
    Emit(out_, {{"frame", frame}, {"event", "state"}, {"from", std::string(ToString(from))}, {"to", std::string(ToString(to))}});
}

void EventLog::Flushed(long long frame) { Emit(out_, {{"frame", frame}, {"event", "flush"}}); }

void EventLog::LocationStarted(long long frame, int location) {
    // The autopilot's events put "event" before "frame", the others the reverse; ordered_json
    // keeps that order in the output.
    Emit(out_, {{"event", "location_start"}, {"frame", frame}, {"location", location}});
}

void EventLog::LocationEnded(long long frame, int location, bool won, int waves) {
    Emit(out_, {{"event", "location_end"},
                {"frame", frame},
                {"location", location},
                {"outcome", won ? "won" : "lost"},
                {"waves", waves}});
}

void EventLog::WaveStarted(long long frame, int wave) {
    Emit(out_, {{"event", "wave_start"}, {"frame", frame}, {"wave", wave}});
}

void EventLog::HeroDied(long long frame, int hero) {
    Emit(out_, {{"event", "hero_death"}, {"frame", frame}, {"hero", hero}});
}

void EventLog::StoryDone(long long frame) { Emit(out_, {{"event", "story_done"}, {"frame", frame}}); }

void EventLog::AbilityFired(long long frame, int hero, int ability, int level) {
    Emit(out_, {{"event", "ability"}, {"frame", frame}, {"hero", hero}, {"ability", ability}, {"level", level}});
}
