/*
 * Records engine callbacks so that a test can assert on them in two ways. Lifecycle hooks append
 * "label.Hook" to a journal that several probes may share, while the trigger hooks leave the
 * journal alone and only raise a counter and keep the other object's name.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/Collider.h"
#include "engine/Collider2D.h"
#include "engine/Engine.h"

// A component that writes each hook it receives into a shared journal, so tests can check the
// order of the frame.
class Probe : public engine::Component {
  public:
    // The journal is borrowed and must outlive the probe. With null nothing is written, but the
    // counters still work.
    explicit Probe(std::vector<std::string>* journal = nullptr, std::string label = "probe")
        : journal(journal), label(std::move(label)) {}

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        ++updates;
        Note("Update");
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void FixedUpdate() override {
        ++fixedUpdates;
        Note("FixedUpdate");
    }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnTriggerEnter(engine::Collider& other) override {
        ++triggerEntries;
        lastOther = other.gameObject().name();
    }
    void OnTriggerEnter2D(engine::Collider2D& other) override {
        ++triggerEntries2D;
        lastOther = other.gameObject().name();
    }

    int updates = 0;
    int fixedUpdates = 0;
    int triggerEntries = 0;
    int triggerEntries2D = 0;
    // Shared by the 3D and 2D trigger hooks, so it holds the name from whichever ran last.
    std::string lastOther;

  private:
    void Note(const char* hook) {
        if (journal) journal->push_back(label + "." + hook);
    }
    std::vector<std::string>* journal;
    std::string label;
};
