#pragma once
// Small helpers for the physics tests: a scene loaded in a fresh engine, a listener that
// writes every notice into a log, and a script whose Update runs a function.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/ContactListener.h"
#include "engine/physics/Shape.h"

namespace physics_test {

// Writes "frame enter|exit mine>other" for each notice on its object's shapes.
class ContactLog : public engine::Component, public engine::ContactListener {
public:
    explicit ContactLog(std::vector<std::string>* log) : log_(log) {}
    void OnTriggerEnter(engine::Shape& mine, engine::Shape& other) override { Note("enter", mine, other); }
    void OnTriggerExit(engine::Shape& mine, engine::Shape& other) override { Note("exit", mine, other); }
    std::function<void(engine::Shape&, engine::Shape&)> onEnter;

private:
    void Note(const char* what, engine::Shape& mine, engine::Shape& other) {
        log_->push_back(std::to_string(engine::Time::frameCount()) + " " + what + " " + mine.gameObject().name() + ">" +
                        other.gameObject().name());
        if (onEnter && std::string(what) == "enter") onEnter(mine, other);
    }
    std::vector<std::string>* log_;
};

class Script : public engine::Component {
public:
    explicit Script(std::function<void()> update) : update_(std::move(update)) {}
    void Update() override { update_(); }

private:
    std::function<void()> update_;
};

inline engine::Scene& Load(engine::Engine& engine, std::function<void(engine::Scene&)> build) {
    engine.scenes().Register(0, "t", std::move(build));
    engine.scenes().LoadScene(0);
    engine.scenes().ProcessPending();
    return *engine.scenes().loadedScenes().front();
}

}  // namespace physics_test
