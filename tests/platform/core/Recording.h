/*
 * Provides a probe behaviour that turns each hook call into a line of text in a recorder owned by
 * the test. Several instances can share one recorder, which then shows their relative order.
 */
#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "tests/support/WorldFixture.h"

namespace testing_support {

/// A behaviour that records every hook it receives as "<label>.<Hook>".
class Recording : public platform::Behaviour {
  public:
    // The recorder is kept by reference and must outlive the behaviour, including its OnDestroy.
    Recording(CallRecorder& recorder, std::string label)
        : recorder_(recorder), label_(std::move(label)) {}
    void Awake() override { record("Awake"); }
    void OnEnable() override { record("OnEnable"); }
    void Start() override { record("Start"); }
    void FixedUpdate() override { record("FixedUpdate"); }
    void Update() override { record("Update"); }
    void LateUpdate() override { record("LateUpdate"); }
    void OnGUI() override { record("OnGUI"); }
    void OnDisable() override { record("OnDisable"); }
    void OnDestroy() override { record("OnDestroy"); }
    void Ping() { record("Ping"); }
    void Echo(const std::string& arg) { record("Echo:" + arg); }
    // Makes Ping and Echo callable by name. The table is built once and shared, as it holds member
    // pointers rather than bound objects.
    const platform::OperationTable* operations() const override {
        static const platform::OperationTable table{{"Ping", &Recording::Ping},
                                                    {"Echo", &Recording::Echo}};
        return &table;
    }

  private:
    // Label "a" and hook "Ping" give "a.Ping".
    void record(const std::string& hook) { recorder_.add(label_ + "." + hook); }
    CallRecorder& recorder_;
    std::string label_;
};

}  // namespace testing_support
