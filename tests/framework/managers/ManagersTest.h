#pragma once
// Scaffolding for the manager suites: a headless engine with frames of a tenth of a second, the log
// captured, and event buses that start and end empty (they are static and outlive every engine).

#include "framework/managers/EventManager.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Engine.h"
#include "platform/services/Log.h"

#include <gtest/gtest.h>

namespace ManagersTest {

constexpr double FRAME = 0.1;

class ManagersTest : public ::testing::Test {
protected:
    ManagersTest() { Vog::Managers::EventManager::ResetForTesting(); }
    // Listeners the test subscribed capture its locals; none may outlive it.
    ~ManagersTest() override { Vog::Managers::EventManager::ResetForTesting(); }

    bool LoggedError(std::string_view text) const { return log.Contains(Platform::LogLevel::Error, text); }

    Platform::LogCapture log;
    Platform::HeadlessBackend backend{FRAME};
    Platform::Engine engine{&backend};
};

} // namespace ManagersTest
